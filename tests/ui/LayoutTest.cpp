// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window against its layout rows, and rules every page keeps: the
// original six pages' rows against a copy taken once; then, for every page
// the layout holds, each control as its row says (kind, caption, geometry
// at 96 dpi, font, limits), nothing overlapping, nothing cut, every box with
// its label, the tab order in reading order; the menu and the actions.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "FakePlatform.h"
#include "Fonts.h"
#include "Layout.h"
#include "Main.h"
#include "Pages.h"
#include "Widgets.h"

using namespace medcalc;

namespace {

enum class K { Label, Note, Entry, Result, List, Check, Group, Bevel };

struct TRow {
    const char* name;
    K kind;
    const char* parent;
    const char* caption;  // list items joined by "\n"
    int left, top, width, height;
    const char* face;
    int pixelSize;
    bool bold;
    int maxLength;
};

// The original six pages' rows as they were drawn, row by row in creation
// order: a page added later has rows of its own, checked by the rules only.
// A bevel spans its page: 582 pixels in the window of 592. Since then the
// boxes with two units in clinical use have their unit list beside them,
// and their captions leave the unit to it (Label12, Label13, Label21,
// Label22, Label23, Label27, Label28); the Child-Pugh prothrombin box says
// it takes the prolongation over control (Label29), and the page's first
// two lines moved to make room for the lists.
const TRow kPageRows[] = {
    {"Label1", K::Label, "TabSheet1", "Рост, см или метры :", 53, 15, 154, 19, "Tahoma", 16, false, 0},
    {"Label2", K::Label, "TabSheet1", "Вес, кг :", 147, 51, 60, 19, "Tahoma", 16, false, 0},
    {"Label3", K::Label, "TabSheet1", "Результат :", 39, 182, 102, 22, "Cambria", 19, true, 0},
    {"Bevel1", K::Bevel, "TabSheet1", "", 0, 88, 582, 4, "", 0, false, 0},
    {"Label4", K::Label, "TabSheet1", "Индекс массы тела :", 152, 103, 182, 22, "Cambria", 19, true, 0},
    {"Label5", K::Label, "TabSheet1", "Диапазон нормального веса, кг :", 40, 142, 295, 22, "Cambria", 19, true, 0},
    {"IBMHeight", K::Entry, "TabSheet1", "", 215, 9, 121, 31, "Tahoma", 19, true, 5},
    {"IBMWeight", K::Entry, "TabSheet1", "", 215, 45, 121, 31, "Tahoma", 19, true, 5},
    {"IBMResult", K::Result, "TabSheet1", "", 149, 178, 324, 31, "Tahoma", 19, true, 0},
    {"IBM", K::Result, "TabSheet1", "", 342, 99, 131, 31, "Tahoma", 19, true, 0},
    {"NormalWeight", K::Result, "TabSheet1", "", 342, 138, 131, 31, "Tahoma", 19, true, 0},
    {"Label6", K::Label, "TabSheet2", "Эоз% :", 51, 15, 53, 19, "Tahoma", 16, false, 0},
    {"Label7", K::Label, "TabSheet2", "П/я, % :", 263, 15, 62, 19, "Tahoma", 16, false, 0},
    {"Bevel2", K::Bevel, "TabSheet2", "", 0, 98, 582, 4, "", 0, false, 0},
    {"Label8", K::Label, "TabSheet2", "С/я, % :", 43, 54, 61, 19, "Tahoma", 16, false, 0},
    {"Label9", K::Label, "TabSheet2", "Нейтр. % :", 101, 122, 93, 22, "Cambria", 19, true, 0},
    {"Label10", K::Label, "TabSheet2", "Нейтр. абс. :", 86, 167, 108, 22, "Cambria", 19, true, 0},
    {"Label11", K::Label, "TabSheet2", "Лейкоциты :", 232, 54, 93, 19, "Tahoma", 16, false, 0},
    {"Eosinophil", K::Entry, "TabSheet2", "", 112, 9, 102, 31, "Tahoma", 19, true, 5},
    {"StabNeutrophil", K::Entry, "TabSheet2", "", 333, 9, 107, 31, "Tahoma", 19, true, 5},
    {"SegLeukocyte", K::Entry, "TabSheet2", "", 112, 48, 102, 31, "Tahoma", 19, true, 5},
    {"Neutrophil", K::Result, "TabSheet2", "", 202, 118, 139, 31, "Tahoma", 19, true, 0},
    {"Neutr_a", K::Result, "TabSheet2", "", 202, 163, 138, 31, "Tahoma", 19, true, 0},
    {"Leucocyte", K::Entry, "TabSheet2", "", 333, 48, 107, 31, "Tahoma", 19, true, 7},
    {"Label12", K::Label, "TabSheet3", "Инсулин натощак :", 62, 15, 197, 19, "Tahoma", 16, false, 0},
    {"Label13", K::Label, "TabSheet3", "Глюкоза натощак :", 46, 51, 213, 19, "Tahoma", 16, false, 0},
    {"Bevel3", K::Bevel, "TabSheet3", "", 0, 88, 582, 4, "", 0, false, 0},
    {"Label14", K::Label, "TabSheet3", "НОМА-индекс :", 60, 118, 135, 22, "Cambria", 19, true, 0},
    {"Label15", K::Note, "TabSheet3", "НОМА -индекс в норме должен быть менее 2,77", 0, 211, 305, 16, "MS Sans Serif",
     13, false, 0},
    {"Insulin", K::Entry, "TabSheet3", "", 267, 9, 121, 31, "Tahoma", 19, true, 4},
    {"Glucose", K::Entry, "TabSheet3", "", 267, 45, 121, 31, "Tahoma", 19, true, 4},
    {"HOMAIndex", K::Result, "TabSheet3", "", 202, 114, 147, 31, "Tahoma", 19, true, 0},
    {"Label17", K::Label, "TabSheet4", "Протромбиновое время больного, сек :", 37, 15, 292, 19, "Tahoma", 16, false, 0},
    {"Label18", K::Label, "TabSheet4", "Протромбиновое время в норме, сек :", 48, 51, 281, 19, "Tahoma", 16, false, 0},
    {"Bevel4", K::Bevel, "TabSheet4", "", 0, 128, 582, 4, "", 0, false, 0},
    {"Label19", K::Label, "TabSheet4", "Индекс Мэддрея :", 40, 150, 159, 22, "Cambria", 19, true, 0},
    {"Label20", K::Note, "TabSheet4", "Индекс Мэддрея > или =32 соответствует тяжелой атаке ОАГ", 0, 211, 399, 16,
     "MS Sans Serif", 13, false, 0},
    {"Label21", K::Label, "TabSheet4", "Сывороточный билирубин :", 41, 87, 288, 19, "Tahoma", 16, false, 0},
    {"PT_Patient", K::Entry, "TabSheet4", "", 337, 9, 121, 31, "Tahoma", 19, true, 4},
    {"PT_Norm", K::Entry, "TabSheet4", "", 337, 45, 121, 31, "Tahoma", 19, true, 4},
    {"Index_Medrei", K::Result, "TabSheet4", "", 206, 146, 147, 31, "Tahoma", 19, true, 0},
    {"Bilirubin", K::Entry, "TabSheet4", "", 337, 81, 121, 31, "Tahoma", 19, true, 4},
    {"Label27", K::Label, "TabSheet5", "Билирубин :", 49, 11, 222, 19, "Tahoma", 16, false, 0},
    {"Label28", K::Label, "TabSheet5", "Альбумин :", 470, 11, 96, 19, "Tahoma", 16, false, 0},
    {"Label29", K::Label, "TabSheet5", "Удлинение ПВ над контролем, с :", 3, 51, 268, 19, "Tahoma", 16, false, 0},
    {"Label30", K::Label, "TabSheet5", "Асцит :", 375, 51, 55, 19, "Tahoma", 16, false, 0},
    {"Label31", K::Label, "TabSheet5", "Печ. энцефалопатия :", 4, 90, 163, 19, "Tahoma", 16, false, 0},
    {"ctpBilirubin", K::Entry, "TabSheet5", "", 279, 5, 83, 31, "Tahoma", 19, true, 4},
    {"ctpSerumAlbumin", K::Entry, "TabSheet5", "", 570, 5, 90, 31, "Tahoma", 19, true, 4},
    {"ctpPTime", K::Entry, "TabSheet5", "", 279, 45, 83, 31, "Tahoma", 19, true, 4},
    {"ctpAscites", K::List, "TabSheet5", "Нет\nЭпизодически\nРефрактерный", 437, 45, 183, 31, "Tahoma", 19, true, 0},
    {"ctpHepaticEncephalopathy", K::List, "TabSheet5",
     "Нет\nI - II (Небольшая / Умеренная)\nIII - IV (Умеренная / Выраженная)", 177, 84, 394, 31, "Tahoma", 19, true, 0},
    {"ctpInterpretation", K::Group, "TabSheet5", "Интерпретация", 2, 115, 579, 113, "Tahoma", 19, true, 0},
    {"Label32", K::Label, "ctpInterpretation", "Баллы :", 9, 31, 70, 22, "Cambria", 19, true, 0},
    {"Label33", K::Label, "ctpInterpretation", "Класс :", 17, 71, 62, 22, "Cambria", 19, true, 0},
    {"Label34", K::Label, "ctpInterpretation", "Выживаемость один год :", 230, 31, 232, 22, "Cambria", 19, true, 0},
    {"Label35", K::Label, "ctpInterpretation", "Выживаемость два года :", 234, 71, 228, 22, "Cambria", 19, true, 0},
    {"ctpPoints", K::Result, "ctpInterpretation", "", 86, 27, 86, 31, "Tahoma", 19, true, 0},
    {"ctpClass", K::Result, "ctpInterpretation", "", 86, 67, 86, 31, "Tahoma", 19, true, 0},
    {"ctpOneYearSurvival", K::Result, "ctpInterpretation", "", 469, 27, 86, 31, "Tahoma", 19, true, 0},
    {"ctpTwoYearSurvival", K::Result, "ctpInterpretation", "", 469, 67, 86, 31, "Tahoma", 19, true, 0},
    {"Label22", K::Label, "TabSheet6", "Креатинин :", 158, 9, 171, 19, "Tahoma", 16, false, 0},
    {"Label23", K::Label, "TabSheet6", "Общий билирубин :", 100, 43, 229, 19, "Tahoma", 16, false, 0},
    {"Label24", K::Label, "TabSheet6", "Нормализованное отношение (МНО) :", 48, 78, 281, 19, "Tahoma", 16, false, 0},
    {"Bevel6", K::Bevel, "TabSheet6", "", 0, 134, 582, 4, "", 0, false, 0},
    {"Label25", K::Label, "TabSheet6", " Индекс MELD :", 99, 151, 134, 22, "Cambria", 19, true, 0},
    {"Label26", K::Label, "TabSheet6", "Оценка смертности :", 45, 190, 188, 22, "Cambria", 19, true, 0},
    {"MeldCreatinine", K::Entry, "TabSheet6", "", 337, 3, 100, 31, "Tahoma", 19, true, 4},
    {"MeldBilirubin", K::Entry, "TabSheet6", "", 337, 37, 100, 31, "Tahoma", 19, true, 4},
    {"MeldINR", K::Entry, "TabSheet6", "", 337, 72, 100, 31, "Tahoma", 19, true, 4},
    {"MeldIndex", K::Result, "TabSheet6", "", 240, 147, 100, 31, "Tahoma", 19, true, 0},
    {"MeldInfo", K::Result, "TabSheet6", "", 240, 186, 100, 31, "Tahoma", 19, true, 0},
    {"AlcoholFactor", K::Check, "TabSheet6", "&алкогольная или холестатическая этиология", 46, 110, 393, 17,
     "MS Sans Serif", 13, false, 0},
};

TKind KindOf(K kind) {
    switch (kind) {
    case K::Label: return TKind::Label;
    case K::Note: return TKind::NoteLabel;
    case K::Entry: return TKind::EntryBox;
    case K::Result: return TKind::ResultBox;
    case K::List: return TKind::DropDownList;
    case K::Check: return TKind::CheckBox;
    case K::Group: return TKind::GroupBox;
    case K::Bevel: return TKind::Bevel;
    }
    return TKind::Label;
}

const char* ClassOf(TKind kind) {
    switch (kind) {
    case TKind::Label:
    case TKind::NoteLabel: return "QLabel";
    case TKind::EntryBox:
    case TKind::ResultBox: return "QLineEdit";
    case TKind::DropDownList: return "QComboBox";
    case TKind::CheckBox: return "QCheckBox";
    case TKind::GroupBox: return "QGroupBox";
    case TKind::Bevel: return "medcalc::TBevel";
    case TKind::UnitList: return "medcalc::TUnitList";
    default: return "";
    }
}

const TControlRow* RowNamed(const QString& name) {
    for (const TControlRow& row : ControlRows()) {
        if (name == QLatin1String(row.name)) return &row;
    }
    return nullptr;
}

// The page a row is on ("TabSheet5" for a box in its group box), or
// nullptr for the window's own rows and the pages themselves.
const TControlRow* PageOf(const TControlRow& row) {
    for (const TControlRow* parent = RowNamed(QString::fromLatin1(row.parent)); parent != nullptr;
         parent = RowNamed(QString::fromLatin1(parent->parent))) {
        if (parent->kind == TKind::Page) return parent;
    }
    return nullptr;
}

QList<const TControlRow*> PageRows(const TControlRow* page = nullptr) {
    QList<const TControlRow*> rows;
    for (const TControlRow& row : ControlRows()) {
        const TControlRow* on = PageOf(row);
        if (on != nullptr && (page == nullptr || on == page)) rows << &row;
    }
    return rows;
}

QList<const TControlRow*> PageRowsOfPages() {
    QList<const TControlRow*> pages;
    for (const TControlRow& row : ControlRows()) {
        if (row.kind == TKind::Page) pages << &row;
    }
    return pages;
}

// Reading order: line by line from the top, left to right within a line
// (two controls are on one line when their vertical middles are closer
// than half the lower one's height).
bool ReadsBefore(const QRect& a, const QRect& b) {
    const int middleA = a.center().y(), middleB = b.center().y();
    if (std::abs(middleA - middleB) * 2 < std::min(a.height(), b.height())) return a.left() < b.left();
    return middleA < middleB;
}

// A control's place in its page's coordinates.
QRect InPage(const QWidget* widget) {
    QRect rect = widget->geometry();
    for (const QWidget* parent = widget->parentWidget(); parent && !parent->inherits("medcalc::TTabSheet");
         parent = parent->parentWidget()) {
        rect.translate(parent->pos());
    }
    return rect;
}

}  // namespace

Q_DECLARE_METATYPE(const TRow*)
Q_DECLARE_METATYPE(const TControlRow*)

class TLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void Window();
    void TopStrip();
    void Pages();
    void OriginalRows_data();
    void OriginalRows();
    void PageControls_data();
    void PageControls();
    void CreationOrder_data();
    void CreationOrder();
    void NothingOverlaps_data();
    void NothingOverlaps();
    void NothingIsCut_data();
    void NothingIsCut();
    void EveryBoxHasItsLabel();
    void InitialState();
    void TabOrder_data();
    void TabOrder();
    void AccessibleNames_data();
    void AccessibleNames();
    void HomaLettersOnPage3();
    void Menu();
    void ActionShortcuts_data();
    void ActionShortcuts();
    void PageAccelerators();
    void UnitListBesideEveryQuantityBox();
    void InputCaptionsAreTheLabels();
    void BoldHoldsAtEveryScale_data();
    void BoldHoldsAtEveryScale();
    void EveryTextIsDrawnAtTheScale();

private:
    QTabWidget* PageControl() const { return FWindow->Control<QTabWidget>(u"PageControl"); }
    // Shows the page of that name, so that its controls have their sizes.
    void ShowPage(const char* page);

    TFakePlatform FPlatform;
    TVesmiraDlg* FWindow = nullptr;
};

void TLayoutTest::initTestCase() { LoadBundledFonts(); }

void TLayoutTest::init() {
    FWindow = new TVesmiraDlg(FPlatform);
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow, kWindowWait));
    // The other pages' controls come after the first paint, as they do for the user.
    QTRY_VERIFY_WITH_TIMEOUT(FWindow->LaterPagesBuilt(), kWindowWait);
}

void TLayoutTest::cleanup() {
    delete FWindow;
    FWindow = nullptr;
}

void TLayoutTest::Window() {
    QCOMPARE(FWindow->objectName(), QString("VesmiraDlg"));
    QCOMPARE(FWindow->windowTitle(), QString("Медицинский калькулятор"));
    // The calculator's 315 pixels and the warning strip below them, as wide
    // as drawn unless the tab row needs more.
    QCOMPARE(FWindow->centralWidget()->height(), 315 + 52);
    const int width = FWindow->centralWidget()->width();
    QCOMPARE(width, std::max(kClientWidth, PageControl()->minimumSizeHint().width()));
    if (PageControl()->count() == 6) QCOMPARE(width, 592);
    QCOMPARE(FWindow->minimumSize(), FWindow->maximumSize());
    QCOMPARE(FWindow->size().height(), 315 + 52 + FWindow->menuBar()->height());
    const QFont font = FWindow->font();
    QCOMPARE(font.pixelSize(), 11);
    QVERIFY(!font.bold());
    QCOMPARE(font.family(), InstalledFamily("Tahoma", false));
}

void TLayoutTest::ShowPage(const char* page) {
    PageControl()->setCurrentWidget(FWindow->Control(QString::fromLatin1(page)));
    QVERIFY(FWindow->Control(QString::fromLatin1(page))->isVisible());
}

void TLayoutTest::TopStrip() {
    const int width = FWindow->centralWidget()->width();
    auto* label16 = FWindow->findChild<QLabel*>("Label16");
    QVERIFY(label16);
    QCOMPARE(label16->geometry(), QRect(0, 299, width, 16));
    // The configured web site and a blank, or nothing without one.
    QCOMPARE(label16->text(), *kWebSiteAddress ? QString::fromUtf8(kWebSiteAddress) + u' ' : QString());
    QVERIFY(label16->alignment() & Qt::AlignRight);
    QCOMPARE(label16->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(label16->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(label16->font().pixelSize(), 11);
    QVERIFY(label16->font().bold());
    QSignalSpy clicked(static_cast<TClickLabel*>(label16), &TClickLabel::clicked);
    QTest::mouseClick(label16, Qt::LeftButton);
    QTest::mouseClick(label16, Qt::RightButton);
    QCOMPARE(clicked.count(), 1);

    auto* pages = FWindow->findChild<QTabWidget*>("PageControl");
    QVERIFY(pages);
    QCOMPARE(pages->geometry(), QRect(0, 41, width, 258));
    QCOMPARE(pages->font().pixelSize(), 13);
    QVERIFY(pages->font().bold());

    auto* panel = FWindow->findChild<QWidget*>("Panel1");
    QVERIFY(panel);
    QCOMPARE(panel->geometry(), QRect(0, 0, width, 41));
    const struct {
        const char* name;
        QRect geometry;
        const char* caption;
        const char* action;
    } buttons[] = {
        {"btClearAll", QRect(6, 6, 173, 30), "Очистить все формы (Alt+Del)", "acClearAll"},
        {"btClearForm", QRect(181, 6, 153, 30), "Очистить форму (Ctrl+Del)", "acClearForm"},
    };
    for (const auto& expected : buttons) {
        auto* button = panel->findChild<QToolButton*>(expected.name);
        QVERIFY2(button, expected.name);
        QCOMPARE(button->geometry(), expected.geometry);
        QCOMPARE(button->text(), QString(expected.caption));
        QCOMPARE(button->defaultAction()->objectName(), QString(expected.action));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QCOMPARE(button->font().pixelSize(), 11);
    }
}

void TLayoutTest::Pages() {
    auto* pages = PageControl();
    const QStringList names{"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet6"};
    const QStringList captions{"&1 ИМТ", "&2 Нейтрофилы", "&3 HOMA", "&4 Мэддрей", "&5 Child-Turcotte-Pugh", "&6 MELD"};
    // One tab per row of the page table without a host page.
    QCOMPARE(pages->count(), std::count_if(medcalc::Pages().begin(), medcalc::Pages().end(),
                                           [](const medcalc::Page& page) { return page.host.empty(); }));
    QCOMPARE(pages->count(), PageRowsOfPages().size());
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(pages->widget(i)->objectName(), names[i]);
        QCOMPARE(pages->tabText(i), captions[i]);
    }
    QCOMPARE(pages->widget(0)->toolTip(), QString("Индекс массы тела"));
    for (int i = 1; i < 6; ++i) QVERIFY(pages->widget(i)->toolTip().isEmpty());
    // Every tab shows whole, without scroll buttons.
    const QTabBar* bar = pages->tabBar();
    QVERIFY(!bar->usesScrollButtons());
    for (int i = 0; i < pages->count(); ++i) {
        QVERIFY2(bar->geometry().left() + bar->tabRect(i).right() < pages->width(), qPrintable(pages->tabText(i)));
        QVERIFY(bar->tabRect(i).width() >= bar->fontMetrics().horizontalAdvance(pages->tabText(i).remove(u'&')));
    }
}

void TLayoutTest::OriginalRows_data() {
    QTest::addColumn<const TRow*>("row");
    for (const TRow& row : kPageRows) QTest::newRow(row.name) << &row;
}

// The rows of the original six pages are those they were drawn with, and
// these pages have no other rows.
void TLayoutTest::OriginalRows() {
    QFETCH(const TRow*, row);
    const TControlRow* actual = RowNamed(QString::fromLatin1(row->name));
    QVERIFY(actual);
    QCOMPARE(actual->kind, KindOf(row->kind));
    QCOMPARE(QString::fromLatin1(actual->parent), QString::fromLatin1(row->parent));
    QCOMPARE(QString::fromUtf8(actual->caption), QString::fromUtf8(row->caption));
    QCOMPARE(QRect(actual->left, actual->top, actual->width == kFullWidth ? 582 : actual->width, actual->height),
             QRect(row->left, row->top, row->width, row->height));
    if (*row->face) {
        const QFont font = RoleFont(actual->font);
        QCOMPARE(font.family(), InstalledFamily(row->face, row->bold));
        QCOMPARE(font.pixelSize(), row->pixelSize);
        QCOMPARE(font.bold(), row->bold);
    }
    if (row->kind == K::Entry) QCOMPARE(FindEntryInput(row->name)->maxLength, row->maxLength);
    // The same, drawn: a bevel spans its page of the window's width.
    if (row->kind == K::Bevel) {
        ShowPage(row->parent);
        QCOMPARE(FWindow->Control(QString::fromLatin1(row->name))->width(),
                 FWindow->centralWidget()->width() - kPageFrameWidth);
    }
    if (QString::fromLatin1(row->name) == u"AlcoholFactor") {  // the last row: no other row on these pages
        // Beside them, only the true absolute neutrophil count beneath the
        // neutrophil page's own results, the MELD page's line on its
        // formula, and the unit lists.
        const QStringList added{"Label48", "Label49", "Anc", "AncGrade", "MeldFormulaNote"};
        qsizetype original = 0;
        for (const TControlRow* page : PageRowsOfPages().mid(0, 6)) {
            for (const TControlRow* each : PageRows(page))
                original += added.contains(QString::fromLatin1(each->name)) || each->kind == TKind::UnitList ? 0 : 1;
        }
        QCOMPARE(original, qsizetype(std::size(kPageRows)));
    }
}

void TLayoutTest::PageControls_data() {
    QTest::addColumn<const TControlRow*>("row");
    for (const TControlRow* row : PageRows()) QTest::newRow(row->name) << row;
}

// Each control on a page as its row says.
void TLayoutTest::PageControls() {
    QFETCH(const TControlRow*, row);
    auto* widget = FWindow->Control(QString::fromLatin1(row->name));
    QVERIFY(widget);
    // Pages not yet shown have no size of their own.
    ShowPage(PageOf(*row)->name);
    QCOMPARE(widget->metaObject()->className(), ClassOf(row->kind));
    QCOMPARE(widget->parentWidget()->objectName(), QString(row->parent));

    const QString caption = QString::fromUtf8(row->caption);
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(widget)) shown = label->text();
    if (auto* check = qobject_cast<QCheckBox*>(widget)) shown = check->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget)) shown = group->title();
    QString expected = caption;
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        shown = items.join(u'\n');
        QVERIFY(!list->isEditable());
    }
    if (row->kind == TKind::UnitList) {
        // The units of its box's quantity, the page's own first, every one
        // whole in the list; announced as its box's unit.
        const PageInput* input = FindEntryInput(row->link);
        QVERIFY2(input && UnitsOf(input->quantity), row->link);
        QStringList units;
        for (const Unit& unit : UnitsOf(input->quantity)->units)
            units << QString::fromStdU16String(std::u16string(unit.text));
        expected = units.join(u'\n');
        QVERIFY2(widget->sizeHint().width() <= row->width, qPrintable(QString::number(widget->sizeHint().width())));
        QCOMPARE(widget->accessibleName(), FWindow->Control(QString::fromLatin1(row->link))->accessibleName() +
                                               QString::fromUtf8(kUnitListAccessibleSuffix));
    }
    QCOMPARE(shown, expected);

    const QRect designed(row->left, row->top, row->width, row->height);
    const QWidget* parent = widget->parentWidget();
    switch (row->kind) {
    case TKind::Label: {
        // Sized to its text, right edge fixed: a wider text grows left.
        QCOMPARE(widget->geometry().right(), designed.right());
        QCOMPARE(widget->y(), designed.y());
        QCOMPARE(widget->height(), designed.height());
        QVERIFY(widget->x() <= designed.x());
        QVERIFY(static_cast<QLabel*>(widget)->alignment() & Qt::AlignRight);
        break;
    }
    case TKind::NoteLabel: {
        // Along the bottom edge of the page, across its full width.
        QCOMPARE(widget->geometry(), QRect(0, parent->height() - row->height, parent->width(), row->height));
        QVERIFY(static_cast<QLabel*>(widget)->alignment() & Qt::AlignLeft);
        break;
    }
    default:
        if (row->width == kFullWidth) {
            const int width = FWindow->centralWidget()->width() - kPageFrameWidth;
            QCOMPARE(widget->geometry(), QRect(0, row->top, width, row->height));
        } else {
            QCOMPARE(widget->geometry(), designed);
        }
    }

    if (row->kind != TKind::Bevel) {
        const QFont font = widget->font();
        const QFont role = RoleFont(row->font);
        QCOMPARE(font.family(), role.family());
        QCOMPARE(font.pixelSize(), role.pixelSize());
        QCOMPARE(font.bold(), role.bold());
        // What is drawn: the chosen family itself, with every letter of the
        // caption (Cyrillic included) in it.
        QCOMPARE(QFontInfo(font).family(), font.family());
        const QFontMetrics metrics(font);
        for (const char32_t c : expected.toUcs4()) {
            if (c != u'\n' && c != u'&') QVERIFY2(metrics.inFontUcs4(c), qPrintable(QString::number(c, 16)));
        }
    }

    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(box->isReadOnly(), row->kind == TKind::ResultBox);
        if (row->kind == TKind::EntryBox) {
            const PageInput* input = FindEntryInput(row->name);
            QVERIFY2(input, row->name);  // an entry box no page reads would never compute
            QCOMPARE(box->maxLength(), input->maxLength);
            QTest::keyClicks(box, "1234567890");
            QCOMPARE(box->text().size(), std::min(input->maxLength, 10));
            box->clear();
            box->insert("abcdefghij");  // as a paste
            QCOMPARE(box->text().size(), std::min(input->maxLength, 10));
            box->clear();
        } else {
            QVERIFY(!(box->focusPolicy() & Qt::TabFocus));
        }
    }
}

void TLayoutTest::CreationOrder_data() {
    QTest::addColumn<QString>("container");
    QTest::addColumn<QStringList>("children");
    QHash<QString, QStringList> byParent;
    QStringList parents;
    for (const TControlRow* row : PageRows()) {
        if (!byParent.contains(row->parent)) parents << row->parent;
        byParent[row->parent] << row->name;
    }
    for (const QString& parent : parents) QTest::newRow(qPrintable(parent)) << parent << byParent[parent];
}

void TLayoutTest::CreationOrder() {
    QFETCH(QString, container);
    QFETCH(QStringList, children);
    QStringList actual;
    for (const QObject* child : FWindow->Control(container)->children()) {
        if (child->isWidgetType()) actual << child->objectName();
    }
    QCOMPARE(actual, children);
}

void TLayoutTest::NothingOverlaps_data() {
    QTest::addColumn<QString>("page");
    for (const TControlRow* page : PageRowsOfPages()) QTest::newRow(page->name) << QString::fromLatin1(page->name);
}

// No two controls of a page share a pixel; a control inside the group box
// is compared in the page's coordinates with the rest of the page.
void TLayoutTest::NothingOverlaps() {
    QFETCH(QString, page);
    ShowPage(qPrintable(page));
    const TControlRow* pageRow = RowNamed(page);
    QList<const QWidget*> widgets;
    for (const TControlRow* row : PageRows(pageRow)) widgets << FWindow->Control(QString::fromLatin1(row->name));
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        for (qsizetype j = i + 1; j < widgets.size(); ++j) {
            const QWidget *a = widgets[i], *b = widgets[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;  // the group box and its boxes
            QVERIFY2(!InPage(a).intersects(InPage(b)),
                     qPrintable(QString("%1 overlaps %2").arg(a->objectName(), b->objectName())));
        }
    }
}

void TLayoutTest::NothingIsCut_data() { NothingOverlaps_data(); }

// Every control lies wholly inside its container, and every caption fits
// its control.
void TLayoutTest::NothingIsCut() {
    QFETCH(QString, page);
    ShowPage(qPrintable(page));
    for (const TControlRow* row : PageRows(RowNamed(page))) {
        const QWidget* widget = FWindow->Control(QString::fromLatin1(row->name));
        const QWidget* parent = widget->parentWidget();
        QVERIFY2(parent->rect().contains(widget->geometry()), row->name);
        const QString caption = QString::fromUtf8(row->caption).remove(u'&');
        if (auto* label = qobject_cast<const QLabel*>(widget)) {
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), row->name);
        }
        if (auto* check = qobject_cast<const QCheckBox*>(widget)) {
            QVERIFY2(check->sizeHint().width() <= check->width(), row->name);
        }
        if (auto* group = qobject_cast<const QGroupBox*>(widget)) {
            QVERIFY2(group->fontMetrics().horizontalAdvance(caption) < group->width(), row->name);
        }
    }
}

// Every entry box, result box and list is announced by a label of its own
// page, which is its buddy.
void TLayoutTest::EveryBoxHasItsLabel() {
    for (const TControlRow* row : PageRows()) {
        if (row->kind != TKind::EntryBox && row->kind != TKind::ResultBox && row->kind != TKind::DropDownList) continue;
        const TControlRow* label = RowNamed(QString::fromLatin1(row->link));
        QVERIFY2(label && (label->kind == TKind::Label || label->kind == TKind::NoteLabel), row->name);
        QCOMPARE(PageOf(*label), PageOf(*row));
        auto* widget = FWindow->Control(QString::fromLatin1(row->name));
        QCOMPARE(FWindow->Control<QLabel>(QString::fromLatin1(label->name))->buddy(), widget);
        QVERIFY2(!widget->accessibleName().isEmpty(), row->name);
    }
}

void TLayoutTest::InitialState() {
    QCOMPARE(PageControl()->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget() : FWindow->focusWidget(),
             static_cast<QWidget*>(FWindow->Control<QLineEdit>(u"IBMHeight")));
    for (const TControlRow* row : PageRows()) {
        const QString name = QString::fromLatin1(row->name);
        if (auto* box = FWindow->Control<QLineEdit>(name)) QVERIFY2(box->text().isEmpty(), row->name);
        if (auto* list = FWindow->Control<QComboBox>(name)) QCOMPARE(list->currentIndex(), 0);
        if (auto* check = FWindow->Control<QCheckBox>(name)) QVERIFY(!check->isChecked());
    }
}

void TLayoutTest::TabOrder_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    const QList<const TControlRow*> pages = PageRowsOfPages();
    for (int i = 0; i < pages.size(); ++i) {
        QList<const TControlRow*> inputs;
        for (const TControlRow* row : PageRows(pages[i])) {
            if (row->tabOrder != kNoTabStop && row->kind != TKind::ResultBox && row->kind != TKind::GroupBox) {
                inputs << row;
            }
        }
        // In reading order, by the rows' places on the page.
        auto place = [](const TControlRow* row) {
            QRect rect(row->left, row->top, row->width, row->height);
            if (const TControlRow* parent = RowNamed(QString::fromLatin1(row->parent)); parent->kind != TKind::Page) {
                rect.translate(parent->left, parent->top);
            }
            return rect;
        };
        std::stable_sort(inputs.begin(), inputs.end(),
                         [&](const TControlRow* a, const TControlRow* b) { return ReadsBefore(place(a), place(b)); });
        QStringList order;
        for (const TControlRow* row : inputs) order << row->name;
        QTest::newRow(pages[i]->name) << i << order;
    }
}

// Tab from the tab strip runs through the page's inputs, skips the result
// boxes, and comes back to the tab strip.
void TLayoutTest::TabOrder() {
    QFETCH(int, page);
    QFETCH(QStringList, order);
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow, kWindowWait));
    PageControl()->setCurrentIndex(page);
    PageControl()->tabBar()->setFocus();
    QStringList visited;
    for (int i = 0; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order + QStringList{PageControl()->tabBar()->objectName()});
}

void TLayoutTest::AccessibleNames_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    QTest::newRow("entry box") << "IBMHeight"
                               << "Label1"
                               << "Рост, см или метры";
    QTest::newRow("result box") << "IBMResult"
                                << "Label3"
                                << "Результат";
    QTest::newRow("unit left to the list") << "ctpSerumAlbumin"
                                           << "Label28"
                                           << "Альбумин";
    QTest::newRow("leading blank") << "MeldIndex"
                                   << "Label25"
                                   << "Индекс MELD";
    QTest::newRow("list") << "ctpAscites"
                          << "Label30"
                          << "Асцит";
    QTest::newRow("in the group box") << "ctpTwoYearSurvival"
                                      << "Label35"
                                      << "Выживаемость два года";
}

void TLayoutTest::AccessibleNames() {
    QFETCH(QString, box);
    QFETCH(QString, label);
    QFETCH(QString, name);
    auto* widget = FWindow->findChild<QWidget*>(box);
    QCOMPARE(widget->accessibleName(), name);
    QCOMPARE(FWindow->findChild<QLabel*>(label)->buddy(), widget);
}

void TLayoutTest::HomaLettersOnPage3() {
    QCOMPARE(PageControl()->tabText(2), QString::fromUtf16(u"&3 \u0048\u004F\u004D\u0041"));
    QVERIFY(FWindow->Control<QLabel>(u"Label14")->text().startsWith(QString::fromUtf16(u"\u041D\u041E\u041C\u0410")));
    QVERIFY(FWindow->Control<QLabel>(u"Label15")->text().startsWith(QString::fromUtf16(u"\u041D\u041E\u041C\u0410")));
    QVERIFY(!FWindow->Control<QLabel>(u"Label14")->text().contains("HOMA"));
    QVERIFY(!FWindow->Control<QLabel>(u"Label15")->text().contains("HOMA"));
}

void TLayoutTest::Menu() {
    QMenuBar* bar = FWindow->menuBar();
    QCOMPARE(bar->objectName(), QString("MainMenu"));
    QStringList shown;
    for (const QAction* top : bar->actions()) {
        shown << top->menu()->objectName() + "=" + top->text();
        for (const QAction* item : top->menu()->actions()) {
            shown << "  " + item->objectName() + "=" + (item->isSeparator() ? QString("-") : item->text()) +
                         (item->shortcut().isEmpty() ? "" : " " + item->shortcut().toString());
        }
    }
    // The copy item names its action's shortcut after a tab, and has none
    // of its own (two actions with one shortcut would both be dead).
    QCOMPARE(shown, (QStringList{"FileMenu=Файл", "  mi_CopyRecord=Копировать результат\tCtrl+Shift+C", "  FS0=-",
                                 "  mi_Exit=Закрыть", "HelpMenu=?", "  mi_Help=Помощь", "  HS0=-",
                                 "  mi_About=О программе..."}));
}

void TLayoutTest::ActionShortcuts_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QString>("focus");
    QTest::newRow("Alt+Del, focus in an entry box")
        << "acClearAll"
        << "Очистить все формы (Alt+Del)" << QKeySequence(Qt::ALT | Qt::Key_Delete) << "IBMHeight";
    QTest::newRow("Ctrl+Del, focus in an entry box")
        << "acClearForm"
        << "Очистить форму (Ctrl+Del)" << QKeySequence(Qt::CTRL | Qt::Key_Delete) << "IBMHeight";
    QTest::newRow("Ctrl+Del, focus on the tab strip")
        << "acClearForm"
        << "Очистить форму (Ctrl+Del)" << QKeySequence(Qt::CTRL | Qt::Key_Delete) << "";
    QTest::newRow("Ctrl+Del, focus in a list")
        << "acClearForm"
        << "Очистить форму (Ctrl+Del)" << QKeySequence(Qt::CTRL | Qt::Key_Delete) << "ctpAscites";
}

// The shortcut runs the action wherever the focus is, also in an entry box,
// and the box does not take the key for itself.
void TLayoutTest::ActionShortcuts() {
    QFETCH(QString, action);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(QString, focus);
    auto* act = FWindow->findChild<QAction*>(action);
    QVERIFY(act);
    QCOMPARE(act->parent()->objectName(), QString("Actions"));
    QCOMPARE(act->text(), caption);
    QCOMPARE(act->shortcut(), shortcut);

    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow, kWindowWait));
    QWidget* target = focus.isEmpty() ? PageControl()->tabBar() : FWindow->findChild<QWidget*>(focus);
    PageControl()->setCurrentWidget(target->parentWidget()->inherits("medcalc::TTabSheet")
                                        ? target->parentWidget()
                                        : PageControl()->currentWidget());
    target->setFocus();
    if (auto* box = qobject_cast<QLineEdit*>(target)) {
        box->setText("12345");
        box->setCursorPosition(0);
    }
    QSignalSpy triggered(act, &QAction::triggered);
    QTest::keySequence(target, shortcut);
    QCOMPARE(triggered.count(), 1);
    // Both actions clear the shown page, so the box is empty and keeps the focus.
    if (auto* box = qobject_cast<QLineEdit*>(target)) QCOMPARE(box->text(), QString());
    QCOMPARE(QApplication::focusWidget(), target);
}

// Every entry box of the page table whose quantity has two units has one
// unit list, named after it, on its line right after it; no other box has
// one. A box two rows read (the leukocytes of the neutrophil page and of
// the absolute count) has one list.
void TLayoutTest::UnitListBesideEveryQuantityBox() {
    QSet<QString> boxes;
    for (const Page& page : medcalc::Pages()) {
        for (const PageInput& input : page.inputs) {
            if (input.kind == InputKind::Text && input.quantity != Quantity::None)
                boxes.insert(QString::fromLatin1(input.name.data(), qsizetype(input.name.size())));
        }
    }
    QSet<QString> listed;
    for (const TControlRow& row : ControlRows()) {
        if (row.kind != TKind::UnitList) continue;
        const QString box = QString::fromLatin1(row.link);
        QVERIFY2(boxes.contains(box), row.name);
        QVERIFY2(!listed.contains(box), row.name);
        listed.insert(box);
        QCOMPARE(QString::fromLatin1(row.name), box + QString::fromLatin1(kUnitListSuffix));
        const TControlRow* boxRow = RowNamed(box);
        QVERIFY2(boxRow && boxRow->kind == TKind::EntryBox, row.name);
        QCOMPARE(QString::fromLatin1(row.parent), QString::fromLatin1(boxRow->parent));
        QCOMPARE(row.tabOrder, boxRow->tabOrder);
        QCOMPARE(row.top, boxRow->top);
        QVERIFY2(row.left > boxRow->left + boxRow->width, row.name);
        QVERIFY2(row.left - (boxRow->left + boxRow->width) <= 8, row.name);
    }
    QCOMPARE(listed, boxes);
}

// The command line matches a batch header against each input's caption in
// the page table: it must be the text of the box's label (a check box's
// own), as the window shows it.
void TLayoutTest::InputCaptionsAreTheLabels() {
    int compared = 0;
    for (const Page& page : medcalc::Pages()) {
        for (const PageInput& input : page.inputs) {
            if (input.caption.empty()) continue;
            const QString name = QString::fromLatin1(input.name.data(), qsizetype(input.name.size()));
            const TControlRow* row = RowNamed(name);
            QVERIFY2(row != nullptr, qPrintable(name));
            const TControlRow* label = row->kind == TKind::CheckBox ? row : RowNamed(QString::fromLatin1(row->link));
            QVERIFY2(label != nullptr, qPrintable(name));
            QCOMPARE(QString::fromUtf8(input.caption.data(), qsizetype(input.caption.size())),
                     QString::fromUtf8(label->caption));
            ++compared;
        }
    }
    QVERIFY(compared > 0);
}

void TLayoutTest::PageAccelerators() {
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow, kWindowWait));
    // Each tab by the digit its caption marks ("&8 Лилль": Alt+8), which
    // need not be its place in the row.
    for (int page = PageControl()->count() - 1; page >= 0; --page) {
        const QString caption = PageControl()->tabText(page);
        const qsizetype mark = caption.indexOf(u'&');
        QVERIFY2(mark >= 0 && mark + 1 < caption.size() && caption[mark + 1].isDigit(), qPrintable(caption));
        const int digit = caption[mark + 1].digitValue();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_0 + digit), Qt::AltModifier);
        QCOMPARE(PageControl()->currentIndex(), page);
    }
}

void TLayoutTest::BoldHoldsAtEveryScale_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<qreal>("scale");
    for (const char* widget : {"IBMResult", "Label16"}) {
        for (const qreal scale : {1.0, 1.25, 1.5, 2.0}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(QString::fromLatin1(widget)).arg(scale)))
                << QString::fromLatin1(widget) << scale;
        }
    }
}

// The bold boxes and web-site line draw bold at every display scale
// (QT_SCALE_FACTOR, a laptop at 200 %): text drawn in the widget's font at
// the scale has as much more ink than the same text in the regular weight
// as Qt's own bold has at scale 1, and takes the same room. The fonts
// depend on the scale the program starts at, so a run checks the rows of
// its own scale: ctest runs this function once more at each of 1.25, 1.5
// and 2. At scale 1 the regular face is the only Tahoma, drawn bold by Qt.
void TLayoutTest::BoldHoldsAtEveryScale() {
    QFETCH(QString, widget);
    QFETCH(qreal, scale);
    const qreal running = qApp->devicePixelRatio();
    if (!qFuzzyCompare(scale, running)) {
        QSKIP(qPrintable(QStringLiteral("this run draws at scale %1; ctest runs each scale").arg(running)));
    }
    auto* shown = FWindow->findChild<QWidget*>(widget);
    QVERIFY(shown);
    const QFont bold = shown->font();
    QVERIFY(bold.bold());
    QVERIFY(QFontInfo(bold).bold());
    QFont regular = bold;
    regular.setBold(false);
    // What the window draws at scale 1: the regular face, made bold by Qt.
    QFont atScaleOne = bold;
    atScaleOne.setStyleName(QFontInfo(regular).styleName());

    const QString text = QStringLiteral("175 70 22,9 Нормальный вес");
    auto ink = [&](const QFont& font, qreal ratio) {
        QImage image(QSize(400, 60) * ratio, QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(4, 40, text);
        painter.end();
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) sum += 255 - qGray(image.pixel(x, y));
        }
        return sum;
    };
    const double atOne = double(ink(atScaleOne, 1)) / double(ink(regular, 1));
    const double here = double(ink(bold, scale)) / double(ink(regular, scale));
    QVERIFY2(atOne > 1.3, qPrintable(QString::number(atOne)));
    QVERIFY2(
        qAbs(here - atOne) < 0.08,
        qPrintable(QStringLiteral("bold/regular ink %1 at scale %2, %3 at scale 1").arg(here).arg(scale).arg(atOne)));
    // The same room as at scale 1: advances and line metrics. Tahoma is
    // Qt's bold of the regular face at scale 1, elsewhere the bold face
    // built for the scale (a stand-in has a bold face of its own).
    const QFontMetricsF drawn(bold), designed(atScaleOne);
    if (QFontInfo(bold).family() == u"Tahoma") {
        const bool ownBoldFace = QFontInfo(bold).styleName() != QFontInfo(regular).styleName();
        QCOMPARE(ownBoldFace, scale != 1);
    }
    QCOMPARE(drawn.horizontalAdvance(text), designed.horizontalAdvance(text));
    QCOMPARE(drawn.ascent(), designed.ascent());
    QCOMPARE(drawn.descent(), designed.descent());
    QCOMPARE(drawn.height(), designed.height());
}

// At a display scale other than 1 no text of the window is drawn in a face
// of fixed bitmaps (fonts-wine's MS Sans Serif), which Qt draws at its
// designed pixels: half the size of the rest at scale 2. ctest runs this at
// each of 1.25, 1.5 and 2.
void TLayoutTest::EveryTextIsDrawnAtTheScale() {
    if (qApp->devicePixelRatio() == 1.0) QSKIP("at scale 1 every face is drawn at its size; ctest runs each scale");
    FWindow->BuildLaterPages();
    const QList<QWidget*> widgets = FWindow->findChildren<QWidget*>();
    QVERIFY(!widgets.isEmpty());
    for (const QWidget* widget : widgets) {
        const QString family = QFontInfo(widget->font()).family();
        QVERIFY2(QFontDatabase::isSmoothlyScalable(family),
                 qPrintable(widget->objectName() + QStringLiteral(": ") + family));
    }
}

QTEST_MAIN(TLayoutTest)
#include "LayoutTest.moc"
