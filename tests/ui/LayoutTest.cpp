// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's controls against the layout: names, kinds, captions,
// geometry at 96 dpi, fonts, limits, tab order, menu and actions.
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

#include "FakePlatform.h"
#include "Fonts.h"
#include "Main.h"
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

// The page tables of the layout, row by row in creation order.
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
    {"Label12", K::Label, "TabSheet3", "Инсулин натощак, МЕ/мл :", 62, 15, 197, 19, "Tahoma", 16, false, 0},
    {"Label13", K::Label, "TabSheet3", "Глюкоза натощак, мМоль/л :", 46, 51, 213, 19, "Tahoma", 16, false, 0},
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
    {"Label21", K::Label, "TabSheet4", "Сывороточный билирубин, мкМоль/л :", 41, 87, 288, 19, "Tahoma", 16, false, 0},
    {"PT_Patient", K::Entry, "TabSheet4", "", 337, 9, 121, 31, "Tahoma", 19, true, 4},
    {"PT_Norm", K::Entry, "TabSheet4", "", 337, 45, 121, 31, "Tahoma", 19, true, 4},
    {"Index_Medrei", K::Result, "TabSheet4", "", 206, 146, 147, 31, "Tahoma", 19, true, 0},
    {"Bilirubin", K::Entry, "TabSheet4", "", 337, 81, 121, 31, "Tahoma", 19, true, 4},
    {"Label27", K::Label, "TabSheet5", "Билирубин, мкМоль/л :", 49, 11, 172, 19, "Tahoma", 16, false, 0},
    {"Label28", K::Label, "TabSheet5", "Альбумин, г/л:", 351, 11, 111, 19, "Tahoma", 16, false, 0},
    {"Label29", K::Label, "TabSheet5", "Протромбиновое время, сек :", 3, 51, 218, 19, "Tahoma", 16, false, 0},
    {"Label30", K::Label, "TabSheet5", "Асцит :", 325, 51, 55, 19, "Tahoma", 16, false, 0},
    {"Label31", K::Label, "TabSheet5", "Печ. энцефалопатия :", 4, 90, 163, 19, "Tahoma", 16, false, 0},
    {"ctpBilirubin", K::Entry, "TabSheet5", "", 229, 5, 83, 31, "Tahoma", 19, true, 4},
    {"ctpSerumAlbumin", K::Entry, "TabSheet5", "", 470, 5, 100, 31, "Tahoma", 19, true, 4},
    {"ctpPTime", K::Entry, "TabSheet5", "", 229, 45, 83, 31, "Tahoma", 19, true, 4},
    {"ctpAscites", K::List, "TabSheet5", "Нет\nЭпизодически\nРефрактерный", 387, 45, 183, 31, "Tahoma", 19, true, 0},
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
    {"Label22", K::Label, "TabSheet6", "Креатинин, мкМоль/л :", 158, 9, 171, 19, "Tahoma", 16, false, 0},
    {"Label23", K::Label, "TabSheet6", "Общий билирубин, мкМоль/л :", 100, 43, 229, 19, "Tahoma", 16, false, 0},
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

const char* ClassOf(K kind) {
    switch (kind) {
    case K::Label:
    case K::Note: return "QLabel";
    case K::Entry:
    case K::Result: return "QLineEdit";
    case K::List: return "QComboBox";
    case K::Check: return "QCheckBox";
    case K::Group: return "QGroupBox";
    case K::Bevel: return "medcalc::TBevel";
    }
    return "";
}

}  // namespace

Q_DECLARE_METATYPE(const TRow*)

class TLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void Window();
    void TopStrip();
    void Pages();
    void PageControls_data();
    void PageControls();
    void CreationOrder_data();
    void CreationOrder();
    void RightAlignedLabelsCollideWithNothing();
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
    void BoldHoldsAtEveryScale_data();
    void BoldHoldsAtEveryScale();

private:
    TFakePlatform FPlatform;
    TVesmiraDlg* FWindow = nullptr;
};

void TLayoutTest::initTestCase() { LoadBundledFonts(); }

void TLayoutTest::init() {
    FWindow = new TVesmiraDlg(FPlatform);
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow, kWindowWait));
}

void TLayoutTest::cleanup() {
    delete FWindow;
    FWindow = nullptr;
}

void TLayoutTest::Window() {
    QCOMPARE(FWindow->objectName(), QString("VesmiraDlg"));
    QCOMPARE(FWindow->windowTitle(), QString("Медицинский калькулятор"));
    // The calculator's 315 pixels and the warning strip below them.
    QCOMPARE(FWindow->centralWidget()->size(), QSize(592, 315 + 52));
    QCOMPARE(FWindow->minimumSize(), FWindow->maximumSize());
    QCOMPARE(FWindow->size().height(), 315 + 52 + FWindow->menuBar()->height());
    const QFont font = FWindow->font();
    QCOMPARE(font.pixelSize(), 11);
    QVERIFY(!font.bold());
    QCOMPARE(font.family(), InstalledFamily("Tahoma", false));
}

void TLayoutTest::TopStrip() {
    auto* label16 = FWindow->findChild<QLabel*>("Label16");
    QVERIFY(label16);
    QCOMPARE(label16->geometry(), QRect(0, 299, 592, 16));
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
    QCOMPARE(pages->geometry(), QRect(0, 41, 592, 258));
    QCOMPARE(pages->font().pixelSize(), 13);
    QVERIFY(pages->font().bold());

    auto* panel = FWindow->findChild<QWidget*>("Panel1");
    QVERIFY(panel);
    QCOMPARE(panel->geometry(), QRect(0, 0, 592, 41));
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
    auto* pages = FWindow->findChild<QTabWidget*>("PageControl");
    const QStringList names{"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet6"};
    const QStringList captions{"&1 ИМТ", "&2 Нейтрофилы", "&3 HOMA", "&4 Мэддрей", "&5 Child-Turcotte-Pugh", "&6 MELD"};
    QCOMPARE(pages->count(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(pages->widget(i)->objectName(), names[i]);
        QCOMPARE(pages->tabText(i), captions[i]);
    }
    QCOMPARE(pages->widget(0)->toolTip(), QString("Индекс массы тела"));
    for (int i = 1; i < 6; ++i) QVERIFY(pages->widget(i)->toolTip().isEmpty());
    // Every tab shows whole, without scroll buttons.
    const QTabBar* bar = pages->tabBar();
    QVERIFY(bar->tabRect(5).right() < pages->width());
}

void TLayoutTest::PageControls_data() {
    QTest::addColumn<const TRow*>("row");
    for (const TRow& row : kPageRows) QTest::newRow(row.name) << &row;
}

void TLayoutTest::PageControls() {
    QFETCH(const TRow*, row);
    auto* widget = FWindow->findChild<QWidget*>(row->name);
    QVERIFY(widget);
    // Pages not yet shown have no size of their own.
    QWidget* page = widget->parentWidget();
    while (!page->inherits("medcalc::TTabSheet")) page = page->parentWidget();
    FWindow->PageControl->setCurrentWidget(page);
    QVERIFY(page->isVisible());
    QCOMPARE(widget->metaObject()->className(), ClassOf(row->kind));
    QCOMPARE(widget->parentWidget()->objectName(), QString(row->parent));

    const QString caption = QString::fromUtf8(row->caption);
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(widget)) shown = label->text();
    if (auto* check = qobject_cast<QCheckBox*>(widget)) shown = check->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget)) shown = group->title();
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        shown = items.join(u'\n');
        QVERIFY(!list->isEditable());
    }
    QCOMPARE(shown, caption);

    const QRect designed(row->left, row->top, row->width, row->height);
    switch (row->kind) {
    case K::Label: {
        // Sized to its text, right edge fixed: a wider text grows left.
        QCOMPARE(widget->geometry().right(), designed.right());
        QCOMPARE(widget->y(), designed.y());
        QCOMPARE(widget->height(), designed.height());
        QVERIFY(widget->x() <= designed.x());
        QVERIFY(widget->fontMetrics().horizontalAdvance(caption) <= widget->width());
        QVERIFY(static_cast<QLabel*>(widget)->alignment() & Qt::AlignRight);
        break;
    }
    case K::Note: {
        // Along the bottom edge of the page, across its full width.
        const QWidget* page = widget->parentWidget();
        QCOMPARE(widget->geometry(), QRect(0, page->height() - row->height, page->width(), row->height));
        QVERIFY(static_cast<QLabel*>(widget)->alignment() & Qt::AlignLeft);
        break;
    }
    default: QCOMPARE(widget->geometry(), designed);
    }

    if (*row->face) {
        const QFont font = widget->font();
        QCOMPARE(font.family(), InstalledFamily(row->face, row->bold));
        QCOMPARE(font.pixelSize(), row->pixelSize);
        QCOMPARE(font.bold(), row->bold);
        // What is drawn: the chosen family itself, with every letter of the
        // caption (Cyrillic included) in it.
        QCOMPARE(QFontInfo(font).family(), font.family());
        const QFontMetrics metrics(font);
        for (const char32_t c : caption.toUcs4()) {
            if (c != u'\n' && c != u'&') QVERIFY2(metrics.inFontUcs4(c), qPrintable(QString::number(c, 16)));
        }
    }

    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(box->isReadOnly(), row->kind == K::Result);
        if (row->kind == K::Entry) {
            QCOMPARE(box->maxLength(), row->maxLength);
            QTest::keyClicks(box, "1234567890");
            QCOMPARE(box->text().size(), row->maxLength);
            box->clear();
            box->insert("abcdefghij");  // as a paste
            QCOMPARE(box->text().size(), row->maxLength);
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
    for (const TRow& row : kPageRows) {
        if (!byParent.contains(row.parent)) parents << row.parent;
        byParent[row.parent] << row.name;
    }
    for (const QString& parent : parents) QTest::newRow(qPrintable(parent)) << parent << byParent[parent];
}

void TLayoutTest::CreationOrder() {
    QFETCH(QString, container);
    QFETCH(QStringList, children);
    QStringList actual;
    for (const QObject* child : FWindow->findChild<QWidget*>(container)->children()) {
        if (child->isWidgetType()) actual << child->objectName();
    }
    QCOMPARE(actual, children);
}

void TLayoutTest::RightAlignedLabelsCollideWithNothing() {
    for (const TRow& row : kPageRows) {
        if (row.kind != K::Label) continue;
        auto* label = FWindow->findChild<QLabel*>(row.name);
        QVERIFY2(label->x() >= 0, row.name);
        for (const QObject* other : label->parentWidget()->children()) {
            auto* sibling = qobject_cast<const QWidget*>(other);
            if (!sibling || sibling == label || qobject_cast<const TBevel*>(sibling)) continue;
            QVERIFY2(!label->geometry().intersects(sibling->geometry()),
                     qPrintable(QString("%1 overlaps %2").arg(row.name, sibling->objectName())));
        }
    }
}

void TLayoutTest::InitialState() {
    QCOMPARE(FWindow->PageControl->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget() : FWindow->focusWidget(),
             static_cast<QWidget*>(FWindow->IBMHeight));
    for (const TRow& row : kPageRows) {
        if (auto* box = FWindow->findChild<QLineEdit*>(row.name)) QVERIFY2(box->text().isEmpty(), row.name);
        if (auto* list = FWindow->findChild<QComboBox*>(row.name)) QCOMPARE(list->currentIndex(), 0);
    }
    QVERIFY(!FWindow->AlcoholFactor->isChecked());
}

void TLayoutTest::TabOrder_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("page 1") << 0 << QStringList{"IBMHeight", "IBMWeight"};
    QTest::newRow("page 2: row by row") << 1
                                        << QStringList{"Eosinophil", "StabNeutrophil", "SegLeukocyte", "Leucocyte"};
    QTest::newRow("page 3") << 2 << QStringList{"Insulin", "Glucose"};
    QTest::newRow("page 4") << 3 << QStringList{"PT_Patient", "PT_Norm", "Bilirubin"};
    QTest::newRow("page 5") << 4
                            << QStringList{"ctpBilirubin", "ctpSerumAlbumin", "ctpPTime", "ctpAscites",
                                           "ctpHepaticEncephalopathy"};
    QTest::newRow("page 6: check box after MeldINR")
        << 5 << QStringList{"MeldCreatinine", "MeldBilirubin", "MeldINR", "AlcoholFactor"};
}

// Tab from the tab strip runs through the page's inputs, skips the result
// boxes, and comes back to the tab strip.
void TLayoutTest::TabOrder() {
    QFETCH(int, page);
    QFETCH(QStringList, order);
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow, kWindowWait));
    FWindow->PageControl->setCurrentIndex(page);
    FWindow->PageControl->tabBar()->setFocus();
    QStringList visited;
    for (int i = 0; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order + QStringList{FWindow->PageControl->tabBar()->objectName()});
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
    QTest::newRow("no blank before the colon") << "ctpSerumAlbumin"
                                               << "Label28"
                                               << "Альбумин, г/л";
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
    QCOMPARE(FWindow->PageControl->tabText(2), QString::fromUtf16(u"&3 \u0048\u004F\u004D\u0041"));
    QVERIFY(FWindow->Label14->text().startsWith(QString::fromUtf16(u"\u041D\u041E\u041C\u0410")));
    QVERIFY(FWindow->Label15->text().startsWith(QString::fromUtf16(u"\u041D\u041E\u041C\u0410")));
    QVERIFY(!FWindow->Label14->text().contains("HOMA"));
    QVERIFY(!FWindow->Label15->text().contains("HOMA"));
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
    QCOMPARE(shown, (QStringList{"FileMenu=Файл", "  mi_Exit=Закрыть", "HelpMenu=?", "  mi_Help=Помощь", "  HS0=-",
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
    QWidget* target = focus.isEmpty() ? FWindow->PageControl->tabBar() : FWindow->findChild<QWidget*>(focus);
    FWindow->PageControl->setCurrentWidget(target->parentWidget()->inherits("medcalc::TTabSheet")
                                               ? target->parentWidget()
                                               : FWindow->PageControl->currentWidget());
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

void TLayoutTest::PageAccelerators() {
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow, kWindowWait));
    for (int page = 5; page >= 0; --page) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_1 + page), Qt::AltModifier);
        QCOMPARE(FWindow->PageControl->currentIndex(), page);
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

QTEST_MAIN(TLayoutTest)
#include "LayoutTest.moc"
