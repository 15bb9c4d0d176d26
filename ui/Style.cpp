// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <utility>

#include "Fonts.h"

namespace medcalc {
namespace {

// An icon the style draws, asked of the style on its first use. Copies of
// the icon each ask once.
class TDeferredIconEngine : public QIconEngine {
public:
    TDeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : FStyle(const_cast<QStyle*>(style)), FWhich(which), FWidget(const_cast<QWidget*>(widget)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("medcalc-deferred"); }
    QIconEngine* clone() const override { return new TDeferredIconEngine(FStyle, FWhich, FWidget); }
    bool isNull() override { return Icon().isNull(); }

private:
    const QIcon& Icon() {
        if (!FIcon) {
            // The style or the widget may be gone by now: the application's
            // style draws the arrow then.
            const QStyle* style = FStyle ? FStyle.data() : QApplication::style();
            const auto* proxy = qobject_cast<const QProxyStyle*>(style);
            const QStyle* base = proxy ? proxy->baseStyle() : style;
            FIcon = base->standardIcon(FWhich, nullptr, FWidget.data());
        }
        return *FIcon;
    }

    // Watched only, never changed (QPointer takes no pointer to const).
    QPointer<QStyle> FStyle;
    QStyle::StandardPixmap FWhich;
    QPointer<QWidget> FWidget;
    std::optional<QIcon> FIcon;
};

}  // namespace

QIcon TStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    // Without an option the arrow follows the application's direction, which
    // does not change, so asking later gives the same arrow.
    if (option == nullptr &&
        (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)) {
        return QIcon(new TDeferredIconEngine(this, icon, widget));
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

void PrepareApplication() {
    LoadBundledFonts();
    QApplication::setStyle(new TStyle);
}

}  // namespace medcalc
