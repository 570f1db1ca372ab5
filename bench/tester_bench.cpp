// The tester's start-up to a shown, painted window, beside a plain Qt window holding as many
// standard widgets (labels, text boxes and combos in the same proportions as the tester's editors).

#include "form1.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <benchmark/benchmark.h>

using namespace kelvo;

namespace {

int WidgetCount() {
    static const int count = [] {
        Form1 form;
        return int(form.findChildren<QWidget*>().size());
    }();
    return count;
}

void testerStart(benchmark::State& state) {
    for (auto _ : state) {
        Form1 form;
        form.setAttribute(Qt::WA_DontShowOnScreen);
        form.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.grab());
    }
    state.counters["widgets"] = WidgetCount();
}

void plainStart(benchmark::State& state) {
    const int count = WidgetCount();
    for (auto _ : state) {
        QWidget window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(960, 674);
        for (int i = 0; i < count; ++i) {
            QWidget* w = nullptr;
            switch (i % 3) {
            case 0: w = new QLabel(QStringLiteral("Label %1").arg(i), &window); break;
            case 1: w = new QLineEdit(QStringLiteral("%1").arg(i), &window); break;
            default: {
                auto* combo = new QComboBox(&window);
                combo->addItems({QStringLiteral("True"), QStringLiteral("False")});
                w = combo;
            }
            }
            w->setGeometry((i % 30) * 32, (i / 30) * 22, 120, 20);
        }
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
    }
}

BENCHMARK(testerStart)->Name("Tester start to a painted window/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(plainStart)->Name("Tester start to a painted window/qt")->Unit(benchmark::kMillisecond);

}  // namespace
