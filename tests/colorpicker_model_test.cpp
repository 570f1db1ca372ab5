// The colour picker without its widget: the generated palette, "Ok" image and cursors, the
// selection steps with the events they raise in order, the resize step, the animation frames, the
// children's places and the themes.
#include "pickerlayout.h"
#include "pickerproperties.h"
#include "pickerselection.h"
#include "resources.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace kelvo;
using namespace kelvo::colorpicker;

namespace {

constexpr OleColor kWhite = Rgb(255, 255, 255);
constexpr OleColor kRed = Rgb(255, 0, 0);
constexpr OleColor kMagenta = Rgb(255, 0, 255);

QImage PaletteImage() {
    // On failure this records a non-fatal expectation and returns a null QImage, so the caller's
    // size check fails next.
    auto palette = LoadResourceBitmap(QStringLiteral("CPPALETTE"));
    EXPECT_TRUE(bool(palette)) << (palette ? "" : qPrintable(palette.error()));
    return palette ? palette->image() : QImage();
}

// ----- The generated resources.

TEST(PickerResources, PaletteLaysOutHueAcrossAndLightnessDown) {
    const QImage palette = PaletteImage();
    // The picker's palette resource is 171 pixels wide and 60 high.
    ASSERT_EQ(palette.size(), QSize(171, 60));
    auto at = [&](int x, int y) { return FromQRgb(palette.pixel(x, y)); };

    // The pure hues at their columns, on the row where lightness reaches the hue.
    const struct {
        int x;
        OleColor hue;
    } anchors[] = {{0, kRed}, {28, Rgb(255, 255, 0)}, {57, Rgb(0, 255, 0)}, {85, Rgb(0, 255, 255)},
                   {114, Rgb(0, 0, 255)}, {142, kMagenta}, {170, kRed}};
    for (const auto& a : anchors) EXPECT_EQ(at(a.x, 30), a.hue) << "column " << a.x;

    for (int x = 0; x < 171; ++x) {
        // Rows 0 to 7 are white and rows 54 to 59 black across every column.
        for (int y = 0; y <= 7; ++y) ASSERT_EQ(at(x, y), kWhite) << x << "," << y;
        for (int y = 54; y < 60; ++y) ASSERT_EQ(at(x, y), 0) << x << "," << y;
        // Row 30 is fully saturated: one channel 255, one 0.
        const int r = RedOf(at(x, 30)), g = GreenOf(at(x, 30)), b = BlueOf(at(x, 30));
        EXPECT_EQ(std::max({r, g, b}), 255) << x;
        EXPECT_EQ(std::min({r, g, b}), 0) << x;
        // Lightness falls steadily from white to the hue and from the hue to black.
        for (int y = 1; y < 60; ++y) {
            const OleColor above = at(x, y - 1), here = at(x, y);
            // kChannels covers red, green and blue, so no channel may rise from one row to the
            // next.
            for (Channel ch : kChannels) ASSERT_LE(ChannelOf(here, ch), ChannelOf(above, ch)) << x << "," << y;
        }
    }
    // Hue moves on across the columns: between red and yellow only green rises.
    for (int x = 1; x <= 28; ++x) EXPECT_GT(GreenOf(at(x, 30)), GreenOf(at(x - 1, 30))) << x;
}

TEST(PickerResources, OkImageAndCursors) {
    auto ok = LoadResourceBitmap(QStringLiteral("CPOK"));
    ASSERT_TRUE(bool(ok)) << qPrintable(ok.error());
    // The CPOK bitmap is 50×27.
    EXPECT_EQ(ok->image().size(), QSize(50, 27));

    // Cursor resource 201 has its hot spot at (4,5); the pixel there is opaque, the top-left
    // corner transparent and (20,20) opaque.
    auto eyedropper = LoadResourceCursor(201);
    ASSERT_TRUE(bool(eyedropper)) << qPrintable(eyedropper.error());
    EXPECT_EQ(eyedropper->hotSpot(), QPoint(4, 5));
    // The tip is drawn exactly at the hot spot, and the dropper runs down to the right of it.
    EXPECT_EQ(qAlpha(eyedropper->image().pixel(4, 5)), 255);
    EXPECT_EQ(qAlpha(eyedropper->image().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(eyedropper->image().pixel(20, 20)), 255);

    auto hand = LoadResourceCursor(202);
    ASSERT_TRUE(bool(hand)) << qPrintable(hand.error());
    // Cursor 202 only has to be opaque at its own hot spot.
    EXPECT_EQ(qAlpha(hand->image().pixel(hand->hotSpot())), 255);
}

// ----- Channels, boxes and the palette box.

TEST(PickerChannels, SplitComposeAndBoxValues) {
    // ChannelText gives one channel as decimal text; 1500000 is Rgb(96,227,22).
    EXPECT_EQ(ChannelText(Rgb(96, 227, 22), Channel::Red), "96");
    EXPECT_EQ(ChannelText(1500000, Channel::Green), "227");
    EXPECT_EQ(ChannelText(1500000, Channel::Blue), "22");
    // Division truncates toward zero, so a negative value splits as its stored form expects.
    EXPECT_EQ(ChannelOf(-1, Channel::Red), 255);
    EXPECT_EQ(ChannelOf(-1, Channel::Green), 0);
    EXPECT_EQ(ChannelOf(-65536, Channel::Blue), 255);

    const struct {
        const char* text;
        std::int32_t value;
    } boxes[] = {{"12.5", 12}, {"13.5", 14}, {" 1 2", 12}, {"abc", 0}, {"", 0}, {"1e2", 100}, {"7x", 7}, {"99999999", 32767}};
    for (const auto& b : boxes) EXPECT_EQ(BoxInteger(QString::fromLatin1(b.text)), b.value) << b.text;
    // ComposeBoxes packs the red, green and blue texts: Rgb(96,227,22) = 1500000.
    EXPECT_EQ(ComposeBoxes({QStringLiteral("96"), QStringLiteral("227"), QStringLiteral("22")}), 1500000);
}

TEST(PickerChannels, PaletteBoxShowsBlackBeyondTheImageAndHoldsDragsInside) {
    const QImage shown = ShownPalette(PaletteImage());
    // The shown box is one column narrower and one row taller than the 171×60 image.
    ASSERT_EQ(shown.size(), QSize(170, 61));
    EXPECT_EQ(PaletteColorAt(shown, {0, 30}), kRed);
    EXPECT_EQ(PaletteColorAt(shown, {142, 30}), kMagenta);
    // PaletteColorAt moves a point outside the box to the nearest point inside it, and a null
    // image gives 0.
    EXPECT_EQ(PaletteColorAt(shown, {5, 60}), 0) << "the box's last row is its black back colour";
    // Outside the box, as while dragging: the nearest point of the box.
    EXPECT_EQ(PaletteColorAt(shown, {-40, 30}), kRed);
    EXPECT_EQ(PaletteColorAt(shown, {142, -9}), kWhite);
    EXPECT_EQ(PaletteColorAt(shown, {400, 400}), 0);
    EXPECT_EQ(PaletteColorAt(QImage(), {1, 1}), 0);
}

// ----- Selection steps and their events.

// Records every hook with the ColorValue the host would read, and can delete the selection at a
// chosen hook, as a host deleting the picker in a handler does.
struct RecordingHost : SelectionHost {
    struct Entry {
        std::string what;
        OleColor colorValue;
        bool operator==(const Entry&) const = default;
    };
    // The host owns the selection and hands itself in, so every hook the selection calls comes
    // back to this object.
    std::unique_ptr<PickerSelection> selection = std::make_unique<PickerSelection>(*this);
    std::vector<Entry> log;
    // Counts from 1 so it can be compared with hooks after the increment; 0 never matches.
    int deleteAtHook = 0;  // 1-based; 0 never
    int hooks = 0;

    // Logs the ColorValue as it stands when the hook is called. On the chosen hook it destroys the
    // selection and returns false, and the step must take false as the signal to stop.
    bool record(std::string what) {
        log.push_back({std::move(what), selection->colorValue()});
        if (++hooks == deleteAtHook) {
            selection.reset();
            return false;
        }
        return true;
    }
    bool raiseEvent(PickerEvent e) override {
        return record(e == PickerEvent::ColorChange ? "ColorChange" : e == PickerEvent::ColorChangeOk ? "ColorChangeOk" : "ExpandClick");
    }
    bool letPendingRun() override { return record("pending"); }
    // The direction is read from shownExpanded when the hook runs, so the log shows whether the
    // flag was flipped before the animation started.
    bool animateExpand() override { return record(selection->shownExpanded() ? "expand" : "collapse"); }

    PickerSelection& s() { return *selection; }
    // Drops the "pending" entries so tests can compare only the events and animations.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const Entry& e : log)
            if (e.what != "pending") out.push_back(e.what);
        return out;
    }
};

using Log = std::vector<RecordingHost::Entry>;

// The three box texts in red, green, blue order, as ComposeBoxes takes them.
std::array<QString, 3> Boxes(PickerSelection& s) { return {s.boxText(Channel::Red), s.boxText(Channel::Green), s.boxText(Channel::Blue)}; }

TEST(PickerSelection, BoxRewritesClampAndEachRaisesItsOwnChange) {
    const struct {
        const char* typed;
        const char* shown;
        int changes;
    } cases[] = {
        {"300", "255", 2}, {"", "0", 2}, {"-5", "0", 2}, {"abc", "0", 2}, {"0", "0", 1}, {"128", "128", 1}, {"255", "255", 0},
    };
    for (const auto& c : cases) {
        RecordingHost host;
        host.s().boxEdited(Channel::Green, QString::fromLatin1(c.typed));
        EXPECT_EQ(host.s().boxText(Channel::Green), c.shown) << c.typed;
        EXPECT_EQ(int(host.log.size()), c.changes) << c.typed;
        for (const auto& e : host.log) EXPECT_EQ(e.what, "ColorChange");
        if (c.changes > 0) {
            // After a change the green scroller follows the box's shown value.
            EXPECT_EQ(host.s().scrollerValue(Channel::Green), QString::fromLatin1(c.shown).toInt()) << c.typed;
        }
        // ColorValue is always the composition of the shown boxes.
        EXPECT_EQ(host.s().colorValue(), ComposeBoxes(Boxes(host.s()))) << c.typed;
    }
}

TEST(PickerSelection, BoxesSetSelectedOnlyOnceThePaletteWasLeft) {
    RecordingHost host;
    auto& s = host.s();
    s.boxEdited(Channel::Red, QStringLiteral("10"));
    // Selected stays 0 until the first paletteLeft has run.
    EXPECT_EQ(s.selected(), 0) << "before the first leave the boxes do not select";
    ASSERT_TRUE(s.paletteLeft());
    s.boxEdited(Channel::Red, QStringLiteral("20"));
    EXPECT_EQ(s.selected(), Rgb(20, 0, 0));
    EXPECT_EQ(s.current(), Rgb(20, 0, 0));
}

TEST(PickerSelection, HoveringOntoRedFromWhiteReportsMagentaThenRedAndClickingAddsNothing) {
    RecordingHost host;
    auto& s = host.s();
    s.setColorValue(kWhite);
    s.resetOldAndSelected();
    ASSERT_TRUE(s.paletteLeft());  // the start-up tick: white boxes, nothing raised
    EXPECT_EQ(host.events(), std::vector<std::string>{});

    host.log.clear();
    ASSERT_TRUE(s.paletteMoved(kRed));
    // The boxes update one channel at a time: red stays 255, green drops to 0, giving magenta
    // (255,0,255), and then blue drops to 0, giving red. Each step raises its own ColorChange.
    EXPECT_EQ(host.log, (Log{{"ColorChange", kMagenta}, {"ColorChange", kRed}}));
    EXPECT_EQ(s.selected(), kWhite) << "hovering only previews";
    EXPECT_EQ(s.scrollerValue(Channel::Green), 0);

    host.log.clear();
    // The boxes already show red, so pressing, releasing and leaving raise no event.
    ASSERT_TRUE(s.paletteDown(kRed));
    s.paletteUp();
    ASSERT_TRUE(s.paletteLeft());
    EXPECT_EQ(host.events(), std::vector<std::string>{});
    EXPECT_EQ(s.selected(), kRed);
    EXPECT_EQ(s.colorValue(), kRed);
    EXPECT_TRUE(s.boxesEditSelection());
}

TEST(PickerSelection, HoverAcrossAndAwayReturnsToSelectedAndDragSelects) {
    RecordingHost host;
    auto& s = host.s();
    s.setColorValue(Rgb(1, 2, 3));
    s.resetOldAndSelected();
    ASSERT_TRUE(s.paletteLeft());
    // Hovering over several colours previews each of them; leaving the palette restores Selected
    // to the boxes, the scrollers and ColorValue.
    for (OleColor c : {kRed, kMagenta, Rgb(0, 255, 0), Rgb(9, 9, 9)}) ASSERT_TRUE(s.paletteMoved(c));
    EXPECT_EQ(s.colorValue(), Rgb(9, 9, 9));
    ASSERT_TRUE(s.paletteLeft());
    EXPECT_EQ(s.colorValue(), Rgb(1, 2, 3));
    EXPECT_EQ(Boxes(s), (std::array<QString, 3>{"1", "2", "3"}));
    EXPECT_EQ(s.scrollerValue(Channel::Blue), 3);

    // Held down, the selection follows the pointer.
    ASSERT_TRUE(s.paletteDown(kRed));
    ASSERT_TRUE(s.paletteMoved(kMagenta));
    EXPECT_EQ(s.selected(), kMagenta);
    s.paletteUp();
    // Once the button is released, hovering previews again without selecting.
    ASSERT_TRUE(s.paletteMoved(kRed));
    EXPECT_EQ(s.selected(), kMagenta);
    ASSERT_TRUE(s.paletteLeft());
    EXPECT_EQ(s.colorValue(), kMagenta);
}

TEST(PickerSelection, ScrollerSelectsAlwaysAndReportsTheBoxChangeFirst) {
    RecordingHost host;
    auto& s = host.s();
    // Hovering puts ColorValue at white, so the boxes alone would not select.
    ASSERT_TRUE(s.paletteMoved(kWhite));  // hovering: boxes alone would not select
    host.log.clear();
    ASSERT_TRUE(s.scrollerMoved(Channel::Blue, 100));
    // Moving the blue scroller to 100 raises the box's own change and then the scroller's, both
    // carrying (255,255,100).
    EXPECT_EQ(host.log, (Log{{"ColorChange", Rgb(255, 255, 100)}, {"ColorChange", Rgb(255, 255, 100)}}));
    EXPECT_EQ(s.selected(), Rgb(255, 255, 100));
    EXPECT_EQ(s.boxText(Channel::Blue), "100");

    host.log.clear();
    ASSERT_TRUE(s.scrollerMoved(Channel::Blue, 100));
    EXPECT_EQ(host.events(), std::vector<std::string>{"ColorChange"}) << "an unchanged box raises nothing of its own";
}

// From the initial white boxes, the start-up leave sets red first, giving (96,255,255), then green
// and blue, raising three changes.
TEST(PickerSelection, StartUpTickReportsEachChangedChannel) {
    RecordingHost host;
    auto& s = host.s();
    s.setColorValue(1500000);
    s.resetOldAndSelected();
    ASSERT_TRUE(s.paletteLeft());
    EXPECT_EQ(host.events(), (std::vector<std::string>{"ColorChange", "ColorChange", "ColorChange"}));
    EXPECT_EQ(host.log.front().colorValue, Rgb(96, 255, 255));
    EXPECT_EQ(s.colorValue(), 1500000);
    EXPECT_EQ(s.current(), 1500000);
}

TEST(PickerSelection, OkConfirmsAndCollapsesUnlessLocked) {
    RecordingHost host;
    auto& s = host.s();
    s.setShownExpanded(true);
    ASSERT_TRUE(s.paletteDown(kRed));
    s.paletteUp();
    host.log.clear();
    ASSERT_TRUE(s.okClicked(false));
    // Unlocked, Ok collapses first and then raises ColorChange and ColorChangeOk, all with red;
    // Old becomes red.
    EXPECT_EQ(host.log, (Log{{"collapse", kRed}, {"ColorChange", kRed}, {"ColorChangeOk", kRed}}));
    EXPECT_EQ(s.old(), kRed);
    EXPECT_FALSE(s.shownExpanded());

    RecordingHost locked;
    locked.s().setShownExpanded(true);
    // A locked picker raises the same two events without collapsing, and stays expanded.
    ASSERT_TRUE(locked.s().okClicked(true));
    EXPECT_EQ(locked.events(), (std::vector<std::string>{"ColorChange", "ColorChangeOk"}));
    EXPECT_TRUE(locked.s().shownExpanded());
}

TEST(PickerSelection, HandleDropsTheUnconfirmedChoiceAndToggles) {
    RecordingHost host;
    auto& s = host.s();
    s.setColorValue(kWhite);
    s.resetOldAndSelected();
    ASSERT_TRUE(s.paletteMoved(kRed));
    host.log.clear();
    ASSERT_TRUE(s.handleClicked());
    // The handle puts ColorValue back from the red preview to Selected white before the expand
    // animation and ExpandClick.
    EXPECT_EQ(host.log, (Log{{"ColorChange", kWhite}, {"expand", kWhite}, {"ExpandClick", kWhite}}));
    // A second click toggles the picker back to collapsed.
    ASSERT_TRUE(s.handleClicked());
    EXPECT_FALSE(s.shownExpanded());
}

// A cancel while the palette is previewed (the pointer resting on it, or a leave that no tick has
// seen yet) ends the preview then and there: the leave tick that follows finds the boxes at
// Selected already, raises nothing and leaves ColorValue at Old. Escape cancels as the handle
// does, and on a locked picker without collapsing.
TEST(PickerSelection, ACancelDuringAPreviewKeepsOld) {
    for (bool byEscapeLocked : {false, true}) {
        SCOPED_TRACE(byEscapeLocked ? "Escape on a locked picker" : "the handle");
        RecordingHost host;
        auto& s = host.s();
        s.setColorValue(Rgb(10, 20, 30));
        s.resetOldAndSelected();
        s.setShownExpanded(true);
        ASSERT_TRUE(s.paletteLeft());
        ASSERT_TRUE(s.paletteDown(kRed));  // Selected red, then a preview of green
        s.paletteUp();
        ASSERT_TRUE(s.paletteMoved(Rgb(0, 255, 0)));
        host.log.clear();
        // cancel(true) is Escape on a locked picker; the other branch uses the handle, which also
        // collapses.
        ASSERT_TRUE(byEscapeLocked ? s.cancel(true) : s.handleClicked());
        EXPECT_EQ(host.events(), byEscapeLocked ? std::vector<std::string>{"ColorChange"}
                                                : (std::vector<std::string>{"ColorChange", "collapse", "ExpandClick"}));
        EXPECT_EQ(s.shownExpanded(), byEscapeLocked);
        host.log.clear();
        ASSERT_TRUE(s.paletteLeft());
        EXPECT_EQ(host.events(), std::vector<std::string>{});
        EXPECT_EQ(s.colorValue(), Rgb(10, 20, 30));
        // ColorValue goes back to Old while the boxes show Selected red.
        EXPECT_EQ(Boxes(s), (std::array<QString, 3>{"255", "0", "0"})) << "the boxes show Selected";
        EXPECT_EQ(s.selected(), kRed);
        EXPECT_EQ(s.old(), Rgb(10, 20, 30));
    }
}

// Every step stops at once when the picker is deleted in any of its hooks: it reports that, and
// calls no hook after the one that deleted it (with sanitizers on, a touch of the freed state fails).
TEST(PickerSelection, DeletionInAnyHookEndsTheStep) {
    const struct {
        const char* name;
        std::function<bool(PickerSelection&)> step;
    } steps[] = {
        {"typing 300", [](PickerSelection& s) { return s.boxEdited(Channel::Red, QStringLiteral("300")); }},
        {"scroller", [](PickerSelection& s) { return s.scrollerMoved(Channel::Green, 7); }},
        {"hover", [](PickerSelection& s) { return s.paletteMoved(Rgb(1, 2, 3)); }},
        {"click", [](PickerSelection& s) { return s.paletteDown(Rgb(1, 2, 3)); }},
        {"leave", [](PickerSelection& s) { return s.paletteLeft(); }},
        {"ok", [](PickerSelection& s) { return s.okClicked(false); }},
        {"handle", [](PickerSelection& s) { return s.handleClicked(); }},
        {"escape", [](PickerSelection& s) { return s.cancel(false); }},
        {"escape, locked", [](PickerSelection& s) { return s.cancel(true); }},
    };
    for (const auto& step : steps) {
        // A dry run counts the hooks the step calls; the step is then repeated, deleting the
        // selection at each hook number from 1 up to that count.
        RecordingHost dry;
        dry.s().setColorValue(Rgb(4, 5, 6));
        dry.s().resetOldAndSelected();
        ASSERT_TRUE(step.step(dry.s())) << step.name;
        ASSERT_GT(dry.hooks, 0) << step.name;
        for (int at = 1; at <= dry.hooks; ++at) {
            RecordingHost host;
            host.s().setColorValue(Rgb(4, 5, 6));
            host.s().resetOldAndSelected();
            host.deleteAtHook = at;
            // The pointer is passed directly because the step destroys the selection partway
            // through.
            EXPECT_FALSE(step.step(*host.selection)) << step.name << " deleted at hook " << at;
            // No hook may run after the one that deleted the selection.
            EXPECT_EQ(host.hooks, at) << step.name;
            EXPECT_EQ(host.selection, nullptr);
        }
    }
}

// ----- Shape, sizes and themes.

TEST(PickerLayout, ChildrenInPixels) {
    const struct {
        Child child;
        QRect pixels;
    } cases[] = {
        {Child::Container, {1, 1, 198, 187}}, {Child::Handle, {-1, -2, 21, 21}},       {Child::Palette, {12, 26, 170, 61}},
        {Child::ScrollerRed, {51, 89, 9, 31}}, {Child::ScrollerBlue, {163, 89, 9, 31}}, {Child::BoxGreen, {76, 106, 22, 13}},
        {Child::Ok, {118, 146, 58, 25}},       {Child::SwatchSelected, {64, 153, 33, 13}},
    };
    for (const auto& c : cases) EXPECT_EQ(ChildRect(c.child), c.pixels) << int(c.child);
    EXPECT_EQ(LabelText(Child::LabelSelected), "Selected");
}

TEST(PickerLayout, ResizeStep) {
    const QSize container(198, 187);
    const struct {
        ResizeInput in;
        std::optional<QSize> size;
        bool shown;
        std::optional<bool> handleVisible;
    } cases[] = {
        {{false, false, false, false, container}, kCollapsedSize, false, std::nullopt},
        {{false, false, false, true, container}, kCollapsedSize, false, std::nullopt},
        {{false, true, false, false, container}, container, true, true},
        {{false, true, true, false, container}, container, true, false},
        {{false, false, true, true, container}, std::nullopt, true, std::nullopt},   // locked: stays
        {{false, false, true, false, container}, std::nullopt, false, std::nullopt},
        {{true, true, false, false, container}, std::nullopt, false, std::nullopt},  // animating: caption only
    };
    for (const auto& c : cases) {
        // A size of nullopt means the step leaves the size alone; the handle caption is "-" when
        // shown expanded and "+" otherwise.
        const ResizeOutcome out = ResizeStep(c.in);
        EXPECT_EQ(out.size, c.size);
        EXPECT_EQ(out.shownExpanded, c.shown);
        EXPECT_EQ(out.handleVisible, c.handleVisible);
        EXPECT_EQ(out.handleCaption, c.shown ? "-" : "+");
    }
}

TEST(PickerLayout, AnimationFrames) {
    const auto grow = AnimationFrames(true);
    // Growing takes 20 frames; only the first sleeps (1 ms), and every frame lets pending work
    // run.
    ASSERT_EQ(grow.size(), 20u);
    EXPECT_EQ(grow.front().size, QSize(10, 9));  // 9.9 and 9.4 rounded
    // The last frame is one pixel taller than the 198×187 container.
    EXPECT_EQ(grow.back().size, QSize(198, 188));
    for (std::size_t k = 0; k < grow.size(); ++k) {
        EXPECT_EQ(grow[k].sleepMs, k == 0 ? 1 : 0) << k;
        EXPECT_TRUE(grow[k].letPendingRun);
    }

    const auto shrink = AnimationFrames(false);
    // Shrinking takes 21 frames: 20 follow the sleep table, and a final frame at kCollapsedSize
    // lets no pending work run.
    ASSERT_EQ(shrink.size(), 21u);
    EXPECT_EQ(shrink.front().size, QSize(1, 1));
    EXPECT_EQ(shrink[19].size, QSize(21, 20));
    const int sleeps[20] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 4};  // i = 20 down to 1
    for (int k = 0; k < 20; ++k) EXPECT_EQ(shrink[std::size_t(k)].sleepMs, sleeps[k]) << "i = " << 20 - k;
    EXPECT_EQ(shrink.back().size, kCollapsedSize);
    EXPECT_FALSE(shrink.back().letPendingRun);
}

TEST(PickerLayout, Themes) {
    // The bar colour style of themes 0 to 7, in order.
    const std::int32_t barStyles[8] = {1, 2, 1, 6, 2, 5, 1, 2};
    for (int t = 0; t < 8; ++t) {
        const PickerTheme* theme = PickerThemeFor(t);
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->barColorStyle, barStyles[t]) << t;
        // Only theme 5 takes its label colour from the border colour.
        EXPECT_EQ(theme->labelColor, t == 5 ? LabelColorSource::BorderColor : LabelColorSource::CaptionColor) << t;
    }
    // Theme indexes outside 0..7 give null.
    EXPECT_EQ(PickerThemeFor(-1), nullptr);
    EXPECT_EQ(PickerThemeFor(8), nullptr);
    // Theme 4 sets four handle properties, the third a border style of 3 and the fourth an
    // alignment; theme 0 sets none.
    const auto handle4 = PickerThemeFor(4)->handle;
    ASSERT_EQ(handle4.size(), 4u);
    EXPECT_EQ(handle4[2].property, HandleProperty::BorderStyle);
    EXPECT_EQ(handle4[2].value, 3);
    EXPECT_EQ(handle4[3].property, HandleProperty::Alignment);
    EXPECT_TRUE(PickerThemeFor(0)->handle.empty());
}

TEST(PickerProperties, TableInStoreOrder) {
    const char* keys[] = {"ColorValue", "Caption", "CPTheme", "Expand", "ExpandLock"};
    ASSERT_EQ(Properties().size(), std::size(keys));
    // Each property's index is its position in the store order, and its key string must match that
    // position.
    for (const PropertyInfo& info : Properties()) EXPECT_EQ(info.keyString(), keys[info.index]);
    // 16777215 is 0xFFFFFF, Rgb(255,255,255).
    EXPECT_EQ(std::get<std::int32_t>(Properties()[Prop::ColorValue].storeDefault), 16777215);
    EXPECT_EQ(std::get<QString>(Properties()[Prop::Caption].storeDefault), "Kelvo Color Picker");
    EXPECT_EQ(std::get<std::int32_t>(Properties()[Prop::CPTheme].first), 7);
}

}  // namespace
