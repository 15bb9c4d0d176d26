// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Main.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMoveEvent>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <stdexcept>
#include <string>

#include "Clearing.h"
#include "HelpCommands.h"
#include "KeyFilter.h"
#include "Layout.h"
#include "Plausibility.h"
#include "UserLocale.h"
#include "Widgets.h"
#include "WindowPosition.h"

namespace medcalc {
namespace {

// Keys that type no character (arrows, Delete, function keys) never reach
// the filter, as the Delete key's DEL character (127) does not.
bool TypesCharacters(const QKeyEvent& event) {
    const QString text = event.text();
    return !text.isEmpty() && text != QStringLiteral("\x7f");
}

}  // namespace

TVesmiraDlg::TVesmiraDlg(TPlatform& platform, QWidget* parent) : QMainWindow(parent), FPlatform(platform) {
    setObjectName(QStringLiteral("VesmiraDlg"));
    setWindowTitle(QString::fromUtf8(kWindowTitle));
    setFont(RoleFont(TFontRole::Window));
    TNamedObjects named;
    BuildActions(*this, named);
    BuildControls(*this, named);
    BuildMenu(*this, named);
    BindFields(named);
    SetTabOrder(named);
    FBindings = std::make_unique<TPageBindings>(named);
    setFixedSize(kClientWidth, kClientHeight + MainMenu->sizeHint().height());

    connect(mi_Exit, &QAction::triggered, this, &TVesmiraDlg::mi_ExitClick);
    WireHandlers();
#if QT_CONFIG(sessionmanager)
    // Logging out ends the program without closing the window first.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this] { Guarded([this] { SaveWindowPosition(); }); });
#endif

    PageControl->setCurrentIndex(0);
    IBMHeight->setFocus();
}

TVesmiraDlg::~TVesmiraDlg() = default;

void TVesmiraDlg::BindFields(const TNamedObjects& named) {
    auto bind = [&named](auto*& field, const char* name) {
        using TField = std::remove_reference_t<decltype(*field)>;
        field = qobject_cast<TField*>(named.value(QString::fromLatin1(name)));
        Q_ASSERT_X(field, "TVesmiraDlg::BindFields", name);
    };
#define MEDCALC_BIND(field) bind(field, #field)
    MEDCALC_BIND(PageControl);
    MEDCALC_BIND(TabSheet1);
    MEDCALC_BIND(TabSheet2);
    MEDCALC_BIND(Label1);
    MEDCALC_BIND(Label2);
    MEDCALC_BIND(IBMHeight);
    MEDCALC_BIND(IBMWeight);
    MEDCALC_BIND(Label3);
    MEDCALC_BIND(IBMResult);
    MEDCALC_BIND(Bevel1);
    MEDCALC_BIND(Label4);
    MEDCALC_BIND(IBM);
    MEDCALC_BIND(Label5);
    MEDCALC_BIND(NormalWeight);
    MEDCALC_BIND(MainMenu);
    MEDCALC_BIND(FileMenu);
    MEDCALC_BIND(mi_Exit);
    MEDCALC_BIND(Label6);
    MEDCALC_BIND(Eosinophil);
    MEDCALC_BIND(Label7);
    MEDCALC_BIND(StabNeutrophil);
    MEDCALC_BIND(Bevel2);
    MEDCALC_BIND(Label8);
    MEDCALC_BIND(SegLeukocyte);
    MEDCALC_BIND(Label9);
    MEDCALC_BIND(Neutrophil);
    MEDCALC_BIND(Label10);
    MEDCALC_BIND(Neutr_a);
    MEDCALC_BIND(Label11);
    MEDCALC_BIND(Leucocyte);
    MEDCALC_BIND(TabSheet3);
    MEDCALC_BIND(Label12);
    MEDCALC_BIND(Insulin);
    MEDCALC_BIND(Label13);
    MEDCALC_BIND(Glucose);
    MEDCALC_BIND(Bevel3);
    MEDCALC_BIND(Label14);
    MEDCALC_BIND(HOMAIndex);
    MEDCALC_BIND(Label15);
    MEDCALC_BIND(HelpMenu);
    MEDCALC_BIND(mi_About);
    MEDCALC_BIND(mi_Help);
    MEDCALC_BIND(HS0);
    MEDCALC_BIND(Panel1);
    MEDCALC_BIND(btClearAll);
    MEDCALC_BIND(btClearForm);
    MEDCALC_BIND(Actions);
    MEDCALC_BIND(acClearAll);
    MEDCALC_BIND(acClearForm);
    MEDCALC_BIND(Label16);
    MEDCALC_BIND(EntryWarning);
    MEDCALC_BIND(TabSheet4);
    MEDCALC_BIND(Label17);
    MEDCALC_BIND(PT_Patient);
    MEDCALC_BIND(Label18);
    MEDCALC_BIND(PT_Norm);
    MEDCALC_BIND(Bevel4);
    MEDCALC_BIND(Label19);
    MEDCALC_BIND(Index_Medrei);
    MEDCALC_BIND(Label20);
    MEDCALC_BIND(Label21);
    MEDCALC_BIND(Bilirubin);
    MEDCALC_BIND(TabSheet6);
    MEDCALC_BIND(Label22);
    MEDCALC_BIND(MeldCreatinine);
    MEDCALC_BIND(Label23);
    MEDCALC_BIND(MeldBilirubin);
    MEDCALC_BIND(Label24);
    MEDCALC_BIND(MeldINR);
    MEDCALC_BIND(Bevel6);
    MEDCALC_BIND(Label25);
    MEDCALC_BIND(MeldIndex);
    MEDCALC_BIND(Label26);
    MEDCALC_BIND(MeldInfo);
    MEDCALC_BIND(AlcoholFactor);
    MEDCALC_BIND(TabSheet5);
    MEDCALC_BIND(Label27);
    MEDCALC_BIND(ctpBilirubin);
    MEDCALC_BIND(Label28);
    MEDCALC_BIND(ctpSerumAlbumin);
    MEDCALC_BIND(Label29);
    MEDCALC_BIND(ctpPTime);
    MEDCALC_BIND(Label30);
    MEDCALC_BIND(ctpAscites);
    MEDCALC_BIND(Label31);
    MEDCALC_BIND(ctpHepaticEncephalopathy);
    MEDCALC_BIND(ctpInterpretation);
    MEDCALC_BIND(Label32);
    MEDCALC_BIND(ctpPoints);
    MEDCALC_BIND(Label33);
    MEDCALC_BIND(ctpClass);
    MEDCALC_BIND(Label34);
    MEDCALC_BIND(ctpOneYearSurvival);
    MEDCALC_BIND(Label35);
    MEDCALC_BIND(ctpTwoYearSurvival);
#undef MEDCALC_BIND
}

QString TVesmiraDlg::IniFileName() const { return medcalc::IniFileName(FPlatform); }

void TVesmiraDlg::LoadWindowPosition() { medcalc::LoadWindowPosition(*this, FPlatform); }

bool TVesmiraDlg::SaveWindowPosition() { return medcalc::SaveWindowPosition(*this, FPlatform); }

void TVesmiraDlg::mi_ExitClick() {
    Guarded([this] { close(); });
}

void TVesmiraDlg::FormShow() {
    LoadWindowPosition();
    FFramePending = true;
}

void TVesmiraDlg::FormCloseQuery(bool& canClose) {
    canClose = true;
    try {
        SaveWindowPosition();  // a position that cannot be saved is not worth a message
    } catch (...) {
    }
}

void TVesmiraDlg::showEvent(QShowEvent* event) {
    if (!event->spontaneous() && !FShown) {
        FShown = true;
        Guarded([this] { FormShow(); });
    }
    QMainWindow::showEvent(event);
}

// A window manager frames the window after it is shown, and Qt reports the
// frame with the move that comes with it: then the fit sees the whole frame.
void TVesmiraDlg::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (FFramePending && !isMinimized() && !isMaximized()) {
        // Cleared first: the fit's own move comes back here at once.
        FFramePending = false;
        Guarded([this] { FFramePending = !FitOnceFramed(*this, FPlatform); });
    }
}

void TVesmiraDlg::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    Guarded([&] { FormCloseQuery(canClose); });
    event->setAccepted(canClose);
}

void TVesmiraDlg::WireHandlers() {
    FDecimalSeparator = UserDecimalSeparator();
    for (const TPageBinding& binding : FBindings->Bindings()) {
        const Page& page = *binding.page;
        auto recalculate = [this, &page] { Recalculate(page); };
        qsizetype entry = 0;
        for (const PageInput& input : page.inputs) {
            if (input.kind != InputKind::Text) continue;
            QLineEdit* box = binding.entries.value(entry++);
            if (box == nullptr) continue;  // reported by Recalculate
            // Every edit, typed, pasted or set by the program, raises the change.
            connect(box, &QLineEdit::textChanged, this, recalculate);
            if (input.filtered) box->installEventFilter(this);
        }
        // Only selections and clicks by the user recompute.
        for (QComboBox* list : binding.lists) {
            if (list != nullptr) connect(list, &QComboBox::activated, this, recalculate);
        }
        if (binding.checkBox != nullptr) connect(binding.checkBox, &QCheckBox::clicked, this, recalculate);
    }

    connect(PageControl, &QTabWidget::currentChanged, this, [this] { Guarded([this] { ShowWarnings(); }); });
    connect(acClearForm, &QAction::triggered, this, &TVesmiraDlg::acClearFormExecute);
    connect(acClearAll, &QAction::triggered, this, &TVesmiraDlg::acClearAllExecute);
    connect(mi_Help, &QAction::triggered, this, &TVesmiraDlg::HelpExecute);
    connect(mi_About, &QAction::triggered, this, &TVesmiraDlg::mi_AboutClick);
    connect(Label16, &TClickLabel::clicked, this, &TVesmiraDlg::Label16Click);
}

bool TVesmiraDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::InputMethod) {
        Guarded([&] { FilterCommit(static_cast<QInputMethodEvent&>(*event)); });
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!TypesCharacters(key)) return false;
    bool drop = false;
    Guarded([&] {
        for (const QChar c : key.text()) {
            char16_t code = c.unicode();
            IBMHeightKeyPress(code);
            if (code == 0) drop = true;
        }
    });
    return drop;
}

void TVesmiraDlg::changeEvent(QEvent* event) {
    // Where the platform announces a new locale, later calculations use its
    // separator; texts already shown stay as they are.
    if (event->type() == QEvent::LocaleChange) FDecimalSeparator = UserDecimalSeparator();
    QMainWindow::changeEvent(event);
}

bool TVesmiraDlg::KeyRefused(char16_t key) {
    return IsTypedCharacter(key, FPlatform.CtrlKeyDown()) && !IsNumericCharacter(key);
}

void TVesmiraDlg::IBMHeightKeyPress(char16_t& key) {
    if (!KeyRefused(key)) return;
    key = 0;
    FPlatform.Beep();
}

void TVesmiraDlg::FilterCommit(QInputMethodEvent& event) {
    const QString commit = event.commitString();
    QString kept;
    for (const QChar c : commit) {
        if (!KeyRefused(c.unicode())) kept += c;
    }
    if (kept.size() == commit.size()) return;
    event.setCommitString(kept, event.replacementStart(), event.replacementLength());
    FPlatform.Beep();
}

void TVesmiraDlg::Recalculate(const Page& page) {
    if (FClearing) return;
    Guarded([&] {
        const TPageBinding* binding = FBindings->Find(page);
        if (binding == nullptr) throw std::logic_error("the window has no page " + std::string(page.name));
        ApplyOutcome(page.calculate(FBindings->Inputs(*binding), FDecimalSeparator));
        ShowWarnings();
    });
}

void TVesmiraDlg::ShowWarnings() {
    const qsizetype shown = PageControl->currentIndex();
    QStringList lines;
    for (qsizetype index = 0; index < FBindings->Bindings().size(); ++index) {
        const TPageBinding& binding = FBindings->Bindings()[index];
        const std::vector<PlausibilityWarning> warnings =
            index == shown ? PlausibilityWarnings(*binding.page, FBindings->Inputs(binding), FDecimalSeparator)
                           : std::vector<PlausibilityWarning>();
        std::size_t entry = 0;
        for (const PageInput& input : binding.page->inputs) {
            if (input.kind != InputKind::Text) continue;
            QLineEdit* box = binding.entries.value(qsizetype(entry++));
            if (box == nullptr) continue;
            QStringList own;
            for (const PlausibilityWarning& warning : warnings) {
                if (warning.box == input.name) own.append(QString::fromStdU16String(warning.text));
            }
            const QString description = own.join(u'\n');
            if (box->accessibleDescription() != description) box->setAccessibleDescription(description);
        }
        for (const PlausibilityWarning& warning : warnings) lines.append(QString::fromStdU16String(warning.text));
    }
    const QString text = lines.join(u'\n');
    if (EntryWarning->text() != text) {
        EntryWarning->setText(text);
        EntryWarning->setAccessibleDescription(text);
    }
}

void TVesmiraDlg::ApplyOutcome(const Outcome& outcome) {
    FBindings->Write(outcome);
    if (outcome.beep) FPlatform.Beep();
    if (!outcome.error.empty()) FPlatform.ErrorBox(QString::fromStdString(outcome.error));
}

void TVesmiraDlg::RecalculatePage(std::string_view name) {
    if (const Page* page = FindPage(name)) {
        Recalculate(*page);
    } else {
        Guarded([name] { throw std::logic_error("no page named " + std::string(name)); });
    }
}

void TVesmiraDlg::IBMParamChange() { RecalculatePage("bmi"); }
void TVesmiraDlg::EosinophilChange() { RecalculatePage("neutrophils"); }
void TVesmiraDlg::InsulinChange() { RecalculatePage("homa"); }
void TVesmiraDlg::ProthrombinChange() { RecalculatePage("maddrey"); }
void TVesmiraDlg::ctpBilirubinChange() { RecalculatePage("child-pugh"); }
void TVesmiraDlg::MeldChange() { RecalculatePage("meld"); }

void TVesmiraDlg::ClearControls(QWidget* container) { medcalc::ClearControls(container, FClearing); }
void TVesmiraDlg::ClearActivePage(QTabWidget* pages) { medcalc::ClearActivePage(*pages, FClearing); }
void TVesmiraDlg::ClearAllPages(QTabWidget* pages) { medcalc::ClearAllPages(*pages, FClearing); }

void TVesmiraDlg::acClearFormExecute() {
    Guarded([this] {
        ClearActivePage(PageControl);
        ShowWarnings();
    });
}

void TVesmiraDlg::acClearAllExecute() {
    Guarded([this] {
        ClearAllPages(PageControl);
        ShowWarnings();
    });
}

void TVesmiraDlg::ShellOpen(const QString& target) { medcalc::ShellOpen(FPlatform, target, this); }

void TVesmiraDlg::HelpExecute() {
    Guarded([this] { OpenHelp(FPlatform, this); });
}

void TVesmiraDlg::Label16Click() {
    // A build without a web site shows an empty line, which opens nothing.
    if (*kWebSiteAddress == '\0') return;
    Guarded([this] { ShellOpen(QString::fromUtf8(kWebSiteAddress)); });
}

void TVesmiraDlg::mi_AboutClick() {
    Guarded([this] { ShowAbout(FPlatform, windowTitle()); });
}

}  // namespace medcalc
