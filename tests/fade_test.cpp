// The fade between states and the hover effects, frame by frame: how many frames, which blend
// each one makes, the pauses between them, and that every frame is painted on the control.
#include "hosted_button.h"
#include "kelvoclick.h"
#include "system.h"

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

using namespace kelvo;
using kelvo::test_support::Hosted;

namespace {

// Pauses are recorded, not slept; random numbers come from a list.
class FakeSystem : public QtSystem {
public:
    void sleep(int ms) override { pauses.push_back(ms); }
    double random() override { return randoms.empty() ? 0.0 : randoms[next++ % randoms.size()]; }
    std::vector<int> pauses;
    std::vector<double> randoms;
    std::size_t next = 0;
};

class FadeTest : public ::testing::Test {
protected:
    void SetUp() override { SetSystem(&fake_); }
    void TearDown() override { SetSystem(nullptr); }

    // A button without caption, so each frame shown is exactly pic2, recording its frames.
    void prepare(Hosted& h) {
        ASSERT_TRUE(h.button->setCaption(""));
        h.button->setFrameObserver([this](const QImage& frame) { frames_.push_back(frame.copy()); });
    }
    // Brings pic2 to the finished face of a state, so the next animation starts from known pixels.
    void settleOn(Hosted& h, int state) {
        ASSERT_TRUE(h.button->setFade(true));
        h.button->DrawButton(state);
        h.button->finishFade();
        frames_.clear();
        fake_.pauses.clear();
    }

    FakeSystem fake_;
    std::vector<QImage> frames_;
};

QImage blended(const QImage& under, Rect d, const QImage& face, Rect s, int alpha, std::uint8_t format) {
    QImage out = under.copy();
    EXPECT_TRUE(AlphaBlend(out, d, face, s, BlendFunction{0, 0, std::uint8_t(alpha), format}.pack()));
    return out;
}

}  // namespace

TEST_F(FadeTest, Delay75FadesInTenTicksEndingOnTheComposedFace) {
    Hosted h, reference;
    prepare(h);
    ASSERT_TRUE(h.button->setEnableEffects(false));
    ASSERT_TRUE(reference.button->setCaption(""));
    ASSERT_TRUE(reference.button->setEnableEffects(false));
    ASSERT_TRUE(reference.button->setFade(false));
    reference.button->DrawButton(ButtonStateOver);

    h.button->DrawButton(ButtonStateOver);
    ASSERT_TRUE(h.button->fadeRunning());
    EXPECT_EQ(h.button->fadeLevel(), 0);
    std::vector<double> levels;
    for (int guard = 0; h.button->fadeRunning() && guard < 300; ++guard) {
        h.button->fadeTick();
        levels.push_back(h.button->fadeLevel());
    }
    EXPECT_EQ(levels, (std::vector<double>{26, 52, 78, 104, 130, 156, 182, 208, 234, 255}));
    EXPECT_EQ(fake_.pauses, std::vector<int>(10, 8));
    ASSERT_EQ(frames_.size(), 10u);
    EXPECT_EQ(frames_.back(), reference.button->shownImage());
}

TEST_F(FadeTest, DelaysAtTheEnds) {
    {  // 0 through the property: the timer never ticks and the previous face stays.
        Hosted h;
        prepare(h);
        ASSERT_TRUE(h.button->setEnableEffects(false));
        ASSERT_TRUE(h.button->setFadeDelay(0));
        const QImage before = h.button->shownImage().copy();
        h.button->DrawButton(ButtonStateOver);
        EXPECT_TRUE(h.button->fadeRunning());
        EXPECT_EQ(h.button->fadeInterval(), 0);
        EXPECT_EQ(h.button->shownImage(), before);
        h.button->DrawButton(ButtonStateOver);  // the same state again shows it at once
        EXPECT_FALSE(h.button->fadeRunning());
    }
    // Above 100 only a store can give: the step stays 1, and no pause grows past those of 100 (the
    // fade's 10 ms, the blink's 1 ms), which already hold the window for 2.5 s over one fade.
    for (const double stored : {100.0, 500.0, 5000.0, 20000.0}) {
        SCOPED_TRACE(stored);
        Hosted h;
        prepare(h);
        PropertyBag bag;
        bag.write(QStringLiteral("FadeDelay"), stored, 75.0);
        bag.write(QStringLiteral("Effects"), std::int32_t(3), std::int32_t(0));
        ASSERT_TRUE(h.button->ReadProperties(bag));
        fake_.pauses.clear();
        frames_.clear();
        h.button->DrawButton(ButtonStateOver);
        EXPECT_EQ(frames_.size(), 11u) << "the blink's frames";
        int ticks = 0;
        while (h.button->fadeRunning() && ticks < 1000) h.button->fadeTick(), ++ticks;
        EXPECT_EQ(ticks, 255);
        std::vector<int> expected(11, 1);
        expected.resize(11 + 255, 10);
        EXPECT_EQ(fake_.pauses, expected);
    }
}

TEST_F(FadeTest, EffectsBlendTheirFramesIntoPic2) {
    const struct {
        const char* name;
        int effect;
        int frames, pause;  // with FadeDelay 75: 75 / 1000 and 75 / 100 to whole milliseconds
    } cases[] = {
        {"Fx_BorderGlow", 0, 21, 0}, {"Fx_BorderShine", 1, 11, 0}, {"Fx_Glow", 2, 6, 1},
        {"Fx_Blink", 3, 11, 1},      {"Fx_Ghost", 4, 11, 1},       {"Fx_Flash", 5, 11, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hosted h;
        prepare(h);
        ASSERT_TRUE(h.button->setEffects(c.effect));
        settleOn(h, ButtonStateDown);
        ASSERT_TRUE(h.button->setFade(false));
        frames_.clear();
        fake_.pauses.clear();
        h.button->DrawButton(ButtonStateOver);
        EXPECT_EQ(int(frames_.size()), c.frames);
        // A pause of 0 sleeps not at all.
        EXPECT_EQ(fake_.pauses, std::vector<int>(c.pause ? std::size_t(c.frames) : 0, c.pause));
    }
}

TEST_F(FadeTest, BlinkBlendsTheFaceInAtAlphas140To240) {
    Hosted h;
    prepare(h);
    ASSERT_TRUE(h.button->setEffects(3));
    settleOn(h, ButtonStateDown);
    const QImage down = frames_.empty() ? h.button->shownImage().copy() : frames_.back();
    h.button->DrawButton(ButtonStateOver);  // the effect plays before the fade's first tick
    const QImage& over = h.button->faceSurface().image();
    ASSERT_EQ(frames_.size(), 11u);
    QImage expected = down;
    for (int k = 0; k < 11; ++k) {
        expected = blended(expected, Rect::of(over), over, Rect::of(over), 140 + 10 * k, kAlphaFormatConstant);
        EXPECT_EQ(frames_[std::size_t(k)], expected) << "frame " << k;
    }
}

TEST_F(FadeTest, FlashSlidesInFromTheSideAwayFromTheIcon) {
    Hosted h;
    prepare(h);
    ASSERT_TRUE(h.button->setEffects(5));
    ASSERT_TRUE(h.button->setButtonIconPos(0));  // LeftIcon: from the right
    settleOn(h, ButtonStateDown);
    h.button->DrawButton(ButtonStateOver);
    const QImage& over = h.button->faceSurface().image();
    ASSERT_EQ(frames_.size(), 11u);
    // The flash starts from the new face itself: alpha 0 at an offset of 40 leaves it as it is.
    EXPECT_EQ(frames_.front(), over);
    QImage expected = over.copy();
    for (int i = 10; i >= 0; --i) {
        expected = blended(expected, {4 * i, 0, 81 + 4 * i, 33}, over, Rect::of(over), 50 - 5 * i, kAlphaFormatConstant);
        EXPECT_EQ(frames_[std::size_t(10 - i)], expected) << "i = " << i;
    }
}

TEST_F(FadeTest, BorderGlowLightensTheOuterBandWhileTheInsideConverges) {
    Hosted h;
    prepare(h);
    ASSERT_TRUE(h.button->setEffects(0));
    ASSERT_TRUE(h.button->setBorderSize(1));  // c = 1.14: a one-pixel band
    settleOn(h, ButtonStateNormal);
    const QImage start = frames_.empty() ? h.button->shownImage().copy() : frames_.back();
    h.button->DrawButton(ButtonStateOver);
    const QImage& over = h.button->faceSurface().image();
    ASSERT_EQ(frames_.size(), 21u);
    const QImage& last = frames_.back();
    for (const QPoint p : {QPoint(40, 0), QPoint(0, 16), QPoint(80, 16), QPoint(40, 32)}) {
        for (const int shift : {0, 8, 16}) {
            const int s = (over.pixel(p) >> shift) & 0xFF;
            const int expected = std::min(255, int((start.pixel(p) >> shift) & 0xFF) + 21 * int(Div255(std::uint32_t(s) * 20)));
            EXPECT_EQ(int((last.pixel(p) >> shift) & 0xFF), expected) << p.x() << ", " << p.y();
        }
    }
    // Inside the band each frame blends the face in at 100 after the lightening.
    QImage expected = start.copy();
    for (int k = 0; k < 21; ++k) {
        expected = blended(expected, Rect::of(over), over, Rect::of(over), 20, kAlphaFormatPerPixel);
        expected = blended(expected, {1, 1, 79, 31}, over, {1, 1, 79, 31}, 100, kAlphaFormatConstant);
    }
    EXPECT_EQ(last, expected);
}

TEST_F(FadeTest, EffectThenFadeAndEveryFrameIsPaintedOnTheControl) {
    Hosted h;
    prepare(h);
    ASSERT_TRUE(h.button->setEffects(3));
    settleOn(h, ButtonStateNormal);

    // Each frame must reach the window before the next is composed: one paint per frame, showing it.
    struct PaintSpy : QObject {
        std::vector<QImage> painted;
        KelvoClick* button = nullptr;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) painted.push_back(button->shownImage().copy());
            return false;
        }
    } spy;
    spy.button = h.button;
    h.button->installEventFilter(&spy);
    QApplication::processEvents();
    spy.painted.clear();

    h.button->DrawButton(ButtonStateOver);
    EXPECT_EQ(frames_.size(), 11u) << "the effect's frames";
    EXPECT_TRUE(h.button->fadeRunning());
    EXPECT_EQ(h.button->fadeLevel(), 0) << "the fade starts after the effect, from its last frame";
    while (h.button->fadeRunning()) h.button->fadeTick();
    ASSERT_EQ(frames_.size(), 21u);
    EXPECT_EQ(frames_.back(), h.button->faceSurface().image());
    ASSERT_EQ(spy.painted.size(), frames_.size());
    for (std::size_t i = 0; i < frames_.size(); ++i) EXPECT_EQ(spy.painted[i], frames_[i]) << "frame " << i;
    h.button->removeEventFilter(&spy);
}

TEST_F(FadeTest, GhostDrawsAtRandomOffsetsFromTheSystem) {
    Hosted h;
    prepare(h);
    ASSERT_TRUE(h.button->setEffects(4));
    settleOn(h, ButtonStateNormal);
    fake_.randoms = {0.5, 0.25};  // r1 = 0.5, r2 = 0.25 for every frame: top 0, height 34.5, to even 34
    fake_.next = 0;
    h.button->DrawButton(ButtonStateOver);
    const QImage& over = h.button->faceSurface().image();
    ASSERT_EQ(frames_.size(), 11u);
    // The ghost starts from pic2 cleared to its back colour.
    QImage expected(81, 33, QImage::Format_RGB32);
    expected.fill(ToQRgb(*TranslateColor(kSystemColorFlag | 15)));
    for (int i = 0; i <= 10; ++i) {
        expected = blended(expected, {i, 0, 81 + i, 34}, over, Rect::of(over), 65 - 5 * i, kAlphaFormatPerPixel);
        EXPECT_EQ(frames_[std::size_t(i)], expected) << "i = " << i;
    }
}

// With a shadow, the second surface holds the new shadowed face as its picture: the effects that
// put that picture back (glow) or start from an empty surface and put it back (ghost) leave the
// face there, so the fade that follows shows no cross-fade from an empty grey surface.
TEST_F(FadeTest, AShadowedFaceStaysAfterTheEffectsThatRestorePic2) {
    for (const int effect : {2, 4}) {
        SCOPED_TRACE(effect);
        Hosted h;
        prepare(h);
        ASSERT_TRUE(h.button->setShadow(true));
        ASSERT_TRUE(h.button->setEffects(effect));
        settleOn(h, ButtonStateNormal);
        h.button->DrawButton(ButtonStateOver);
        const std::size_t effectFrames = frames_.size();
        ASSERT_TRUE(h.button->fadeRunning());
        while (h.button->fadeRunning()) h.button->fadeTick();
        const QImage& face = h.button->faceSurface().image();
        ASSERT_EQ(frames_.size(), effectFrames + 10);
        for (std::size_t i = effectFrames; i < frames_.size(); ++i)
            EXPECT_EQ(frames_[i], face) << "fade frame " << i - effectFrames + 1 << " at (40, 16): " << std::hex << frames_[i].pixel(40, 16);
    }
}
