// The window made live: every input bound to its page's calculation, the
// keystroke filter on the numeric boxes, the commands bound to theirs.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <string_view>

#include "Bmi.h"
#include "ChildPugh.h"
#include "Homa.h"
#include "KeyFilter.h"
#include "Maddrey.h"
#include "Main.h"
#include "Meld.h"
#include "Neutrophils.h"
#include "UserLocale.h"
#include "Widgets.h"

namespace medcalc {
namespace {

// A box's text as the calculations read it, without a copy.
std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Keys that type no character (arrows, Delete, function keys) never reach
// the filter, as the Delete key's DEL character (127) does not.
bool TypesCharacters(const QKeyEvent& event) {
    const QString text = event.text();
    return !text.isEmpty() && text != QStringLiteral("\x7f");
}

}  // namespace

void TVesmiraDlg::WireHandlers() {
    FDecimalSeparator = UserDecimalSeparator();

    const std::pair<QLineEdit*, void (TVesmiraDlg::*)()> entries[] = {
        {IBMHeight, &TVesmiraDlg::IBMParamChange},
        {IBMWeight, &TVesmiraDlg::IBMParamChange},
        {Eosinophil, &TVesmiraDlg::EosinophilChange},
        {StabNeutrophil, &TVesmiraDlg::EosinophilChange},
        {SegLeukocyte, &TVesmiraDlg::EosinophilChange},
        {Leucocyte, &TVesmiraDlg::EosinophilChange},
        {Insulin, &TVesmiraDlg::InsulinChange},
        {Glucose, &TVesmiraDlg::InsulinChange},
        {PT_Patient, &TVesmiraDlg::ProthrombinChange},
        {PT_Norm, &TVesmiraDlg::ProthrombinChange},
        {Bilirubin, &TVesmiraDlg::ProthrombinChange},
        {ctpBilirubin, &TVesmiraDlg::ctpBilirubinChange},
        {ctpSerumAlbumin, &TVesmiraDlg::ctpBilirubinChange},
        {ctpPTime, &TVesmiraDlg::ctpBilirubinChange},
        {MeldCreatinine, &TVesmiraDlg::MeldChange},
        {MeldBilirubin, &TVesmiraDlg::MeldChange},
        {MeldINR, &TVesmiraDlg::MeldChange},
    };
    for (const auto& [box, handler] : entries) {
        // Every edit, typed, pasted or set by the program, raises the change.
        connect(box, &QLineEdit::textChanged, this, handler);
        // SegLeukocyte takes any character.
        if (box != SegLeukocyte) box->installEventFilter(this);
    }
    // Only selections and clicks by the user recompute.
    connect(ctpAscites, &QComboBox::activated, this, &TVesmiraDlg::ctpBilirubinChange);
    connect(ctpHepaticEncephalopathy, &QComboBox::activated, this, &TVesmiraDlg::ctpBilirubinChange);
    connect(AlcoholFactor, &QCheckBox::clicked, this, &TVesmiraDlg::MeldChange);

    connect(acClearForm, &QAction::triggered, this, &TVesmiraDlg::acClearFormExecute);
    connect(acClearAll, &QAction::triggered, this, &TVesmiraDlg::acClearAllExecute);
    connect(mi_Help, &QAction::triggered, this, &TVesmiraDlg::HelpExecute);
    connect(mi_About, &QAction::triggered, this, &TVesmiraDlg::mi_AboutClick);
    connect(Label16, &TClickLabel::clicked, this, &TVesmiraDlg::Label16Click);
}

bool TVesmiraDlg::eventFilter(QObject* watched, QEvent* event) {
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

void TVesmiraDlg::IBMHeightKeyPress(char16_t& key) {
    if (!IsTypedCharacter(key, FPlatform.CtrlKeyDown())) return;
    if (IsNumericCharacter(key)) return;
    key = 0;
    FPlatform.Beep();
}

void TVesmiraDlg::ApplyOutcome(const Outcome& outcome) {
    for (const BoxWrite& write : outcome.writes) {
        auto* box =
            findChild<QLineEdit*>(QString::fromLatin1(write.box.data(), static_cast<qsizetype>(write.box.size())));
        box->setText(QString::fromStdU16String(write.text));
    }
    if (outcome.beep) FPlatform.Beep();
    if (!outcome.error.empty()) FPlatform.ErrorBox(QString::fromStdString(outcome.error));
}

void TVesmiraDlg::IBMParamChange() {
    if (FClearing) return;
    Guarded([this] {
        const QString height = IBMHeight->text(), weight = IBMWeight->text();
        ApplyOutcome(CalculateBmi(View(height), View(weight), FDecimalSeparator));
    });
}

void TVesmiraDlg::EosinophilChange() {
    if (FClearing) return;
    Guarded([this] {
        const QString e = Eosinophil->text(), b = StabNeutrophil->text(), s = SegLeukocyte->text(),
                      l = Leucocyte->text();
        ApplyOutcome(CalculateNeutrophils(View(e), View(b), View(s), View(l), FDecimalSeparator));
    });
}

void TVesmiraDlg::InsulinChange() {
    if (FClearing) return;
    Guarded([this] {
        const QString insulin = Insulin->text(), glucose = Glucose->text();
        ApplyOutcome(CalculateHoma(View(insulin), View(glucose), FDecimalSeparator));
    });
}

void TVesmiraDlg::ProthrombinChange() {
    if (FClearing) return;
    Guarded([this] {
        const QString patient = PT_Patient->text(), norm = PT_Norm->text(), bilirubin = Bilirubin->text();
        ApplyOutcome(CalculateMaddrey(View(patient), View(norm), View(bilirubin), FDecimalSeparator));
    });
}

void TVesmiraDlg::ctpBilirubinChange() {
    if (FClearing) return;
    Guarded([this] {
        const QString bilirubin = ctpBilirubin->text(), albumin = ctpSerumAlbumin->text(), time = ctpPTime->text();
        ApplyOutcome(CalculateChildPugh(View(bilirubin), View(albumin), View(time), ctpAscites->currentIndex(),
                                        ctpHepaticEncephalopathy->currentIndex(), FDecimalSeparator));
    });
}

void TVesmiraDlg::MeldChange() {
    if (FClearing) return;
    Guarded([this] {
        const QString creatinine = MeldCreatinine->text(), bilirubin = MeldBilirubin->text(), inr = MeldINR->text();
        ApplyOutcome(
            CalculateMeld(View(creatinine), View(bilirubin), View(inr), AlcoholFactor->isChecked(), FDecimalSeparator));
    });
}

}  // namespace medcalc
