// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The warning strip: an implausible entry is named below the pages while
// its page is shown, announced to assistive technology on the strip and on
// its own box, gone when the entry is mended, the page cleared or another
// page shown; and the results are those of the same entries without it.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "FakePlatform.h"
#include "Layout.h"
#include "Main.h"
#include "Pages.h"
#include "Plausibility.h"
#include "TestText.h"
#include "UserLocale.h"

using namespace medcalc;

using test::Sep;

class TWarningTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ShownWhileTheEntryIsImplausible();
    void ResultsAreThoseWithoutTheWarning();
    void FollowsTheShownPage();
    void GoneWhenThePageIsCleared();
    void SeveralWarningsOneALine();
    void StripMovesNoControl();
    void EveryWarningShown();
    void WarnedBoxMarked();
    void WarningSwitchesTheUnit_data();
    void WarningSwitchesTheUnit();
    void WarningWithoutUnitSwitchesNothing();

private:
    TVesmiraDlg& Window() { return *FWindow; }
    QLineEdit* Box(const char* name) { return FWindow->Control<QLineEdit>(QString::fromLatin1(name)); }
    QLabel& Strip() { return *FWindow->Control<QLabel>(u"EntryWarning"); }
    QString StripText() { return Strip().text(); }
    void Type(const char* box, const QString& text);

    TFakePlatform FPlatform;
    std::unique_ptr<TVesmiraDlg> FWindow;
};

void TWarningTest::init() {
    FPlatform = TFakePlatform();
    FWindow = std::make_unique<TVesmiraDlg>(FPlatform);
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get(), kWindowWait));
    QTRY_VERIFY_WITH_TIMEOUT(FWindow->LaterPagesBuilt(), kWindowWait);
}

void TWarningTest::cleanup() { FWindow.reset(); }

// Sets a box's text on its page, as pasting it would.
void TWarningTest::Type(const char* box, const QString& text) {
    QLineEdit* edit = Box(box);
    QVERIFY2(edit, box);
    QWidget* page = edit->parentWidget();
    while (page && Window().Control<QTabWidget>(u"PageControl")->indexOf(page) < 0) page = page->parentWidget();
    Window().Control<QTabWidget>(u"PageControl")->setCurrentWidget(page);
    edit->setText(text);
}

void TWarningTest::ShownWhileTheEntryIsImplausible() {
    Type("MeldCreatinine", Sep("1,9"));
    Type("MeldBilirubin", Sep("4,2"));
    Type("MeldINR", Sep("1,2"));
    const QString warning = Sep("Креатинин вне диапазона 20–2000 мкмоль/л: если это мг/дл, умножьте на 88,4");
    QCOMPARE(StripText(), warning);
    QVERIFY(Window().Control<QLabel>(u"EntryWarning")->isVisible());
    // Read out without hovering: the strip's description and the box's own.
    QCOMPARE(Window().Control<QLabel>(u"EntryWarning")->accessibleName(), QString::fromUtf8(kWarningStripName));
    QCOMPARE(Window().Control<QLabel>(u"EntryWarning")->accessibleDescription(), warning);
    QCOMPARE(Box("MeldCreatinine")->accessibleDescription(), warning);
    QCOMPARE(Box("MeldBilirubin")->accessibleDescription(), QString());
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(Window().Control<QLabel>(u"EntryWarning"));
    QVERIFY(strip);
    QCOMPARE(strip->text(QAccessible::Description), warning);

    Type("MeldCreatinine", "168");
    QCOMPARE(StripText(), QString());
    QCOMPARE(Window().Control<QLabel>(u"EntryWarning")->accessibleDescription(), QString());
    QCOMPARE(Box("MeldCreatinine")->accessibleDescription(), QString());
}

void TWarningTest::ResultsAreThoseWithoutTheWarning() {
    const Page& meld = *FindPage("meld");
    const char16_t separator = UserDecimalSeparator();
    const std::u16string creatinine = Sep("1,9").toStdU16String();
    const Outcome expected = meld.Calculate({{creatinine, u"50", u"1.5"}, {}, {false}, {}}, separator);
    Type("MeldCreatinine", Sep("1,9"));
    Type("MeldBilirubin", "50");
    Type("MeldINR", "1.5");
    QVERIFY(!StripText().isEmpty());
    for (const BoxWrite& write : expected.writes) {
        QCOMPARE(
            FWindow->findChild<QLineEdit*>(QString::fromLatin1(write.box.data(), qsizetype(write.box.size())))->text(),
            QString::fromStdU16String(write.text));
    }
}

void TWarningTest::FollowsTheShownPage() {
    Type("Glucose", "120");
    const QString warning = "Глюкоза вне диапазона 1–35 ммоль/л: если это мг/дл, разделите на 18";
    QCOMPARE(StripText(), warning);
    Window().Control<QTabWidget>(u"PageControl")->setCurrentIndex(0);
    QCOMPARE(StripText(), QString());
    QCOMPARE(Box("Glucose")->accessibleDescription(), QString());
    Window().Control<QTabWidget>(u"PageControl")->setCurrentIndex(2);
    QCOMPARE(StripText(), warning);
    QCOMPARE(Box("Glucose")->accessibleDescription(), warning);
}

void TWarningTest::GoneWhenThePageIsCleared() {
    for (QAction* clear : {Window().Control<QAction>(u"acClearForm"), Window().Control<QAction>(u"acClearAll")}) {
        Type("ctpSerumAlbumin", Sep("3,5"));
        QVERIFY(StripText().startsWith("Альбумин вне диапазона 10–60 г/л"));
        clear->trigger();
        QCOMPARE(Box("ctpSerumAlbumin")->text(), QString());
        QCOMPARE(StripText(), QString());
        QCOMPARE(Box("ctpSerumAlbumin")->accessibleDescription(), QString());
    }
}

void TWarningTest::SeveralWarningsOneALine() {
    Type("IBMHeight", "17");
    Type("IBMWeight", "500");
    const QStringList lines = StripText().split(u'\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith("Рост вне диапазона 40–250 см"));
    QVERIFY(lines[1].startsWith("Вес вне диапазона"));
    // Three lines fit the strip in its font.
    const QFontMetrics metrics(Window().Control<QLabel>(u"EntryWarning")->font());
    QVERIFY(3 * metrics.lineSpacing() <= Window().Control<QLabel>(u"EntryWarning")->contentsRect().height());
}

// The strip lies below everything the window had before, over its whole width.
void TWarningTest::StripMovesNoControl() {
    const QRect strip = Window().Control<QLabel>(u"EntryWarning")->geometry();
    // As wide as the window, which grows beyond kClientWidth when its tab row needs it.
    QCOMPARE(strip, QRect(0, 315, FWindow->centralWidget()->width(), kWarningStripHeight));
    QVERIFY(strip.width() >= kClientWidth);
    for (const TControlRow& row : ControlRows()) {
        if (*row.parent || QString::fromLatin1(row.name) == "EntryWarning") continue;
        const auto* widget = FWindow->findChild<QWidget*>(QString::fromLatin1(row.name));
        QVERIFY(widget);
        QVERIFY2(!widget->geometry().intersects(strip), row.name);
    }
}

// Five warnings on the Lille page, each a line of its own, all of them
// inside the window: the strip and the window grow downwards for them, and
// shrink back when they go.
void TWarningTest::EveryWarningShown() {
    const int windowHeight = FWindow->height();
    Type("LilleAge", "10");
    Type("LilleAlbumin", "3");
    Type("LilleBilirubin0", Sep("1,5"));
    Type("LilleBilirubin7", Sep("1,2"));
    Type("LilleCreatinine", Sep("1,1"));
    Type("LilleProthrombin", "20");
    const Page& lille = *FindPage("lille");
    PageInputs inputs = FWindow->PageBindings().Inputs(*FWindow->PageBindings().Find(lille));
    const std::vector<PlausibilityWarning> warnings = PlausibilityWarnings(lille, inputs, UserDecimalSeparator());
    QVERIFY(warnings.size() >= 5);
    QStringList expected;
    for (const PlausibilityWarning& warning : warnings) expected << QString::fromStdU16String(warning.text);
    QCOMPARE(StripText(), expected.join(u'\n'));
    QCOMPARE(Strip().accessibleDescription(), expected.join(u'\n'));
    // Shown whole: the text's height at the strip's width fits in it, and
    // the strip lies inside the window's client area.
    QVERIFY(Strip().heightForWidth(Strip().width()) <= Strip().height());
    QVERIFY(FWindow->centralWidget()->rect().contains(Strip().geometry()));
    QVERIFY(Strip().height() > kWarningStripHeight);
    QVERIFY(FWindow->height() > windowHeight);
    QCOMPARE(FWindow->minimumSize(), FWindow->maximumSize());
    // A click on the last line is for the last warning, which suspects
    // its box's unit: the box takes it (the others keep theirs).
    const PlausibilityWarning& last = warnings.back();
    QVERIFY(last.unit.has_value());
    const QString lastBox = QString::fromLatin1(last.box.data(), qsizetype(last.box.size()));
    auto* list = Window().Control<QComboBox>(lastBox + kUnitListSuffix);
    QVERIFY2(list, qPrintable(lastBox));
    QCOMPARE(list->currentIndex(), 0);
    const QRect area = Strip().contentsRect();
    QTest::mouseClick(&Strip(), Qt::LeftButton, {},
                      QPoint(area.left() + 10, area.top() + Strip().heightForWidth(Strip().width()) - 8));
    QCOMPARE(list->currentIndex(), int(*last.unit));
    for (const PlausibilityWarning& warning : warnings) {
        if (warning.box == last.box) continue;
        if (auto* other = Window().Control<QComboBox>(
                QString::fromLatin1(warning.box.data(), qsizetype(warning.box.size())) + kUnitListSuffix))
            QCOMPARE(other->currentIndex(), 0);
    }
    // Gone: the window as it was.
    QAction* clear = Window().Control<QAction>(u"acClearForm");
    clear->trigger();
    QCOMPARE(StripText(), QString());
    QCOMPARE(Strip().height(), kWarningStripHeight);
    QCOMPARE(FWindow->height(), windowHeight);
}

void TWarningTest::WarnedBoxMarked() {
    const QColor base = Box("MeldBilirubin")->palette().color(QPalette::Base);
    Type("MeldCreatinine", Sep("1,9"));
    QVERIFY(TVesmiraDlg::WarnedBox(*Box("MeldCreatinine")));
    QVERIFY(!TVesmiraDlg::WarnedBox(*Box("MeldBilirubin")));
    QVERIFY(Box("MeldCreatinine")->palette().color(QPalette::Base) != base);
    QCOMPARE(Box("MeldBilirubin")->palette().color(QPalette::Base), base);
    QVERIFY(Box("MeldCreatinine")->accessibleDescription().startsWith("Креатинин вне диапазона"));
    Type("MeldCreatinine", "168");
    QVERIFY(!TVesmiraDlg::WarnedBox(*Box("MeldCreatinine")));
    QCOMPARE(Box("MeldCreatinine")->palette().color(QPalette::Base), base);
    QCOMPARE(Box("MeldCreatinine")->accessibleDescription(), QString());
    // Another page shown: its marks go with its warnings.
    Type("MeldCreatinine", Sep("1,9"));
    Window().Control<QTabWidget>(u"PageControl")->setCurrentIndex(0);
    QVERIFY(!TVesmiraDlg::WarnedBox(*Box("MeldCreatinine")));
}

void TWarningTest::WarningSwitchesTheUnit_data() {
    QTest::addColumn<bool>("byClick");
    QTest::newRow("Ctrl+Enter") << false;
    QTest::newRow("click on the warning") << true;
}

// A day-0 bilirubin of 12 on Maddrey's page is far below the threshold in
// µmol/L: the warning suspects mg/dL, and one action takes it, with the
// result of 12 mg/dL (4,6 × 5 + 12 = 35,0) and no warning left.
void TWarningTest::WarningSwitchesTheUnit() {
    QFETCH(bool, byClick);
    Type("PT_Patient", "17");
    Type("PT_Norm", "12");
    Type("Bilirubin", "12");
    auto* list = Window().Control<QComboBox>(u"BilirubinUnit");
    QCOMPARE(list->currentIndex(), 0);
    QVERIFY(!StripText().isEmpty());
    QVERIFY(TVesmiraDlg::WarnedBox(*Box("Bilirubin")));
    QVERIFY(Strip().toolTip().contains("Ctrl+Enter"));
    if (byClick) {
        // The warning's first line, where its text begins.
        const QPoint first(Strip().contentsRect().left() + 20, Strip().contentsRect().top() + 6);
        QTest::mouseClick(&Strip(), Qt::LeftButton, {}, first);
    } else {
        FWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FWindow.get(), kWindowWait));
        Box("Bilirubin")->setFocus();
        QTest::keyClick(Box("Bilirubin"), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(Box("Bilirubin")->text(), QString("12"));  // the box keeps its text
    }
    QCOMPARE(list->currentIndex(), 1);
    QCOMPARE(Box("Index_Medrei")->text(), Sep(" 35,0"));
    QCOMPARE(StripText(), QString());
    QVERIFY(!TVesmiraDlg::WarnedBox(*Box("Bilirubin")));
}

// A warning that suspects no unit (an age) offers nothing to switch.
void TWarningTest::WarningWithoutUnitSwitchesNothing() {
    Type("LilleAge", "10");
    QVERIFY(!StripText().isEmpty());
    QVERIFY(!FWindow->ApplyWarningUnit(0));
    Window().Control<QAction>(u"acWarningUnit")->trigger();
    QCOMPARE(StripText().isEmpty(), false);
    QCOMPARE(FPlatform.calls.filter("Error"), QStringList());
}

QTEST_MAIN(TWarningTest)
#include "WarningTest.moc"
