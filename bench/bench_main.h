#pragma once
// Benchmarks come in pairs named "<job>/ours" and "<job>/<reference>"; the reference is the Qt way
// of doing the same job ("qt") or, where Qt has none, the way it was done before. After the run
// the main program prints ours ÷ reference for each job (below 1 means ours is faster).

#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace kelvo::bench {

// An image whose pixels vary, so no path can take a shortcut on uniform data.
QImage Noise(int width, int height, unsigned seed);

// The reference for a whole button: a Fusion-styled QPushButton of 134 × 50 with the tester's
// caption, rendered into an image.
void RenderPushButton(benchmark::State& state);

// The colour picker's children made of standard Qt widgets, unshown: two frames, the palette
// picture, three scroll bars, three line edits, three swatches, six labels and the "Ok" picture.
QWidget* StandardPickerPanel(QWidget* parent);

}  // namespace kelvo::bench
