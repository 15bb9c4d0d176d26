// Clearing the shown page or all pages: boxes emptied and lists reset with
// FClearing set, so that no calculation runs during or after the clear.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "Main.h"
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

void TVesmiraDlg::ClearControls(QWidget* container) {
    const TClearingScope clearing(FClearing);
    if (container == nullptr) return;
    // The container's own children, in creation order, counted once.
    const QList<QWidget*> children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (auto* box = qobject_cast<QLineEdit*>(child)) {
            box->setText(QString());  // an empty box raises no change
        } else if (auto* list = qobject_cast<QComboBox*>(child)) {
            list->setCurrentIndex(0);  // raises no user selection
        } else if (qobject_cast<QLabel*>(child) == nullptr && qobject_cast<TBevel*>(child) == nullptr) {
            ClearControls(child);  // the group box; the check box keeps its state
        }
    }
}

void TVesmiraDlg::ClearActivePage(QTabWidget* pages) { ClearControls(pages->currentWidget()); }

void TVesmiraDlg::ClearAllPages(QTabWidget* pages) {
    for (int i = 0; i < pages->count(); ++i) ClearControls(pages->widget(i));
}

void TVesmiraDlg::acClearFormExecute() {
    Guarded([this] { ClearActivePage(PageControl); });
}

void TVesmiraDlg::acClearAllExecute() {
    Guarded([this] { ClearAllPages(PageControl); });
}

}  // namespace medcalc
