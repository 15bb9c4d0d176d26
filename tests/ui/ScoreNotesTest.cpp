// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A page whose scores each read only the entries they need: with an entry
// empty the other scores are shown, and each result box of a score that
// needs it stays empty and says which entries it lacks, as its placeholder
// and accessible description. A fresh or cleared page says nothing.
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "FakePlatform.h"
#include "Main.h"
#include "PageBinding.h"
#include "Pages.h"
#include "TestText.h"

using namespace medcalc;

using test::Sep;

class TScoreNotesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void NoteOfLackingNamesTheBoxes_data();
    void NoteOfLackingNamesTheBoxes();
    void FreshPageHasNoNotes();
    void EmptyEntryLeavesTheOtherScores_data();
    void EmptyEntryLeavesTheOtherScores();
    void ClearedPageHasNoNotes();
    void TypoFailsTheWholePage();
    void DefaultNamesThePagesUnitUnderAnother();

private:
    QLineEdit* Box(const char* name) { return FWindow->Control<QLineEdit>(QString::fromLatin1(name)); }
    void Type(const char* box, const QString& text);
    // Creatinine 176,8 (2 mg/dL), bilirubin 51,3 (3 mg/dL), INR 1,6, sodium
    // 130 and albumin 30, each left out when named in `empty`.
    void TypeLiver(const QStringList& empty);
    void CheckBox(const char* box, const QString& text, const QString& note);

    TFakePlatform FPlatform;
    std::unique_ptr<TVesmiraDlg> FWindow;
};

void TScoreNotesTest::init() {
    FPlatform = TFakePlatform();
    FWindow = std::make_unique<TVesmiraDlg>(FPlatform);
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get(), kWindowWait));
    QTRY_VERIFY_WITH_TIMEOUT(FWindow->LaterPagesBuilt(), kWindowWait);
}

void TScoreNotesTest::cleanup() { FWindow.reset(); }

void TScoreNotesTest::Type(const char* box, const QString& text) {
    QLineEdit* edit = Box(box);
    QVERIFY2(edit, box);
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
}

void TScoreNotesTest::TypeLiver(const QStringList& empty) {
    const struct {
        const char* box;
        const char* text;
    } entries[] = {{"LiverCreatinine", "176,8"},
                   {"LiverBilirubin", "51,3"},
                   {"LiverINR", "1,6"},
                   {"LiverSodium", "130"},
                   {"LiverAlbumin", "30"}};
    for (const auto& entry : entries) {
        Type(entry.box, empty.contains(QString::fromLatin1(entry.box)) ? QString() : Sep(entry.text));
    }
}

void TScoreNotesTest::CheckBox(const char* box, const QString& text, const QString& note) {
    QLineEdit* edit = Box(box);
    QVERIFY2(edit, box);
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->placeholderText(), note);
    QCOMPARE(edit->accessibleDescription(), note);
    // The note heads the box's own tooltip, which stays.
    QVERIFY2(edit->toolTip().startsWith(note), qPrintable(edit->toolTip()));
    QVERIFY2(edit->toolTip().size() > note.size() + 2, qPrintable(edit->toolTip()));
}

void TScoreNotesTest::NoteOfLackingNamesTheBoxes_data() {
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("note");
    QTest::newRow("word up to its comma") << QStringList{u"Натрий, ммоль/л"_qs} << u"нет: натрий"_qs;
    QTest::newRow("two") << QStringList{u"Натрий, ммоль/л"_qs, u"Альбумин"_qs} << u"нет: натрий, альбумин"_qs;
    QTest::newRow("abbreviation kept") << QStringList{u"Креатинин"_qs, u"МНО"_qs} << u"нет: креатинин, МНО"_qs;
}

void TScoreNotesTest::NoteOfLackingNamesTheBoxes() {
    QFETCH(QStringList, captions);
    QFETCH(QString, note);
    QCOMPARE(NoteOfLacking(captions), note);
}

void TScoreNotesTest::FreshPageHasNoNotes() {
    for (const char* box : {"MeldOptn", "MeldNa", "Meld3", "CtpInrPoints", "CtpInrClass"}) CheckBox(box, {}, {});
    // Typed and taken away again: a fresh page once more.
    Type("LiverSodium", u"130"_qs);
    QCOMPARE(Box("MeldOptn")->placeholderText(), u"нет: креатинин, билирубин, МНО"_qs);
    Type("LiverSodium", {});
    for (const char* box : {"MeldOptn", "MeldNa", "Meld3", "CtpInrPoints", "CtpInrClass"}) CheckBox(box, {}, {});
}

// By hand: MELD(i) = 0.957 ln 2 + 0.378 ln 3 + 1.120 ln 1.6 + 0.643 = 2.248,
// 22; Child-Pugh by INR 2 (bilirubin 3 mg/dL) + 2 (albumin 30) + 1 (INR
// below 1.7) + 1 + 1 = 7, class B.
void TScoreNotesTest::EmptyEntryLeavesTheOtherScores_data() {
    QTest::addColumn<QStringList>("empty");
    QTest::addColumn<QStringList>("texts");  // MeldOptn, MeldNa, Meld3, CtpInrPoints, CtpInrClass
    QTest::addColumn<QStringList>("notes");
    const QString na = u"нет: натрий"_qs;
    QTest::newRow("sodium") << QStringList{u"LiverSodium"_qs} << QStringList{u"22"_qs, {}, {}, u"7"_qs, u"B"_qs}
                            << QStringList{{}, na, na, {}, {}};
    QTest::newRow("albumin") << QStringList{u"LiverAlbumin"_qs} << QStringList{u"22"_qs, u"26"_qs, {}, {}, {}}
                             << QStringList{{}, {}, u"нет: альбумин"_qs, u"нет: альбумин"_qs, u"нет: альбумин"_qs};
    QTest::newRow("sodium and albumin")
        << QStringList{u"LiverSodium"_qs, u"LiverAlbumin"_qs} << QStringList{u"22"_qs, {}, {}, {}, {}}
        << QStringList{{}, na, u"нет: натрий, альбумин"_qs, u"нет: альбумин"_qs, u"нет: альбумин"_qs};
    QTest::newRow("creatinine") << QStringList{u"LiverCreatinine"_qs} << QStringList{{}, {}, {}, u"7"_qs, u"B"_qs}
                                << QStringList{
                                       u"нет: креатинин"_qs, u"нет: креатинин"_qs, u"нет: креатинин"_qs, {}, {}};
    QTest::newRow("INR: nothing") << QStringList{u"LiverINR"_qs} << QStringList{{}, {}, {}, {}, {}}
                                  << QStringList{u"нет: МНО"_qs, u"нет: МНО"_qs, u"нет: МНО"_qs, u"нет: МНО"_qs,
                                                 u"нет: МНО"_qs};
}

void TScoreNotesTest::EmptyEntryLeavesTheOtherScores() {
    QFETCH(QStringList, empty);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, notes);
    TypeLiver(empty);
    const char* boxes[] = {"MeldOptn", "MeldNa", "Meld3", "CtpInrPoints", "CtpInrClass"};
    for (int i = 0; i < 5; ++i) CheckBox(boxes[i], texts[i], notes[i]);
    QCOMPARE(FPlatform.calls.count(u"Beep"_qs), 0);
    // The entry given: every score, no note.
    TypeLiver({});
    for (int i = 0; i < 5; ++i) QCOMPARE(Box(boxes[i])->placeholderText(), QString());
    QCOMPARE(Box("MeldOptn")->text(), u"22"_qs);
    QCOMPARE(Box("CtpInrClass")->text(), u"B"_qs);
}

void TScoreNotesTest::ClearedPageHasNoNotes() {
    TypeLiver({u"LiverSodium"_qs});
    QCOMPARE(Box("MeldNa")->placeholderText(), u"нет: натрий"_qs);
    FWindow->acClearFormExecute();
    for (const char* box : {"MeldOptn", "MeldNa", "Meld3", "CtpInrPoints", "CtpInrClass"}) CheckBox(box, {}, {});
}

// A typo beside an empty box: the page fails whole, with one beep and no
// note, as it does with every box given.
void TScoreNotesTest::TypoFailsTheWholePage() {
    TypeLiver({u"LiverSodium"_qs});
    QCOMPARE(FPlatform.calls.count(u"Beep"_qs), 0);
    // Pasted past the keystroke filter.
    Box("LiverAlbumin")->setText(u"3O"_qs);
    QCOMPARE(FPlatform.calls.count(u"Beep"_qs), 1);
    for (const char* box : {"MeldOptn", "MeldNa", "Meld3", "CtpInrPoints", "CtpInrClass"}) CheckBox(box, {}, {});
}

// A default counts in the page's own unit: every box with a default and a
// unit list shows the default alone under the page's unit and names that
// unit under the other, whichever way the unit was chosen.
void TScoreNotesTest::DefaultNamesThePagesUnitUnderAnother() {
    int checked = 0;
    for (const Page& page : Pages()) {
        for (std::size_t text = 0; const PageInput* input = page.TextInput(text); ++text) {
            if (input->defaultText.empty() || input->quantity == Quantity::None) continue;
            const QString name = QString::fromLatin1(input->name.data(), qsizetype(input->name.size()));
            QLineEdit* box = FWindow->Control<QLineEdit>(name);
            auto* units = FWindow->Control<QComboBox>(UnitListName(input->name));
            QVERIFY2(box && units, qPrintable(name));
            const QString own = QString::fromStdU16String(std::u16string(input->defaultText));
            QCOMPARE(box->placeholderText(), own);
            units->setCurrentIndex(1);
            QCOMPARE(box->placeholderText(), QString::fromStdU16String(page.DefaultNote(text, 1)));
            QVERIFY2(box->placeholderText().startsWith(own + u' '), qPrintable(box->placeholderText()));
            units->setCurrentIndex(0);
            QCOMPARE(box->placeholderText(), own);
            ++checked;
        }
    }
    QVERIFY2(checked > 0, "no entry box has both a default and a unit list");
}

QTEST_MAIN(TScoreNotesTest)
#include "ScoreNotesTest.moc"
