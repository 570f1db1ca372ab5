// What one colour picker costs a window that starts up with thirteen of them: creating it with its
// children, loading its theme and start colour, and showing it collapsed, against a panel of the
// same standard Qt widgets (two frames, three scroll bars, the palette picture, three swatches, six
// labels, three line edits and the "Ok" picture) created and shown the same way. Then Expand set
// and cleared (the resize step both ways) against resizing the Qt panel as often.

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
    for (auto _ : state) {
        auto* picker = new KelvoColorPicker(&host);
        (void)picker->InitProperties();
        (void)picker->setCPTheme(1);
        (void)picker->setColorValue(1500000);
        picker->move(10, 10);
        picker->show();
        benchmark::DoNotOptimize(picker->size());
        delete picker;
    }
}

void createAndShowQtPanel(benchmark::State& state) {
    QWidget host;
    host.resize(300, 300);
    host.show();
    for (auto _ : state) {
        QWidget* panel = kelvo::bench::StandardPickerPanel(&host);
        panel->setGeometry(10, 10, 21, 20);
        panel->show();
        benchmark::DoNotOptimize(panel->size());
        delete panel;
    }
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
