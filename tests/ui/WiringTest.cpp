// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The live window: the keystroke filter, recalculation on every change,
// clearing, and the help, web-site and About commands, against a recording
// fake platform.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <stdexcept>

#include "FakePlatform.h"
#include "Layout.h"
#include "Main.h"
#include "Pages.h"
#include "ProgramName.h"
#include "UserLocale.h"
#include "Widgets.h"

using namespace medcalc;

namespace {

// An expected result text written with ",", for the separator the window
// reads from the user's locale.
QString Sep(const char* utf8) { return QString::fromUtf8(utf8).replace(u',', QChar(UserDecimalSeparator())); }

QString Name(std::string_view name) { return QString::fromLatin1(name.data(), qsizetype(name.size())); }

// The names of a page's entry boxes, in the page table's order.
QStringList EntryNames(const Page& page) {
    QStringList names;
    for (const PageInput& input : page.inputs) {
        if (input.kind == InputKind::Text) names << Name(input.name);
    }
    return names;
}

}  // namespace

class TWiringTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void KeystrokeFilter_data();
    void KeystrokeFilter();
    void InputMethodCommit_data();
    void InputMethodCommit();
    void CtrlHeldPassesEverything();
    void ControlKeysPass();
    void PastedTextIsRecomputed();
    void PagesRecompute_data();
    void PagesRecompute();
    void EmptyEntryCountsAsItsDefault();
    void EveryPageIsBound();
    void UnknownResultBoxIsAnError();
    void ListsAndCheckBoxRecomputeOnUserChoice();
    void NothingComputedAtStart();
    void LenientFailureReachesTheErrorBox();
    void StrictFailureEmptiesAndBeeps();
    void ClearShownPageWithFocusInABox();
    void ClearAllPagesKeepsThePage();
    void ClearingEmptyPageRaisesNoChange();
    void ClearEachPage_data();
    void ClearEachPage();
    void HelpLookup_data();
    void HelpLookup();
    void FailedOpenReachesTheErrorBox_data();
    void FailedOpenReachesTheErrorBox();
    void WebSiteLineOpensTheConstant();
    void AboutMessage();

private:
    TVesmiraDlg& Window() { return *FWindow; }
    QLineEdit* Box(const char* name) const { return FWindow->Control<QLineEdit>(QString::fromLatin1(name)); }
    void Type(QLineEdit* box, const QString& text);
    void ShowActive();

    std::unique_ptr<QTemporaryDir> FFolder;
    TFakePlatform FPlatform;
    std::unique_ptr<TVesmiraDlg> FWindow;
};

void TWiringTest::init() {
    FFolder = std::make_unique<QTemporaryDir>();
    FPlatform = TFakePlatform();
    FPlatform.executablePath = FFolder->filePath("medcalc");
    FPlatform.configFolder = FFolder->filePath("config");
    FWindow = std::make_unique<TVesmiraDlg>(FPlatform);
    FWindow->BuildLaterPages();
}

void TWiringTest::cleanup() { FWindow.reset(); }

void TWiringTest::Type(QLineEdit* box, const QString& text) {
    Window()
        .Control<QTabWidget>(u"PageControl")
        ->setCurrentWidget(box->parentWidget()->inherits("medcalc::TTabSheet") ? box->parentWidget()
                                                                               : box->parentWidget()->parentWidget());
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(box, c.toLatin1());
        } else {  // a key of another layout: the character alone
            QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void TWiringTest::ShowActive() {
    Window().show();
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Window(), kWindowWait));
    FPlatform.calls.clear();
}

void TWiringTest::KeystrokeFilter_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::newRow("digits") << "IBMHeight"
                            << "175"
                            << "175" << 0;
    QTest::newRow("a letter among digits") << "IBMHeight"
                                           << "17a5"
                                           << "175" << 1;
    QTest::newRow("comma") << "IBMWeight"
                           << "72,3"
                           << "72,3" << 0;
    QTest::newRow("point") << "IBMWeight"
                           << "72.3"
                           << "72.3" << 0;
    QTest::newRow("two separators") << "IBMWeight"
                                    << "1,2.3"
                                    << "1,2.3" << 0;
    QTest::newRow("signs, blank, exponent") << "Insulin"
                                            << "-+ e"
                                            << "" << 4;
    QTest::newRow("Cyrillic letter") << "MeldINR"
                                     << "1я"
                                     << "1" << 1;
    QTest::newRow("maximum length") << "Glucose"
                                    << "123456"
                                    << "1234" << 0;
    // A letter O for a zero would count as 0 there without a word.
    QTest::newRow("SegLeukocyte: a letter O for a zero") << "SegLeukocyte"
                                                         << "6O"
                                                         << "6" << 1;
}

void TWiringTest::KeystrokeFilter() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    auto* edit = Window().findChild<QLineEdit*>(box);
    Type(edit, typed);
    QCOMPARE(edit->text(), text);
    QCOMPARE(FPlatform.calls.count("Beep"), beeps);
}

// Text committed by an input method (a dead key, compose, an IME) passes
// the keystroke filter: refused characters are dropped, one beep a commit.
void TWiringTest::InputMethodCommit_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::newRow("letters into the height box") << "IBMHeight"
                                                 << ""
                                                 << "xé"
                                                 << "" << 1;
    QTest::newRow("digits around an accented letter") << "IBMHeight"
                                                      << "1"
                                                      << "7é5"
                                                      << "175" << 1;
    QTest::newRow("digits and separators pass") << "MeldINR"
                                                << ""
                                                << "1,5"
                                                << "1,5" << 0;
    QTest::newRow("full-width digits are not digits") << "Glucose"
                                                      << "5"
                                                      << "１２"
                                                      << "5" << 1;
    QTest::newRow("SegLeukocyte too") << "SegLeukocyte"
                                      << "6"
                                      << "О"
                                      << "6" << 1;
}

void TWiringTest::InputMethodCommit() {
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(QString, commit);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    auto* edit = Window().findChild<QLineEdit*>(box);
    Type(edit, before);
    FPlatform.calls.clear();
    QInputMethodEvent preedit(commit, {});  // composing: nothing entered yet
    QApplication::sendEvent(edit, &preedit);
    QInputMethodEvent event;
    event.setCommitString(commit);
    QApplication::sendEvent(edit, &event);
    QCOMPARE(edit->text(), text);
    QCOMPARE(FPlatform.calls.count("Beep"), beeps);
}

// With Ctrl down (AltGr holds it on some layouts) every character reaches
// the box untouched.
void TWiringTest::CtrlHeldPassesEverything() {
    FPlatform.ctrlDown = true;
    Type(Box("IBMHeight"), "ab");
    QCOMPARE(Box("IBMHeight")->text(), QString("ab"));
    QVERIFY(!FPlatform.calls.contains("Beep"));
}

void TWiringTest::ControlKeysPass() {
    Type(Box("IBMHeight"), "1755");
    QTest::keyClick(Box("IBMHeight"), Qt::Key_Backspace);
    QTest::keyClick(Box("IBMHeight"), Qt::Key_Left);
    QTest::keyClick(Box("IBMHeight"), Qt::Key_Delete);
    QCOMPARE(Box("IBMHeight")->text(), QString("17"));
    QVERIFY(!FPlatform.calls.contains("Beep"));
}

// Pasting bypasses the filter; the page is recomputed with what was pasted.
void TWiringTest::PastedTextIsRecomputed() {
    Type(Box("IBMWeight"), "70");
    QApplication::clipboard()->setText("1e2");  // 100 centimetres
    Box("IBMHeight")->paste();
    QCOMPARE(Box("IBMHeight")->text(), QString("1e2"));
    QCOMPARE(Box("IBM")->text(), QString("70"));
    QCOMPARE(Box("IBMResult")->text(), QString("Ожирение 4-й степени"));
    QVERIFY(!FPlatform.calls.contains("Beep"));
}

// The entry texts typed into a page's entry boxes, in the page table's
// order, and the texts expected in its result boxes, in the table's order.
void TWiringTest::PagesRecompute_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("body-mass index") << "bmi" << QStringList{"175", "70"}
                                     << QStringList{"Нормальный вес", Sep("22,9"), " 60  -  76"};
    QTest::newRow("neutrophils") << "neutrophils" << QStringList{"2", "5", "60", "8"}
                                 << QStringList{Sep("67,00"), Sep(" 5,36")};
    QTest::newRow("HOMA") << "homa" << QStringList{"4,3", "6,41"} << QStringList{Sep(" 1,22")};
    QTest::newRow("Maddrey") << "maddrey" << QStringList{"20", "12", "100"} << QStringList{Sep(" 42,6")};
    QTest::newRow("Child-Turcotte-Pugh") << "child-pugh" << QStringList{"34", "35", "4"}
                                         << QStringList{"8", "B", "81%", "57%"};
    QTest::newRow("MELD") << "meld" << QStringList{"50", "100", "3"} << QStringList{Sep(" 20,0"), "6.0%"};
    QTest::newRow("Lille") << "lille" << QStringList{"60", "25", "300", "310", "130", "20"}
                           << QStringList{Sep("0,8466"), "ответа нет"};
    // Typed into the neutrophil page's boxes, which compute its own results too.
    QTest::newRow("ANC") << "anc" << QStringList{"1,0", "5", "35"} << QStringList{Sep(" 0,40"), "4"};
    QTest::newRow("ANC, cells per µL") << "anc" << QStringList{"6500", "5", "60"} << QStringList{Sep("4225,00"), ""};
}

void TWiringTest::PagesRecompute() {
    QFETCH(QString, page);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expected);
    const Page* row = FindPage(page.toStdString());
    QVERIFY(row != nullptr);
    const QStringList boxes = EntryNames(*row);
    QCOMPARE(boxes.size(), typed.size());
    QCOMPARE(qsizetype(row->results.size()), expected.size());
    for (int i = 0; i < boxes.size(); ++i) Type(Window().findChild<QLineEdit*>(boxes[i]), typed[i]);
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(Window().findChild<QLineEdit*>(Name(row->results[i]))->text(), expected[i]);
    }
    QVERIFY(FPlatform.calls.isEmpty());
}

// An entry box with a default (PageInput::defaultText) shows it as its
// placeholder, and emptied it gives the results of its default typed: every
// other box holds its own default or 2.
void TWiringTest::EmptyEntryCountsAsItsDefault() {
    int defaults = 0;
    for (const Page& page : Pages()) {
        if (!page.host.empty()) continue;
        QList<QLineEdit*> boxes;
        QStringList texts;
        for (const PageInput& input : page.inputs) {
            if (input.kind != InputKind::Text) continue;
            boxes << Window().findChild<QLineEdit*>(Name(input.name));
            QVERIFY2(boxes.back() != nullptr, input.name.data());
            const QString fallback = QString::fromStdU16String(std::u16string(input.defaultText));
            QCOMPARE(boxes.back()->placeholderText(), fallback);
            texts << (fallback.isEmpty() ? QString("2") : fallback);
        }
        const bool anyDefault = std::any_of(page.inputs.begin(), page.inputs.end(),
                                            [](const PageInput& input) { return !input.defaultText.empty(); });
        if (!anyDefault) continue;
        for (qsizetype i = 0; i < boxes.size(); ++i) Type(boxes[i], texts[i]);
        const auto results = [&] {
            QStringList shown;
            for (const std::string_view box : page.results) shown << Window().findChild<QLineEdit*>(Name(box))->text();
            return shown;
        };
        const QStringList typed = results();
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            if (page.TextInput(std::size_t(i))->defaultText.empty()) continue;
            ++defaults;
            boxes[i]->selectAll();
            QTest::keyClick(boxes[i], Qt::Key_Backspace);
            QCOMPARE(boxes[i]->text(), QString());
            QCOMPARE(results(), typed);
            Type(boxes[i], texts[i]);
        }
    }
    if (defaults == 0) QSKIP("no entry box has a default");
}

// Every name of every row of the page table is a control of the window, of
// the kind the row says.
void TWiringTest::EveryPageIsBound() {
    const TPageBindings& bindings = Window().PageBindings();
    QCOMPARE(bindings.Bindings().size(), qsizetype(Pages().size()));
    for (const TPageBinding& binding : bindings.Bindings()) {
        const QString page = Name(binding.page->name);
        QVERIFY2(!binding.entries.contains(nullptr), qPrintable(page));
        QVERIFY2(!binding.lists.contains(nullptr), qPrintable(page));
        QVERIFY2(!binding.checkBoxes.contains(nullptr), qPrintable(page));
        QCOMPARE(std::size_t(binding.checkBoxes.size()), binding.page->CheckBoxCount());
        for (const std::string_view box : binding.page->results) {
            QVERIFY2(bindings.ResultBox(box) != nullptr, qPrintable(Name(box)));
            QVERIFY(bindings.ResultBox(box)->isReadOnly());
        }
        QVERIFY(bindings.Inputs(binding).texts.size() == std::size_t(binding.entries.size()));
    }
    // An entry box of the layout that no page reads would never recompute.
    for (const TControlRow& row : ControlRows()) {
        if (row.kind == TKind::EntryBox) QVERIFY2(FindEntryInput(row.name) != nullptr, row.name);
    }
}

// A write to a box that no page has is reported, not followed: the writes
// before it stay, the unknown name goes to the error box.
void TWiringTest::UnknownResultBoxIsAnError() {
    Outcome outcome;
    outcome.Write("HOMAIndex", u"1");
    outcome.Write("NoSuchBox", u"2");
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Window().PageBindings().Write(outcome));
    QCOMPARE(Box("HOMAIndex")->text(), QString("1"));
}

void TWiringTest::ListsAndCheckBoxRecomputeOnUserChoice() {
    ShowActive();
    Type(Box("ctpBilirubin"), "10");
    Type(Box("ctpSerumAlbumin"), "45");
    Type(Box("ctpPTime"), "1");
    QCOMPARE(Box("ctpPoints")->text(), QString("5"));
    // A choice by the user recomputes at once; one set by the program does not.
    Window().Control<QComboBox>(u"ctpHepaticEncephalopathy")->setFocus();
    QTest::keyClick(Window().Control<QComboBox>(u"ctpHepaticEncephalopathy"), Qt::Key_Down);
    QCOMPARE(Window().Control<QComboBox>(u"ctpHepaticEncephalopathy")->currentIndex(), 1);
    QCOMPARE(Box("ctpPoints")->text(), QString("6"));
    QCOMPARE(Box("ctpClass")->text(), QString("A"));
    Window().Control<QComboBox>(u"ctpAscites")->setCurrentIndex(1);
    QCOMPARE(Box("ctpPoints")->text(), QString("6"));

    Type(Box("MeldCreatinine"), "88,4");
    Type(Box("MeldBilirubin"), "17,1");
    Type(Box("MeldINR"), "1");
    QCOMPARE(Box("MeldIndex")->text(), Sep("  6,4"));
    QTest::mouseClick(Window().Control<QCheckBox>(u"AlcoholFactor"), Qt::LeftButton);
    QVERIFY(Window().Control<QCheckBox>(u"AlcoholFactor")->isChecked());
    QCOMPARE(Box("MeldIndex")->text(), QString());  // a score of exactly 0: nothing, silently
    QCOMPARE(Box("MeldInfo")->text(), QString());
    QVERIFY(!FPlatform.calls.contains("Beep"));
}

void TWiringTest::NothingComputedAtStart() {
    for (const Page& page : Pages()) {
        for (const std::string_view box : page.results) {
            QCOMPARE(Window().findChild<QLineEdit*>(Name(box))->text(), QString());
        }
    }
}

// The neutrophil percentage is shown, the absolute count fails: the error
// box shows the message and the program goes on.
void TWiringTest::LenientFailureReachesTheErrorBox() {
    Box("Eosinophil")->setText("1");
    Box("StabNeutrophil")->setText("1");
    Box("SegLeukocyte")->setText("1e14");
    FPlatform.calls.clear();
    Box("Leucocyte")->setText("1e5");
    QCOMPARE(Box("Neutrophil")->text(), Sep("100000000000002,00"));
    QCOMPARE(Box("Neutr_a")->text(), QString());
    QCOMPARE(FPlatform.calls, QStringList{"Error Invalid floating point operation."});
    Box("Leucocyte")->setText("8");
    QCOMPARE(Box("Neutr_a")->text(), Sep("8000000000000,16"));
}

void TWiringTest::StrictFailureEmptiesAndBeeps() {
    Type(Box("PT_Patient"), "16");
    Type(Box("PT_Norm"), "12");
    Type(Box("Bilirubin"), "50");
    QCOMPARE(Box("Index_Medrei")->text(), Sep(" 21,3"));
    Type(Box("Bilirubin"), ",");  // "50," still reads; a second separator does not
    QCOMPARE(Box("Index_Medrei")->text(), Sep(" 21,3"));
    Type(Box("Bilirubin"), ",");
    QCOMPARE(Box("Index_Medrei")->text(), QString());
    QCOMPARE(FPlatform.calls, QStringList{"Beep"});
}

// Ctrl+Delete with the focus in MeldINR: the page's five boxes empty, the
// check box as it was, the focus still in MeldINR, nothing computed.
void TWiringTest::ClearShownPageWithFocusInABox() {
    ShowActive();
    Type(Box("MeldCreatinine"), "400");
    Type(Box("MeldBilirubin"), "500");
    Type(Box("MeldINR"), "4");
    QTest::mouseClick(Window().Control<QCheckBox>(u"AlcoholFactor"), Qt::LeftButton);
    QCOMPARE(Box("MeldIndex")->text(), Sep(" 42,7"));
    Type(Box("IBMHeight"), "175");
    Window().Control<QTabWidget>(u"PageControl")->setCurrentWidget(Window().Control<QWidget>(u"TabSheet6"));
    Box("MeldINR")->setFocus();
    FPlatform.calls.clear();

    QTest::keyClick(Box("MeldINR"), Qt::Key_Delete, Qt::ControlModifier);
    for (QLineEdit* box :
         {Box("MeldCreatinine"), Box("MeldBilirubin"), Box("MeldINR"), Box("MeldIndex"), Box("MeldInfo")}) {
        QCOMPARE(box->text(), QString());
    }
    QVERIFY(Window().Control<QCheckBox>(u"AlcoholFactor")->isChecked());
    QCOMPARE(QApplication::focusWidget(), Box("MeldINR"));
    QCOMPARE(Window().Control<QTabWidget>(u"PageControl")->currentWidget(), Window().Control<QWidget>(u"TabSheet6"));
    QCOMPARE(Box("IBMHeight")->text(), QString("175"));  // other pages untouched
    QVERIFY(FPlatform.calls.isEmpty());
}

void TWiringTest::ClearAllPagesKeepsThePage() {
    ShowActive();
    Type(Box("IBMHeight"), "175");
    Type(Box("IBMWeight"), "70");
    Type(Box("ctpBilirubin"), "51");
    Type(Box("ctpSerumAlbumin"), "27");
    Type(Box("ctpPTime"), "7");
    Window().Control<QComboBox>(u"ctpAscites")->setFocus();
    QTest::keyClick(Window().Control<QComboBox>(u"ctpAscites"), Qt::Key_Down);
    QTest::keyClick(Window().Control<QComboBox>(u"ctpAscites"), Qt::Key_Down);
    QCOMPARE(Window().Control<QComboBox>(u"ctpAscites")->currentText(), QString("Рефрактерный"));
    QCOMPARE(Box("ctpPoints")->text(), QString("13"));
    Window().Control<QTabWidget>(u"PageControl")->setCurrentIndex(2);
    Box("Insulin")->setFocus();
    FPlatform.calls.clear();

    QTest::keyClick(Box("Insulin"), Qt::Key_Delete, Qt::AltModifier);
    for (QLineEdit* box : Window().findChildren<QLineEdit*>())
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    QCOMPARE(Window().Control<QComboBox>(u"ctpAscites")->currentIndex(), 0);
    QCOMPARE(Window().Control<QComboBox>(u"ctpHepaticEncephalopathy")->currentIndex(), 0);
    QCOMPARE(Window().Control<QTabWidget>(u"PageControl")->currentIndex(), 2);
    QVERIFY(FPlatform.calls.isEmpty());

    // The speed buttons run the same actions.
    Type(Box("Insulin"), "10");
    QCOMPARE(Box("HOMAIndex")->text(), Sep(" 0,00"));
    QTest::mouseClick(Window().Control<QToolButton>(u"btClearForm"), Qt::LeftButton);
    QCOMPARE(Box("Insulin")->text(), QString());
    QCOMPARE(Box("HOMAIndex")->text(), QString());
}

void TWiringTest::ClearingEmptyPageRaisesNoChange() {
    QSignalSpy changed(Box("IBMHeight"), &QLineEdit::textChanged);
    Window().Control<QAction>(u"acClearAll")->trigger();
    QCOMPARE(changed.count(), 0);
}

// A page's boxes: its entry boxes and result boxes, from the page table.
void TWiringTest::ClearEachPage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("emptied");
    // A row with a host has no tab: its results are cleared with its host's.
    for (int i = 0; i < int(Pages().size()); ++i) {
        const Page& page = Pages()[std::size_t(i)];
        if (!page.host.empty()) continue;
        QStringList boxes = EntryNames(page);
        for (const std::string_view box : page.results) boxes << Name(box);
        for (const Page& hosted : Pages()) {
            if (hosted.host != page.name) continue;
            for (const std::string_view box : hosted.results) boxes << Name(box);
        }
        QTest::newRow(page.name.data()) << i << boxes;
    }
}

// Every page filled and computed; a clear of one page empties exactly its
// boxes, resets its lists, leaves its check box and every other page as
// they were, and computes nothing.
void TWiringTest::ClearEachPage() {
    QFETCH(int, page);
    QFETCH(QStringList, emptied);
    for (const TPageBinding& binding : Window().PageBindings().Bindings()) {
        for (QLineEdit* box : binding.entries) box->setText("50");  // a result on every page
        for (QComboBox* list : binding.lists) list->setCurrentIndex(list->count() - 1);
        for (QCheckBox* check : binding.checkBoxes) check->setChecked(true);
    }
    Window().Control<QTabWidget>(u"PageControl")->setCurrentIndex(page);
    QHash<QString, QString> before;
    for (const QLineEdit* box : Window().findChildren<QLineEdit*>()) before.insert(box->objectName(), box->text());
    // The page has something to clear: a result computed from its entries.
    const Page& shown = Pages()[std::size_t(page)];
    QVERIFY(std::any_of(shown.results.begin(), shown.results.end(),
                        [&](std::string_view box) { return !before.value(Name(box)).isEmpty(); }));
    FPlatform.calls.clear();

    Window().Control<QAction>(u"acClearForm")->trigger();
    for (const QLineEdit* box : Window().findChildren<QLineEdit*>()) {
        const QString name = box->objectName();
        QCOMPARE(box->text(), emptied.contains(name) ? QString() : before.value(name));
    }
    for (qsizetype i = 0; i < Window().PageBindings().Bindings().size(); ++i) {
        const TPageBinding& binding = Window().PageBindings().Bindings()[i];
        for (const QComboBox* list : binding.lists) QCOMPARE(list->currentIndex(), i == page ? 0 : list->count() - 1);
        for (const QCheckBox* check : binding.checkBoxes) QVERIFY(check->isChecked());
    }
    QCOMPARE(Window().Control<QTabWidget>(u"PageControl")->currentIndex(), page);
    QVERIFY(FPlatform.calls.isEmpty());
}

void TWiringTest::HelpLookup_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("opened");  // empty: the "not found" message
    QTest::newRow("Russian htm") << QStringList{"Medcalc_ru.htm", "Medcalc_en.htm"} << "ru"
                                 << "Medcalc_ru.htm";
    QTest::newRow("pdf before htm") << QStringList{"Medcalc_ru.htm", "Medcalc_ru.pdf"} << "ru"
                                    << "Medcalc_ru.pdf";
    QTest::newRow("English hlp for a Russian user") << QStringList{"Medcalc_en.hlp"} << "ru"
                                                    << "Medcalc_en.hlp";
    QTest::newRow("no language named") << QStringList{"Medcalc_en.htm"} << ""
                                       << "Medcalc_en.htm";
    QTest::newRow("German user, English help") << QStringList{"Medcalc_en.htm", "Medcalc_ru.htm"} << "de"
                                               << "Medcalc_en.htm";
    QTest::newRow("a folder does not count") << QStringList{"Medcalc_ru.htm/"} << "ru"
                                             << "";
    QTest::newRow("no help at all") << QStringList{} << "ru"
                                    << "";
}

void TWiringTest::HelpLookup() {
    QFETCH(QStringList, files);
    QFETCH(QString, language);
    QFETCH(QString, opened);
    for (const QString& name : files) {
        if (name.endsWith(u'/')) {
            QVERIFY(QDir(FFolder->path()).mkdir(name.chopped(1)));
        } else {
            QFile file(FFolder->filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    FPlatform.language = language;
    Window().Control<QAction>(u"mi_Help")->trigger();
    if (opened.isEmpty()) {
        QCOMPARE(FPlatform.calls,
                 QStringList{"Box File not found|Help file " + FFolder->filePath("Medcalc_en.htm") + " not found."});
    } else {
        QCOMPARE(FPlatform.calls,
                 (QStringList{"Cursor hourglass", "Open " + FFolder->filePath(opened), "Cursor default"}));
    }
}

// The opener's failure reaches an error box over the window, in Russian,
// with the same message whether it is known at the start (no opener) or
// only when the opener ends later; the hourglass shows only while it starts.
void TWiringTest::FailedOpenReachesTheErrorBox_data() {
    QTest::addColumn<int>("startCode");
    QTest::addColumn<int>("endCode");  // -1: the program ends first
    QTest::addColumn<QString>("error");
    QTest::newRow("no opener") << kOpenerMissing << -1
                               << "Системная ошибка.  Код: 127.\nНе установлена программа открытия документов "
                                  "(xdg-open из пакета xdg-utils).";
    QTest::newRow("the opener fails later")
        << 0 << 4 << "Системная ошибка.  Код: 4.\nНи одна программа не смогла открыть документ или адрес.";
    QTest::newRow("the opener succeeds later") << 0 << 0 << "";
    QTest::newRow("the opener still runs") << 0 << -1 << "";
}

void TWiringTest::FailedOpenReachesTheErrorBox() {
    QFETCH(int, startCode);
    QFETCH(int, endCode);
    QFETCH(QString, error);
    const QString box = "Box " + ProgramNames(FPlatform.executablePath).title + u'|' + error;
    if (startCode != 0) FPlatform.openOutcome = {startCode, OpenerErrorText(startCode)};
    // The window's one road to the opener, which the help command and the
    // web-site line take.
    Window().ShellOpen("https://example.org/");
    QStringList expected{"Cursor hourglass", "Open https://example.org/", "Cursor default"};
    if (startCode != 0) expected << box;
    QCOMPARE(FPlatform.calls, expected);
    if (endCode >= 0) {
        FPlatform.EndOpener(endCode == 0 ? TOpenOutcome{} : TOpenOutcome{endCode, OpenerErrorText(endCode)});
        if (!error.isEmpty() && startCode == 0) expected << "Notice" + box.mid(3);
    }
    QCOMPARE(FPlatform.calls, expected);
    const QWidget* window = &Window();
    QCOMPARE(FPlatform.boxOwners, QList<const QWidget*>(error.isEmpty() ? 0 : 1, window));
}

// A build configured with a web site shows it and opens it; one without
// shows an empty line that opens nothing, never a placeholder address.
void TWiringTest::WebSiteLineOpensTheConstant() {
    ShowActive();
    QTest::mouseClick(Window().Control<TClickLabel>(u"Label16"), Qt::LeftButton);
    if (*kWebSiteAddress == '\0') {
        QCOMPARE(Window().Control<TClickLabel>(u"Label16")->text(), QString());
        QCOMPARE(FPlatform.calls, QStringList());
        return;
    }
    QCOMPARE(Window().Control<TClickLabel>(u"Label16")->text(), QString::fromUtf8(kWebSiteAddress) + u' ');
    QCOMPARE(FPlatform.calls,
             (QStringList{"Cursor hourglass", "Open " + QString::fromUtf8(kWebSiteAddress), "Cursor default"}));
}

void TWiringTest::AboutMessage() {
    Window().Control<QAction>(u"mi_About")->trigger();
    QCOMPARE(FPlatform.calls.size(), 1);
    const QStringList lines = FPlatform.calls[0].mid(QString("Info ").size()).split("\r\n");
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QString("Медицинский калькулятор"));
    QCOMPARE(lines[1], QString("Version: 2012.06.04"));
    // The licence notice of a free program, nothing that contradicts it.
    QVERIFY2(lines[2].contains("GNU GPL") && lines[2].contains("3 или любой более поздней"), qPrintable(lines[2]));
    QVERIFY2(!lines[2].contains("Все права защищены"), qPrintable(lines[2]));
}

QTEST_MAIN(TWiringTest)
#include "WiringTest.moc"
