// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Copying the shown page as a record line: Ctrl+Shift+C with the cursor in
// an entry box (which must not take the key for itself) and the menu item
// put the page's line, dated today, on the clipboard; a page without a
// result leaves the clipboard as it was and says why in the warning strip.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "FakePlatform.h"
#include "Main.h"
#include "Pages.h"
#include "RecordLine.h"
#include "TestText.h"

using namespace medcalc;

using test::Sep;

class TCopyRecordTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ShortcutInAnEntryBoxCopiesTheLine_data();
    void ShortcutInAnEntryBoxCopiesTheLine();
    void MenuItemCopiesTheLine();
    void NoResultLeavesTheClipboard_data();
    void NoResultLeavesTheClipboard();
    void ListsShowTheRecordsItems();

private:
    QLineEdit* Box(const QString& name) { return FWindow->Control<QLineEdit>(name); }
    // Shows the box's page and types the text into it, replacing its own.
    void Type(const QString& box, const QString& text);
    QString StripText() const { return FWindow->Control<TWarningStrip>(u"EntryWarning")->text(); }
    static QString Today() { return QDate::currentDate().toString(u"dd.MM.yyyy"); }

    TFakePlatform FPlatform;
    std::unique_ptr<TVesmiraDlg> FWindow;
};

void TCopyRecordTest::init() {
    FPlatform = TFakePlatform();
    FWindow = std::make_unique<TVesmiraDlg>(FPlatform);
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get(), kWindowWait));
    QTRY_VERIFY_WITH_TIMEOUT(FWindow->LaterPagesBuilt(), kWindowWait);
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get(), kWindowWait));
    QGuiApplication::clipboard()->setText(u"прежний текст"_qs);
}

void TCopyRecordTest::cleanup() {
    for (const QString& call : FPlatform.calls) QVERIFY2(!call.startsWith(u"Error "), qPrintable(call));
    FWindow.reset();
}

void TCopyRecordTest::Type(const QString& box, const QString& text) {
    QLineEdit* edit = Box(box);
    QVERIFY2(edit, qPrintable(box));
    auto* pages = FWindow->Control<QTabWidget>(u"PageControl");
    QWidget* page = edit->parentWidget();
    while (page && pages->indexOf(page) < 0) page = page->parentWidget();
    pages->setCurrentWidget(page);
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QTest::keyClicks(edit, text);
    }
    QCOMPARE(edit->text(), text);
}

void TCopyRecordTest::ShortcutInAnEntryBoxCopiesTheLine_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("line");  // with "," as the separator, without the date
    // The help's MELD 3.0 example (a man), and its HOMA example with insulin
    // in its own unit.
    QTest::newRow("MELD 3.0") << QStringList{"LiverCreatinine", "LiverBilirubin", "LiverINR", "LiverSodium",
                                             "LiverAlbumin"}
                              << QStringList{"106,1", "34,2", "1,5", "130", "30"}
                              << "MELD (Wiesner 2003) = 15; MELD-Na (OPTN 2016) = 21; MELD 3.0 (Kim 2021) = 20; "
                                 "Child-Pugh по МНО (Pugh 1973) = 7 баллов, класс B: креатинин 106,1 мкмоль/л, "
                                 "билирубин 34,2 мкмоль/л, МНО 1,5, натрий 130 ммоль/л, альбумин 30 г/л, мужской "
                                 "пол, асцит «Нет», печёночная энцефалопатия «Нет»; ";
    QTest::newRow("HOMA") << QStringList{"Insulin", "Glucose"} << QStringList{"10", "5,5"}
                          << "HOMA-IR (Matthews 1985) = 2,44: инсулин 10 мкЕД/мл, глюкоза 5,5 ммоль/л; ";
}

void TCopyRecordTest::ShortcutInAnEntryBoxCopiesTheLine() {
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, texts);
    QFETCH(QString, line);
    for (qsizetype i = 0; i < boxes.size(); ++i) Type(boxes[i], Sep(qPrintable(texts[i])));
    QLineEdit* last = Box(boxes.constLast());
    QCOMPARE(QApplication::focusWidget(), last);
    QSignalSpy triggered(FWindow->Control<QAction>(u"acCopyRecord"), &QAction::triggered);
    QTest::keyClick(last, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), Sep(qPrintable(line)) + Today());
    // The box took nothing for itself, and keeps the focus.
    QCOMPARE(last->text(), Sep(qPrintable(texts.constLast())));
    QCOMPARE(QApplication::focusWidget(), last);
    QVERIFY(!StripText().contains(u"Нет результата"_qs));
}

void TCopyRecordTest::MenuItemCopiesTheLine() {
    Type(u"IBMHeight"_qs, u"175"_qs);
    Type(u"IBMWeight"_qs, u"70"_qs);
    QAction* item = FWindow->Control<QAction>(u"mi_CopyRecord");
    QVERIFY(item);
    item->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             Sep("ИМТ = 22,9 кг/м², «Нормальный вес», нормальный вес 60 - 76 кг: рост 175 см, вес 70 кг; ") + Today());
}

void TCopyRecordTest::NoResultLeavesTheClipboard_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("reason");
    QTest::newRow("fresh page") << QStringList{"IBMHeight"} << QStringList{""} << "Нет результата: значения не введены";
    QTest::newRow("bilirubin empty") << QStringList{"PT_Patient", "PT_Norm"} << QStringList{"20", "12"}
                                     << "Нет результата: не заполнено: билирубин";
    QTest::newRow("every score lacks bilirubin")
        << QStringList{"LiverCreatinine", "LiverINR", "LiverSodium", "LiverAlbumin"}
        << QStringList{"106,1", "1,5", "130", "30"} << "Нет результата: не заполнено: билирубин";
}

void TCopyRecordTest::NoResultLeavesTheClipboard() {
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, texts);
    QFETCH(QString, reason);
    for (qsizetype i = 0; i < boxes.size(); ++i) Type(boxes[i], Sep(qPrintable(texts[i])));
    QLineEdit* last = Box(boxes.constLast());
    QTest::keyClick(last, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"прежний текст"_qs);
    QVERIFY2(StripText().split(u'\n').contains(reason), qPrintable(StripText()));
    QVERIFY(!FPlatform.calls.contains(u"Beep"_qs));
    // The next change is about something else: the note goes.
    QTest::keyClicks(last, u"1"_qs);
    QVERIFY2(!StripText().contains(reason), qPrintable(StripText()));
}

// The record writes a list's position as calc's item texts: they are the
// texts the window's list shows.
void TCopyRecordTest::ListsShowTheRecordsItems() {
    for (const Page& page : Pages()) {
        for (const PageInput& input : page.inputs) {
            if (input.kind != InputKind::ListPosition) continue;
            auto* list = FWindow->Control<QComboBox>(QString::fromLatin1(input.name.data(), input.name.size()));
            QVERIFY(list);
            QStringList expected;
            for (const std::u16string_view item : ListItems(input.scale)) {
                expected << QString::fromStdU16String(std::u16string(item));
            }
            QStringList shown;
            for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
            QCOMPARE(shown, expected);
        }
    }
}

QTEST_MAIN(TCopyRecordTest)
#include "CopyRecordTest.moc"
