/*
 * Holds the picker's layout and looks as constant tables, read through pure functions. Designed
 * twip placements become pixel rects and label texts, the resize step picks a size and a handle
 * caption, the animation frames follow from the two sizes, and CPTheme indexes one of eight theme
 * rows. No state is kept, so equal inputs always give equal results.
 */
#include "pickerlayout.h"

#include "system.h"

#include <array>

namespace kelvo::colorpicker {

namespace {

// One designed child: its rectangle in twips and, for a label, its caption; other rows carry
// nullptr.
struct Placement {
    Child child;
    int left, top, width, height;  // twips
    const char* text;              // a label's text
};

// As designed: the container relative to the picker, everything else relative to the container.
constexpr std::array<Placement, 19> kPlacements{{
    {Child::Container, 15, 15, 2970, 2805, nullptr},
    {Child::Handle, -15, -30, 315, 315, nullptr},
    {Child::Palette, 180, 390, 2550, 915, nullptr},
    {Child::LabelCurrent, 240, 1935, 600, 195, "Current"},
    {Child::SwatchCurrent, 960, 1935, 500, 200, nullptr},
    {Child::LabelOld, 1755, 1935, 330, 195, "Old"},
    {Child::SwatchOld, 2145, 1935, 500, 200, nullptr},
    {Child::LabelSelected, 225, 2280, 690, 195, "Selected"},
    {Child::SwatchSelected, 960, 2295, 500, 200, nullptr},
    {Child::LabelRed, 315, 1350, 375, 255, "Red"},
    {Child::LabelGreen, 1080, 1350, 495, 255, "Green"},
    {Child::LabelBlue, 1950, 1350, 375, 255, "Blue"},
    {Child::ScrollerRed, 765, 1335, 135, 465, nullptr},
    {Child::ScrollerGreen, 1620, 1335, 135, 465, nullptr},
    {Child::ScrollerBlue, 2445, 1335, 135, 465, nullptr},
    {Child::BoxRed, 315, 1590, 330, 195, nullptr},
    {Child::BoxGreen, 1140, 1590, 330, 195, nullptr},
    {Child::BoxBlue, 1980, 1590, 330, 195, nullptr},
    {Child::Ok, 1770, 2190, 870, 375, nullptr},
}};

// A linear search over the 19 rows; the first row naming the child wins.
const Placement& PlacementOf(Child child) {
    for (const Placement& p : kPlacements)
        if (p.child == child) return p;
    return kPlacements[0];  // unreachable: every child has a row
}

// Divides and rounds half to even: the swatches' 500 twips are 33.33 pixels and become 33, the
// container's 2970 become 198.
int Pixels(int twips) { return RoundEven(double(twips) / kTwipsPerPixel); }

// Each array is the handle settings of the theme at that index of kThemes, set in this order;
// themes 0, 2 and 3 set none.
constexpr HandleSetting kTheme1[] = {{HandleProperty::CaptionStyle, 0}, {HandleProperty::BorderStyle, 4}};
constexpr HandleSetting kTheme4[] = {{HandleProperty::BorderSides, 0}, {HandleProperty::BorderSize, 1},
                                     {HandleProperty::BorderStyle, 3}, {HandleProperty::Alignment, 1}};
constexpr HandleSetting kTheme5[] = {{HandleProperty::BorderSides, 0}, {HandleProperty::BorderStyle, 4}, {HandleProperty::Alignment, 1}};
constexpr HandleSetting kTheme6[] = {{HandleProperty::BorderStyle, 5}};
constexpr HandleSetting kTheme7[] = {{HandleProperty::Alignment, 1}};

// Row n serves CPTheme n: the scrollers' bar colour style, the labels' colour source, then the
// handle settings.
const std::array<PickerTheme, 8> kThemes{{
    {1, LabelColorSource::CaptionColor, {}},
    {2, LabelColorSource::CaptionColor, kTheme1},
    {1, LabelColorSource::CaptionColor, {}},
    {6, LabelColorSource::CaptionColor, {}},
    {2, LabelColorSource::CaptionColor, kTheme4},
    {5, LabelColorSource::BorderColor, kTheme5},
    {1, LabelColorSource::CaptionColor, kTheme6},
    {2, LabelColorSource::CaptionColor, kTheme7},
}};

}  // namespace

QRect DesignedTwips(Child child) {
    const Placement& p = PlacementOf(child);
    return {p.left, p.top, p.width, p.height};
}

QRect ChildRect(Child child) {
    const Placement& p = PlacementOf(child);
    return {Pixels(p.left), Pixels(p.top), Pixels(p.width), Pixels(p.height)};
}

QString LabelText(Child label) {
    const char* text = PlacementOf(label).text;
    return text ? QString::fromLatin1(text) : QString();
}

ResizeOutcome ResizeStep(const ResizeInput& in) {
    ResizeOutcome out;
    out.shownExpanded = in.shownExpanded;
    // While animating, size and state stay as they are; only the caption is recomputed from what
    // shows.
    if (!in.animating) {
        if (in.expand) {
            out.size = in.containerSize;
            out.shownExpanded = true;
            out.handleVisible = !in.expandLock;
        } else if (!in.expandLock) {
            out.size = kCollapsedSize;
            out.shownExpanded = false;
        }
        // Locked and not expanded: size and state stay as they are.
    }
    out.handleCaption = HandleCaption(out.shownExpanded);
    return out;
}

std::vector<AnimationFrame> AnimationFrames(bool expanding) {
    std::vector<AnimationFrame> frames;
    if (expanding) {
        // Frame i is i/20 of 198 × 188, so frame 1 is 10 × 9 (9.9 and 9.4 rounded). Only frame 1
        // pauses, for 1 ms; 1/2 rounds to 0.
        for (int i = 1; i <= 20; ++i)
            frames.push_back({{RoundEven(i * kAnimatedExpandedSize.width() / 20.0), RoundEven(i * kAnimatedExpandedSize.height() / 20.0)},
                              RoundEven(1.0 / i)});
    } else {
        // Sizes run from 1 × 1 at i = 20 to 21 × 20 at i = 1. The pause 4/i is 0 ms down to i = 8
        // (0.5 rounds to 0), then 1 ms for i = 7 to 3, 2 at i = 2 and 4 at i = 1.
        for (int i = 20; i >= 1; --i)
            frames.push_back({{RoundEven((21 - i) * kCollapsedSize.width() / 20.0), RoundEven((21 - i) * kCollapsedSize.height() / 20.0)},
                              RoundEven(4.0 / i)});
        // The closing frame repeats the collapsed size, with no pause and without letting pending
        // messages run.
        frames.push_back({kCollapsedSize, 0, false});
    }
    return frames;
}

const PickerTheme* PickerThemeFor(std::int32_t cpTheme) {
    if (cpTheme < 0 || cpTheme >= std::int32_t(kThemes.size())) return nullptr;
    return &kThemes[std::size_t(cpTheme)];
}

}  // namespace kelvo::colorpicker
