// The tester's start-up to a shown, painted window, beside a plain Qt window made of the same
// widgets in standard form: every editor, label, button and text box the tester has, as the same
// Qt class with the same text, items, style sheet and place; the button as a QPushButton; each
// colour picker as the three standard widgets a collapsed picker is (the picker, its panel and the
// "+" handle). The window loads and paints the tester's background picture, as a Qt program
// showing the same window would. Both windows hold the same number of widgets; each reports it as
// a counter.

#include "bench_main.h"
#include "form1.h"
#include "kelvoclick.h"
#include "kelvocolorpicker.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <vector>

using namespace kelvo;

namespace {

// What it takes to make one of the tester's direct children as a standard widget.
struct Standard {
    enum Kind { Label, LineEdit, Combo, Button, Radio, PlainText, Picker } kind;
    QRect geometry;
    QString text;
    QStringList items;
    bool editable = false;
    QString styleSheet;
};

struct Recipe {
    std::vector<Standard> children;
    QFont font;
    int testerWidgets = 0;  // every widget the tester holds at start
};

const Recipe& TesterRecipe() {
    static const Recipe recipe = [] {
        Recipe r;
        Form1 form;
        r.font = form.font();
        r.testerWidgets = int(form.findChildren<QWidget*>().size());
        for (QObject* object : form.children()) {
            auto* w = qobject_cast<QWidget*>(object);
            if (!w) continue;
            Standard s{Standard::Label, w->geometry(), {}, {}, false, w->styleSheet()};
            if (auto* label = qobject_cast<QLabel*>(w)) {
                s.text = label->text();
            } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                s.kind = Standard::LineEdit, s.text = edit->text();
            } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
                s.kind = Standard::Combo, s.editable = combo->isEditable();
                for (int i = 0; i < combo->count(); ++i) s.items << combo->itemText(i);
            } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
                s.kind = Standard::Radio, s.text = radio->text();
            } else if (auto* button = qobject_cast<QPushButton*>(w)) {
                s.kind = Standard::Button, s.text = button->text();
            } else if (qobject_cast<QPlainTextEdit*>(w)) {
                s.kind = Standard::PlainText;
            } else if (qobject_cast<KelvoClick*>(w)) {
                s.kind = Standard::Button, s.text = QStringLiteral("Kelvo Click");
            } else if (qobject_cast<KelvoColorPicker*>(w)) {
                s.kind = Standard::Picker;
            } else {
                continue;
            }
            r.children.push_back(std::move(s));
        }
        return r;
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

class PictureWindow : public QWidget {
public:
    PictureWindow() { picture_.load(QStringLiteral(":/kelvo/picture/BACKGROUND.jpg")); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

private:
    QImage picture_;
};

void plainStart(benchmark::State& state) {
    const Recipe& recipe = TesterRecipe();
    int widgets = 0;
    for (auto _ : state) {
        PictureWindow window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.setFont(recipe.font);
        window.resize(960, 674);
        for (const Standard& s : recipe.children) {
            QWidget* w = nullptr;
            switch (s.kind) {
            case Standard::Label: w = new QLabel(s.text, &window); break;
            case Standard::LineEdit: w = new QLineEdit(s.text, &window); break;
            case Standard::Combo: {
                auto* combo = new QComboBox(&window);
                combo->setEditable(s.editable);
                combo->addItems(s.items);
                w = combo;
                break;
            }
            case Standard::Button: w = new QPushButton(s.text, &window); break;
            case Standard::Radio: w = new QRadioButton(s.text, &window); break;
            case Standard::PlainText: w = new QPlainTextEdit(&window); break;
            case Standard::Picker: w = kelvo::bench::StandardPickerHandle(&window); break;
            }
            if (!s.styleSheet.isEmpty()) w->setStyleSheet(s.styleSheet);
            w->setGeometry(s.geometry);
        }
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
        widgets = int(window.findChildren<QWidget*>().size());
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
