// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Key press to result: one digit typed into an entry box of the window, on
// Qt's offscreen platform, until the page's result boxes show the new
// results (the recalculation runs inside the key event).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "Main.h"
#include "QtPlatform.h"
#include "Widgets.h"

namespace {

medcalc::TVesmiraDlg* window = nullptr;

// Types a digit and deletes it again: two key presses, two recalculations.
void TypeAndErase(benchmark::State& state, QLineEdit* box, QLineEdit* result) {
    for (auto _ : state) {
        QTest::keyClick(box, Qt::Key_5);
        QTest::keyClick(box, Qt::Key_Backspace);
        benchmark::DoNotOptimize(result->text());
    }
    state.SetItemsProcessed(2 * state.iterations());
}

void BM_KeyToResultBmi(benchmark::State& state) {
    window->Control<QLineEdit>(u"IBMHeight")->setText("17");
    window->Control<QLineEdit>(u"IBMWeight")->setText("70");
    TypeAndErase(state, window->Control<QLineEdit>(u"IBMHeight"), window->Control<QLineEdit>(u"IBM"));
}
BENCHMARK(BM_KeyToResultBmi);

void BM_KeyToResultMeld(benchmark::State& state) {
    window->Control<QTabWidget>(u"PageControl")->setCurrentWidget(window->Control<QWidget>(u"TabSheet6"));
    window->Control<QLineEdit>(u"MeldCreatinine")->setText("150");
    window->Control<QLineEdit>(u"MeldBilirubin")->setText("50");
    window->Control<QLineEdit>(u"MeldINR")->setText("1,");
    TypeAndErase(state, window->Control<QLineEdit>(u"MeldINR"), window->Control<QLineEdit>(u"MeldIndex"));
}
BENCHMARK(BM_KeyToResultMeld);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    medcalc::TQtPlatform platform;
    medcalc::TVesmiraDlg dialog(platform);
    dialog.show();
    dialog.BuildLaterPages();  // as the first paint would, without an event loop
    window = &dialog;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
