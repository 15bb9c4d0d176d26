// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's one window: a strip with the two clearing buttons, the
// six calculator pages, the web-site line, the menu and the two clearing
// actions. The controls are built from the rows of Layout.h and reached
// through the fields below, named as the controls are. The window binds:
// every input of a page to the one recalculation, which runs the page's
// row of the page table and applies the outcome; every command to the file
// that does its work (Clearing.h, WindowPosition.h, HelpCommands.h).
#pragma once

#include <QMainWindow>
#include <QString>
#include <exception>
#include <memory>

#include "Outcome.h"
#include "PageBinding.h"
#include "Platform.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QInputMethodEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTabWidget;
class QToolButton;

namespace medcalc {

class TBevel;
class TClickLabel;
class TTabSheet;

class TVesmiraDlg : public QMainWindow {
    Q_OBJECT
public:
    // The window uses the platform for everything outside Qt's widgets; the
    // platform must outlive it.
    explicit TVesmiraDlg(TPlatform& platform, QWidget* parent = nullptr);
    ~TVesmiraDlg() override;

    QTabWidget* PageControl = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* IBMHeight = nullptr;
    QLineEdit* IBMWeight = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* IBMResult = nullptr;
    TBevel* Bevel1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* IBM = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* NormalWeight = nullptr;
    QMenuBar* MainMenu = nullptr;
    QMenu* FileMenu = nullptr;
    QAction* mi_Exit = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Eosinophil = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* StabNeutrophil = nullptr;
    TBevel* Bevel2 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* SegLeukocyte = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Neutrophil = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Neutr_a = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* Leucocyte = nullptr;
    TTabSheet* TabSheet3 = nullptr;
    QLabel* Label12 = nullptr;
    QLineEdit* Insulin = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* Glucose = nullptr;
    TBevel* Bevel3 = nullptr;
    QLabel* Label14 = nullptr;
    QLineEdit* HOMAIndex = nullptr;
    QLabel* Label15 = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* mi_About = nullptr;
    QAction* mi_Help = nullptr;
    QAction* HS0 = nullptr;
    QFrame* Panel1 = nullptr;
    QToolButton* btClearAll = nullptr;
    QToolButton* btClearForm = nullptr;
    QObject* Actions = nullptr;
    QAction* acClearAll = nullptr;
    QAction* acClearForm = nullptr;
    TClickLabel* Label16 = nullptr;
    QLabel* EntryWarning = nullptr;
    TTabSheet* TabSheet4 = nullptr;
    QLabel* Label17 = nullptr;
    QLineEdit* PT_Patient = nullptr;
    QLabel* Label18 = nullptr;
    QLineEdit* PT_Norm = nullptr;
    TBevel* Bevel4 = nullptr;
    QLabel* Label19 = nullptr;
    QLineEdit* Index_Medrei = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QLineEdit* Bilirubin = nullptr;
    TTabSheet* TabSheet6 = nullptr;
    QLabel* Label22 = nullptr;
    QLineEdit* MeldCreatinine = nullptr;
    QLabel* Label23 = nullptr;
    QLineEdit* MeldBilirubin = nullptr;
    QLabel* Label24 = nullptr;
    QLineEdit* MeldINR = nullptr;
    TBevel* Bevel6 = nullptr;
    QLabel* Label25 = nullptr;
    QLineEdit* MeldIndex = nullptr;
    QLabel* Label26 = nullptr;
    QLineEdit* MeldInfo = nullptr;
    QCheckBox* AlcoholFactor = nullptr;
    TTabSheet* TabSheet5 = nullptr;
    QLabel* Label27 = nullptr;
    QLineEdit* ctpBilirubin = nullptr;
    QLabel* Label28 = nullptr;
    QLineEdit* ctpSerumAlbumin = nullptr;
    QLabel* Label29 = nullptr;
    QLineEdit* ctpPTime = nullptr;
    QLabel* Label30 = nullptr;
    QComboBox* ctpAscites = nullptr;
    QLabel* Label31 = nullptr;
    QComboBox* ctpHepaticEncephalopathy = nullptr;
    QGroupBox* ctpInterpretation = nullptr;
    QLabel* Label32 = nullptr;
    QLineEdit* ctpPoints = nullptr;
    QLabel* Label33 = nullptr;
    QLineEdit* ctpClass = nullptr;
    QLabel* Label34 = nullptr;
    QLineEdit* ctpOneYearSurvival = nullptr;
    QLabel* Label35 = nullptr;
    QLineEdit* ctpTwoYearSurvival = nullptr;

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

    // Clearing with FClearing as the flag (Clearing.h).
    void ClearControls(QWidget* container);
    void ClearActivePage(QTabWidget* pages);
    void ClearAllPages(QTabWidget* pages);

    // Hands a document or address to the desktop's opener; a failure goes
    // to the error box (HelpCommands.h).
    void ShellOpen(const QString& target);

    // The one recalculation of every page: does nothing while a clear runs,
    // else runs the page's calculation on its inputs and applies the
    // outcome: its writes in order, the beep, the error box.
    void Recalculate(const Page& page);
    // Shows the plausibility warnings of the shown page's entries in
    // EntryWarning, one a line, and gives each entry box its own warnings as
    // its accessible description; nothing for entries that are fine.
    void ShowWarnings();
    // The page table bound to this window's controls.
    const TPageBindings& PageBindings() const { return *FBindings; }

public slots:
    // Menu "Файл" / "Закрыть": closes the window (and so ends the program).
    void mi_ExitClick();

    // The recalculation handlers of the pages, by the names the window has
    // always had: each is Recalculate of its page's row.
    void IBMParamChange();
    void EosinophilChange();
    void InsulinChange();
    void ProthrombinChange();
    void ctpBilirubinChange();
    void MeldChange();

    // Ctrl+Delete and the speed button: clear the shown page. Alt+Delete
    // and its button: clear all pages.
    void acClearFormExecute();
    void acClearAllExecute();

    // Menu "?" / "Помощь": opens the help document in the user's language,
    // else in English, else says that none was found.
    void HelpExecute();
    // The web-site line: opens the product's web site.
    void Label16Click();
    // Menu "?" / "О программе...".
    void mi_AboutClick();

protected:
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
    // Would the keystroke filter refuse this typed character?
    bool KeyRefused(char16_t key);
    void ApplyOutcome(const Outcome& outcome);
    void RecalculatePage(std::string_view name);

    // Sets the fields from the controls of the same names.
    void BindFields(const TNamedObjects& named);

    // Runs an event handler; an error that escapes it goes to the error box
    // and the program goes on (nothing may unwind into Qt's event loop).
    template <class THandler>
    void Guarded(THandler&& handler) noexcept;

    TPlatform& FPlatform;
    bool FShown = false;
    // Shown, and not yet fitted with the frame that a window manager adds.
    bool FFramePending = false;
    bool FClearing = false;
    // The decimal separator of the user's locale, read at start and again
    // when the locale changes.
    char16_t FDecimalSeparator = u'.';
    std::unique_ptr<TPageBindings> FBindings;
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
