// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's one window: a strip with the two clearing buttons, one
// page per row of the page table, the web-site line, the warning strip, the
// menu and the two clearing actions. The controls are built from the rows
// of Layout.h (those of the pages after the first once the window is on
// the screen: BuildLaterPages) and reached by those rows' names (Control),
// never listed again here. The window binds:
// every input of a page to the one recalculation, which runs the page's
// row of the page table and applies the outcome; every command to the file
// that does its work (Clearing.h, WindowPosition.h, HelpCommands.h).
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QSet>
#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Outcome.h"
#include "PageBinding.h"
#include "Platform.h"
#include "Widgets.h"

class QAction;
class QComboBox;
class QInputMethodEvent;
class QLabel;
class QTabWidget;

namespace medcalc {

class TVesmiraDlg : public QMainWindow {
    Q_OBJECT
public:
    // The window uses the platform for everything outside Qt's widgets; the
    // platform must outlive it.
    explicit TVesmiraDlg(TPlatform& platform, QWidget* parent = nullptr);
    ~TVesmiraDlg() override;

    // The window's controls, menus and actions by the names of their rows
    // in Layout.h (the map filled when the window and its later pages are
    // built); nullptr for a name the layout lacks, a control of another
    // kind, or a control on a page not built yet (BuildLaterPages).
    //   Control<QLineEdit>(u"IBMHeight") -> the height box
    template <class TControl = QWidget>
    TControl* Control(QStringView name) const {
        return qobject_cast<TControl*>(FNamed.value(name.toString()));
    }

    // Builds the controls of the pages after the first (Layout.h), which
    // the window leaves out at first so that it is on the screen sooner,
    // and binds and wires them as the first page's. The window does this
    // itself once it has been painted, or at once when one of those pages
    // is shown before that; a second call does nothing.
    void BuildLaterPages();
    bool LaterPagesBuilt() const { return FLaterPagesBuilt; }

    // Full path of the position file (WindowPosition.h).
    QString IniFileName() const;

    // The keystroke filter of the numeric entry boxes: digits, "," and "."
    // pass, and so do control characters and anything typed with Ctrl
    // down; anything else becomes 0 (the keystroke is dropped) with a beep.
    void IBMHeightKeyPress(char16_t& key);
    // The same filter over text an input method commits (dead keys,
    // compose, an IME): refused characters are dropped from the commit,
    // with one beep for the whole commit. Text dropped with the mouse is
    // taken like pasted text.
    void FilterCommit(QInputMethodEvent& event);

    // Hands a document or address to the desktop's opener; a failure goes
    // to the error box (HelpCommands.h).
    void ShellOpen(const QString& target);

    // The one recalculation of every page: does nothing while a clear runs,
    // else runs the page's calculation on its inputs and applies the
    // outcome: its writes in order, the beep, the error box.
    void Recalculate(const Page& page);
    // Shows the plausibility warnings of the shown page's entries in
    // EntryWarning, one a line, every one of them (the strip, and the
    // window with it, grows downwards for more than kWarningStripHeight
    // holds), and marks each box warned about (WarnedBox) with its own
    // warnings as its accessible description; nothing for entries that are
    // fine. A warning that suspects the box's unit switches the box's unit
    // list to that unit (ApplyWarningUnit) by a click on it, or by
    // acWarningUnit for the first such warning.
    void ShowWarnings();
    // Switches the unit list of the shown page's warning at that index
    // among the warnings that suspect a unit, and recalculates as a choice
    // in the list does; false when there is no such warning.
    bool ApplyWarningUnit(qsizetype index);
    // Is the box marked as one a shown warning is about?
    static bool WarnedBox(const QWidget& box);
    // The page table bound to this window's controls (bound again, in the
    // same object, when the later pages are built).
    const TPageBindings& PageBindings() const { return *FBindings; }

public slots:
    // Menu "Файл" / "Закрыть": closes the window (and so ends the program).
    void mi_ExitClick();

    // Ctrl+Delete and the speed button: clear the shown page. Alt+Delete
    // and its button: clear all pages.
    void acClearFormExecute();
    void acClearAllExecute();

    // Ctrl+Shift+C and menu "Файл" / "Копировать результат": the shown
    // page as one line for the case notes (RecordLine.h), dated today, on
    // the clipboard. A page without a result leaves the clipboard as it
    // was and says why in the warning strip, until the next change.
    void acCopyRecordExecute();

    // Menu "?" / "Помощь": opens the help document in the user's language,
    // else in English, else says that none was found.
    void HelpExecute();
    // The web-site line: opens the product's web site.
    void Label16Click();
    // Menu "?" / "О программе...".
    void mi_AboutClick();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Runs when the window is first shown, before it appears on the screen.
    void FormShow();
    // Runs on every request to close; `canClose` stays true.
    void FormCloseQuery(bool& canClose);

    // The position file (WindowPosition.h).
    void LoadWindowPosition();
    bool SaveWindowPosition();

    // Connects every input of every page to Recalculate of its row, the
    // keystroke filter to the entry boxes the table marks, and the commands
    // to theirs.
    void WireHandlers();
    // The inputs' part of WireHandlers, for the inputs among `fresh` only,
    // so that none is connected twice.
    void WireInputs(const QSet<const QObject*>& fresh);
    // A unit chosen in a unit list: every row that reads its box runs again.
    void UnitChosen(const QComboBox* list);
    // The unit lists as the position file keeps them (LoadUnitChoices, at
    // start and for the later pages' lists) and their values for the save.
    void LoadUnitChoices(const QList<QWidget*>& built);
    std::vector<std::pair<std::string, QByteArray>> UnitChoices() const;
    // Would the keystroke filter refuse this typed character?
    bool KeyRefused(char16_t key);
    void ApplyOutcome(const Outcome& outcome);
    // After a clear: the notes of the result boxes of every page whose
    // entry boxes are now all empty (TPageBindings::ShowLacking).
    void ClearNotes();

    // The control of that layout row, which the window's own code needs;
    // a name the layout lacks is a programming error: std::logic_error.
    template <class TControl>
    TControl& Required(const char* name) const;

    // Runs an event handler; an error that escapes it goes to the error box
    // and the program goes on (nothing may unwind into Qt's event loop).
    template <class THandler>
    void Guarded(THandler&& handler) noexcept;

    TPlatform& FPlatform;
    bool FShown = false;
    // Shown, and not yet fitted with the frame that a window manager adds.
    bool FFramePending = false;
    // The corner read from the position file, fitted again once framed.
    std::optional<QPoint> FAskedCorner;
    bool FClearing = false;
    // The later pages: built, and their build asked for after the first paint.
    bool FLaterPagesBuilt = false;
    bool FLaterPagesPosted = false;
    // The decimal separator of the user's locale, read at start and again
    // when the locale changes.
    char16_t FDecimalSeparator = u'.';
    TNamedObjects FNamed;
    std::unique_ptr<TPageBindings> FBindings;
    // Held apart from FNamed because every change reads or writes them:
    // the page control (the shown page, for clearing and the warnings) and
    // the warning strip.
    QTabWidget* FPages = nullptr;
    TWarningStrip* FWarningStrip = nullptr;
    // The shown warnings that suspect a unit: the unit list and the unit;
    // and for each shown warning its index among them, or -1.
    QList<QPair<QComboBox*, int>> FWarningUnits;
    QList<int> FWarningLines;
    // Why the last copy found no result: the warning strip's last line
    // until an entry, the page or a clear changes what it is about.
    QString FRecordNote;
};

template <class THandler>
void TVesmiraDlg::Guarded(THandler&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        FPlatform.ErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        FPlatform.ErrorBox(QStringLiteral("Неизвестная ошибка"));
    }
}

}  // namespace medcalc
