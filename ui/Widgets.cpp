// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace medcalc {

namespace {
constexpr const char* kBottomAligned = "medcalcBottomAligned";
}

void TBevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width() - 1, 1);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void TWarningStrip::SetWarnings(const QStringList& warnings, const QList<bool>& clickable) {
    FWarnings = warnings;
    FClickable = clickable;
    setText(warnings.join(u'\n'));
    setMouseTracking(clickable.contains(true));
    if (!hasMouseTracking()) unsetCursor();
}

int TWarningStrip::WarningAt(QPoint point) const {
    const QRect area = contentsRect();
    if (!area.contains(point)) return -1;
    // The warnings before and with each one, laid out as the label lays
    // out its text: where that text ends, this warning does.
    const QRect wide(0, 0, area.width(), 1 << 20);
    for (qsizetype i = 0; i < FWarnings.size(); ++i) {
        const QString upTo = FWarnings.mid(0, i + 1).join(u'\n');
        const int bottom =
            fontMetrics().boundingRect(wide, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, upTo).height();
        if (point.y() - area.top() < bottom) return int(i);
    }
    return -1;
}

void TWarningStrip::mouseMoveEvent(QMouseEvent* event) {
    QLabel::mouseMoveEvent(event);
    const int at = WarningAt(event->position().toPoint());
    if (at >= 0 && FClickable.value(at)) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

void TWarningStrip::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const int at = WarningAt(event->position().toPoint());
    if (at >= 0) emit warningClicked(at);
}

void TTabSheet::SetBottomAligned(QWidget& child) { child.setProperty(kBottomAligned, true); }

void TTabSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QObject* object : children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && child->property(kBottomAligned).toBool()) {
            child->setGeometry(0, height() - child->height(), width(), child->height());
        }
    }
}

}  // namespace medcalc
