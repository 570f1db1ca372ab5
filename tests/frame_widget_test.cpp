// KelvoFrame as a host sees it: a new control's values, the presets, persistence, the properties
// that live on its surface, its events from real mouse and key input, Shift-drag, deletion in any
// handler, and the frame as a container of other widgets.

#include "kelvoframe.h"

#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace kelvo;
using namespace kelvo::frame;

namespace {

OleColor Grey(int v) { return Rgb(v, v, v); }

// What a host's handlers saw, in order.
struct EventLog {
    QStringList entries;
    void attach(KelvoFrame* f) {
        QObject::connect(f, &KelvoFrame::Click, [this] { entries << QStringLiteral("Click"); });
        QObject::connect(f, &KelvoFrame::DblClick, [this] { entries << QStringLiteral("DblClick"); });
        QObject::connect(f, &KelvoFrame::MouseDown, [this](qint16& b, qint16& s, float& x, float& y) {
            entries << QStringLiteral("MouseDown %1 %2 %3 %4").arg(b).arg(s).arg(x).arg(y);
        });
        QObject::connect(f, &KelvoFrame::MouseUp, [this](qint16& b, qint16& s, float&, float&) { entries << QStringLiteral("MouseUp %1 %2").arg(b).arg(s); });
        QObject::connect(f, &KelvoFrame::KeyDown, [this](qint16& k, qint16& s) { entries << QStringLiteral("KeyDown %1 %2").arg(k).arg(s); });
        QObject::connect(f, &KelvoFrame::KeyPress, [this](qint16& k) { entries << QStringLiteral("KeyPress %1").arg(k); });
        QObject::connect(f, &KelvoFrame::KeyUp, [this](qint16& k, qint16& s) { entries << QStringLiteral("KeyUp %1 %2").arg(k).arg(s); });
        QObject::connect(f, &KelvoFrame::PropertyChanged, [this](const QString& key) { entries << QStringLiteral("Changed ") + key; });
    }
};

class FrameWidget : public ::testing::Test {
public:
    void SetUp() override {
        QPalette palette = host_.palette();
        palette.setColor(QPalette::Window, QColor(0, 128, 0));
        host_.setPalette(palette);
        host_.setAutoFillBackground(true);
        host_.resize(400, 300);
        host_.show();
        fresh();
    }
    void TearDown() override { delete frame_; }
    // A new frame at (10, 20), 200 × 150, on the shown host.
    void fresh() {
        delete frame_;
        frame_ = new KelvoFrame(&host_);
        ASSERT_TRUE(frame_->InitProperties());
        frame_->setGeometry(10, 20, 200, 150);
        frame_->show();
        log_ = EventLog();
        log_.attach(frame_);
    }
    QWindow* window() { return host_.windowHandle(); }
    QPoint on(QPoint local) { return frame_->mapTo(&host_, local); }
    OleColor at(int x, int y) const { return frame_->surface().point(x, y).value_or(-1); }
    // Every property's value but one, to see that a set changed nothing else.
    std::vector<Value> valuesExcept(Prop skipped) const {
        std::vector<Value> values;
        for (const PropertyInfo& info : Properties())
            if (Properties().idOf(info) != skipped) values.push_back(frame_->property(Properties().idOf(info)));
        return values;
    }

    QWidget host_;
    KelvoFrame* frame_ = nullptr;
    EventLog log_;
};

}  // namespace

// ----- Properties, presets and persistence.

TEST_F(FrameWidget, ANewControlReportsItsDefaults) {
    KelvoFrame created;
    EXPECT_EQ(created.size(), QSize(100, 150));
    EXPECT_EQ(created.backColor(), Rgb(240, 240, 240));
    EXPECT_EQ(created.foreColor(), OleColor(0x80000012u));
    ASSERT_TRUE(created.InitProperties());
    EXPECT_EQ(created.caption(), QStringLiteral("Kelvo Frame"));
    EXPECT_EQ(created.alignment(), 2);
    EXPECT_EQ(created.borderSize(), 1);
    EXPECT_EQ(created.roundSize(), 10);
    EXPECT_EQ(created.gradientSize(), 3);
    EXPECT_EQ(created.captionShadowColor(), 0x00999999);
    EXPECT_EQ(created.frameStyle(), 0);
    EXPECT_EQ(created.backStyle(), 1);
    EXPECT_TRUE(created.enabled());
    EXPECT_FALSE(created.picture().has_value());
    // Placing a new control applies no preset and draws nothing.
    EXPECT_FALSE(created.roundBorder());
    EXPECT_EQ(created.drawCount(), 0);
}

TEST_F(FrameWidget, PresetsSetTheirColumnAndLeaveDashesAlone) {
    ASSERT_TRUE(frame_->setFrameStyle(0));
    EXPECT_EQ(frame_->alignment(), 0);
    EXPECT_EQ(frame_->roundSize(), 30);
    EXPECT_TRUE(frame_->roundBorder());
    EXPECT_TRUE(frame_->useCustomColor());
    EXPECT_EQ(frame_->backColor(), 0x00FFFFFF);
    EXPECT_EQ(frame_->frameFont().name, QStringLiteral("MS Sans Serif"));

    ASSERT_TRUE(frame_->setGradientType(4));
    ASSERT_TRUE(frame_->setGradientColor1(0x00123456));
    FontValue italic = frame_->frameFont();
    italic.italic = true;
    italic.underline = true;
    ASSERT_TRUE(frame_->setFrameFont(italic));
    const int draws = frame_->drawCount();
    log_.entries.clear();
    ASSERT_TRUE(frame_->setFrameStyle(5));
    EXPECT_EQ(frame_->gradientType(), 4);
    EXPECT_EQ(frame_->gradientColor1(), 0x00123456);
    EXPECT_EQ(frame_->borderSides(), 5);
    EXPECT_FALSE(frame_->gradientFill());
    EXPECT_EQ(frame_->frameFont().name, QStringLiteral("Arial"));
    EXPECT_EQ(frame_->frameFont().size, 9);
    EXPECT_TRUE(frame_->frameFont().bold);
    EXPECT_FALSE(frame_->frameFont().italic);
    EXPECT_TRUE(frame_->frameFont().underline);
    // BackColor goes through its own set, which draws and notifies; then the preset draws once more.
    EXPECT_EQ(log_.entries, (QStringList{"Changed BackColor", "Changed FrameStyle"}));
    EXPECT_EQ(frame_->drawCount(), draws + 2);
}

TEST_F(FrameWidget, AStyleBeyondThePresetsIsStoredAndChangesNothingElse) {
    const std::vector<Value> before = valuesExcept(Prop::FrameStyle);
    const int draws = frame_->drawCount();
    ASSERT_TRUE(frame_->setFrameStyle(7));
    EXPECT_EQ(frame_->frameStyle(), 7);
    EXPECT_EQ(valuesExcept(Prop::FrameStyle), before);
    EXPECT_EQ(frame_->drawCount(), draws + 1);
    EXPECT_EQ(log_.entries, QStringList{"Changed FrameStyle"});
}

TEST_F(FrameWidget, SetsStoreAsGivenExceptAZeroGradientSize) {
    ASSERT_TRUE(frame_->setGradientSize(0));
    EXPECT_EQ(frame_->gradientSize(), 1);
    ASSERT_TRUE(frame_->setGradientSize(-2));
    EXPECT_EQ(frame_->gradientSize(), -2);
    ASSERT_TRUE(frame_->setBorderStyle(99));
    EXPECT_EQ(frame_->borderStyle(), 99);
    ASSERT_TRUE(frame_->setBorderColor(kSystemColorFlag | 16));
    EXPECT_EQ(frame_->borderColor(), kSystemColorFlag | 16);
    // A 16-bit property refuses what 16 bits cannot hold, and keeps its value.
    EXPECT_FALSE(frame_->setBorderSize(40000));
    EXPECT_EQ(frame_->borderSize(), 1);
    EXPECT_FALSE(frame_->setProperty(Prop::Caption, Value(3.0)));
    // Sets that do not redraw.
    const int draws = frame_->drawCount();
    ASSERT_TRUE(frame_->setUserDrag(true));
    ASSERT_TRUE(frame_->setControlEnabled(false));
    EXPECT_EQ(frame_->drawCount(), draws);
    EXPECT_FALSE(frame_->isEnabled());
    EXPECT_FALSE(frame_->enabled());
}

TEST_F(FrameWidget, SurfacePropertiesAreTheSurfacesOwn) {
    FontValue font;
    font.name = QStringLiteral("Arial");
    font.size = 12;
    ASSERT_TRUE(frame_->setFrameFont(font));
    EXPECT_EQ(frame_->surface().font(), font);
    ASSERT_TRUE(frame_->setBackColor(Grey(200)));
    EXPECT_EQ(frame_->surface().backColor(), Grey(200));
    EXPECT_EQ(at(100, 75), Grey(200));
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(frame_->setPicture(Picture(image)));
    ASSERT_TRUE(frame_->surface().picture().has_value());
    EXPECT_EQ(at(20, 30), Rgb(0, 0, 255));
    EXPECT_EQ(at(20, 60), Grey(200));
    // The pass leaves its last border colour as the surface's fore colour: that is ForeColor.
    ASSERT_TRUE(frame_->setUseCustomColor(true));
    ASSERT_TRUE(frame_->setBorderColor(0x00336699));
    ASSERT_TRUE(frame_->setBorderStyle(FrameBorderStyle::Border_Single));
    EXPECT_EQ(frame_->foreColor(), 0x00336699);
    ASSERT_TRUE(frame_->setForeColor(0x00000011));
    EXPECT_EQ(frame_->foreColor(), 0x00336699);
    PropertyBag bag;
    ASSERT_TRUE(frame_->WriteProperties(bag));
    EXPECT_EQ(*bag.readInt(QStringLiteral("ForeColor"), 0), 0x00336699);
}

TEST_F(FrameWidget, PersistsInTableOrderAndAStoredPresetKeepsTheStoredColours) {
    PropertyBag saved;
    ASSERT_TRUE(frame_->WriteProperties(saved));
    // A new frame differs from the store's defaults only in its creation colours.
    EXPECT_EQ(saved.keys(), (QStringList{"BackColor", "ForeColor"}));

    PropertyBag bag;
    bag.write(QStringLiteral("FrameStyle"), std::int32_t(2), std::nullopt);
    bag.write(QStringLiteral("UseCustomColor"), true, std::nullopt);
    bag.write(QStringLiteral("BorderStyle"), std::int32_t(FrameBorderStyle::Border_Single), std::nullopt);
    bag.write(QStringLiteral("BorderColor"), std::int32_t(0x00AA5500), std::nullopt);
    bag.write(QStringLiteral("CaptionColor"), std::int32_t(0x00123456), std::nullopt);
    bag.write(QStringLiteral("GradientSize"), 0.0, std::nullopt);
    KelvoFrame loaded(&host_);
    ASSERT_TRUE(loaded.ReadProperties(bag));
    EXPECT_EQ(loaded.drawCount(), 0);
    EXPECT_EQ(loaded.frameStyle(), 2);
    EXPECT_EQ(loaded.borderColor(), 0x00AA5500);
    EXPECT_EQ(loaded.captionColor(), 0x00123456);
    EXPECT_EQ(loaded.gradientSize(), 0);  // stored values are taken as they are
    EXPECT_EQ(loaded.backColor(), kButtonFace);
    loaded.resize(120, 80);
    loaded.show();
    EXPECT_EQ(loaded.surface().point(60, 79), 0x00AA5500);

    PropertyBag again;
    ASSERT_TRUE(loaded.WriteProperties(again));
    QStringList expected;
    for (const PropertyInfo& info : Properties())
        if (bag.contains(info.keyString()) || info.key == "ForeColor") expected << info.keyString();
    EXPECT_EQ(again.keys(), expected);
}

// A stored 16-bit value beyond 16 bits is refused as its set refuses it: the row keeps its value,
// is saved as it stands, and the rest of the store is read.
TEST_F(FrameWidget, AStoredSixteenBitValueBeyondSixteenBitsIsRefusedAndTheLoadGoesOn) {
    const struct {
        const char* key;
        std::int32_t stored;
    } cases[] = {{"BorderSize", 40000}, {"BorderSize", -40000}, {"BackStyle", 70000}, {"BackStyle", -32769}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        PropertyBag bag;
        bag.write(QString::fromLatin1(c.key), c.stored, std::nullopt);
        bag.write(QStringLiteral("CaptionColor"), std::int32_t(0x00123456), std::nullopt);  // read after both
        KelvoFrame loaded(&host_);
        const Status read = loaded.ReadProperties(bag);
        ASSERT_FALSE(read);
        EXPECT_TRUE(read.error().contains(QString::fromLatin1(c.key))) << qPrintable(read.error());
        EXPECT_EQ(loaded.borderSize(), 1) << "the creation value";
        EXPECT_EQ(loaded.backStyle(), BackStyle::Back_Opaque) << "the creation value";
        EXPECT_EQ(loaded.captionColor(), 0x00123456);
        PropertyBag again;
        ASSERT_TRUE(loaded.WriteProperties(again));
        const PropertyValue* kept = again.find(QString::fromLatin1(c.key));
        EXPECT_TRUE(kept == nullptr || std::get<std::int32_t>(*kept) != c.stored);
    }
}

// ----- Pictures of the presets.

namespace {

// A preset's look at 200 × 150, checked at points whose colours follow from the preset's numbers.
struct PresetProbe {
    int x, y;
    OleColor colour;
};
struct PresetCase {
    int preset;
    FontValue font;
    std::int16_t borderSize;
    OleColor captionColor;
    std::optional<OleColor> shadowColor;
    std::function<std::vector<PresetProbe>(const CaptionMetrics&)> probes;
};

FontValue PresetFont(const char* name, double size, bool bold) {
    FontValue f;
    f.name = QString::fromLatin1(name);
    f.size = size;
    f.bold = bold;
    return f;
}

}  // namespace

TEST_F(FrameWidget, EachPresetDrawsItsColoursWhereItsNumbersPutThem) {
    const OleColor white = 0x00FFFFFF, black = 0;
    const PresetCase cases[] = {
        // White, a rounded single border in E5DFD5 lowered to the caption's middle, the caption in its gap.
        {0, PresetFont("MS Sans Serif", 8, false), 1, 0x00D54600, std::nullopt,
         [=](const CaptionMetrics& m) {
             const int top = RoundEven(m.th / 2 + 3);
             return std::vector<PresetProbe>{{100, 149, 0x00E5DFD5}, {199, 75, 0x00E5DFD5}, {0, 75, 0x00E5DFD5},
                                             {0, 149, white},        {100, 75, white},      {190, top, 0x00E5DFD5},
                                             {6, top, white},        {190, top - 1, white}};
         }},
        // Grey rings 646464 to black, half a step per ring; a black bump border with a light of 55.
        {1, PresetFont("Arial", 8, true), 1, white, std::nullopt,  // a shadow colour, but no shadow
         [=](const CaptionMetrics& m) {
             return std::vector<PresetProbe>{{100, 75, Grey(100)}, {100, 146, Grey(64)}, {100, 147, black}, {100, 148, black},
                                             {100, 149, Grey(55)}, {199, 75, Grey(55)},  {10, int(m.h2), black}};
         }},
        // Bands of seven rows, grey to black; an orange bump border and tab.
        {2, PresetFont("Arial", 9, true), 1, white, 0x000073EB,
         [=](const CaptionMetrics& m) {
             return std::vector<PresetProbe>{{100, 75, Grey(29)},
                                             {100, 147, Rgb(255, 128, 0)},
                                             {100, 148, Rgb(200, 73, 0)},
                                             {100, 149, Rgb(255, 183, 55)},
                                             {10, int(m.h2), Rgb(255, 128, 0)}};
         }},
        // White to F3EFF1 top to bottom; an etched border in F3EFF1's shades and a tab.
        {3, PresetFont("MS Sans Serif", 8, false), 1, 0x00808080, 0x00DEDAD6,
         [=](const CaptionMetrics& m) {
             return std::vector<PresetProbe>{{100, 75, Rgb(248, 247, 249)},
                                             {100, 147, white},
                                             {100, 148, Rgb(186, 184, 188)},
                                             {100, 149, Rgb(241, 239, 243)},
                                             {10, int(m.h2), Rgb(241, 239, 243)}};
         }},
        // Orange rings to red; a glow of two rings darker outwards; a title bar and a light line below it.
        {4, PresetFont("Arial", 10, true), 2, white, 0x00004080,
         [=](const CaptionMetrics& m) {
             return std::vector<PresetProbe>{{100, 75, Rgb(254, 127, 0)},      {0, 75, Rgb(221, 131, 0)},
                                             {1, 75, Rgb(221, 131, 0)},        {2, 75, Rgb(231, 141, 0)},
                                             {3, 75, Rgb(241, 151, 1)},        {150, int(m.h2) - 2, Rgb(241, 151, 1)},
                                             {150, int(m.h3), Rgb(255, 206, 56)}};
         }},
        // White, no gradient; only the top and bottom of an etched border in FF7744's shades; a tab.
        {5, PresetFont("Arial", 9, true), 1, white, std::nullopt,
         [=](const CaptionMetrics& m) {
             return std::vector<PresetProbe>{{100, 75, white},
                                             {0, 75, white},
                                             {199, 75, white},
                                             {100, 0, Rgb(68, 119, 255)},
                                             {100, 147, Rgb(123, 174, 255)},
                                             {100, 148, Rgb(13, 64, 200)},
                                             {10, int(m.h2), Rgb(68, 119, 255)}};
         }},
        // Light blue to blue top to bottom at GradientSize 4; a white single border; a plain caption.
        {6, PresetFont("Arial", 8, true), 1, white, std::nullopt,
         [=](const CaptionMetrics&) {
             return std::vector<PresetProbe>{{100, 75, Rgb(107, 132, 219)}, {100, 149, white}, {0, 75, white}, {199, 75, white}, {100, 0, white}};
         }},
    };
    for (const PresetCase& c : cases) {
        fresh();
        ASSERT_TRUE(frame_->setFrameStyle(c.preset));
        const CaptionMetrics m = MeasureCaption(c.font, QStringLiteral("Kelvo Frame"), c.borderSize);
        EXPECT_EQ(frame_->frameFont(), c.font) << "preset " << c.preset;
        for (const PresetProbe& p : c.probes(m)) EXPECT_EQ(at(p.x, p.y), p.colour) << "preset " << c.preset << " at " << p.x << ", " << p.y;
        // The caption and its shadow are drawn in their colours at the caption's place: changing
        // either colour changes many pixels, and only where the caption's text (or the shadow one
        // pixel down and right of it) lies.
        const EdgeRect text{c.borderSize + 6, c.borderSize + 2, MeasureText(c.font, QStringLiteral("Kelvo Frame")).width() + c.borderSize + 7,
                            c.borderSize + 3 + int(m.th)};
        const auto changedPixels = [&](Prop id, OleColor colour, int grow) {
            const QImage before = frame_->shownImage().copy();
            // Each channel at the end of its range farthest from the colour's.
            const auto far = [](int v) { return v < 128 ? 255 : 0; };
            EXPECT_TRUE(frame_->setProperty(id, Value(std::int32_t(Rgb(far(RedOf(colour)), far(GreenOf(colour)), far(BlueOf(colour)))))));
            const QImage after = frame_->shownImage().copy();
            EXPECT_TRUE(frame_->setProperty(id, Value(std::int32_t(colour))));
            int changed = 0;
            for (int y = 0; y < 150; ++y) {
                for (int x = 0; x < 200; ++x) {
                    if (before.pixel(x, y) == after.pixel(x, y)) continue;
                    ++changed;
                    EXPECT_TRUE(x >= text.left && x < text.right + grow && y >= text.top && y < text.bottom + grow)
                        << "preset " << c.preset << ": " << Properties()[id].nameString().toStdString() << " changed " << x << ", " << y;
                }
            }
            return changed;
        };
        EXPECT_GT(changedPixels(Prop::CaptionColor, c.captionColor, 0), 40) << "preset " << c.preset;
        if (c.shadowColor) {
            EXPECT_GT(changedPixels(Prop::CaptionShadowColor, *c.shadowColor, 1), 10) << "preset " << c.preset;
        }
    }
}

// ----- Events.

TEST_F(FrameWidget, TheFocusCueIsDrawnOverTheFaceOnlyAfterTheKeyboard) {
    host_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
    auto grabbed = [this] { return frame_->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    frame_->clearFocus();
    const QImage plain = grabbed();
    frame_->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(grabbed(), plain);
    frame_->clearFocus();
    frame_->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(frame_->focusCueShown());
    const QImage cued = grabbed();
    EXPECT_EQ(cued.pixel(2, 2), plain.pixel(2, 2) ^ 0x00FFFFFFu);
    EXPECT_EQ(cued.pixel(3, 2), plain.pixel(3, 2));
    EXPECT_EQ(cued.pixel(1, 1), plain.pixel(1, 1));
    EXPECT_EQ(frame_->shownImage().convertToFormat(QImage::Format_RGB32), plain) << "the drawing itself has no cue";
}

TEST_F(FrameWidget, MouseAndKeysRaiseTheEventsInOrder) {
    ASSERT_TRUE(frame_->setUserDrag(true));
    log_.entries.clear();
    QTest::mouseClick(window(), Qt::LeftButton, {}, on({30, 40}));
    EXPECT_EQ(log_.entries, (QStringList{"MouseDown 1 0 30 40", "MouseUp 1 0", "Click"}));
    log_.entries.clear();
    QTest::mouseDClick(window(), Qt::RightButton, {}, on({30, 40}));
    EXPECT_EQ(log_.entries, (QStringList{"MouseDown 2 0 30 40", "MouseUp 2 0", "Click", "DblClick", "MouseUp 2 0"}));
    log_.entries.clear();
    frame_->setFocus();
    QTest::keyClick(frame_, Qt::Key_A);
    EXPECT_EQ(log_.entries, (QStringList{"KeyDown 65 0", "KeyPress 97", "KeyUp 65 0"}));
    // A press on a child is the child's.
    auto* child = new QWidget(frame_);
    child->setGeometry(50, 50, 40, 40);
    child->show();
    log_.entries.clear();
    QTest::mouseClick(window(), Qt::LeftButton, {}, on({60, 60}));
    EXPECT_TRUE(log_.entries.isEmpty());
}

TEST_F(FrameWidget, ShiftAloneDragsTheFrameWithinItsParent) {
    struct Case {
        const char* name;
        bool userDrag;
        Qt::KeyboardModifiers modifiers;
        bool drags;
    };
    const Case cases[] = {
        {"Shift with UserDrag", true, Qt::ShiftModifier, true},
        {"Shift and Ctrl", true, Qt::ShiftModifier | Qt::ControlModifier, false},
        {"Shift without UserDrag", false, Qt::ShiftModifier, false},
        {"no Shift", true, {}, false},
    };
    for (const Case& c : cases) {
        for (const bool siblingFocused : {false, true}) {
            SCOPED_TRACE(siblingFocused ? "a sibling has the focus" : "the frame has the focus");
            fresh();
            ASSERT_TRUE(frame_->setUserDrag(c.userDrag));
            // A host that moves the focus to a sibling on MouseDown: still the frame moves.
            QLineEdit sibling(&host_);
            sibling.setGeometry(300, 10, 60, 20);
            sibling.show();
            if (siblingFocused) QObject::connect(frame_, &KelvoFrame::MouseDown, &sibling, [&sibling] { sibling.setFocus(); });
            int moves = 0;
            QObject::connect(frame_, &KelvoFrame::MouseMove, [&moves] { ++moves; });
            log_.entries.clear();
            const QPoint start = frame_->pos();
            QTest::mousePress(window(), Qt::LeftButton, c.modifiers, on({20, 30}));
            moves = 0;  // the pointer's way to the press is no part of it
            EXPECT_EQ(frame_->dragging(), c.drags) << c.name;
            ASSERT_FALSE(log_.entries.isEmpty()) << c.name;
            EXPECT_TRUE(log_.entries.front().startsWith(QStringLiteral("MouseDown 1"))) << c.name;
            const QPoint to = on({27, 33});  // in the window: the frame moves under it
            QTest::mouseMove(window(), to);
            QTest::mouseRelease(window(), Qt::LeftButton, c.modifiers, to);
            EXPECT_FALSE(frame_->dragging()) << c.name;
            EXPECT_EQ(frame_->pos(), c.drags ? start + QPoint(7, 3) : start) << c.name;
            EXPECT_EQ(sibling.pos(), QPoint(300, 10)) << c.name;
            // The move is all a drag does; an ordinary press hears its move, release and click.
            EXPECT_EQ(moves > 0, !c.drags) << c.name;
            EXPECT_EQ(log_.entries.contains(QStringLiteral("Click")), !c.drags) << c.name;
            EXPECT_EQ(log_.entries.filter(QStringLiteral("MouseUp")).size(), c.drags ? 0 : 1) << c.name;
        }
    }
}

// A host may delete the frame in any handler of any event, and in its property-changed handler
// while a preset is being applied.
TEST_F(FrameWidget, AHostMayDeleteTheFrameInAnyHandler) {
    struct Case {
        const char* event;
        std::function<void(KelvoFrame*, std::function<void()>)> connect;
        std::function<void(FrameWidget*)> trigger;
    };
    const auto click = [](FrameWidget* t) { QTest::mouseClick(t->window(), Qt::LeftButton, {}, t->on({30, 40})); };
    const auto key = [](FrameWidget* t) {
        QPointer<KelvoFrame> f(t->frame_);
        f->setFocus();
        QTest::keyPress(f, Qt::Key_A);
        if (f) QTest::keyRelease(f, Qt::Key_A);
    };
    const Case cases[] = {
        {"Click", [](KelvoFrame* f, auto h) { QObject::connect(f, &KelvoFrame::Click, h); }, click},
        {"DblClick", [](KelvoFrame* f, auto h) { QObject::connect(f, &KelvoFrame::DblClick, h); },
         [](FrameWidget* t) { QTest::mouseDClick(t->window(), Qt::LeftButton, {}, t->on({30, 40})); }},
        {"MouseDown", [](KelvoFrame* f, auto h) { QObject::connect(f, &KelvoFrame::MouseDown, h); }, click},
        {"MouseMove", [](KelvoFrame* f, auto h) { QObject::connect(f, &KelvoFrame::MouseMove, h); },
         [](FrameWidget* t) {
             const QPoint first = t->on({30, 40}), second = t->on({31, 41});
             QTest::mouseMove(t->window(), first);
             QTest::mouseMove(t->window(), second);
         }},
        {"MouseUp", [](KelvoFrame* f, auto h) { QObject::connect(f, &KelvoFrame::MouseUp, h); }, click},
        {"KeyDown", [](KelvoFrame* f, auto h) { QObject::connect(f, &KelvoFrame::KeyDown, h); }, key},
        {"KeyPress", [](KelvoFrame* f, auto h) { QObject::connect(f, &KelvoFrame::KeyPress, h); }, key},
        {"KeyUp", [](KelvoFrame* f, auto h) { QObject::connect(f, &KelvoFrame::KeyUp, h); }, key},
        {"PropertyChanged during a preset", [](KelvoFrame* f, auto h) { QObject::connect(f, &KelvoFrame::PropertyChanged, h); },
         [](FrameWidget* t) { (void)t->frame_->setFrameStyle(3); }},
    };
    for (const Case& c : cases) {
        fresh();
        const QPointer<KelvoFrame> watched(frame_);
        c.connect(frame_, [this] {
            delete frame_;
            frame_ = nullptr;
        });
        c.trigger(this);
        EXPECT_TRUE(watched.isNull()) << c.event;
        QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(380, 290));
    }
}

// ----- A container.

TEST_F(FrameWidget, ChildrenShowTheFramesDrawingAndATransparentFrameShowsItsContainer) {
    ASSERT_TRUE(frame_->setFrameStyle(FrameStyle::Style_Sky));
    auto* see = new QWidget(frame_);  // draws nothing of its own
    see->setGeometry(40, 60, 30, 30);
    auto* solid = new QWidget(frame_);
    solid->setAutoFillBackground(true);
    QPalette palette = solid->palette();
    palette.setColor(QPalette::Window, QColor(200, 0, 0));
    solid->setPalette(palette);
    solid->setGeometry(120, 60, 30, 30);
    see->show();
    solid->show();
    const QImage composed = frame_->composedImage();
    EXPECT_EQ(composed.pixel(50, 70), frame_->shownImage().pixel(50, 70));
    EXPECT_EQ(FromQRgb(composed.pixel(50, 70)), Rgb(108, 134, 220));  // row 70 of the preset's gradient
    EXPECT_EQ(FromQRgb(composed.pixel(130, 70)), Rgb(200, 0, 0));

    // Without a gradient, an opaque frame shows its back colour and a transparent one its container.
    ASSERT_TRUE(frame_->setGradientFill(false));
    EXPECT_EQ(at(100, 75), 0x00FFFFFF);
    ASSERT_TRUE(frame_->setBackStyle(BackStyle::Back_Transparent));
    EXPECT_EQ(at(100, 75), Rgb(0, 128, 0));
    EXPECT_EQ(at(100, 149), 0x00FFFFFF);  // the border is drawn over it
    EXPECT_EQ(FromQRgb(frame_->composedImage().pixel(50, 70)), Rgb(0, 128, 0));
}

namespace {

// A container whose every pixel tells where it is.
class Patterned : public QWidget {
public:
    static OleColor At(int x, int y) { return Rgb(x & 255, y & 255, 77); }
    explicit Patterned(QWidget* parent = nullptr) : QWidget(parent), pattern_(400, 300, QImage::Format_RGB32) {
        for (int y = 0; y < pattern_.height(); ++y)
            for (int x = 0; x < pattern_.width(); ++x) pattern_.setPixel(x, y, ToQRgb(At(x, y)));
        resize(400, 300);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, pattern_);
    }

private:
    QImage pattern_;
};

}  // namespace

// A frame takes every property in any order before it is shown, see-through ones too, and shows
// its container under it once shown; the order uic writes is geometry, properties, then show.
TEST(FrameBeforeShown, TakesAnyPropertyInAnyOrderAndShowsItsContainerOnceShown) {
    enum Order { PropertiesFirst, GeometryFirst, ShownContainer };
    for (const Order order : {PropertiesFirst, GeometryFirst, ShownContainer}) {
        SCOPED_TRACE(int(order));
        Patterned container;
        if (order == ShownContainer) container.show();
        auto* frame = new KelvoFrame(&container);
        if (order == GeometryFirst) frame->setGeometry(30, 40, 200, 150);
        // By name, as uic writes it.
        ASSERT_TRUE(frame->QObject::setProperty("BackStyle", 0));
        ASSERT_EQ(frame->backStyle(), BackStyle::Back_Transparent);
        for (const PropertyInfo& info : Properties())
            ASSERT_TRUE(frame->setPropertyAt(info.index, frame->propertyAt(info.index))) << info.name;
        ASSERT_TRUE(frame->setGradientFill(false));  // which FrameStyle's preset turned on
        if (order != GeometryFirst) frame->setGeometry(30, 40, 200, 150);
        frame->show();
        container.show();
        EXPECT_EQ(frame->surface().point(100, 75), Patterned::At(130, 115));
    }
}

// A hidden frame takes its sets without drawing and draws once when shown, the face a frame on
// screen drew after each set.
TEST(FrameBeforeShown, DrawsOnceWhenShownWhatAShownFrameDrew) {
    const auto configure = [](KelvoFrame& f) {
        ASSERT_TRUE(f.setFrameStyle(2));
        ASSERT_TRUE(f.setCaption(QStringLiteral("Later")));
        ASSERT_TRUE(f.setRoundBorder(true));
        f.setGeometry(10, 10, 160, 90);
    };
    QWidget shown, hidden;
    for (QWidget* w : {&shown, &hidden}) w->resize(200, 120);
    shown.show();
    auto* eager = new KelvoFrame(&shown);
    eager->show();
    configure(*eager);
    auto* lazy = new KelvoFrame(&hidden);
    configure(*lazy);
    EXPECT_EQ(lazy->drawCount(), 0);
    hidden.show();
    EXPECT_EQ(lazy->drawCount(), 1);
    EXPECT_EQ(lazy->shownImage(), eager->shownImage());
}

// A see-through frame that moves shows what lies under its new place.
TEST(FrameBeforeShown, ASeeThroughFrameThatMovesShowsItsContainerWhereItIs) {
    Patterned container;
    container.show();
    auto* frame = new KelvoFrame(&container);
    ASSERT_TRUE(frame->InitProperties());
    frame->setGeometry(10, 20, 200, 150);
    ASSERT_TRUE(frame->setBackStyle(BackStyle::Back_Transparent));
    frame->show();
    ASSERT_EQ(frame->surface().point(100, 75), Patterned::At(110, 95));
    frame->move(50, 60);
    EXPECT_EQ(frame->surface().point(100, 75), Patterned::At(150, 135));
}

// A face larger than the largest one at the frame's ratio is drawn at ratio 1.
TEST_F(FrameWidget, AFaceBeyondTheLargestDrawsAtRatioOne) {
    const int fits = kMaxFaceExtent / 8;
    const struct {
        int width;
        qreal ratio;
    } cases[] = {{fits, 8}, {fits + 1, 1}};
    for (const auto& c : cases) {
        frame_->setDrawRatio(8);
        frame_->resize(c.width, 10);
        EXPECT_EQ(frame_->drawRatio(), c.ratio) << c.width;
        EXPECT_EQ(frame_->shownImage().size(), QSize(int(c.width * c.ratio), int(10 * c.ratio))) << c.width;
    }
    frame_->setDrawRatio(std::nullopt);
}
