// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The application's look: the desktop's own style and the bundled faces,
// set up once, before the first window is built.
#pragma once

#include <QProxyStyle>

namespace medcalc {

// The desktop's style, drawing exactly as it does, except that the arrows
// of the tool bar and menu bar overflow buttons are read from the style only
// when one is drawn. Every menu bar builds such a button at once, and
// reading its arrow makes Qt load every image format plugin on the system
// to ask each whether it reads PNG; the calculator's menu bar never
// overflows.
class TStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Registers the bundled faces and gives the application the style above.
void PrepareApplication();

}  // namespace medcalc
