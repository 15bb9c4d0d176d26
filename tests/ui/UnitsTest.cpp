// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The unit lists beside the boxes: a unit chosen with the keyboard takes
// the box's text in that unit and the results follow at once, as for the
// same value typed in the page's unit; the choice outlives clearing and
// comes back in the next run from the position file, which a missing or
// unknown unit leaves at the page's own.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "FakePlatform.h"
#include "Layout.h"
#include "Main.h"
#include "PositionFile.h"
#include "TestFiles.h"
#include "TestText.h"
#include "UserLocale.h"

using namespace medcalc;

using test::Sep;

class TUnitsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void KeyboardChoiceRecalculates_data();
    void KeyboardChoiceRecalculates();
    void LeukocyteUnitServesBothRows();
    void ClearingKeepsTheUnit();
    void ChoiceComesBackAfterRestart();
    void FileValuesRead_data();
    void FileValuesRead();

private:
    void NewWindow();
    QLineEdit* Box(const QString& name) { return FWindow->Control<QLineEdit>(name); }
    QComboBox* UnitList(const QString& box) { return FWindow->Control<QComboBox>(box + kUnitListSuffix); }
    void ShowPageOf(const QString& box);
    void Type(const QString& box, const QString& text);
    // Chooses the list's item by the keyboard, as a user does: the focus
    // in the list, Down or Up until it shows the unit.
    void ChooseByKeyboard(const QString& box, int unit);
    QString IniPath() const { return FFolder->filePath("medcalc.ini"); }

    std::unique_ptr<QTemporaryDir> FFolder;
    TFakePlatform FPlatform;
    std::unique_ptr<TVesmiraDlg> FWindow;
};

void TUnitsTest::init() {
    FFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(FFolder->isValid());
    FPlatform = TFakePlatform();
    // The position file beside the program, in the test's own folder.
    FPlatform.executablePath = FFolder->filePath("medcalc");
    FPlatform.configFolder = FFolder->filePath("config");
    NewWindow();
}

void TUnitsTest::NewWindow() {
    FWindow = std::make_unique<TVesmiraDlg>(FPlatform);
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get(), kWindowWait));
    QTRY_VERIFY_WITH_TIMEOUT(FWindow->LaterPagesBuilt(), kWindowWait);
    QCOMPARE(FWindow->IniFileName(), IniPath());
}

void TUnitsTest::cleanup() {
    FWindow.reset();
    QVERIFY2(!FPlatform.calls.join(u'\n').contains("Error"), qPrintable(FPlatform.calls.join(u'\n')));
    FFolder.reset();
}

void TUnitsTest::ShowPageOf(const QString& box) {
    QWidget* page = Box(box)->parentWidget();
    auto* pages = FWindow->Control<QTabWidget>(u"PageControl");
    while (page && pages->indexOf(page) < 0) page = page->parentWidget();
    pages->setCurrentWidget(page);
}

void TUnitsTest::Type(const QString& box, const QString& text) {
    QLineEdit* edit = Box(box);
    QVERIFY2(edit, qPrintable(box));
    ShowPageOf(box);
    edit->setText(text);
}

void TUnitsTest::ChooseByKeyboard(const QString& box, int unit) {
    QComboBox* list = UnitList(box);
    QVERIFY2(list, qPrintable(box));
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get(), kWindowWait));
    // From the box, Tab reaches its list.
    ShowPageOf(box);
    Box(box)->setFocus();
    QTest::keyClick(Box(box), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
    while (list->currentIndex() < unit) QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > unit) QTest::keyClick(list, Qt::Key_Up);
}

void TUnitsTest::KeyboardChoiceRecalculates_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("inOther");  // the texts with the last box in its other unit
    QTest::addColumn<QStringList>("inOwn");    // the same values in the page's unit
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");
    // 4,6 × (17 − 12) + 12 mg/dL = 35,0; 12 mg/dL × 17,1 = 205,2 µmol/L.
    QTest::newRow("Maddrey, bilirubin in mg/dL")
        << QStringList{"PT_Patient", "PT_Norm", "Bilirubin"} << QStringList{"17", "12", "12"}
        << QStringList{"17", "12", Sep("205,2")} << "Index_Medrei" << Sep(" 35,0");
    // 90 mg/dL of glucose is 5 mmol/L; 10 µIU/mL × 5 / 22,5 = 2,22.
    QTest::newRow("HOMA, glucose in mg/dL") << QStringList{"Insulin", "Glucose"} << QStringList{"10", "90"}
                                            << QStringList{"10", "5"} << "HOMAIndex" << QString();
}

void TUnitsTest::KeyboardChoiceRecalculates() {
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, inOther);
    QFETCH(QStringList, inOwn);
    QFETCH(QString, result);
    QFETCH(QString, expected);
    for (qsizetype i = 0; i < boxes.size(); ++i) Type(boxes[i], inOwn[i]);
    const QString own = Box(result)->text();
    QVERIFY(!own.isEmpty());
    if (!expected.isEmpty()) QCOMPARE(own, expected);
    for (qsizetype i = 0; i < boxes.size(); ++i) Type(boxes[i], inOther[i]);
    QVERIFY(Box(result)->text() != own);  // still read in the page's unit
    ChooseByKeyboard(boxes.last(), 1);
    QCOMPARE(UnitList(boxes.last())->currentIndex(), 1);
    // At once, from the choice alone.
    QCOMPARE(Box(result)->text(), own);
    ChooseByKeyboard(boxes.last(), 0);
    QVERIFY(Box(result)->text() != own);
}

// The neutrophil page's leukocytes have one list, for its own row and the
// absolute count beneath it: 5000 per µL is 5 × 10⁹/L in both.
void TUnitsTest::LeukocyteUnitServesBothRows() {
    Type("Eosinophil", "2");
    Type("StabNeutrophil", "5");
    Type("SegLeukocyte", "55");
    Type("Leucocyte", "5");
    const QString neutrophils = Box("Neutr_a")->text(), anc = Box("Anc")->text(), grade = Box("AncGrade")->text();
    QVERIFY(!neutrophils.isEmpty() && !anc.isEmpty());
    Type("Leucocyte", "5000");
    ChooseByKeyboard("Leucocyte", 1);
    QCOMPARE(Box("Neutr_a")->text(), neutrophils);
    QCOMPARE(Box("Anc")->text(), anc);
    QCOMPARE(Box("AncGrade")->text(), grade);
}

// A unit is a setting, not an entry: clearing a page or all pages leaves it.
void TUnitsTest::ClearingKeepsTheUnit() {
    for (const char* action : {"acClearForm", "acClearAll"}) {
        Type("Bilirubin", "12");
        ChooseByKeyboard("Bilirubin", 1);
        FWindow->Control<QAction>(QString::fromLatin1(action))->trigger();
        QCOMPARE(Box("Bilirubin")->text(), QString());
        QCOMPARE(UnitList("Bilirubin")->currentIndex(), 1);
    }
}

void TUnitsTest::ChoiceComesBackAfterRestart() {
    ChooseByKeyboard("Bilirubin", 1);
    ChooseByKeyboard("LilleCreatinine", 1);
    FWindow->close();
    const QByteArray saved = test::ReadAll(IniPath());
    QVERIFY2(saved.contains("BilirubinUnit=mg/dL"), saved.constData());
    QVERIFY2(saved.contains("LilleCreatinineUnit=mg/dL"), saved.constData());
    QVERIFY2(saved.contains("GlucoseUnit=mmol/L"), saved.constData());
    QVERIFY2(saved.contains("left="), saved.constData());

    NewWindow();
    QCOMPARE(UnitList("Bilirubin")->currentIndex(), 1);
    QCOMPARE(UnitList("LilleCreatinine")->currentIndex(), 1);
    QCOMPARE(UnitList("Glucose")->currentIndex(), 0);
    // And the boxes read in it: 12 mg/dL as on the first window.
    Type("PT_Patient", "17");
    Type("PT_Norm", "12");
    Type("Bilirubin", "12");
    QCOMPARE(Box("Index_Medrei")->text(), Sep(" 35,0"));
}

void TUnitsTest::FileValuesRead_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("bilirubin");
    QTest::addColumn<int>("leukocytes");
    QTest::newRow("as saved") << QByteArray("[Options]\nleft=10\ntop=10\nBilirubinUnit=mg/dL\nLeucocyteUnit=/uL\n") << 1
                              << 1;
    QTest::newRow("Russian spelling, any case of the key") << QByteArray("[options]\nBILIRUBINUNIT=мг/дл\n") << 1 << 0;
    QTest::newRow("page's own unit") << QByteArray("[Options]\nBilirubinUnit=umol/L\n") << 0 << 0;
    QTest::newRow("unknown unit") << QByteArray("[Options]\nBilirubinUnit=furlong\nLeucocyteUnit=mg/dL\n") << 0 << 0;
    QTest::newRow("empty value") << QByteArray("[Options]\nBilirubinUnit=\n") << 0 << 0;
    QTest::newRow("another section") << QByteArray("[Other]\nBilirubinUnit=mg/dL\n") << 0 << 0;
    QTest::newRow("not a profile") << QByteArray("\x00\xff\xfe garbage", 12) << 0 << 0;
}

// A later page's lists (Maddrey, neutrophils) take the file's choice too;
// anything the file does not name as a unit of the box is the page's unit,
// without a message.
void TUnitsTest::FileValuesRead() {
    QFETCH(QByteArray, file);
    QFETCH(int, bilirubin);
    QFETCH(int, leukocytes);
    FWindow.reset();
    test::WriteAll(IniPath(), file);
    NewWindow();
    QCOMPARE(UnitList("Bilirubin")->currentIndex(), bilirubin);
    QCOMPARE(UnitList("Leucocyte")->currentIndex(), leukocytes);
    QCOMPARE(FPlatform.calls.filter("Error"), QStringList());
}

QTEST_MAIN(TUnitsTest)
#include "UnitsTest.moc"
