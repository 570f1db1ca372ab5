// KelvoScrollerV as a host sees it: properties and their sets, persistence, and real mouse and key
// input through the window, with the repeat and hover ticks run by hand.

#include "hovertracker.h"
#include "kelvoscrollerv.h"
#include "system.h"
#include "timer.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <limits>

using namespace kelvo;
using namespace kelvo::scroller;

namespace {

class FakeSystem : public System {
public:
    QPoint cursorPos() override { return {}; }
    QWidget* widgetAt(QPoint) override { return under; }
    std::int64_t milliseconds() override { return 0; }
    void sleep(int) override {}
    void processEvents() override {}
    double random() override { return 0; }
    QString environment(const QString&) override { return {}; }
    QWidget* under = nullptr;
};

// What a host's handlers saw, in order.
struct EventLog {
    QStringList entries;
    void attach(KelvoScrollerV* s) {
        QObject::connect(s, &KelvoScrollerV::Change, [this, s] { entries << QStringLiteral("Change %1").arg(s->value()); });
        QObject::connect(s, &KelvoScrollerV::Click, [this] { entries << QStringLiteral("Click"); });
        QObject::connect(s, &KelvoScrollerV::DblClick, [this] { entries << QStringLiteral("DblClick"); });
        QObject::connect(s, &KelvoScrollerV::MouseDown, [this](qint16& b, qint16&, float&, float& y) { entries << QStringLiteral("MouseDown %1 %2").arg(b).arg(y); });
        QObject::connect(s, &KelvoScrollerV::MouseUp, [this](qint16& b, qint16&, float&, float& y) { entries << QStringLiteral("MouseUp %1 %2").arg(b).arg(y); });
        QObject::connect(s, &KelvoScrollerV::KeyDown, [this](qint16& k, qint16&) { entries << QStringLiteral("KeyDown %1").arg(k); });
        QObject::connect(s, &KelvoScrollerV::KeyPress, [this](qint16& k) { entries << QStringLiteral("KeyPress %1").arg(k); });
        QObject::connect(s, &KelvoScrollerV::KeyUp, [this](qint16& k, qint16&) { entries << QStringLiteral("KeyUp %1").arg(k); });
        QObject::connect(s, &KelvoScrollerV::PropertyChanged, [this](const QString& key) { entries << QStringLiteral("Changed ") + key; });
    }
    int count(const QString& prefix) const {
        int n = 0;
        for (const QString& e : entries) n += e.startsWith(prefix);
        return n;
    }
};

class ScrollerWidget : public ::testing::Test {
public:
    void SetUp() override {
        previous_ = SetSystem(&fake_);
        host_.resize(120, 320);
        host_.show();
        fresh();
    }
    void TearDown() override {
        delete scroller_;
        SetSystem(previous_);
    }
    // A new scroller at (10, 20), 15 × 200, on the shown host.
    void fresh(std::int32_t mode = BarMode::BarModeDrawn) {
        delete scroller_;
        scroller_ = new KelvoScrollerV(&host_);
        ASSERT_TRUE(scroller_->InitProperties());
        scroller_->setGeometry(10, 20, 15, 200);
        scroller_->show();
        if (mode != BarMode::BarModeDrawn) {
            ASSERT_TRUE(scroller_->setBarMode(mode));
        }
        log_ = EventLog();
        log_.attach(scroller_);
    }
    QWindow* window() { return host_.windowHandle(); }
    // A point of a part in the host window's coordinates.
    QPoint on(Part part, QPoint local) { return scroller_->partWindow(part)->mapTo(&host_, local); }
    QPoint centreOf(Part part) { return on(part, scroller_->partWindow(part)->rect().center()); }
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(window(), b, {}, p); }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(window(), b, {}, p); }
    // The auto-repeat timer, ticked as its time comes instead of waiting for it.
    Timer* repeatTimer() { return scroller_->findChild<Timer*>(QString(), Qt::FindDirectChildrenOnly); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(repeatTimer()->isEnabled()) << "tick " << i;
            repeatTimer()->tick();
        }
    }

    FakeSystem fake_;
    System* previous_ = nullptr;
    QWidget host_;
    KelvoScrollerV* scroller_ = nullptr;
    EventLog log_;
};

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

}  // namespace

TEST_F(ScrollerWidget, ANewControlReportsItsDefaults) {
    EXPECT_EQ(scroller_->valueTop(), 255);
    EXPECT_EQ(scroller_->valueBottom(), 0);
    EXPECT_EQ(scroller_->value(), 50);
    EXPECT_EQ(scroller_->valueLargeChange(), 20);
    EXPECT_EQ(scroller_->valueSmallChange(), 1);
    EXPECT_TRUE(scroller_->animate());
    EXPECT_TRUE(scroller_->enabled());
    EXPECT_EQ(scroller_->barColor1(), 0x00A38E86);
    EXPECT_EQ(scroller_->barMode(), BarMode::BarModeDrawn);
    EXPECT_TRUE(HoverTracker::instance().tracks(scroller_));
    EXPECT_FALSE(repeatTimer()->isEnabled());
    EXPECT_EQ(Properties().size(), kPropertyCount);
    EXPECT_EQ(Properties().find("valuesmallchange")->key, "ValueSmallChange");
}

TEST_F(ScrollerWidget, StepSizeSetsAreLimitedByTheRangeAtTheTimeAndValueIsNotClamped) {
    const struct {
        Prop prop;
        std::int32_t set, stored;
    } cases[] = {{Prop::ValueSmallChange, -7, 7}, {Prop::ValueSmallChange, 1000, 255}, {Prop::ValueSmallChange, 0, 1}, {Prop::ValueLargeChange, 40, 40}};
    for (const auto& c : cases) {
        ASSERT_TRUE(scroller_->setProperty(c.prop, c.set));
        EXPECT_EQ(std::get<std::int32_t>(scroller_->property(c.prop)), c.stored) << c.set;
    }
    // A later range change does not re-limit the step.
    ASSERT_TRUE(scroller_->setValueTop(10));
    EXPECT_EQ(scroller_->valueLargeChange(), 40);
    ASSERT_TRUE(scroller_->setValueBottom(10));
    ASSERT_TRUE(scroller_->setValueLargeChange(5));
    EXPECT_EQ(scroller_->valueLargeChange(), 1);

    fresh();
    ASSERT_TRUE(scroller_->setValue(300));
    EXPECT_EQ(scroller_->value(), 300);
    EXPECT_EQ(log_.entries, QStringList{QStringLiteral("Changed Value")});
    // The thumb still stays within the track.
    EXPECT_DOUBLE_EQ(scroller_->partLayout().bar.top, scroller_->partLayout().box1.bottom());
}

TEST_F(ScrollerWidget, ColourSetsMeetThePresetOfTheLayoutPass) {
    ASSERT_TRUE(scroller_->setBarColor1(0x00123456));
    EXPECT_EQ(scroller_->barColor1(), 0x00A38E86);  // preset 0 applies on the set's own layout pass
    ASSERT_TRUE(scroller_->setBarColorStyle(10));
    ASSERT_TRUE(scroller_->setBarColor1(0x00123456));
    EXPECT_EQ(scroller_->barColor1(), 0x00123456);
    ASSERT_TRUE(scroller_->setBarColor1(kSystemColorFlag | 15));
    EXPECT_EQ(scroller_->barColor1(), *SystemColor(15));
    // Themed, nothing is preset or translated.
    ASSERT_TRUE(scroller_->setBarMode(BarMode::BarModeTheme));
    ASSERT_TRUE(scroller_->setBarColorStyle(0));
    ASSERT_TRUE(scroller_->setBarColor2(kSystemColorFlag | 16));
    EXPECT_EQ(scroller_->barColor2(), kSystemColorFlag | 16);
}

TEST_F(ScrollerWidget, OverflowingRangesFailTheSetAfterStoringAndTheHostHearsNothing) {
    const Status top = scroller_->setValueTop(kMax);
    ASSERT_FALSE(top.ok());
    EXPECT_TRUE(top.error().contains(QStringLiteral("ValueTop"))) << qPrintable(top.error());
    EXPECT_EQ(scroller_->valueTop(), kMax);
    EXPECT_FALSE(scroller_->setValueSmallChange(3).ok());
    EXPECT_EQ(scroller_->valueSmallChange(), 1);
    EXPECT_EQ(log_.entries, QStringList());
    // A theme index without an image fails its set too, and the control still draws.
    fresh(BarMode::BarModeTheme);
    EXPECT_FALSE(scroller_->setBarThemeStyle(8).ok());
    EXPECT_EQ(scroller_->barThemeStyle(), 8);
}

TEST_F(ScrollerWidget, ThemeModeMakesTheControlSeventeenPixelsWide) {
    ASSERT_TRUE(scroller_->setBarMode(BarMode::BarModeTheme));
    EXPECT_EQ(scroller_->width(), 17);
    EXPECT_EQ(scroller_->partWindow(Part::Box2)->geometry(), QRect(0, 184, 17, 17));
    scroller_->resize(40, 150);  // a host resize: the layout takes the width back
    EXPECT_EQ(scroller_->width(), 17);
    EXPECT_EQ(scroller_->partWindow(Part::Back)->geometry(), QRect(0, 0, 17, 150));
}

TEST_F(ScrollerWidget, PersistsInTableOrderWithTheLastPresetsColours) {
    PropertyBag only;
    only.write(QStringLiteral("BarColor3"), std::int32_t(0x00A38E86), std::int32_t(0));
    KelvoScrollerV loaded;
    ASSERT_TRUE(loaded.ReadProperties(only));
    EXPECT_EQ(loaded.barColor3(), 0x00A38E86);
    EXPECT_EQ(loaded.value(), 50);
    EXPECT_EQ(loaded.valueTop(), 255);
    EXPECT_TRUE(loaded.enabled());

    ASSERT_TRUE(scroller_->setBarColorStyle(6));
    ASSERT_TRUE(scroller_->setControlEnabled(false));
    EXPECT_FALSE(scroller_->partWindow(Part::Back)->isEnabled());
    EXPECT_TRUE(scroller_->partWindow(Part::Box1)->isEnabled());
    PropertyBag saved;
    ASSERT_TRUE(scroller_->WriteProperties(saved));
    EXPECT_EQ(saved.keys(), (QStringList{"Enabled", "BarColor1", "BarColor2", "BarColorStyle", "BarStyle", "BarColor3"}));
    KelvoScrollerV copy;
    ASSERT_TRUE(copy.ReadProperties(saved));
    EXPECT_FALSE(copy.enabled());
    EXPECT_EQ(copy.barColor1(), 0x00D3CFCB);
    EXPECT_EQ(copy.barStyle(), BarStyle::BarFlat);
}

TEST_F(ScrollerWidget, HoldingTheTopArrowSteps50MsAfterThePress) {
    // 40 ms: released before the first tick, nothing changes.
    press(centreOf(Part::Box1));
    EXPECT_TRUE(repeatTimer()->isEnabled());
    EXPECT_EQ(repeatTimer()->interval(), 50);
    release(centreOf(Part::Box1));
    EXPECT_FALSE(repeatTimer()->isEnabled());
    EXPECT_EQ(scroller_->value(), 50);

    // 60 ms: one tick.
    const double thumb = scroller_->partLayout().bar.top;
    press(centreOf(Part::Box1));
    ticks(1);
    release(centreOf(Part::Box1));
    EXPECT_EQ(log_.entries, QStringList{QStringLiteral("Change 51")});
    EXPECT_LT(scroller_->partLayout().bar.top, thumb);
    EXPECT_EQ(scroller_->motion().repeatCount, 0);

    // The bottom arrow steps the other way, from a double click too.
    QTest::mouseDClick(window(), Qt::LeftButton, {}, centreOf(Part::Box2));
    EXPECT_EQ(scroller_->motion().repeatAction, RepeatAction::Down);
    EXPECT_FALSE(repeatTimer()->isEnabled());  // the release after the double click stops it
    press(centreOf(Part::Box2));
    ticks(2);
    release(centreOf(Part::Box2));
    EXPECT_EQ(scroller_->value(), 49);
}

TEST_F(ScrollerWidget, AtTheTopEveryTickIsAChangeAndTheThumbStaysBelowTheArrow) {
    ASSERT_TRUE(scroller_->setValue(255));
    log_.entries.clear();
    press(centreOf(Part::Box1));
    ticks(3);
    release(centreOf(Part::Box1));
    EXPECT_EQ(log_.entries, QStringList(3, QStringLiteral("Change 255")));
    EXPECT_DOUBLE_EQ(scroller_->partLayout().bar.top, scroller_->partLayout().box1.bottom());
    EXPECT_EQ(scroller_->partWindow(Part::Bar)->y(), 16);
}

TEST_F(ScrollerWidget, HoldingTheTrackPagesToThePressedPointAndFlashesIt) {
    std::vector<Part> frames;
    scroller_->setFrameObserver([&](Part p, const QImage&) { frames.push_back(p); });
    const QImage before = scroller_->surfaces().back.snapshot();

    // Below the thumb: paging down until the thumb's bottom is at the pressed row.
    const QPoint below = on(Part::Back, {7, 180});
    press(below);
    EXPECT_EQ(frames, (std::vector<Part>{Part::Back, Part::Back}));
    EXPECT_NE(scroller_->surfaces().back.snapshot(), before);  // flashed while held
    ticks(30);
    EXPECT_DOUBLE_EQ(scroller_->partLayout().bar.bottom(), 180);
    release(below);
    EXPECT_EQ(scroller_->surfaces().back.snapshot(), before);  // the release redraws first
    ASSERT_GE(log_.entries.size(), 3);
    EXPECT_EQ(log_.entries.front(), QStringLiteral("MouseDown 1 180"));
    EXPECT_EQ(log_.count(QStringLiteral("Change ")), 30);
    EXPECT_EQ(log_.entries.mid(log_.entries.size() - 2), (QStringList{"MouseUp 1 180", "Click"}));

    // Above it: paging up until the thumb's top is at the pressed row.
    const QPoint above = on(Part::Back, {7, 40});
    press(above, Qt::RightButton);
    ticks(45);
    release(above, Qt::RightButton);
    EXPECT_DOUBLE_EQ(scroller_->partLayout().bar.top, 40);
    EXPECT_EQ(scroller_->motion().repeatCount, 0);
}

TEST_F(ScrollerWidget, DraggingTheThumbToBothEnds) {
    for (std::int32_t mode : {BarMode::BarModeTheme, BarMode::BarModeDrawn}) {
        for (bool reversed : {false, true}) {
            fresh(mode);
            if (reversed) {
                ASSERT_TRUE(scroller_->setValueTop(0));
                ASSERT_TRUE(scroller_->setValueBottom(255));
            }
            const QPoint grab = centreOf(Part::Bar);
            press(grab);
            QTest::mouseMove(window(), grab - QPoint(0, 145));
            const std::int32_t highest = scroller_->value();
            QTest::mouseMove(window(), grab + QPoint(0, 145));
            const std::int32_t lowest = scroller_->value();
            release(grab + QPoint(0, 145));
            // Themed the ends are reached; drawn, the arrows' one-pixel inset stops the thumb
            // nearest(255 / (200 − 13 − 30)) = 2 short of each.
            const int shortBy = mode == BarMode::BarModeTheme ? 0 : 2;
            EXPECT_EQ(highest, reversed ? shortBy : 255 - shortBy) << mode;
            EXPECT_EQ(lowest, reversed ? 255 - shortBy : shortBy) << mode;
            EXPECT_FALSE(scroller_->motion().thumbDragging);
            EXPECT_EQ(log_.count(QStringLiteral("Change ")), 2) << log_.entries.join(QStringLiteral(", ")).toStdString();
            EXPECT_EQ(log_.count(QStringLiteral("Mouse")), 0);  // the thumb raises no mouse events
        }
    }
}

TEST_F(ScrollerWidget, AMoveThatLeavesTheValueAloneIsNoChange) {
    const QPoint grab = centreOf(Part::Bar);
    press(grab);
    QTest::mouseMove(window(), grab);
    QTest::mouseMove(window(), grab + QPoint(3, 0));
    release(grab);
    EXPECT_EQ(log_.count(QStringLiteral("Change ")), 0);
}

TEST_F(ScrollerWidget, PressingTheThumbAfterTheTopArrowKeepsSteppingUp) {
    press(centreOf(Part::Box1));
    release(centreOf(Part::Box1));
    press(centreOf(Part::Bar));
    ticks(3);
    release(centreOf(Part::Bar));
    EXPECT_EQ(scroller_->value(), 53);
    EXPECT_EQ(scroller_->motion().repeatCount, 3);  // a release on the thumb keeps the count
}

TEST_F(ScrollerWidget, ClicksAndKeysOnTheTrackAreTheControlsEvents) {
    QTest::mouseDClick(window(), Qt::LeftButton, {}, on(Part::Back, {7, 190 - 10}));
    EXPECT_EQ(log_.count(QStringLiteral("DblClick")), 1);
    EXPECT_EQ(log_.count(QStringLiteral("Click")), 1);  // the first click of the pair
    log_.entries.clear();
    QTest::keyClick(scroller_->partWindow(Part::Back), Qt::Key_A);
    EXPECT_EQ(log_.entries, (QStringList{"KeyDown 65", "KeyPress 97", "KeyUp 65"}));
}

TEST_F(ScrollerWidget, KeysMoveTheValueAsTheArrowsAndTheTrackDo) {
    // The thumb lands where the layout puts it for the value, as a set of Value would put it.
    auto laidOutTop = [](std::int32_t value, std::int32_t top, std::int32_t bottom) {
        KelvoScrollerV reference;
        (void)reference.InitProperties();
        reference.setGeometry(10, 20, 15, 200);
        EXPECT_TRUE(reference.setValueTop(top));
        EXPECT_TRUE(reference.setValueBottom(bottom));
        EXPECT_TRUE(reference.setValue(value));
        return reference.partLayout().bar.top;
    };
    const struct {
        Qt::Key key;
        std::int32_t top, bottom, from, to;
    } cases[] = {
        {Qt::Key_Up, 255, 0, 50, 51},     {Qt::Key_Left, 255, 0, 50, 51},    {Qt::Key_Down, 255, 0, 50, 49},
        {Qt::Key_Right, 255, 0, 50, 49},  {Qt::Key_PageUp, 255, 0, 50, 70}, {Qt::Key_PageDown, 255, 0, 50, 30},
        {Qt::Key_Home, 255, 0, 50, 255},  {Qt::Key_End, 255, 0, 50, 0},     {Qt::Key_PageDown, 255, 0, 10, 0},
        {Qt::Key_PageUp, 255, 0, 250, 255},
        // A range running the other way: up is still towards the top end, here the smaller value.
        {Qt::Key_Up, 0, 100, 50, 49},     {Qt::Key_PageDown, 0, 100, 50, 70}, {Qt::Key_Home, 0, 100, 50, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 from %2 in %3..%4").arg(QKeySequence(c.key).toString()).arg(c.from).arg(c.top).arg(c.bottom).toStdString());
        ASSERT_TRUE(scroller_->setValueTop(c.top));
        ASSERT_TRUE(scroller_->setValueBottom(c.bottom));
        ASSERT_TRUE(scroller_->setValue(c.from));
        log_.entries.clear();
        QTest::keyClick(scroller_, c.key);
        const QString keyCode = QString::number(VirtualKeyCode(c.key));
        EXPECT_EQ(log_.entries, (QStringList{"KeyDown " + keyCode, QStringLiteral("Change %1").arg(c.to), "KeyUp " + keyCode}));
        EXPECT_EQ(scroller_->value(), c.to);
        EXPECT_EQ(scroller_->partLayout().bar.top, laidOutTop(c.to, c.top, c.bottom));
        EXPECT_EQ(scroller_->partWindow(Part::Bar)->y(), scroller_->partLayout().bar.shownTop());
    }

    // At an end a key that would go further changes nothing and says nothing.
    ASSERT_TRUE(scroller_->setValueTop(255));
    ASSERT_TRUE(scroller_->setValueBottom(0));
    ASSERT_TRUE(scroller_->setValue(0));
    log_.entries.clear();
    QTest::keyClick(scroller_, Qt::Key_End);
    EXPECT_EQ(log_.count(QStringLiteral("Change ")), 0);

    // A host deleting the control in KeyDown ends the key there.
    QPointer<KelvoScrollerV> watched(scroller_);
    QObject::connect(scroller_, &KelvoScrollerV::KeyDown, [this] { delete std::exchange(scroller_, nullptr); });
    QTest::keyPress(watched.data(), Qt::Key_Up);
    EXPECT_TRUE(watched.isNull());
}

TEST_F(ScrollerWidget, TheTrackFocusesTheControlWhichTabReachesUnlessDisabled) {
    host_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
    auto* before = new QWidget(&host_);
    before->setFocusPolicy(Qt::StrongFocus);
    before->show();
    QWidget::setTabOrder(before, scroller_);

    // A click on the track: the control has the focus, and the keys that reach it move the value.
    press(on(Part::Back, {7, 190 - 10}));
    release(on(Part::Back, {7, 190 - 10}));
    EXPECT_EQ(QApplication::focusWidget(), scroller_);
    EXPECT_FALSE(scroller_->focusCueShown()) << "the mouse shows no cue";
    const std::int32_t value = scroller_->value();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(scroller_->value(), value + 1);
    EXPECT_TRUE(scroller_->focusCueShown()) << "a key shows the cue";

    // Tab reaches the control once and moves on, in both directions.
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), scroller_);
    EXPECT_TRUE(scroller_->focusCueShown());
    QTest::keyClick(scroller_, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), scroller_);
    EXPECT_FALSE(scroller_->focusCueShown());
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(before, Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), before) << "back over the control to where Tab started";

    // Disabled, the track neither takes the focus nor is reached by Tab; the keys go nowhere.
    ASSERT_TRUE(scroller_->setControlEnabled(false));
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), scroller_);
    scroller_->MoveValueTo(0);
    EXPECT_NE(scroller_->value(), 0);
}

// The cue runs round the whole control, over whichever part lies on top, so it shows at every size:
// a small scroller's arrows cover its thumb and its track, a themed one's arrows meet.
TEST_F(ScrollerWidget, TheFocusCueRunsRoundTheWholeControlAtEverySize) {
    const struct {
        const char* name;
        std::int32_t mode;
        QSize size;
        int inset;  // of the cue from the control's edge: none where the bar leaves no room inside
    } cases[] = {{"drawn 15 x 200", BarMode::BarModeDrawn, {15, 200}, 2},
                 {"drawn 9 x 31", BarMode::BarModeDrawn, {9, 31}, 2},
                 {"themed 17 x 31", BarMode::BarModeTheme, {17, 31}, 2},
                 {"drawn 5 x 31", BarMode::BarModeDrawn, {5, 31}, 0}};
    // The ring is counted in pixels of a screen of one device pixel per pixel; the run at another
    // ratio checks the rest of the suite.
    if (host_.devicePixelRatio() != 1) GTEST_SKIP() << "the cue's pixels are checked at ratio 1";
    host_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh(c.mode);
        scroller_->resize(c.size);
        scroller_->clearFocus();  // activation may have focused it already, which no cue follows
        const auto grabbed = [this] { return scroller_->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        const QImage plain = grabbed();
        const QImage drawing = scroller_->shownImage();
        ASSERT_EQ(plain.devicePixelRatio(), 1);
        scroller_->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(scroller_->focusCueShown());
        const QImage cued = grabbed();
        // The frame's cue rectangle too: two pixels in, its right and bottom edge three.
        const int in = c.inset, right = c.size.width() - 1 - (in ? 3 : 0), bottom = c.size.height() - 1 - (in ? 3 : 0);
        EXPECT_EQ(cued.pixel(in, in), plain.pixel(in, in) ^ 0x00FFFFFFu);
        EXPECT_EQ(cued.pixel(in + 1, in), plain.pixel(in + 1, in));
        int top = 0, below = 0, left = 0, beside = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                if (cued.pixel(x, y) == plain.pixel(x, y)) continue;
                const bool onRing = ((x == in || x == right) && y >= in && y <= bottom) || ((y == in || y == bottom) && x >= in && x <= right);
                ASSERT_TRUE(onRing) << x << ", " << y;
                ASSERT_EQ(cued.pixel(x, y), plain.pixel(x, y) ^ 0x00FFFFFFu) << x << ", " << y;
                top += y == in, below += y == bottom, left += x == in, beside += x == right;
            }
        EXPECT_GT(top, 0);
        EXPECT_GT(below, 0);
        EXPECT_GT(left, c.size.height() / 3);
        EXPECT_GT(beside, c.size.height() / 3);
        EXPECT_EQ(scroller_->shownImage(), drawing) << "the drawing itself is untouched";
    }
}

// Enabled is the control's own flag: in a disabled container it still reads, saves and loads as set.
TEST_F(ScrollerWidget, EnabledIsTheControlsOwnFlagWhateverItsContainer) {
    QWidget container(&host_);
    auto* inside = new KelvoScrollerV(&container);
    ASSERT_TRUE(inside->InitProperties());
    container.setEnabled(false);
    EXPECT_FALSE(inside->partWindow(Part::Back)->isEnabled());
    EXPECT_TRUE(inside->enabled());
    // Assistive technology is offered no steps it could not take.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(inside);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    EXPECT_TRUE(accessible->actionInterface()->actionNames().filter(QStringLiteral("ncrease")).isEmpty());
    EXPECT_TRUE(accessible->state().disabled);
    PropertyBag saved;
    ASSERT_TRUE(inside->WriteProperties(saved));
    EXPECT_FALSE(saved.contains(QStringLiteral("Enabled")));
    ASSERT_TRUE(inside->setControlEnabled(false));
    EXPECT_FALSE(inside->enabled());
    container.setEnabled(true);
    EXPECT_FALSE(inside->enabled()) << "its own flag stays off";
    ASSERT_TRUE(inside->setControlEnabled(true));
    container.setEnabled(false);
    KelvoScrollerV copy(&host_);
    ASSERT_TRUE(copy.ReadProperties(saved));
    EXPECT_TRUE(copy.enabled());
    EXPECT_TRUE(copy.partWindow(Part::Back)->isEnabled());
}

// A face larger than the largest one at the control's ratio is drawn at ratio 1.
TEST_F(ScrollerWidget, AFaceBeyondTheLargestDrawsAtRatioOne) {
    const int fits = kMaxFaceExtent / 8;
    const struct {
        int height;
        qreal ratio;
    } cases[] = {{fits, 8}, {fits + 1, 1}};
    for (const auto& c : cases) {
        scroller_->setDrawRatio(8);
        scroller_->resize(15, c.height);
        EXPECT_EQ(scroller_->drawRatio(), c.ratio) << c.height;
        EXPECT_EQ(scroller_->shownImage().size(), QSize(int(15 * c.ratio), int(c.height * c.ratio))) << c.height;
        EXPECT_EQ(scroller_->surfaces().back.height(), int(c.height * c.ratio)) << c.height;
    }
    scroller_->setDrawRatio(std::nullopt);
}

TEST_F(ScrollerWidget, HoverGlowsOncePerMoveOverAnArrowOrTheThumb) {
    std::vector<std::pair<Part, QImage>> frames;
    scroller_->setFrameObserver([&](Part p, const QImage& image) { frames.emplace_back(p, image.copy()); });
    const QImage normal = scroller_->surfaces().box1.snapshot();

    fake_.under = scroller_->partWindow(Part::Box1);
    scroller_->hoverTick();  // the first tick arms the glow: nothing was armed at creation
    EXPECT_TRUE(frames.empty());
    QTest::mouseMove(window(), centreOf(Part::Box1));
    EXPECT_TRUE(HoverTracker::instance().tracks(scroller_));
    scroller_->hoverTick();
    ASSERT_EQ(frames.size(), 3u);
    for (const auto& f : frames) EXPECT_EQ(f.first, Part::Box1);
    EXPECT_EQ(frames[0].second, normal);            // adds 0
    EXPECT_GT(qRed(frames[2].second.pixel(6, 7)), qRed(frames[1].second.pixel(6, 7)));
    EXPECT_EQ(scroller_->surfaces().box1.snapshot(), normal);  // redrawn after the glow
    EXPECT_FALSE(HoverTracker::instance().tracks(scroller_));  // the later parts are not under the pointer
    EXPECT_TRUE(scroller_->motion().glowArmed);

    // Over the track the timer keeps running and nothing is drawn.
    frames.clear();
    fake_.under = scroller_->partWindow(Part::Back);
    QTest::mouseMove(window(), centreOf(Part::Box1));
    scroller_->hoverTick();
    EXPECT_TRUE(HoverTracker::instance().tracks(scroller_));
    EXPECT_TRUE(frames.empty());

    // Without Animate the first tick stops the timer and no glow is ever drawn.
    ASSERT_TRUE(scroller_->setAnimate(false));
    fake_.under = scroller_->partWindow(Part::Bar);
    QTest::mouseMove(window(), centreOf(Part::Bar));
    scroller_->hoverTick();
    EXPECT_FALSE(HoverTracker::instance().tracks(scroller_));
    EXPECT_TRUE(frames.empty());
}

// A host may delete the control in any handler of any event.
TEST_F(ScrollerWidget, AHostMayDeleteTheControlInAnyHandler) {
    struct Case {
        const char* event;
        std::function<void(KelvoScrollerV*, std::function<void()>)> connect;
        std::function<void(ScrollerWidget*)> trigger;
    };
    const Case cases[] = {
        {"Change by a tick", [](KelvoScrollerV* s, auto f) { QObject::connect(s, &KelvoScrollerV::Change, f); },
         [](ScrollerWidget* t) { t->press(t->centreOf(Part::Box1)); t->repeatTimer()->tick(); }},
        {"Change by a drag", [](KelvoScrollerV* s, auto f) { QObject::connect(s, &KelvoScrollerV::Change, f); },
         [](ScrollerWidget* t) { const QPoint g = t->centreOf(Part::Bar); t->press(g); QTest::mouseMove(t->window(), g + QPoint(0, 40)); }},
        {"Click", [](KelvoScrollerV* s, auto f) { QObject::connect(s, &KelvoScrollerV::Click, f); },
         [](ScrollerWidget* t) { QTest::mouseClick(t->window(), Qt::LeftButton, {}, t->on(Part::Back, {7, 30})); }},
        {"DblClick", [](KelvoScrollerV* s, auto f) { QObject::connect(s, &KelvoScrollerV::DblClick, f); },
         [](ScrollerWidget* t) { QTest::mouseDClick(t->window(), Qt::LeftButton, {}, t->on(Part::Back, {7, 30})); }},
        {"MouseDown", [](KelvoScrollerV* s, auto f) { QObject::connect(s, &KelvoScrollerV::MouseDown, f); },
         [](ScrollerWidget* t) { t->press(t->on(Part::Back, {7, 30})); }},
        {"MouseMove", [](KelvoScrollerV* s, auto f) { QObject::connect(s, &KelvoScrollerV::MouseMove, f); },
         [](ScrollerWidget* t) {
             const QPoint first = t->on(Part::Back, {7, 30}), second = t->on(Part::Back, {8, 31});
             QTest::mouseMove(t->window(), first);
             QTest::mouseMove(t->window(), second);
         }},
        {"MouseUp", [](KelvoScrollerV* s, auto f) { QObject::connect(s, &KelvoScrollerV::MouseUp, f); },
         [](ScrollerWidget* t) { QTest::mouseClick(t->window(), Qt::LeftButton, {}, t->on(Part::Back, {7, 30})); }},
        // The key is sent to the track itself, so its release is sent only while the track exists.
        {"KeyDown", [](KelvoScrollerV* s, auto f) { QObject::connect(s, &KelvoScrollerV::KeyDown, f); },
         [](ScrollerWidget* t) { QTest::keyPress(t->scroller_->partWindow(Part::Back), Qt::Key_A); }},
        {"KeyPress", [](KelvoScrollerV* s, auto f) { QObject::connect(s, &KelvoScrollerV::KeyPress, f); },
         [](ScrollerWidget* t) { QTest::keyPress(t->scroller_->partWindow(Part::Back), Qt::Key_A); }},
        {"KeyUp", [](KelvoScrollerV* s, auto f) { QObject::connect(s, &KelvoScrollerV::KeyUp, f); },
         [](ScrollerWidget* t) {
             QWidget* track = t->scroller_->partWindow(Part::Back);
             QTest::keyPress(track, Qt::Key_A);
             QTest::keyRelease(track, Qt::Key_A);
         }},
    };
    for (const Case& c : cases) {
        fresh();
        const QPointer<KelvoScrollerV> watched(scroller_);
        c.connect(scroller_, [this] {
            delete scroller_;
            scroller_ = nullptr;
        });
        c.trigger(this);
        EXPECT_TRUE(watched.isNull()) << c.event;
        // The pointer's buttons are released for the next case, over nothing of the old control.
        QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(100, 300));
    }
}
