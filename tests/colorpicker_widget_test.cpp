// KelvoColorPicker as a host sees it: properties, persistence, themes, the resize step, and real
// mouse and key input through the window for the handle, the palette, the boxes, the scrollers and
// the OK image, with the hover tick run by hand and the animation's pauses and pending events
// through a test double. Every event is also raised to a host that deletes the picker in its
// handler, and the animation is interrupted by clicks, a second picker and a closing window.

#include "hovertracker.h"
#include "kelvocolorpicker.h"
#include "kelvoframe.h"
#include "system.h"
#include "timer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Readable failures: strings as text rather than bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace kelvo;
using namespace kelvo::colorpicker;

namespace {

// A scroller's auto-repeat timer, ticked as its time comes instead of waiting for it.
Timer* RepeatTimerOf(KelvoScrollerV* scroller) { return scroller->findChild<Timer*>(QString(), Qt::FindDirectChildrenOnly); }

constexpr OleColor kWhite = Rgb(255, 255, 255);
constexpr OleColor kRed = Rgb(255, 0, 0);
constexpr OleColor kMagenta = Rgb(255, 0, 255);

// The pointer as the hover tick sees it, and the animation's pauses and pending events: pauses
// take no time, and pending events run an action a test gives (once), then whatever Qt has queued.
class FakeSystem : public System {
public:
    QPoint cursorPos() override { return {}; }
    QWidget* widgetAt(QPoint) override { return under; }
    std::int64_t milliseconds() override { return 0; }
    void sleep(int ms) override { slept += ms; }
    void processEvents() override {
        ++pendingRuns;
        if (onPending) std::exchange(onPending, nullptr)();
    }
    double random() override { return 0; }
    QString environment(const QString&) override { return {}; }

    QWidget* under = nullptr;
    std::function<void()> onPending;
    int pendingRuns = 0;
    int slept = 0;
};

class PickerWidget : public ::testing::Test {
public:
    void SetUp() override {
        previous_ = SetSystem(&fake_);
        host_ = new QWidget;
        host_->resize(500, 400);
        host_->show();
        picker_ = fresh({20, 20});
    }
    void TearDown() override {
        delete host_;
        SetSystem(previous_);
    }
    // A new picker placed on the host and shown; its events are logged with the value the host reads.
    KelvoColorPicker* fresh(QPoint at) {
        auto* p = new KelvoColorPicker(host_);
        EXPECT_TRUE(p->InitProperties());
        p->move(at);
        p->show();
        QObject::connect(p, &KelvoColorPicker::ColorChange, [this, p] { log_ << QStringLiteral("ColorChange %1").arg(p->colorValue(), 6, 16, QChar('0')); });
        QObject::connect(p, &KelvoColorPicker::ColorChangeOk, [this, p] { log_ << QStringLiteral("ColorChangeOk %1").arg(p->colorValue(), 6, 16, QChar('0')); });
        QObject::connect(p, &KelvoColorPicker::ExpandClick, [this] { log_ << QStringLiteral("ExpandClick"); });
        return p;
    }
    static QString Change(OleColor c) { return QStringLiteral("ColorChange %1").arg(c, 6, 16, QChar('0')); }
    static QString Ok(OleColor c) { return QStringLiteral("ColorChangeOk %1").arg(c, 6, 16, QChar('0')); }

    QWindow* window() { return host_->windowHandle(); }
    QPoint inHost(QWidget* w, QPoint local) { return w->mapTo(host_, local); }
    void click(QWidget* w, QPoint local) { QTest::mouseClick(window(), Qt::LeftButton, {}, inHost(w, local)); }
    void clickHandle(KelvoColorPicker* p) {
        // Near the handle's top left, which shows from the first frame of an expansion on (its
        // top row and left column lie outside the container).
        click(p->handle(), {4, 5});
    }
    // A point of the palette box showing this colour.
    QPoint paletteAt(int x, int y) { return inHost(picker_->paletteBox(), {x, y}); }
    void expandByProperty() { ASSERT_TRUE(picker_->setExpand(true)); }
    // The first hover tick after showing, with the pointer away from the palette.
    void startUpTick() {
        fake_.under = host_;
        picker_->hoverTick();
    }
    QColor labelColour(Child which) { return picker_->label(which)->palette().color(QPalette::WindowText); }

    FakeSystem fake_;
    System* previous_ = nullptr;
    QWidget* host_ = nullptr;
    KelvoColorPicker* picker_ = nullptr;
    QStringList log_;
};

}  // namespace

TEST_F(PickerWidget, ANewPickerIsCollapsedWhiteAndQuiet) {
    EXPECT_EQ(picker_->size(), QSize(21, 20));
    EXPECT_EQ(picker_->handle()->caption(), "+");
    EXPECT_EQ(picker_->colorValue(), 16777215);
    EXPECT_EQ(picker_->cpTheme(), 7);
    EXPECT_EQ(picker_->caption(), "Kelvo Color Picker");
    EXPECT_TRUE(HoverTracker::instance().tracks(picker_));
    startUpTick();
    EXPECT_TRUE(log_.isEmpty()) << "a white picker reports nothing at start-up";
    EXPECT_FALSE(HoverTracker::instance().tracks(picker_));
    EXPECT_EQ(Properties().find("cptheme")->key, "CPTheme");
}

TEST_F(PickerWidget, SettingColorValueUpdatesOldAndSelectedAndRaisesNothing) {
    QStringList changed;
    QObject::connect(picker_, &KelvoColorPicker::PropertyChanged, [&](const QString& key) { changed << key; });
    ASSERT_TRUE(picker_->setColorValue(1500000));
    EXPECT_EQ(picker_->selection().old(), 1500000);
    EXPECT_EQ(picker_->selection().selected(), 1500000);
    EXPECT_TRUE(log_.isEmpty());
    EXPECT_EQ(changed, QStringList{"ColorValue"});

    // The first tick then reports it channel by channel.
    startUpTick();
    EXPECT_EQ(log_, (QStringList{Change(Rgb(96, 255, 255)), Change(Rgb(96, 227, 255)), Change(1500000)}));
    EXPECT_EQ(picker_->box(Channel::Green)->text(), "227");
    EXPECT_EQ(picker_->scroller(Channel::Blue)->value(), 22);
}

TEST_F(PickerWidget, ExpandAndExpandLockApplyTheResizeStepAtOnce) {
    expandByProperty();
    EXPECT_EQ(picker_->size(), QSize(198, 187)) << "the container's size as designed";
    EXPECT_TRUE(picker_->shownExpanded());
    EXPECT_EQ(picker_->handle()->caption(), "-");
    EXPECT_TRUE(picker_->handle()->isVisible());
    ASSERT_TRUE(picker_->setExpand(false));
    EXPECT_EQ(picker_->size(), QSize(21, 20));
    EXPECT_EQ(picker_->handle()->caption(), "+");

    ASSERT_TRUE(picker_->setExpandLock(true));
    picker_->resize(60, 70);
    EXPECT_EQ(picker_->size(), QSize(60, 70)) << "locked and not expanded: the size stays";
    ASSERT_TRUE(picker_->setExpand(true));
    EXPECT_EQ(picker_->size(), QSize(198, 187));
    EXPECT_FALSE(picker_->handle()->isVisible()) << "expanded and locked: no handle";
}

TEST_F(PickerWidget, ThemesColourTheLabelsAndScrollers) {
    const std::int32_t barStyles[8] = {1, 2, 1, 6, 2, 5, 1, 2};
    for (std::int32_t theme = 0; theme < 8; ++theme) {
        ASSERT_TRUE(picker_->setCPTheme(theme));
        EXPECT_EQ(picker_->container()->frameStyle(), theme);
        EXPECT_EQ(picker_->scroller(Channel::Green)->barColorStyle(), barStyles[theme]);
        const OleColor expected = theme == 5 ? picker_->container()->borderColor() : picker_->container()->captionColor();
        for (Child label : kLabels) EXPECT_EQ(labelColour(label), ToQColor(expected)) << "theme " << theme;
        EXPECT_EQ(picker_->container()->alignment(), 2) << "theme " << theme;
    }
    EXPECT_EQ(labelColour(Child::LabelRed), ToQColor(picker_->container()->captionColor()));
    ASSERT_TRUE(picker_->setCPTheme(5));
    EXPECT_EQ(labelColour(Child::LabelOld), ToQColor(Rgb(0x44, 0x77, 0xFF))) << "preset 5's border colour";
    EXPECT_EQ(picker_->handle()->alignment(), 1);
    EXPECT_EQ(picker_->handle()->borderStyle(), 4);

    // Beyond the table only the frame style and alignment pass on.
    ASSERT_TRUE(picker_->setCPTheme(9));
    EXPECT_EQ(picker_->container()->frameStyle(), 9);
    EXPECT_EQ(picker_->scroller(Channel::Green)->barColorStyle(), 5);
}

TEST_F(PickerWidget, PersistenceRoundTripsTheFiveKeys) {
    PropertyBag bag;
    ASSERT_TRUE(picker_->setColorValue(Rgb(1, 2, 3)));
    ASSERT_TRUE(picker_->setCaption(QStringLiteral("Border Color")));
    ASSERT_TRUE(picker_->setCPTheme(1));
    ASSERT_TRUE(picker_->setExpandLock(true));
    ASSERT_TRUE(picker_->WriteProperties(bag));

    auto* loaded = new KelvoColorPicker(host_);
    ASSERT_TRUE(loaded->ReadProperties(bag));
    EXPECT_EQ(loaded->colorValue(), Rgb(1, 2, 3));
    EXPECT_EQ(loaded->caption(), "Border Color");
    EXPECT_EQ(loaded->cpTheme(), 1);
    EXPECT_FALSE(loaded->expand());
    EXPECT_TRUE(loaded->expandLock());

    // Values equal to their defaults are not stored, and an empty store gives the defaults.
    PropertyBag defaults, empty;
    auto* plain = new KelvoColorPicker(host_);
    ASSERT_TRUE(plain->ReadProperties(empty));
    EXPECT_EQ(plain->colorValue(), 16777215);
    EXPECT_EQ(plain->caption(), "Kelvo Color Picker");
    EXPECT_EQ(plain->cpTheme(), 7);
    ASSERT_TRUE(plain->WriteProperties(defaults));
    PropertyBag again;
    auto* third = new KelvoColorPicker(host_);
    ASSERT_TRUE(third->ReadProperties(defaults));
    EXPECT_EQ(third->colorValue(), 16777215);
}

TEST_F(PickerWidget, TheHandleTogglesWithItsAnimationAndReportsOld) {
    startUpTick();
    fake_.pendingRuns = 0;
    QSignalSpy expanded(picker_, &KelvoColorPicker::expandedChanged);
    clickHandle(picker_);
    EXPECT_EQ(log_, (QStringList{Change(kWhite), "ExpandClick"}));
    ASSERT_EQ(expanded.count(), 1);
    EXPECT_TRUE(expanded[0][0].toBool());
    EXPECT_EQ(picker_->size(), QSize(198, 188));
    EXPECT_EQ(picker_->handle()->caption(), "-");
    EXPECT_FALSE(picker_->animating());
    EXPECT_EQ(fake_.pendingRuns, 20);
    EXPECT_EQ(fake_.slept, 1);

    log_.clear();
    fake_.slept = 0;
    clickHandle(picker_);
    EXPECT_EQ(picker_->size(), QSize(21, 20));
    EXPECT_EQ(picker_->handle()->caption(), "+");
    EXPECT_EQ(fake_.slept, 4 + 2 + 5 * 1);
    EXPECT_EQ(log_, (QStringList{Change(kWhite), "ExpandClick"}));
    ASSERT_EQ(expanded.count(), 2);
    EXPECT_FALSE(expanded[1][0].toBool());
}

TEST_F(PickerWidget, SpaceOnTheHandleTogglesAsAClickDoes) {
    startUpTick();
    KelvoFrame* handle = picker_->handle();
    auto key = [handle](QEvent::Type type, bool repeat = false) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeat);
        QApplication::sendEvent(handle, &event);
    };
    // On the release, once however long Space is held.
    key(QEvent::KeyPress);
    EXPECT_FALSE(picker_->shownExpanded());
    key(QEvent::KeyRelease, true);
    key(QEvent::KeyPress, true);
    key(QEvent::KeyRelease);
    EXPECT_EQ(log_, (QStringList{Change(kWhite), "ExpandClick"}));
    EXPECT_EQ(picker_->size(), QSize(198, 188));
    EXPECT_EQ(handle->caption(), "-");

    log_.clear();
    QTest::keyClick(handle, Qt::Key_Space);
    EXPECT_EQ(picker_->size(), QSize(21, 20));
    EXPECT_EQ(log_, (QStringList{Change(kWhite), "ExpandClick"}));

    // Other keys, and a release whose press went elsewhere, leave it alone.
    log_.clear();
    QTest::keyClick(handle, Qt::Key_Return);
    QTest::keyClick(handle, Qt::Key_A);
    key(QEvent::KeyRelease);
    EXPECT_EQ(log_, QStringList{});
    EXPECT_FALSE(picker_->shownExpanded());
}

// Tab goes from the handle through the open panel in its reading order, a box and its scroller
// channel by channel, then Ok, then on to what follows the picker in the window, however late the
// panel was made; Shift+Tab goes back the same way. The panel itself is no stop, and nothing of
// it is while it is closed.
TEST_F(PickerWidget, TabGoesThroughThePanelInReadingOrder) {
    auto* after = new QLineEdit(host_);  // made after the picker, before its panel
    after->move(300, 300);
    after->show();
    startUpTick();
    host_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host_));
    // The focus's stops from the handle once round the window, forwards or backwards.
    auto tabStops = [this](bool forwards) {
        QList<QWidget*> stops;
        picker_->handle()->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < 50; ++i) {
            QWidget* now = QApplication::focusWidget();
            if (!stops.isEmpty() && now == stops.first()) break;
            stops << now;
            QTest::keyClick(now, forwards ? Qt::Key_Tab : Qt::Key_Backtab, forwards ? Qt::NoModifier : Qt::ShiftModifier);
        }
        return stops;
    };
    EXPECT_EQ(tabStops(true), (QList<QWidget*>{picker_->handle(), after}));

    QTest::keyClick(picker_->handle(), Qt::Key_Space);
    ASSERT_TRUE(picker_->shownExpanded());
    QList<QWidget*> open{picker_->handle()};
    for (Channel ch : kChannels) open << picker_->box(ch) << picker_->scroller(ch);
    open << picker_->okImage() << after;
    EXPECT_EQ(tabStops(true), open);
    QList<QWidget*> back{picker_->handle()};
    for (auto it = open.rbegin(); it + 1 != open.rend(); ++it) back << *it;
    EXPECT_EQ(tabStops(false), back);

    // Collapsing with the focus inside the panel hands it to the handle.
    picker_->scroller(Channel::Green)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(picker_->handle(), Qt::Key_Space);
    ASSERT_FALSE(picker_->shownExpanded());
    EXPECT_EQ(QApplication::focusWidget(), picker_->handle());
    EXPECT_EQ(tabStops(true), (QList<QWidget*>{picker_->handle(), after}));
}

// Without a mouse: Space and Enter press Ok; Enter in a box confirms as Ok does, after the digits
// typed before it; Escape in a box cancels as the handle does. A locked picker stays open.
TEST_F(PickerWidget, TheKeyboardConfirmsAndCancels) {
    constexpr OleColor kOld = Rgb(10, 20, 30), kTyped = Rgb(10, 7, 30);
    enum Key { SpaceOnOk, EnterOnOk, ReturnInABox, EnterInABox, EscapeInABox };
    const struct {
        const char* name;
        Key key;
        bool locked;
    } cases[] = {{"Space on Ok", SpaceOnOk, false},       {"Enter on Ok", EnterOnOk, false},      {"Return in a box", ReturnInABox, false},
                 {"Enter in a box", EnterInABox, false},  {"Escape in a box", EscapeInABox, false}, {"Return in a locked box", ReturnInABox, true},
                 {"Escape in a locked box", EscapeInABox, true}};
    host_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host_));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KelvoColorPicker* p = fresh({250, 20});
        ASSERT_TRUE(p->setColorValue(kOld));
        fake_.under = host_;
        p->hoverTick();
        ASSERT_TRUE(p->setExpandLock(c.locked));
        ASSERT_TRUE(p->setExpand(true));
        QLineEdit* green = p->box(Channel::Green);
        green->setFocus();
        green->selectAll();
        QTest::keyClicks(green, "7");
        if (c.key == SpaceOnOk || c.key == EnterOnOk) {
            QCoreApplication::processEvents();
            p->okImage()->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(p->okImage()->hasFocus());
        }
        log_.clear();
        QWidget* target = c.key == SpaceOnOk || c.key == EnterOnOk ? p->okImage() : static_cast<QWidget*>(green);
        switch (c.key) {
        case SpaceOnOk: QTest::keyClick(target, Qt::Key_Space); break;
        case EnterOnOk:
        case EnterInABox: QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier); break;
        case ReturnInABox: QTest::keyClick(target, Qt::Key_Return); break;
        case EscapeInABox: QTest::keyClick(target, Qt::Key_Escape); break;
        }
        QCoreApplication::processEvents();
        const bool confirm = c.key != EscapeInABox;
        QStringList expected;
        if (c.key != SpaceOnOk && c.key != EnterOnOk) expected << Change(kTyped);  // the digit, applied first
        if (confirm) expected << Change(kTyped) << Ok(kTyped);
        else expected << Change(kOld);
        if (!confirm && !c.locked) expected << "ExpandClick";
        EXPECT_EQ(log_, expected);
        EXPECT_EQ(p->colorValue(), confirm ? kTyped : kOld);
        EXPECT_EQ(p->selection().old(), confirm ? kTyped : kOld);
        EXPECT_EQ(p->shownExpanded(), c.locked);
        delete p;
    }
}

// The handle is the primary button's: right and middle clicks, single or double, do nothing.
TEST_F(PickerWidget, OnlyThePrimaryButtonWorksTheHandle) {
    startUpTick();
    for (bool expanded : {false, true}) {
        if (expanded) clickHandle(picker_);
        log_.clear();
        for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseClick(window(), button, {}, inHost(picker_->handle(), {4, 5}));
            QTest::mouseDClick(window(), button, {}, inHost(picker_->handle(), {4, 5}));
        }
        EXPECT_EQ(log_, QStringList{});
        EXPECT_EQ(picker_->shownExpanded(), expanded);
        EXPECT_EQ(picker_->size(), expanded ? QSize(198, 188) : QSize(21, 20));
    }
}

// A cancel drops what was not confirmed for good: the hover tick after it brings back neither the
// preview nor the selection, whether the pointer rested on the palette or had just left it.
TEST_F(PickerWidget, ACancelWhileThePaletteIsPreviewedKeepsOld) {
    constexpr OleColor kOld = Rgb(10, 20, 30);
    for (bool pointerLeft : {false, true}) {
        SCOPED_TRACE(pointerLeft ? "a click just after leaving the palette" : "Space with the pointer resting on the palette");
        KelvoColorPicker* p = fresh({250, 20});
        ASSERT_TRUE(p->setColorValue(kOld));
        fake_.under = host_;
        p->hoverTick();
        clickHandle(p);
        fake_.under = p->paletteBox();
        QTest::mouseClick(window(), Qt::LeftButton, {}, inHost(p->paletteBox(), {0, 30}));
        QTest::mouseMove(window(), inHost(p->paletteBox(), {60, 30}));
        ASSERT_EQ(p->selection().selected(), kRed);
        ASSERT_NE(p->colorValue(), kRed) << "previewing another colour";
        log_.clear();
        if (pointerLeft) {
            fake_.under = host_;
            clickHandle(p);
        } else {
            QTest::keyClick(p->handle(), Qt::Key_Space);
            fake_.under = host_;  // the panel is gone from under the pointer
        }
        ASSERT_FALSE(p->shownExpanded());
        p->hoverTick();
        EXPECT_EQ(log_, (QStringList{Change(kOld), "ExpandClick"}));
        EXPECT_EQ(p->colorValue(), kOld);
        clickHandle(p);
        EXPECT_EQ(p->colorValue(), kOld);
        EXPECT_EQ(p->swatchColor(Child::SwatchOld), kOld);
        delete p;
    }
}

// A system colour shows in the Old and Selected swatches as the colour it stands for.
TEST_F(PickerWidget, ASystemColourShowsAsItsColourInTheSwatches) {
    constexpr OleColor kWindowColour = OleColor(0x80000005u);
    const std::optional<OleColor> translated = TranslateColor(kWindowColour);
    ASSERT_TRUE(translated);
    ASSERT_NE(*translated, Rgb(5, 1, 1));
    ASSERT_TRUE(picker_->setColorValue(kWindowColour));
    expandByProperty();
    for (Child which : {Child::SwatchOld, Child::SwatchSelected}) {
        QWidget* swatch = picker_->swatch(which);
        const QImage shown = swatch->grab().toImage();
        EXPECT_EQ(shown.pixelColor(shown.rect().center()), ToQColor(*translated)) << int(which);
    }
}

TEST_F(PickerWidget, ADoubleClickOnTheHandleTogglesTwice) {
    startUpTick();
    QTest::mouseDClick(window(), Qt::LeftButton, {}, inHost(picker_->handle(), {4, 5}));
    EXPECT_EQ(log_.count("ExpandClick"), 2);
    EXPECT_FALSE(picker_->shownExpanded());
    EXPECT_EQ(picker_->size(), QSize(21, 20));
}

TEST_F(PickerWidget, HoveringOntoRedPreviewsMagentaThenRedAndClickingSelectsIt) {
    expandByProperty();
    startUpTick();
    log_.clear();
    fake_.under = picker_->paletteBox();
    QTest::mouseMove(window(), paletteAt(0, 30));
    EXPECT_EQ(log_, (QStringList{Change(kMagenta), Change(kRed)}));
    EXPECT_TRUE(HoverTracker::instance().tracks(picker_));
    EXPECT_EQ(picker_->swatchColor(Child::SwatchCurrent), kRed);
    EXPECT_EQ(picker_->selection().current(), kRed);
    EXPECT_EQ(picker_->selection().selected(), kWhite);

    QTest::mouseClick(window(), Qt::LeftButton, {}, paletteAt(0, 30));
    EXPECT_EQ(log_.size(), 2) << "clicking on the hovered colour adds nothing";
    EXPECT_EQ(picker_->selection().selected(), kRed);

    picker_->hoverTick();  // still over the palette: the timer keeps running
    EXPECT_TRUE(HoverTracker::instance().tracks(picker_));
    fake_.under = host_;
    picker_->hoverTick();
    EXPECT_EQ(log_.size(), 2) << "leaving raises nothing";
    EXPECT_EQ(picker_->colorValue(), kRed);
    EXPECT_FALSE(HoverTracker::instance().tracks(picker_));
}

TEST_F(PickerWidget, MovingAcrossThePaletteAndAwayReturnsToSelected) {
    expandByProperty();
    ASSERT_TRUE(picker_->setColorValue(Rgb(10, 20, 30)));
    startUpTick();
    fake_.under = picker_->paletteBox();
    for (int x = 0; x < 170; x += 17) QTest::mouseMove(window(), paletteAt(x, 20));
    EXPECT_NE(picker_->colorValue(), Rgb(10, 20, 30));
    fake_.under = host_;
    picker_->hoverTick();
    EXPECT_EQ(picker_->colorValue(), Rgb(10, 20, 30));
    EXPECT_EQ(picker_->box(Channel::Red)->text(), "10");

    // A drag selects as it goes, even beyond the box's edge.
    fake_.under = picker_->paletteBox();
    QTest::mousePress(window(), Qt::LeftButton, {}, paletteAt(0, 30));
    QTest::mouseMove(window(), paletteAt(142, 30));
    QTest::mouseMove(window(), paletteAt(142, -20));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, paletteAt(142, -20));
    EXPECT_EQ(picker_->selection().selected(), kWhite) << "above the box: its top row, white";
    fake_.under = host_;
    picker_->hoverTick();
    EXPECT_EQ(picker_->colorValue(), kWhite);
}

TEST_F(PickerWidget, TypingIntoABoxClampsAndReports) {
    expandByProperty();
    startUpTick();
    QLineEdit* green = picker_->box(Channel::Green);
    green->setFocus();
    green->selectAll();
    QTest::keyClicks(green, "300");
    QCoreApplication::processEvents();
    EXPECT_EQ(green->text(), "255");
    // "3", "30", then "300" and its rewrite to "255".
    EXPECT_EQ(log_, (QStringList{Change(Rgb(255, 3, 255)), Change(Rgb(255, 30, 255)), Change(kWhite), Change(kWhite)}));

    log_.clear();
    green->selectAll();
    QTest::keyClick(green, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_EQ(green->text(), "0");
    EXPECT_EQ(log_, (QStringList{Change(kMagenta), Change(kMagenta)}));
    EXPECT_EQ(picker_->scroller(Channel::Green)->value(), 0);
    EXPECT_EQ(picker_->selection().selected(), kMagenta) << "after start-up the boxes select";
}

TEST_F(PickerWidget, TheScrollerWritesItsBoxAndSelects) {
    expandByProperty();
    startUpTick();
    KelvoScrollerV* blue = picker_->scroller(Channel::Blue);
    ASSERT_EQ(blue->value(), 255);
    QWidget* down = blue->partWindow(scroller::Part::Box2);
    QTest::mousePress(window(), Qt::LeftButton, {}, inHost(down, down->rect().center()));
    RepeatTimerOf(blue)->tick();
    QTest::mouseRelease(window(), Qt::LeftButton, {}, inHost(down, down->rect().center()));
    EXPECT_EQ(picker_->box(Channel::Blue)->text(), "254");
    EXPECT_EQ(log_, (QStringList{Change(Rgb(255, 255, 254)), Change(Rgb(255, 255, 254))}));
    EXPECT_EQ(picker_->selection().selected(), Rgb(255, 255, 254));
}

TEST_F(PickerWidget, OkConfirmsAndCollapsesUnlessLocked) {
    startUpTick();
    clickHandle(picker_);
    fake_.under = picker_->paletteBox();
    QTest::mouseClick(window(), Qt::LeftButton, {}, paletteAt(0, 30));
    log_.clear();
    click(picker_->okImage(), {20, 10});
    EXPECT_EQ(log_, (QStringList{Change(kRed), Ok(kRed)}));
    EXPECT_EQ(picker_->size(), QSize(21, 20));
    EXPECT_EQ(picker_->selection().old(), kRed);

    KelvoColorPicker* locked = fresh({250, 20});
    ASSERT_TRUE(locked->setExpandLock(true));
    ASSERT_TRUE(locked->setExpand(true));
    log_.clear();
    click(locked->okImage(), {20, 10});
    EXPECT_EQ(log_, (QStringList{Change(kWhite), Ok(kWhite)}));
    EXPECT_EQ(locked->size(), QSize(198, 187));
    EXPECT_TRUE(locked->shownExpanded());
}

// A host may delete the picker in any handler of any of its events; each action below raises the
// event and the picker must be gone without harm.
TEST_F(PickerWidget, AHostMayDeleteThePickerInEveryEvent) {
    enum Start { Collapsed, Expanded, ExpandedBeforeStartUp, HoveringRed };
    const struct {
        const char* name;
        void (KelvoColorPicker::*signal)();
        Start start;
        std::function<void(PickerWidget&, KelvoColorPicker*)> act;
    } cases[] = {
        {"ColorChange from the handle", &KelvoColorPicker::ColorChange, Collapsed, [](PickerWidget& t, KelvoColorPicker* p) { t.clickHandle(p); }},
        {"ExpandClick", &KelvoColorPicker::ExpandClick, Collapsed, [](PickerWidget& t, KelvoColorPicker* p) { t.clickHandle(p); }},
        {"ColorChange from Space on the handle", &KelvoColorPicker::ColorChange, Collapsed,
         [](PickerWidget&, KelvoColorPicker* p) { QTest::keyClick(p->handle(), Qt::Key_Space); }},
        {"ExpandClick from Space on the handle", &KelvoColorPicker::ExpandClick, Expanded,
         [](PickerWidget&, KelvoColorPicker* p) { QTest::keyClick(p->handle(), Qt::Key_Space); }},
        {"ColorChange from the start-up tick", &KelvoColorPicker::ColorChange, ExpandedBeforeStartUp,
         [](PickerWidget& t, KelvoColorPicker* p) {
             t.fake_.under = t.host_;
             p->hoverTick();
         }},
        {"ColorChange from hovering the palette", &KelvoColorPicker::ColorChange, Expanded,
         [](PickerWidget& t, KelvoColorPicker* p) {
             t.fake_.under = p->paletteBox();
             QTest::mouseMove(t.window(), t.inHost(p->paletteBox(), {0, 30}));
         }},
        {"ColorChange from a click on the palette", &KelvoColorPicker::ColorChange, Expanded,
         [](PickerWidget& t, KelvoColorPicker* p) { QTest::mouseClick(t.window(), Qt::LeftButton, {}, t.inHost(p->paletteBox(), {85, 30})); }},
        {"ColorChange from leaving the palette", &KelvoColorPicker::ColorChange, HoveringRed,
         [](PickerWidget& t, KelvoColorPicker* p) {
             t.fake_.under = t.host_;
             p->hoverTick();
         }},
        {"ColorChange from typing", &KelvoColorPicker::ColorChange, Expanded,
         [](PickerWidget&, KelvoColorPicker* p) {
             QTest::keyClick(p->box(Channel::Red), Qt::Key_Backspace);
             QCoreApplication::processEvents();
         }},
        {"ColorChange from a scroller", &KelvoColorPicker::ColorChange, Expanded,
         [](PickerWidget& t, KelvoColorPicker* p) {
             QWidget* down = p->scroller(Channel::Red)->partWindow(scroller::Part::Box2);
             QTest::mousePress(t.window(), Qt::LeftButton, {}, t.inHost(down, down->rect().center()));
             RepeatTimerOf(p->scroller(Channel::Red))->tick();
         }},
        {"ColorChange from OK", &KelvoColorPicker::ColorChange, Expanded, [](PickerWidget& t, KelvoColorPicker* p) { t.click(p->okImage(), {20, 10}); }},
        {"ColorChangeOk from Enter on OK", &KelvoColorPicker::ColorChangeOk, Expanded,
         [](PickerWidget&, KelvoColorPicker* p) { QTest::keyClick(p->okImage(), Qt::Key_Return); }},
        {"ColorChange from Space on OK", &KelvoColorPicker::ColorChange, Expanded,
         [](PickerWidget&, KelvoColorPicker* p) { QTest::keyClick(p->okImage(), Qt::Key_Space); }},
        {"ColorChangeOk from Enter in a box", &KelvoColorPicker::ColorChangeOk, Expanded,
         [](PickerWidget&, KelvoColorPicker* p) {
             QTest::keyClick(p->box(Channel::Blue), Qt::Key_Return);
             QCoreApplication::processEvents();
         }},
        {"ExpandClick from Escape in a box", &KelvoColorPicker::ExpandClick, Expanded,
         [](PickerWidget&, KelvoColorPicker* p) {
             QTest::keyClick(p->box(Channel::Blue), Qt::Key_Escape);
             QCoreApplication::processEvents();
         }},
        {"ColorChangeOk", &KelvoColorPicker::ColorChangeOk, Expanded, [](PickerWidget& t, KelvoColorPicker* p) { t.click(p->okImage(), {20, 10}); }},
    };
    for (const auto& c : cases) {
        QPointer<KelvoColorPicker> p = fresh({250, 100});
        ASSERT_TRUE(p->setColorValue(Rgb(1, 2, 3)));
        if (c.start != Collapsed) {
            ASSERT_TRUE(p->setExpand(true));
        }
        if (c.start != ExpandedBeforeStartUp) {
            fake_.under = host_;
            p->hoverTick();
        }
        if (c.start == HoveringRed) {
            fake_.under = p->paletteBox();
            QTest::mouseMove(window(), inHost(p->paletteBox(), {0, 30}));
        }
        QObject::connect(p, c.signal, p, [p] { delete p.data(); });
        c.act(*this, p);
        EXPECT_TRUE(p.isNull()) << c.name;
        if (p) delete p.data();
        QTest::mouseRelease(window(), Qt::LeftButton, {}, {1, 1});
    }
}

TEST_F(PickerWidget, AClickOnTheHandleDuringTheAnimationEndsInAWholeState) {
    startUpTick();
    // The second click arrives while the expansion lets pending events run.
    fake_.onPending = [this] { clickHandle(picker_); };
    clickHandle(picker_);
    EXPECT_FALSE(picker_->animating());
    EXPECT_FALSE(picker_->shownExpanded());
    EXPECT_EQ(picker_->size(), QSize(21, 20));
    EXPECT_EQ(picker_->handle()->caption(), "+");
    EXPECT_EQ(log_.count("ExpandClick"), 2);

    // Then a normal click still expands.
    clickHandle(picker_);
    EXPECT_EQ(picker_->size(), QSize(198, 188));
}

TEST_F(PickerWidget, TwoPickersExpandingTogetherBothEndExpanded) {
    KelvoColorPicker* second = fresh({250, 20});
    fake_.onPending = [this, second] { clickHandle(second); };
    clickHandle(picker_);
    for (KelvoColorPicker* p : {picker_, second}) {
        EXPECT_FALSE(p->animating());
        EXPECT_TRUE(p->shownExpanded());
        EXPECT_EQ(p->size(), QSize(198, 188));
    }
}

TEST_F(PickerWidget, TheWindowClosingOrThePickerGoingDuringTheAnimationIsHarmless) {
    fake_.onPending = [this] { host_->close(); };
    clickHandle(picker_);
    EXPECT_FALSE(picker_->animating());
    EXPECT_EQ(picker_->size(), QSize(198, 188));

    host_->show();
    QPointer<KelvoColorPicker> p = picker_;
    fake_.onPending = [p] { delete p.data(); };
    bool expandClicked = false;
    QObject::connect(p, &KelvoColorPicker::ExpandClick, [&] { expandClicked = true; });
    clickHandle(p);
    EXPECT_TRUE(p.isNull());
    EXPECT_FALSE(expandClicked);
}

// The panel's children are made when the picker first shows more than its handle. A picker that
// went through sets while collapsed must then look and hold exactly what one whose panel existed
// from the start does.
// A picker takes its theme's looks when it first shows, and draws each of its frames once then,
// not once per look; it shows what a picker on screen shows.
TEST_F(PickerWidget, APickerDrawsEachFrameOnceWhenItsWindowFirstShows) {
    QWidget window;
    window.resize(200, 100);
    auto* hidden = new KelvoColorPicker(&window);
    hidden->move(20, 20);
    window.show();
    const auto frames = hidden->findChildren<KelvoFrame*>();
    ASSERT_EQ(frames.size(), 2);
    for (const KelvoFrame* frame : frames) EXPECT_EQ(frame->drawCount(), 1);
    EXPECT_EQ(hidden->renderedImage(), picker_->renderedImage());
}

TEST_F(PickerWidget, APanelBuiltLateMatchesOneBuiltAtCreation) {
    struct Case {
        std::int32_t theme;
        OleColor colour;
        bool byLockedResize;  // shown by resizing a locked picker instead of expanding it
    };
    const Case cases[] = {{1, Rgb(10, 200, 30), false}, {5, Rgb(96, 227, 22), false}, {9, kRed, false}, {3, kMagenta, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        KelvoColorPicker* late = fresh({20, 20});
        KelvoColorPicker* early = fresh({250, 20});
        early->paletteBox();
        ASSERT_TRUE(early->panelBuilt());
        for (KelvoColorPicker* p : {late, early}) {
            ASSERT_TRUE(p->setCPTheme(c.theme));
            ASSERT_TRUE(p->setColorValue(c.colour));
            ASSERT_TRUE(p->setCaption(QStringLiteral("Border Color")));
        }
        fake_.under = nullptr;  // the pointer over nothing: the tick must still see it off the palette
        late->hoverTick();
        early->hoverTick();
        EXPECT_FALSE(HoverTracker::instance().tracks(late));
        EXPECT_FALSE(late->panelBuilt()) << "collapsed, nothing needed the panel";
        EXPECT_EQ(late->renderedImage(), early->renderedImage()) << "collapsed";

        for (KelvoColorPicker* p : {late, early}) {
            if (c.byLockedResize) {
                ASSERT_TRUE(p->setExpandLock(true));
                p->resize(120, 90);
            } else {
                ASSERT_TRUE(p->setExpand(true));
            }
        }
        EXPECT_TRUE(late->panelBuilt());
        const QImage shown = late->renderedImage();
        EXPECT_EQ(shown, early->renderedImage());
        if (shown.devicePixelRatio() == 1) {  // on a denser screen the palette shows enlarged
            const QPoint paletteAt = ChildRect(Child::Palette).topLeft() + ChildRect(Child::Container).topLeft();
            const QRect visible = QRect(paletteAt, ChildRect(Child::Palette).size()) & shown.rect();
            EXPECT_EQ(shown.copy(visible).convertToFormat(QImage::Format_RGB32),
                      late->shownPalette().copy(visible.translated(-paletteAt)).convertToFormat(QImage::Format_RGB32))
                << "the palette shows in its place";
        }
        for (Channel ch : kChannels) {
            EXPECT_EQ(late->box(ch)->text(), early->box(ch)->text());
            EXPECT_EQ(late->scroller(ch)->value(), early->scroller(ch)->value());
            EXPECT_EQ(late->scroller(ch)->barColorStyle(), early->scroller(ch)->barColorStyle());
        }
        for (Child label : kLabels)
            EXPECT_EQ(late->label(label)->palette().color(QPalette::WindowText), early->label(label)->palette().color(QPalette::WindowText));
        delete late;
        delete early;
    }
}
