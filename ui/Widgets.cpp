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
