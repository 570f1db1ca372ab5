// The tester's start-up to a shown, painted window, beside a plain Qt window made of the same
// widgets in standard form (testercopy.h), which loads and paints the tester's background picture
// and sets its icon as a Qt program showing the same window would. Both windows hold the same number of widgets;
// each reports it as a counter. bench/start_cost.sh times both as whole processes.

#include "bench_main.h"
#include "form1.h"
#include "testercopy.h"
#include "testerrecipe.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace kelvo;
using namespace kelvo::bench;

namespace {

const Recipe& TesterRecipe() {
    static const Recipe recipe = [] {
        Form1 form;
        return RecipeOf(form);
    }();
    return recipe;
}

void testerStart(benchmark::State& state) {
    for (auto _ : state) {
        Form1 form;
        form.setAttribute(Qt::WA_DontShowOnScreen);
        form.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.grab());
    }
    state.counters["widgets"] = TesterRecipe().testerWidgets;
}

void plainStart(benchmark::State& state) {
    const Recipe& recipe = TesterRecipe();
    int widgets = 0;
    for (auto _ : state) {
        const QImage background(QStringLiteral(":/kelvo/picture/BACKGROUND.jpg"));
        const std::unique_ptr<QWidget> window = MakeCopyWindow(recipe, background, QStringLiteral(":/kelvo/icon/AAA.ico"));
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->grab());
        widgets = int(window->findChildren<QWidget*>().size());
    }
    state.counters["widgets"] = widgets;
}

// A start is one of a process's first windows: a process that has made and dropped dozens of
// windows has a heap unlike a fresh one's. Each side makes a few windows, three times over; the
// ratio takes the median round, which leaves out the first, where the process's one-time set-up
// (styles, fonts) falls.
BENCHMARK(testerStart)->Name("Tester start to a painted window/ours")->Unit(benchmark::kMillisecond)->Iterations(8)->Repetitions(3);
BENCHMARK(plainStart)->Name("Tester start to a painted window/qt")->Unit(benchmark::kMillisecond)->Iterations(8)->Repetitions(3);

}  // namespace
