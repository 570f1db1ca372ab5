// What one colour picker costs a window that starts up with thirteen of them: creating it with its
// children, loading its theme and start colour, and showing it collapsed, against what a collapsed
// picker is made of as standard Qt widgets (the picker, its panel and the "+" handle: three widgets,
// as many as ours makes until it first opens) created and shown the same way. Then Expand set and
// cleared (the resize step both ways) against resizing a Qt panel of twenty labels as often.

#include "bench_main.h"
#include "kelvocolorpicker.h"

#include <QFrame>
#include <QLabel>
#include <benchmark/benchmark.h>

using namespace kelvo;

namespace {

void createAndShowPicker(benchmark::State& state) {
    QWidget host;
    host.resize(300, 300);
    host.show();
    int widgets = 0;
    for (auto _ : state) {
        auto* picker = new KelvoColorPicker(&host);
        (void)picker->setCPTheme(1);
        (void)picker->setColorValue(1500000);
        picker->move(10, 10);
        picker->show();
        benchmark::DoNotOptimize(picker->size());
        widgets = 1 + int(picker->findChildren<QWidget*>().size());
        delete picker;
    }
    state.counters["widgets"] = widgets;
}

void createAndShowQtPanel(benchmark::State& state) {
    QWidget host;
    host.resize(300, 300);
    host.show();
    int widgets = 0;
    for (auto _ : state) {
        QWidget* panel = kelvo::bench::StandardPickerHandle(&host);
        panel->move(10, 10);
        panel->show();
        benchmark::DoNotOptimize(panel->size());
        widgets = 1 + int(panel->findChildren<QWidget*>().size());
        delete panel;
    }
    state.counters["widgets"] = widgets;
}

void expandPicker(benchmark::State& state) {
    QWidget host;
    host.resize(300, 300);
    host.show();
    KelvoColorPicker picker(&host);
    (void)picker.InitProperties();
    (void)picker.setCPTheme(1);
    picker.show();
    for (auto _ : state) {
        (void)picker.setExpand(true);
        (void)picker.setExpand(false);
        benchmark::DoNotOptimize(picker.size());
    }
}

void resizeQtPanel(benchmark::State& state) {
    QWidget host;
    host.resize(300, 300);
    host.show();
    QFrame panel(&host);
    for (int i = 0; i < 20; ++i) new QLabel(&panel);
    panel.show();
    for (auto _ : state) {
        panel.resize(198, 187);
        panel.resize(21, 20);
        benchmark::DoNotOptimize(panel.size());
    }
}

}  // namespace

BENCHMARK(createAndShowPicker)->Name("Colour picker created and shown/ours");
BENCHMARK(createAndShowQtPanel)->Name("Colour picker created and shown/qt");
BENCHMARK(expandPicker)->Name("Colour picker expanded and collapsed/ours");
BENCHMARK(resizeQtPanel)->Name("Colour picker expanded and collapsed/qt");
