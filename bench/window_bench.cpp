// Windows of 1, 10, 100 and 500 controls of one kind, created and shown up to their first paint,
// against the same number of the nearest Qt widget: a QPushButton for the button, a QGroupBox with
// a title for the frame, a vertical QScrollBar for the scroller and, for the colour picker, the
// three standard widgets a collapsed picker is (bench_main.h). Each side reports the growth of the
// process's resident memory while its window is up ("rss_MB", the largest of its iterations),
// measured after freed memory went back to the system, so that it counts what the window holds.

#include "bench_main.h"
#include "kelvoclick.h"
#include "kelvocolorpicker.h"
#include "kelvoframe.h"
#include "kelvoscrollerv.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

using namespace kelvo;

namespace {

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Kind {
    const char* name;
    QSize cell;
    std::function<QWidget*(QWidget*)> ours, qt;
};

const Kind kKinds[] = {
    {"buttons", {81, 33},
     [](QWidget* parent) -> QWidget* {
         auto* b = new KelvoClick(parent);
         (void)b->setCaption(QStringLiteral("&Kelvo Click"));
         return b;
     },
     [](QWidget* parent) -> QWidget* { return new QPushButton(QStringLiteral("&Kelvo Click"), parent); }},
    {"frames", {120, 80},
     [](QWidget* parent) -> QWidget* {
         auto* f = new KelvoFrame(parent);
         (void)f->InitProperties();
         return f;
     },
     [](QWidget* parent) -> QWidget* { return new QGroupBox(QStringLiteral("Kelvo Frame"), parent); }},
    {"scrollers", {17, 100},
     [](QWidget* parent) -> QWidget* {
         auto* s = new KelvoScrollerV(parent);
         (void)s->InitProperties();
         return s;
     },
     [](QWidget* parent) -> QWidget* {
         auto* bar = new QScrollBar(Qt::Vertical, parent);
         bar->setRange(0, 255);
         return bar;
     }},
    {"pickers", {21, 20},
     [](QWidget* parent) -> QWidget* {
         return new KelvoColorPicker(parent);
     },
     [](QWidget* parent) -> QWidget* { return kelvo::bench::StandardPickerHandle(parent); }},
};

void windowToFirstPaint(benchmark::State& state, const Kind& kind, int count, bool ours) {
    const int columns = int(std::ceil(std::sqrt(double(count))));
    const int rows = (count + columns - 1) / columns;
    const QSize cell = kind.cell + QSize(4, 4);
    double grown = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = ResidentMegabytes();
        {
            QWidget window;
            window.setAttribute(Qt::WA_DontShowOnScreen);
            window.resize(columns * cell.width(), rows * cell.height());
            for (int i = 0; i < count; ++i) {
                QWidget* w = (ours ? kind.ours : kind.qt)(&window);
                w->setGeometry(QRect(QPoint(i % columns * cell.width(), i / columns * cell.height()), kind.cell));
            }
            window.show();
            QApplication::processEvents();
            benchmark::DoNotOptimize(window.grab());
            grown = std::max(grown, ResidentMegabytes() - before);
            state.PauseTiming();  // taking the window down is not part of a start
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rss_MB"] = grown;
}

const bool registered = [] {
    for (const Kind& kind : kKinds) {
        for (int count : {1, 10, 100, 500}) {
            for (bool ours : {true, false}) {
                const std::string name = "Window of " + std::to_string(count) + " " + kind.name + " to first paint/" + (ours ? "ours" : "qt");
                benchmark::RegisterBenchmark(name.c_str(), [&kind, count, ours](benchmark::State& s) { windowToFirstPaint(s, kind, count, ours); })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(count >= 100 ? 2 : 10);
            }
        }
    }
    return true;
}();

}  // namespace
