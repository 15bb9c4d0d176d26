// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Random use of the window: keystrokes, pastes, list choices, check clicks,
// page switches and clears, thousands of steps from a fixed seed. After
// every step each page's result boxes hold what the page's calculation
// gives for its current inputs, applied each time one of its inputs
// changed, or the emptied state after a clear.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "FakePlatform.h"
#include "Main.h"
#include "Pages.h"
#include "UserLocale.h"

using namespace medcalc;

namespace {

std::u16string Text(const QLineEdit* box) { return box->text().toStdU16String(); }

struct TPage {
    QList<QLineEdit*> entries;
    QList<QComboBox*> lists;
    QList<QCheckBox*> checks;
    QStringList results;
    std::function<Outcome()> calculate;
    QList<int> hosted;  // the rows computed from this page's boxes too (their index in all)
};

}  // namespace

class TWindowPropertyTest : public QObject {
    Q_OBJECT
private slots:
    void RandomUseMatchesTheCalculations();
};

void TWindowPropertyTest::RandomUseMatchesTheCalculations() {
    TFakePlatform platform;
    platform.executablePath = QDir::temp().filePath("medcalc-property/medcalc");
    TVesmiraDlg window(platform);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, kWindowWait));
    QTRY_VERIFY_WITH_TIMEOUT(window.LaterPagesBuilt(), kWindowWait);
    platform.calls.clear();
    const char16_t sep = UserDecimalSeparator();
    const TVesmiraDlg& w = window;

    // Each row of the page table with its controls, found by their names.
    QList<TPage> all;
    for (const Page& row : Pages()) {
        TPage page;
        for (const PageInput& input : row.inputs) {
            const QString name = QString::fromLatin1(input.name.data(), qsizetype(input.name.size()));
            switch (input.kind) {
            case InputKind::Text: page.entries << w.findChild<QLineEdit*>(name); break;
            case InputKind::ListPosition: page.lists << w.findChild<QComboBox*>(name); break;
            case InputKind::CheckBox: page.checks << w.findChild<QCheckBox*>(name); break;
            }
        }
        for (const std::string_view box : row.results) {
            page.results << QString::fromLatin1(box.data(), qsizetype(box.size()));
        }
        page.calculate = [&row, entries = page.entries, lists = page.lists, checks = page.checks, sep] {
            PageInputs inputs;
            for (const QLineEdit* box : entries) inputs.texts.push_back(Text(box));
            for (const QComboBox* list : lists) inputs.positions.push_back(list->currentIndex());
            for (const QCheckBox* check : checks) inputs.checks.push_back(check != nullptr && check->isChecked());
            return row.Calculate(inputs, sep);
        };
        all << page;
    }
    // The pages with a tab, in the table's order; a row with a host is
    // computed and cleared with its host page.
    QList<TPage> pages;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Page& row = Pages()[std::size_t(i)];
        if (row.host.empty()) {
            QCOMPARE(pages.size(), i);  // the rows with a host come last
            pages << all[i];
        } else {
            const qsizetype host = FindPage(row.host) - Pages().data();
            QVERIFY(host >= 0 && host < pages.size());
            pages[host].hosted << int(i);
        }
    }
    QCOMPARE(pages.size(), w.Control<QTabWidget>(u"PageControl")->count());

    // What each result box should show.
    QHash<QString, QString> expected;
    auto applyOne = [&](const TPage& page) {
        for (const BoxWrite& write : page.calculate().writes) {
            expected[QString::fromLatin1(write.box.data(), qsizetype(write.box.size()))] =
                QString::fromStdU16String(write.text);
        }
    };
    auto apply = [&](const TPage& page) {
        applyOne(page);
        for (const int row : page.hosted) applyOne(all[row]);
    };
    auto empty = [&](const TPage& page) {
        for (const QString& box : page.results) expected[box].clear();
        for (const int row : page.hosted) {
            for (const QString& box : all[row].results) expected[box].clear();
        }
    };

    QRandomGenerator random(20121204);
    const QString typed = QStringLiteral("0123456789,.,.0123456789ae- +я");
    const QStringList pasted = {"175", "70", "1e2", "9e99", "1,5,", "0", "", "-5", "2.5", "1e4932", "abc", "88,4"};
    const int steps = 4000;
    for (int step = 0; step < steps; ++step) {
        const int pageIndex = random.bounded(int(pages.size()));
        const TPage& page = pages[pageIndex];
        w.Control<QTabWidget>(u"PageControl")->setCurrentIndex(pageIndex);
        QLineEdit* box = page.entries[int(random.bounded(page.entries.size()))];
        QSignalSpy changed(box, &QLineEdit::textChanged);
        bool inputChanged = false;
        const int action = int(random.bounded(100));
        if (action < 55) {  // a keystroke
            box->setFocus();
            const QChar c = typed[int(random.bounded(typed.size()))];
            if (c.unicode() < 128) {
                QTest::keyClick(box, c.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        } else if (action < 67) {  // backspace
            box->setFocus();
            box->end(false);
            QTest::keyClick(box, Qt::Key_Backspace);
        } else if (action < 77) {  // a paste over the whole text
            QApplication::clipboard()->setText(pasted[int(random.bounded(pasted.size()))]);
            box->selectAll();
            box->paste();
        } else if (action < 84 && !page.lists.isEmpty()) {  // a list choice
            QComboBox* list = page.lists[int(random.bounded(page.lists.size()))];
            QSignalSpy activated(list, &QComboBox::activated);
            list->setFocus();
            QTest::keyClick(list, random.bounded(2) ? Qt::Key_Down : Qt::Key_Up);
            inputChanged = !activated.isEmpty();
        } else if (action < 88 && !page.checks.isEmpty()) {  // a click on a check box
            QTest::mouseClick(page.checks[int(random.bounded(page.checks.size()))], Qt::LeftButton);
            inputChanged = true;
        } else if (action < 94) {  // clear the shown page
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Delete, Qt::ControlModifier);
            empty(page);
        } else if (action < 96) {  // clear all pages
            w.Control<QAction>(u"acClearAll")->trigger();
            for (const TPage& p : pages) empty(p);
        }
        if (!changed.isEmpty() && action < 77) inputChanged = true;
        if (inputChanged) apply(page);

        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QString actual = w.findChild<QLineEdit*>(it.key())->text();
            if (actual != it.value()) {
                QFAIL(qPrintable(QStringLiteral("step %1: %2 shows \"%3\", expected \"%4\"")
                                     .arg(step)
                                     .arg(it.key(), actual, it.value())));
            }
        }
        for (const QString& call : platform.calls) {
            // Only beeps and the error box of a lenient page's failure.
            QVERIFY2(call == "Beep" || call.startsWith("Error Invalid floating point operation") ||
                         call.startsWith("Error Floating point overflow"),
                     qPrintable(call));
        }
        platform.calls.clear();
    }
}

QTEST_MAIN(TWindowPropertyTest)
#include "WindowPropertyTest.moc"
