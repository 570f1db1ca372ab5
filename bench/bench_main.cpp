#include "bench_main.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace kelvo::bench {

QWidget* StandardPickerPanel(QWidget* parent) {
    static const QPixmap palette = [] {
        QPixmap p(171, 60);
        p.fill(Qt::gray);
        return p;
    }();
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Box);
    auto* handle = new QFrame(panel);
    handle->setFrameShape(QFrame::Box);
    auto* picture = new QLabel(panel);
    picture->setPixmap(palette);
    for (int i = 0; i < 3; ++i) {
        new QScrollBar(Qt::Vertical, panel);
        new QLineEdit(QStringLiteral("255"), panel);
        new QFrame(panel);  // a swatch
    }
    for (const char* text : {"Red", "Green", "Blue", "Current", "Selected", "Old"}) new QLabel(QString::fromLatin1(text), panel);
    new QLabel(panel);  // the "Ok" picture
    return panel;
}

QImage Noise(int width, int height, unsigned seed) {
    std::mt19937 rng(seed);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) row[x] = 0xFF000000u | (rng() & 0xFFFFFFu);
    }
    return image;
}

void RenderPushButton(benchmark::State& state) {
    QPushButton button(QStringLiteral("&Kelvo Click"));
    button.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    button.resize(134, 50);
    QImage image(134, 50, QImage::Format_RGB32);
    for (auto _ : state) {
        button.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

}  // namespace kelvo::bench

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            std::string name = run.benchmark_name();
            // A job timed by hand measures only part of each iteration, in wall-clock time.
            const std::string manual = "/manual_time";
            const bool byHand = name.ends_with(manual);
            if (byHand) name.resize(name.size() - manual.size());
            // Fixed counts show in the name; the job is the same whichever count ran it.
            for (const std::string fixed : {"/repeats:", "/iterations:"})
                if (const auto at = name.find(fixed); at != std::string::npos) name.resize(at);
            const auto slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            times_[name.substr(0, slash)][name.substr(slash + 1)] = byHand ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-44s %10s\n", "job (ours / reference)", "ratio");
        for (const auto& [job, sides] : times_) {
            double ours = -1, reference = -1;
            for (const auto& [side, t] : sides) (side == "ours" ? ours : reference) = t;
            if (ours > 0 && reference > 0) std::printf("%-44s %10.2f\n", job.c_str(), ours / reference);
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
