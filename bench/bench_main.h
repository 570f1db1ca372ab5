#pragma once
// Benchmarks come in pairs named "<job>/ours" and "<job>/<reference>"; the reference is the Qt way
// of doing the same job at the same size ("qt") or, where Qt has none, the way it was done before.
// After the run the main program prints ours ÷ reference for each job (below 1 means ours is
// faster), from the median of the repetitions on each side.

#include "testercopy.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace kelvo::bench {

// An image whose pixels vary, so no path can take a shortcut on uniform data.
QImage Noise(int width, int height, unsigned seed);

// The button's size in its benchmarks, on both sides.
inline constexpr QSize kButtonSize{134, 50};

// The reference for a whole button: a Fusion-styled QPushButton of 134 × 50 with the tester's
// caption, rendered into an image.
void RenderPushButton(benchmark::State& state);

// The same at another size and with another caption; with `setEachTime` the caption is set anew
// before every render (its first character changing), as a caption set redraws ours.
void RenderPushButtonWith(benchmark::State& state, QSize size, QString caption, bool setEachTime);

// The colour picker's children made of standard Qt widgets, unshown: two frames, the palette
// picture, three scroll bars, three line edits, three swatches, six labels and the "Ok" picture.
QWidget* StandardPickerPanel(QWidget* parent);

}  // namespace kelvo::bench
