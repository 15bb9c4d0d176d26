// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Main.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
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
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "Clearing.h"
#include "HelpCommands.h"
#include "KeyFilter.h"
#include "Layout.h"
#include "Plausibility.h"
#include "PositionFile.h"
#include "ProfileFile.h"
#include "RecordLine.h"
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

// A box a shown warning is about: marked by this property and its colour.
constexpr const char* kWarnedProperty = "medcalcWarned";
const QColor kWarnedBase(255, 224, 224);

void MarkWarned(QLineEdit& box, bool warned) {
    if (box.property(kWarnedProperty).toBool() == warned) return;
    box.setProperty(kWarnedProperty, warned);
    if (warned) {
        QPalette palette = box.palette();
        palette.setColor(QPalette::Base, kWarnedBase);
        box.setPalette(palette);
    } else {
        box.setPalette(QPalette());  // as its page's again
    }
}

}  // namespace

TVesmiraDlg::TVesmiraDlg(TPlatform& platform, QWidget* parent) : QMainWindow(parent), FPlatform(platform) {
    setObjectName(QStringLiteral("VesmiraDlg"));
    setWindowTitle(QString::fromUtf8(kWindowTitle));
    setFont(RoleFont(TFontRole::Window));
    BuildActions(*this, FNamed);
    BuildControls(*this, FNamed);
    BuildMenu(*this, FNamed);
    SetTabOrder(FNamed);
    FPages = &Required<QTabWidget>("PageControl");
    FWarningStrip = &Required<TWarningStrip>("EntryWarning");
    // By the mouse; from the keyboard, acWarningUnit (the strip takes no focus).
    connect(FWarningStrip, &TWarningStrip::warningClicked, this,
            [this](int line) { Guarded([&] { ApplyWarningUnit(FWarningLines.value(line, -1)); }); });
    FBindings = std::make_unique<TPageBindings>(FNamed);
    Guarded([this] { LoadUnitChoices(QList<QWidget*>()); });
    setFixedSize(centralWidget()->width(), centralWidget()->height() + menuBar()->sizeHint().height());

    WireHandlers();
    // A later page shown before its controls are built builds them first.
    for (int i = 1; i < FPages->count(); ++i) FPages->widget(i)->installEventFilter(this);
#if QT_CONFIG(sessionmanager)
    // Logging out ends the program without closing the window first.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this] { Guarded([this] { SaveWindowPosition(); }); });
#endif

    // The first page, with the focus in its first entry box.
    FPages->setCurrentIndex(0);
    const TPageBinding& first = FBindings->Bindings().constFirst();
    if (!first.entries.isEmpty() && first.entries.constFirst() != nullptr) first.entries.constFirst()->setFocus();
}

TVesmiraDlg::~TVesmiraDlg() = default;

void TVesmiraDlg::BuildLaterPages() {
    if (FLaterPagesBuilt) return;
    FLaterPagesBuilt = true;
    for (int i = 1; i < FPages->count(); ++i) FPages->widget(i)->removeEventFilter(this);
    const QList<QWidget*> built = medcalc::BuildLaterPages(*this, FNamed);
    // A control built on a page already shown (the page that asked for
    // them) is shown by hand; the others come with their pages.
    for (QWidget* widget : built) {
        if (widget->parentWidget()->isVisible()) widget->show();
    }
    SetTabOrder(FNamed);
    *FBindings = TPageBindings(FNamed);
    WireInputs(QSet<const QObject*>(built.cbegin(), built.cend()));
    LoadUnitChoices(built);
}

void TVesmiraDlg::LoadUnitChoices(const QList<QWidget*>& built) {
    QList<const TControlRow*> rows;  // the lists to set
    for (const TControlRow& row : ControlRows()) {
        if (row.kind != TKind::UnitList) continue;
        const auto* list = Control<QComboBox>(QString::fromLatin1(row.name));
        if (list != nullptr && (built.isEmpty() || built.contains(list))) rows.append(&row);
    }
    // The file is read only for lists to set: a first page without any
    // reads nothing before the window is on the screen.
    if (rows.isEmpty()) return;
    const QByteArray settings = ReadProfileFile(IniFileName()).value_or(QByteArray());
    for (const TControlRow* row : rows) {
        auto* list = Control<QComboBox>(QString::fromLatin1(row->name));
        const PageInput* input = FindEntryInput(row->link);
        const QuantityUnits* units = input != nullptr ? UnitsOf(input->quantity) : nullptr;
        const std::optional<QByteArray> value = ProfileValue(settings, kPositionSection, row->name);
        // A missing or unknown unit is the page's own.
        std::optional<std::size_t> unit;
        if (units != nullptr && value) unit = FindUnit(*units, std::string_view(value->constData(), value->size()));
        list->setCurrentIndex(unit ? int(*unit) : 0);
    }
}

std::vector<std::pair<std::string, QByteArray>> TVesmiraDlg::UnitChoices() const {
    std::vector<std::pair<std::string, QByteArray>> values;
    for (const TControlRow& row : ControlRows()) {
        if (row.kind != TKind::UnitList) continue;
        // A list not built yet leaves the file's choice as it was.
        const auto* list = Control<QComboBox>(QString::fromLatin1(row.name));
        const PageInput* input = FindEntryInput(row.link);
        const Unit* unit = input != nullptr && list != nullptr
                               ? UnitAt(input->quantity, std::size_t(std::max(0, list->currentIndex())))
                               : nullptr;
        if (unit != nullptr)
            values.emplace_back(row.name, QByteArray(unit->ascii.data(), qsizetype(unit->ascii.size())));
    }
    return values;
}

bool TVesmiraDlg::event(QEvent* event) {
    // After the first paint, when the window is on the screen.
    if (event->type() == QEvent::Paint && !FLaterPagesBuilt && !FLaterPagesPosted) {
        FLaterPagesPosted = true;
        QTimer::singleShot(0, this, [this] { Guarded([this] { BuildLaterPages(); }); });
    }
    return QMainWindow::event(event);
}

template <class TControl>
TControl& TVesmiraDlg::Required(const char* name) const {
    auto* control = Control<TControl>(QString::fromLatin1(name));
    if (control == nullptr) throw std::logic_error(std::string("the window has no control named ") + name);
    return *control;
}

QString TVesmiraDlg::IniFileName() const { return medcalc::IniFileName(FPlatform); }

void TVesmiraDlg::LoadWindowPosition() { FAskedCorner = medcalc::LoadWindowPosition(*this, FPlatform); }

bool TVesmiraDlg::SaveWindowPosition() { return medcalc::SaveWindowPosition(*this, FPlatform, UnitChoices()); }

void TVesmiraDlg::mi_ExitClick() {
    Guarded([this] { close(); });
}

void TVesmiraDlg::FormShow() {
    LoadWindowPosition();
    // A platform that knows the frame before the window is shown (such as
    // the offscreen one) has fitted it with the frame already.
    FFramePending = frameSize() == size();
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
        Guarded([this] { FFramePending = !FitOnceFramed(*this, FPlatform, FAskedCorner); });
    }
}

void TVesmiraDlg::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    Guarded([&] { FormCloseQuery(canClose); });
    event->setAccepted(canClose);
}

void TVesmiraDlg::WireHandlers() {
    FDecimalSeparator = UserDecimalSeparator();
    WireInputs(QSet<const QObject*>(FNamed.cbegin(), FNamed.cend()));

    connect(FPages, &QTabWidget::currentChanged, this, [this] {
        Guarded([this] {
            FRecordNote.clear();
            ShowWarnings();
        });
    });
    // The commands, each by the name of its action or control.
    const std::pair<const char*, void (TVesmiraDlg::*)()> commands[] = {
        {"mi_Exit", &TVesmiraDlg::mi_ExitClick},
        {"acClearForm", &TVesmiraDlg::acClearFormExecute},
        {"acClearAll", &TVesmiraDlg::acClearAllExecute},
        {"mi_Help", &TVesmiraDlg::HelpExecute},
        {"mi_About", &TVesmiraDlg::mi_AboutClick},
        {"acCopyRecord", &TVesmiraDlg::acCopyRecordExecute},
        {"mi_CopyRecord", &TVesmiraDlg::acCopyRecordExecute},
    };
    for (const auto& [name, command] : commands) connect(&Required<QAction>(name), &QAction::triggered, this, command);
    connect(&Required<QAction>("acWarningUnit"), &QAction::triggered, this,
            [this] { Guarded([this] { ApplyWarningUnit(0); }); });
    connect(&Required<TClickLabel>("Label16"), &TClickLabel::clicked, this, &TVesmiraDlg::Label16Click);
}

void TVesmiraDlg::WireInputs(const QSet<const QObject*>& fresh) {
    for (const TPageBinding& binding : FBindings->Bindings()) {
        const Page& page = *binding.page;
        auto recalculate = [this, &page] { Recalculate(page); };
        qsizetype entry = 0;
        for (const PageInput& input : page.inputs) {
            if (input.kind != InputKind::Text) continue;
            const std::size_t text = std::size_t(entry);
            QLineEdit* box = binding.entries.value(entry);
            QComboBox* unitList = binding.units.value(entry++);
            if (!fresh.contains(box)) continue;  // wired already, or missing (reported by Recalculate)
            // Every edit, typed, pasted or set by the program, raises the change.
            connect(box, &QLineEdit::textChanged, this, recalculate);
            if (input.filtered) box->installEventFilter(this);
            // A default counts in the page's own unit: under another unit
            // the box's placeholder names it ("40 Ед/л"), however the unit
            // was chosen (by the user, the warning strip or the saved file).
            if (unitList != nullptr && !input.defaultText.empty()) {
                connect(unitList, &QComboBox::currentIndexChanged, box, [this, box, &page, text](int unit) {
                    Guarded([&] {
                        box->setPlaceholderText(
                            QString::fromStdU16String(page.DefaultNote(text, std::size_t(std::max(0, unit)))));
                    });
                });
            }
        }
        // Only selections and clicks by the user recompute.
        for (QComboBox* list : binding.lists) {
            if (fresh.contains(list)) connect(list, &QComboBox::activated, this, recalculate);
        }
        for (QCheckBox* check : binding.checkBoxes) {
            if (fresh.contains(check)) connect(check, &QCheckBox::clicked, this, recalculate);
        }
    }
    // A unit list serves every row that reads its box (the neutrophil
    // page's leukocytes and the absolute count): wired once, for them all.
    QSet<const QComboBox*> wired;
    for (const TPageBinding& binding : FBindings->Bindings()) {
        for (QComboBox* list : binding.units) {
            if (list == nullptr || !fresh.contains(list) || wired.contains(list)) continue;
            wired.insert(list);
            connect(list, &QComboBox::activated, this, [this, list] { UnitChosen(list); });
        }
    }
}

void TVesmiraDlg::UnitChosen(const QComboBox* list) {
    for (const TPageBinding& binding : FBindings->Bindings()) {
        if (binding.units.contains(list)) Recalculate(*binding.page);
    }
}

bool TVesmiraDlg::WarnedBox(const QWidget& box) { return box.property(kWarnedProperty).toBool(); }

bool TVesmiraDlg::ApplyWarningUnit(qsizetype index) {
    if (index < 0 || index >= FWarningUnits.size()) return false;
    const auto [list, unit] = FWarningUnits[index];
    list->setCurrentIndex(unit);
    UnitChosen(list);
    return true;
}

bool TVesmiraDlg::eventFilter(QObject* watched, QEvent* event) {
    // A later page is being shown (the entry boxes are watched too).
    if (event->type() == QEvent::Show && !FLaterPagesBuilt && watched->isWidgetType() &&
        FPages->indexOf(static_cast<QWidget*>(watched)) > 0) {
        Guarded([this] { BuildLaterPages(); });
        return false;
    }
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
        const Outcome outcome = page.Calculate(FBindings->Inputs(*binding), FDecimalSeparator);
        ApplyOutcome(outcome);
        FBindings->ShowLacking(*binding, outcome);
        FRecordNote.clear();
        ShowWarnings();
    });
}

void TVesmiraDlg::ShowWarnings() {
    const qsizetype shown = FPages->currentIndex();
    QStringList lines;
    QList<bool> clickable;
    QList<int> warningLines;
    QList<QPair<QComboBox*, int>> warningUnits;
    for (qsizetype index = 0; index < FBindings->Bindings().size(); ++index) {
        const TPageBinding& binding = FBindings->Bindings()[index];
        // A row with a host reads its host's boxes, whose own row warns
        // about them; the rows with a tab come first, so index is the tab's.
        if (!binding.page->host.empty()) continue;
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
            MarkWarned(*box, !own.isEmpty());
        }
        for (const PlausibilityWarning& warning : warnings) {
            const QString text = QString::fromStdU16String(warning.text);
            lines.append(text);
            // The unit it suspects, where its box has a list with that unit.
            QComboBox* list = nullptr;
            for (const StatedUnit& stated : binding.page->StatedUnits({})) {
                if (stated.input->name == warning.box) list = binding.units.value(qsizetype(stated.text));
            }
            const bool offersUnit = warning.unit && list != nullptr && int(*warning.unit) < list->count();
            clickable.append(offersUnit);
            warningLines.append(offersUnit ? int(warningUnits.size()) : -1);
            if (offersUnit) warningUnits.append({list, int(*warning.unit)});
        }
    }
    if (!FRecordNote.isEmpty()) {
        lines.append(FRecordNote);
        clickable.append(false);
        warningLines.append(-1);
    }
    FWarningUnits = warningUnits;
    FWarningLines = warningLines;
    const QString text = lines.join(u'\n');
    if (FWarningStrip->text() != text) {
        FWarningStrip->SetWarnings(lines, clickable);
        FWarningStrip->setAccessibleDescription(text);
        // Every warning shown: the strip grows downwards past its own
        // height when they need more, and the window with it.
        const int height = std::max(kWarningStripHeight, FWarningStrip->heightForWidth(FWarningStrip->width()));
        if (height != FWarningStrip->height()) {
            FWarningStrip->resize(FWarningStrip->width(), height);
            QWidget* client = centralWidget();
            client->setFixedSize(client->width(), FWarningStrip->y() + height);
            setFixedSize(client->width(), client->height() + menuBar()->sizeHint().height());
        }
    }
}

void TVesmiraDlg::ApplyOutcome(const Outcome& outcome) {
    FBindings->Write(outcome);
    if (outcome.beep) FPlatform.Beep();
    if (!outcome.error.empty()) FPlatform.ErrorBox(QString::fromStdString(outcome.error));
}

void TVesmiraDlg::ClearNotes() {
    // A cleared page is a fresh one; a page left as it was has its notes
    // back at its next change, and lacks nothing it did not lack before.
    // A page not built yet has no notes.
    for (const TPageBinding& binding : FBindings->Bindings()) {
        if (binding.page->scores.empty()) continue;
        const bool empty = std::all_of(binding.entries.begin(), binding.entries.end(),
                                       [](const QLineEdit* box) { return box != nullptr && box->text().isEmpty(); });
        if (empty) FBindings->ShowLacking(binding, Outcome());
    }
}

void TVesmiraDlg::acClearFormExecute() {
    Guarded([this] {
        ClearActivePage(*FPages, FClearing);
        ClearNotes();
        FRecordNote.clear();
        ShowWarnings();
    });
}

void TVesmiraDlg::acClearAllExecute() {
    Guarded([this] {
        ClearAllPages(*FPages, FClearing);
        ClearNotes();
        FRecordNote.clear();
        ShowWarnings();
    });
}

void TVesmiraDlg::acCopyRecordExecute() {
    Guarded([this] {
        // The rows with a tab come first in the bindings, so the shown
        // tab's index is its row's.
        const qsizetype shown = FPages->currentIndex();
        if (shown < 0 || shown >= FBindings->Bindings().size()) return;
        const TPageBinding& binding = FBindings->Bindings()[shown];
        const QDate today = QDate::currentDate();
        const RecordLine record = RecordPage(*binding.page, FBindings->Inputs(binding), FDecimalSeparator,
                                             {today.year(), today.month(), today.day()});
        FRecordNote = QString::fromStdU16String(record.reason);
        if (!record.text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdU16String(record.text));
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
