#include "bench_main.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <map>
#include <random>
#include <string>
#include <vector>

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

void RenderPushButtonWith(benchmark::State& state, QSize size, QString caption, bool setEachTime) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPushButton button(caption);
    button.setStyle(fusion.get());
    button.resize(size);
    QImage image(size, QImage::Format_RGB32);
    int serial = 0;
    for (auto _ : state) {
        if (setEachTime) {
            caption[0] = QChar(u'A' + serial++ % 26);
            button.setText(caption);
        }
        button.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void RenderPushButton(benchmark::State& state) { RenderPushButtonWith(state, kButtonSize, QStringLiteral("&Kelvo Click"), false); }

}  // namespace kelvo::bench

namespace {

// Collects each side's time per repetition, or the median that the library computed when only
// aggregates are reported, and prints the ratio of the medians with the spread of the repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && run.run_type != Run::RT_Iteration) continue;
            // The run's name without the aggregate's suffix, the same for every repetition.
            std::string name = run.run_name.str();
            // A job timed by hand is named for it; the job is the same.
            const std::string manual = "/manual_time";
            if (name.ends_with(manual)) name.resize(name.size() - manual.size());
            // Fixed counts show in the name; the job is the same whichever count ran it.
            for (const std::string fixed : {"/repeats:", "/iterations:"})
                if (const auto at = name.find(fixed); at != std::string::npos) name.resize(at);
            const auto slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            // Wall-clock time, which is what a user waits for: the calling thread's CPU time would
            // leave out the work Qt hands to its thread pool (it converts and scales large images
            // on several threads). In seconds, so that the two sides may use different units.
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            Side& side = times_[name.substr(0, slash)][name.substr(slash + 1)];
            if (median) {
                side.median = seconds;
                side.reported = std::size_t(run.repetitions);
            } else {
                side.repetitions.push_back(seconds);
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-56s %8s %6s %8s\n", "job (ours / reference)", "ratio", "reps", "spread");
        for (const auto& [job, sides] : times_) {
            const Side* ours = nullptr;
            const Side* reference = nullptr;
            for (const auto& [name, side] : sides) (name == "ours" ? ours : reference) = &side;
            if (!ours || !reference || ours->value() <= 0 || reference->value() <= 0) continue;
            const std::size_t reps = std::min(ours->count(), reference->count());
            const double spread = std::max(ours->spread(), reference->spread());
            if (spread >= 0) std::printf("%-56s %8.3g %6zu %7.0f%%\n", job.c_str(), ours->value() / reference->value(), reps, 100 * spread);
            else std::printf("%-56s %8.3g %6zu %8s\n", job.c_str(), ours->value() / reference->value(), reps, "-");
        }
        std::printf("(spread: the larger side's (slowest - fastest) / median over its repetitions)\n");
    }

private:
    struct Side {
        std::vector<double> repetitions;
        double median = -1;  // as the library computed it, when it reported aggregates
        std::size_t reported = 1;  // how many repetitions the library's median is of
        std::size_t count() const { return repetitions.empty() ? reported : repetitions.size(); }
        double value() const {
            if (median > 0 || repetitions.empty()) return median;
            std::vector<double> sorted = repetitions;
            std::sort(sorted.begin(), sorted.end());
            const std::size_t n = sorted.size();
            return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
        }
        // Below zero when there is nothing to compare (one repetition, or aggregates only).
        double spread() const {
            if (repetitions.size() < 2) return -1;
            const auto [low, high] = std::minmax_element(repetitions.begin(), repetitions.end());
            return (*high - *low) / value();
        }
    };
    std::map<std::string, std::map<std::string, Side>> times_;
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
