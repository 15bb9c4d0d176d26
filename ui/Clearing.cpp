// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Clearing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "Widgets.h"

namespace medcalc {
namespace {

// Sets the flag for the outermost clear and resets it when that clear
// ends, also by an exception; a nested clear leaves it set.
class TClearingScope {
public:
    explicit TClearingScope(bool& flag) : FFlag(flag), FOutermost(!flag) { FFlag = true; }
    ~TClearingScope() {
        if (FOutermost) FFlag = false;
    }
    TClearingScope(const TClearingScope&) = delete;
    TClearingScope& operator=(const TClearingScope&) = delete;

private:
    bool& FFlag;
    bool FOutermost;
};

}  // namespace

void ClearControls(QWidget* container, bool& clearing) {
    const TClearingScope scope(clearing);
    if (container == nullptr) return;
    // The container's own children, in creation order, counted once.
    const QList<QWidget*> children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (auto* box = qobject_cast<QLineEdit*>(child)) {
            box->setText(QString());  // an empty box raises no change
        } else if (qobject_cast<TUnitList*>(child) != nullptr) {
            // a unit is a setting, kept
        } else if (auto* list = qobject_cast<QComboBox*>(child)) {
            list->setCurrentIndex(0);  // raises no user selection
        } else if (qobject_cast<QLabel*>(child) == nullptr && qobject_cast<TBevel*>(child) == nullptr) {
            ClearControls(child, clearing);  // the group box; the check box keeps its state
        }
    }
}

void ClearActivePage(const QTabWidget& pages, bool& clearing) { ClearControls(pages.currentWidget(), clearing); }

void ClearAllPages(const QTabWidget& pages, bool& clearing) {
    for (int i = 0; i < pages.count(); ++i) ClearControls(pages.widget(i), clearing);
}

}  // namespace medcalc
