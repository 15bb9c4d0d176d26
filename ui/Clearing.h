// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Clearing the shown page or all pages: entry and result boxes emptied and
// lists reset to their first item, with the window's clearing flag set so
// that no calculation runs during or after the clear.
#pragma once

#include <QTabWidget>

namespace medcalc {

// Empties the boxes inside the container, recursively, and selects the
// first item of its lists; a check box keeps its state. `clearing` is set
// throughout and reset when the outermost clear ends, also by an
// exception. A null container clears nothing.
void ClearControls(QWidget* container, bool& clearing);
// ClearControls on the shown page.
void ClearActivePage(const QTabWidget& pages, bool& clearing);
// ClearControls on every page, first to last, each an outermost clear.
void ClearAllPages(const QTabWidget& pages, bool& clearing);

}  // namespace medcalc
