// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The pages after the first get their controls once the window is on the
// screen: until then every tab is there with its caption, the first page
// complete and the others empty; a page shown before that is built at once,
// visible, and takes the focus as a built page would.
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <utility>

#include "FakePlatform.h"
#include "Layout.h"
#include "Main.h"

using namespace medcalc;

namespace {

// The index of the page a control row lies on, at any depth; -1 for a
// row outside the pages (and for the pages themselves).
int PageOf(const TControlRow& row) {
    QHash<QString, const TControlRow*> byName;
    QStringList pages;
    for (const TControlRow& each : ControlRows()) {
        byName.insert(QString::fromUtf8(each.name), &each);
        if (each.kind == TKind::Page) pages.append(QString::fromUtf8(each.name));
    }
    for (const TControlRow* parent = byName.value(QString::fromUtf8(row.parent)); parent != nullptr;
         parent = byName.value(QString::fromUtf8(parent->parent))) {
        if (parent->kind == TKind::Page) return int(pages.indexOf(QString::fromUtf8(parent->name)));
    }
    return -1;
}

}  // namespace

class TLaterPagesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { FPlatform = TFakePlatform(); }
    void FirstPageOnlyUntilPainted();
    void LaterPageShownIsBuiltAtOnce_data();
    void LaterPageShownIsBuiltAtOnce();
    void EveryPageRecalculatesOnce();

private:
    TFakePlatform FPlatform;
};

void TLaterPagesTest::FirstPageOnlyUntilPainted() {
    TVesmiraDlg window(FPlatform);
    QVERIFY(!window.LaterPagesBuilt());
    auto* pages = window.Control<QTabWidget>(u"PageControl");
    QVERIFY(pages != nullptr);
    QStringList captions;
    for (const TControlRow& row : ControlRows()) {
        if (row.kind == TKind::Page) captions.append(QString::fromUtf8(row.caption));
    }
    QCOMPARE(pages->count(), captions.size());
    for (int i = 0; i < pages->count(); ++i) QCOMPARE(pages->tabText(i), captions[i]);
    for (const TControlRow& row : ControlRows()) {
        const bool built = window.Control(QString::fromUtf8(row.name)) != nullptr;
        QVERIFY2(built == (PageOf(row) <= 0), row.name);
    }

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, kWindowWait));
    QTRY_VERIFY_WITH_TIMEOUT(window.LaterPagesBuilt(), kWindowWait);
    for (const TControlRow& row : ControlRows()) {
        const QWidget* control = window.Control(QString::fromUtf8(row.name));
        QVERIFY2(control != nullptr, row.name);
        // Those on hidden pages come with their page.
        if (row.kind != TKind::Page) QVERIFY2(control->isVisible() == (PageOf(row) <= 0), row.name);
    }
    const qsizetype controls = window.findChildren<QObject*>().size();
    window.BuildLaterPages();
    QCOMPARE(window.findChildren<QObject*>().size(), controls);
}

void TLaterPagesTest::LaterPageShownIsBuiltAtOnce_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("beforeShow");
    int count = 0;
    for (const TControlRow& row : ControlRows()) count += row.kind == TKind::Page;
    for (int page = 1; page < count; ++page) {
        QTest::addRow("page %d, window shown first", page + 1) << page << false;
        QTest::addRow("page %d, chosen before the window is shown", page + 1) << page << true;
    }
}

void TLaterPagesTest::LaterPageShownIsBuiltAtOnce() {
    QFETCH(int, page);
    QFETCH(bool, beforeShow);
    TVesmiraDlg window(FPlatform);
    auto* pages = window.Control<QTabWidget>(u"PageControl");
    // No event is handled in between: the page is built while it is shown.
    if (beforeShow) pages->setCurrentIndex(page);
    window.show();
    QCOMPARE(window.LaterPagesBuilt(), beforeShow);
    if (!beforeShow) pages->setCurrentIndex(page);
    QVERIFY(window.LaterPagesBuilt());

    for (const TControlRow& row : ControlRows()) {
        if (PageOf(row) != page) continue;
        const QWidget* control = window.Control(QString::fromUtf8(row.name));
        QVERIFY2(control != nullptr && control->isVisible(), row.name);
    }
    if (beforeShow) return;  // the focus was never on a page
    // The focus left the first page for the shown page's first control in
    // the tab order, not for the page itself.
    QWidget* expected = pages->tabBar();
    do {
        expected = expected->nextInFocusChain();
    } while (!((expected->focusPolicy() & Qt::TabFocus) && pages->widget(page)->isAncestorOf(expected)));
    QCOMPARE(window.focusWidget(), expected);
}

// The first page is wired with the window, the others with their build:
// an entry of any page, changed once, recalculates once, so a failure
// beeps or reaches the error box once.
void TLaterPagesTest::EveryPageRecalculatesOnce() {
    TVesmiraDlg window(FPlatform);
    window.BuildLaterPages();
    for (const TPageBinding& binding : window.PageBindings().Bindings()) {
        if (!binding.page->host.empty()) continue;  // its host's boxes
        const QString page = QString::fromUtf8(binding.page->name.data(), qsizetype(binding.page->name.size()));
        QVERIFY(!binding.entries.isEmpty());
        // Texts that fail on one page or another: out of range, zero where
        // a logarithm or a quotient needs more, not a number.
        bool failed = false;
        const std::pair<QString, QString> changes[] = {
            {QStringLiteral("1e5000"), QStringLiteral("2e5000")},
            {QStringLiteral("0"), QStringLiteral("00")},
            {QStringLiteral("1,2.3"), QStringLiteral("2,2.3")},
        };
        for (const auto& [text, changed] : changes) {
            for (QLineEdit* box : binding.entries) box->setText(text);
            FPlatform.calls.clear();
            binding.entries.constLast()->setText(changed);
            if (FPlatform.calls.isEmpty()) continue;
            QVERIFY2(FPlatform.calls.size() == 1, qPrintable(FPlatform.calls.join(u'|') + u' ' + page));
            failed = true;
            break;
        }
        QVERIFY2(failed, qPrintable(page));
    }
}

QTEST_MAIN(TLaterPagesTest)
#include "LaterPagesTest.moc"
