// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Small widgets the layout needs and Qt does not have as such.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QObject>
#include <QWidget>

namespace medcalc {

// An etched horizontal line along the widget's top edge.
class TBevel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A label that reports a left click.
class TClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The warning strip: plain text, one warning a paragraph (word-wrapped),
// that reports a left click on a warning by its index. Plain text paints
// the small font alike at every display scale, as rich text does not.
class TWarningStrip : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // Shows the warnings, one a line; those marked `clickable` show the
    // pointing hand under the mouse.
    void SetWarnings(const QStringList& warnings, const QList<bool>& clickable);
    // The warning at that point of the strip, -1 for none.
    int WarningAt(QPoint point) const;

signals:
    void warningClicked(int index);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStringList FWarnings;
    QList<bool> FClickable;
};

// The unit of an entry box whose quantity has two units in clinical use:
// its items are the quantity's units, the page's own first. A setting
// kept between runs, not an entry: clearing a page leaves it as it is.
class TUnitList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

// One page of the page control. Children marked with SetBottomAligned keep
// to the page's bottom edge across the page's full width, whatever height
// the style gives the page.
class TTabSheet : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    static void SetBottomAligned(QWidget& child);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace medcalc
