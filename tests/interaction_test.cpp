// The button's interaction: which events a host sees, in which order, with which looks requested
// between them, for the mouse, the keyboard, the access key, hover tracking, dragging, the save
// gesture and the sounds of each step. The pointer's position is faked through the system seam, so
// hover tracking is driven tick by tick, or poll by poll of the hover tracker, without waiting for a timer.
#include "hovertracker.h"
#include "kelvoclick.h"
#include "sound.h"
#include "system.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

// Readable failures: strings as text rather than bytes.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// The expected logs are QStringLists, so a failed EXPECT_EQ on them prints the entries as {[down],
// MouseDown 1 0 10 12, …} and not as raw bytes.
void PrintTo(const QStringList& list, std::ostream* out) { *out << '{' << list.join(QStringLiteral(", ")).toStdString() << '}'; }

namespace kelvo {
namespace {

// Whether the process-wide hover tracker polls the control.
bool Tracked(const QObject* control) { return HoverTracker::instance().tracks(control); }

// Stands in for the System seam that SetUp installs with SetSystem. The pointer stays at cursor,
// the clock stays at 0, and sleep and processEvents do nothing. random gives 0, environment gives
// an empty string, and widgetAt is answered from a script.
class FakeSystem : public System {
public:
    QPoint cursorPos() override { return cursor; }
    // Each call logs the asked position, then takes the next queued answer. Once the queue is
    // empty it keeps giving under. For example, answers {nullptr, button} with under = button give
    // nullptr, button, button, and so on, so a test can script exactly what each hover query sees.
    QWidget* widgetAt(QPoint screenPos) override {
        asked.push_back(screenPos);
        if (answers.empty()) return under;
        QWidget* next = answers.front();
        answers.pop_front();
        return next;
    }
    // The clock read through this seam never advances, and sleep returns at once, so nothing the
    // button does through the seam waits on real time.
    std::int64_t milliseconds() override { return 0; }
    void sleep(int) override {}
    void processEvents() override {}
    double random() override { return 0; }
    QString environment(const QString&) override { return {}; }

    // Any point works here; HoverTicksReportCrossingsOnce only checks that every widgetAt query
    // was made at exactly this position.
    QPoint cursor{123, 45};
    QWidget* under = nullptr;        // the answer once the queued ones are used up
    std::deque<QWidget*> answers;    // one per widgetAt call, first to last
    // Every position passed to widgetAt, in order. It is emptied only when freshButton assigns a
    // new FakeSystem.
    std::vector<QPoint> asked;
};

// Installed with SetSoundPlayer in SetUp. It keeps only the file name of each played path and
// drops its folder, so the sound test can compare names such as soundDown.wav whatever temporary
// folder they come from. Every play reports ok().
class RecordingPlayer : public SoundPlayer {
public:
    Status play(const QString& path) override {
        played << QFileInfo(path).fileName();
        return ok();
    }
    QStringList played;
};

// The events a host sees, in order, with the look the button last asked for written in brackets
// where it changed since the previous entry.
class Recorder {
public:
    // Records from the draw count the button has now, so looks drawn before attach never reach the
    // log. It connects each host-facing signal to note. freshButton calls this for every new
    // button; the old button's connections end when the old button is deleted.
    void attach(KelvoClick* b) {
        button_ = b;
        seenDraws_ = b->drawCount();
        log_.clear();
        // The captured name points at a string literal, which outlives every connection made with
        // it.
        auto plain = [this](const char* name) { return [this, name] { note(QString::fromLatin1(name)); }; };
        // Formats an entry as "Name button shift x y", for example "MouseDown 1 0 10 12" for a
        // plain left press at (10, 12). The signals hand their arguments by reference, so the
        // lambdas take them that way. QString::arg prints 10.0 as 10 and 40.5 as 40.5.
        auto mouse = [this](const char* name) {
            return [this, name](qint16& button, qint16& shift, float& x, float& y) {
                note(QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(name)).arg(button).arg(shift).arg(x).arg(y));
            };
        };
        // Formats an entry as "Name code shift", for example "KeyDown 65 0" for an unmodified A.
        auto key = [this](const char* name) {
            return [this, name](qint16& code, qint16& shift) { note(QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(code).arg(shift)); };
        };
        QObject::connect(b, &KelvoClick::Click, plain("Click"));
        QObject::connect(b, &KelvoClick::DblClick, plain("DblClick"));
        QObject::connect(b, &KelvoClick::KeyDown, key("KeyDown"));
        QObject::connect(b, &KelvoClick::KeyPress, [this](qint16& ascii) { note(QStringLiteral("KeyPress %1").arg(ascii)); });
        QObject::connect(b, &KelvoClick::KeyUp, key("KeyUp"));
        QObject::connect(b, &KelvoClick::MouseDown, mouse("MouseDown"));
        QObject::connect(b, &KelvoClick::MouseMove, mouse("MouseMove"));
        QObject::connect(b, &KelvoClick::MouseUp, mouse("MouseUp"));
        QObject::connect(b, &KelvoClick::MouseIn, plain("MouseIn"));
        QObject::connect(b, &KelvoClick::MouseOut, plain("MouseOut"));
        QObject::connect(b, &KelvoClick::ArrowMouseDown, plain("ArrowMouseDown"));
        QObject::connect(b, &KelvoClick::RightClick, plain("RightClick"));
        QObject::connect(b, &KelvoClick::RightDblClick, plain("RightDblClick"));
    }

    // Flushes a look the button asked for after the last event, then hands over the log and
    // empties it. Each expected list therefore starts right after the previous take.
    QStringList take() {
        flushDraw();
        return std::exchange(log_, {});
    }
    // Adds a bracket only when drawCount moved since the last check. Several draws in between
    // collapse into one bracket showing the last state. lastDrawState indexes the names: 0 is
    // [normal], 1 is [over], 2 is [down]. A button with no recorded state counts as [normal].
    void flushDraw() {
        if (button_->drawCount() == seenDraws_) return;
        seenDraws_ = button_->drawCount();
        static const char* const names[] = {"[normal]", "[over]", "[down]"};
        log_ << QString::fromLatin1(names[button_->lastDrawState().value_or(0)]);
    }

private:
    // Flushing first puts a look the button asked for ahead of the event that follows it, which
    // gives pairs such as "[down]", "MouseDown 1 0 10 12".
    void note(const QString& entry) {
        flushDraw();
        log_ << entry;
    }

    KelvoClick* button_ = nullptr;
    int seenDraws_ = 0;
    QStringList log_;
};

// Each test runs with the fake pointer and the recording player installed and a shown container
// holding one button. The button is replaced by freshButton whenever a case needs clean state.
class InteractionTest : public ::testing::Test {
protected:
    // The seams are installed before the first button exists, so even its first hover query goes
    // to the fake. The container is shown so the button gets real enter, focus and resize
    // handling.
    void SetUp() override {
        SetSystem(&fake_);
        SetSoundPlayer(&player_);
        container_.resize(300, 120);
        container_.show();
        freshButton();
    }
    // A new button named KC at (20, 30) in the shown container, with the pointer resting on it.
    void freshButton() {
        // The first call deletes a null pointer, which does nothing. Later calls drop the previous
        // button and its connections to the recorder.
        delete button_;
        button_ = new KelvoClick(&container_);
        ASSERT_TRUE(button_->InitProperties());
        button_->move(20, 30);
        button_->setObjectName(QStringLiteral("KC"));
        button_->show();
        // Clears the queued answers and the logged queries. SetSystem holds the address of fake_,
        // which does not change, so the new fake stays installed. The pointer is then set to rest
        // on the new button.
        fake_ = FakeSystem();
        fake_.under = button_;
        // Attaching last keeps the draws from InitProperties, move and show out of the log.
        recorder_.attach(button_);
    }
    // Uninstalls both seams so later tests never reach this fixture's members after they are
    // destroyed.
    void TearDown() override {
        SetSoundPlayer(nullptr);
        SetSystem(nullptr);
    }

    // The global position is mapped from the button itself, so the local and screen coordinates
    // agree. held gives the buttons held during the move. sendEvent delivers the event at once,
    // without the event loop.
    void sendMove(QPointF at, Qt::MouseButtons held) {
        QMouseEvent move(QEvent::MouseMove, at, button_->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(button_, &move);
    }
    // One event at a time, so a test can stop as soon as a handler has deleted the button.
    void sendButton(QEvent::Type type, QPointF at) {
        if (!button_) return;
        // A press reports the left button as held and a release reports none, matching what Qt's
        // buttons() gives after each.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, button_->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(button_, &event);
    }
    // Always Key_A with the given text. The delete-in-handler cases pass "ab" or "a" so that both
    // KeyDown and KeyPress have something to raise.
    void sendKey(QEvent::Type type, const QString& text) {
        if (!button_) return;
        QKeyEvent event(type, Qt::Key_A, Qt::NoModifier, text);
        QApplication::sendEvent(button_, &event);
    }

    FakeSystem fake_;
    RecordingPlayer player_;
    // The container is the parent of every button, so whichever button remains is deleted with it
    // at the end of the fixture. button_ is only a pointer to it and does not own it.
    QWidget container_;
    KelvoClick* button_ = nullptr;
    Recorder recorder_;
};

// ----- Presses, releases, clicks and double clicks.

struct MouseStep {
    // DoubleClick goes through QTest::mouseDClick, which delivers a double-click event in place of
    // the second press. The DoubleClick helper therefore follows it with its own Release.
    enum Kind { Press, Release, DoubleClick } kind;
    Qt::MouseButton button;
    QPoint at;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

struct ClickCase {
    const char* name;
    std::function<void(KelvoClick&)> setup;
    std::vector<MouseStep> steps;
    QStringList expected;
};

// A split arrow on the default 81 × 33 button, whose drawing splits the arrow part off at x = 61
// (right), x = 20 (left), y = 18 (bottom) or y = 15 (top).
void Arrow(KelvoClick& b, int position) {
    // The arrow is shown, then split, then placed. An ASSERT_TRUE failing inside this void helper
    // ends only the helper, not the calling test.
    ASSERT_TRUE(b.setArrowShow(true));
    ASSERT_TRUE(b.setArrowSplit(true));
    ASSERT_TRUE(b.setArrowPosition(position));
}

std::vector<MouseStep> Click(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {{MouseStep::Press, button, at, modifiers}, {MouseStep::Release, button, at, modifiers}};
}

// Press, release, double-click event, release: the order in which Qt delivers a real double click.
std::vector<MouseStep> DoubleClick(Qt::MouseButton button, QPoint at) {
    return {{MouseStep::Press, button, at}, {MouseStep::Release, button, at}, {MouseStep::DoubleClick, button, at}, {MouseStep::Release, button, at}};
}

TEST_F(InteractionTest, MouseButtonsRaiseTheirEventsInOrderWithTheLooksBetween) {
    const auto none = [](KelvoClick&) {};
    const auto doubles = [](KelvoClick& b) { ASSERT_TRUE(b.setDoubleClickEnable(true)); };
    // Reading the logs: the button field is 1 for left, 2 for right and 4 for middle. The shift
    // field adds Shift = 1, Ctrl = 2 and Alt = 4, so Shift+Alt gives the 5 in "MouseDown 1 5 5 6".
    // A right press draws no [down], while the [over] after each release shows the pointer still
    // resting on the button.
    const ClickCase cases[] = {
        {"left click", none, Click(Qt::LeftButton, {10, 12}),
         {"[down]", "MouseDown 1 0 10 12", "[over]", "MouseUp 1 0 10 12", "Click"}},
        {"right click draws no pressed look", none, Click(Qt::RightButton, {10, 12}),
         {"MouseDown 2 0 10 12", "[over]", "MouseUp 2 0 10 12", "RightClick"}},
        {"modifier bits", none, Click(Qt::LeftButton, {5, 6}, Qt::ShiftModifier | Qt::AltModifier),
         {"[down]", "MouseDown 1 5 5 6", "[over]", "MouseUp 1 5 5 6", "Click"}},
        {"a middle click keeps the side the last press chose",
         none,
         {{MouseStep::Press, Qt::RightButton, {10, 12}}, {MouseStep::Release, Qt::RightButton, {10, 12}},
          {MouseStep::Press, Qt::MiddleButton, {10, 12}}, {MouseStep::Release, Qt::MiddleButton, {10, 12}}},
         {"MouseDown 2 0 10 12", "[over]", "MouseUp 2 0 10 12", "RightClick", "MouseDown 4 0 10 12", "[over]", "MouseUp 4 0 10 12", "RightClick"}},
        {"released off the button is no click",
         none,
         {{MouseStep::Press, Qt::LeftButton, {10, 12}}, {MouseStep::Release, Qt::LeftButton, {-30, 12}}},
         {"[down]", "MouseDown 1 0 10 12", "[over]", "MouseUp 1 0 -30 12"}},
        {"left double click without double clicks is two clicks", none, DoubleClick(Qt::LeftButton, {10, 12}),
         {"[down]", "MouseDown 1 0 10 12", "[over]", "MouseUp 1 0 10 12", "Click", "[down]", "Click", "[over]", "MouseUp 1 0 10 12"}},
        {"left double click", doubles, DoubleClick(Qt::LeftButton, {10, 12}),
         {"[down]", "MouseDown 1 0 10 12", "[over]", "MouseUp 1 0 10 12", "Click", "[down]", "DblClick", "[over]", "MouseUp 1 0 10 12"}},
        {"right double click without double clicks is two right clicks", none, DoubleClick(Qt::RightButton, {10, 12}),
         {"MouseDown 2 0 10 12", "[over]", "MouseUp 2 0 10 12", "RightClick", "[down]", "RightClick", "[over]", "MouseUp 2 0 10 12"}},
        {"right double click", doubles, DoubleClick(Qt::RightButton, {10, 12}),
         {"MouseDown 2 0 10 12", "[over]", "MouseUp 2 0 10 12", "RightClick", "[down]", "RightDblClick", "[over]", "MouseUp 2 0 10 12"}},
        {"arrow part on the right", [](KelvoClick& b) { Arrow(b, 0); }, Click(Qt::LeftButton, {62, 12}),
         {"[down]", "ArrowMouseDown", "[over]", "MouseUp 1 0 62 12"}},
        {"exactly at the split is the button", [](KelvoClick& b) { Arrow(b, 0); }, Click(Qt::LeftButton, {61, 12}),
         {"[down]", "MouseDown 1 0 61 12", "[over]", "MouseUp 1 0 61 12", "Click"}},
        {"the caption part of a split button clicks", [](KelvoClick& b) { Arrow(b, 0); }, Click(Qt::LeftButton, {18, 12}),
         {"[down]", "MouseDown 1 0 18 12", "[over]", "MouseUp 1 0 18 12", "Click"}},
        {"arrow part on the left", [](KelvoClick& b) { Arrow(b, 1); }, Click(Qt::RightButton, {19, 12}),
         {"ArrowMouseDown", "[over]", "MouseUp 2 0 19 12"}},
        {"right of a left arrow's split is the button", [](KelvoClick& b) { Arrow(b, 1); }, Click(Qt::LeftButton, {20, 12}),
         {"[down]", "MouseDown 1 0 20 12", "[over]", "MouseUp 1 0 20 12", "Click"}},
        {"arrow part at the bottom", [](KelvoClick& b) { Arrow(b, 2); }, Click(Qt::LeftButton, {5, 19}),
         {"[down]", "ArrowMouseDown", "[over]", "MouseUp 1 0 5 19"}},
        {"arrow part at the top", [](KelvoClick& b) { Arrow(b, 3); }, Click(Qt::LeftButton, {60, 14}),
         {"[down]", "ArrowMouseDown", "[over]", "MouseUp 1 0 60 14"}},
        {"an arrow in the middle is never split off", [](KelvoClick& b) { Arrow(b, 4); }, Click(Qt::LeftButton, {79, 32}),
         {"[down]", "MouseDown 1 0 79 32", "[over]", "MouseUp 1 0 79 32", "Click"}},
        {"an arrow that is not split is the button",
         [](KelvoClick& b) {
             // The arrow stays shown on the right but is no longer split off, so x = 62, which
             // would be the arrow part when split, gives MouseDown and Click like the rest of the
             // face.
             Arrow(b, 0);
             ASSERT_TRUE(b.setArrowSplit(false));
         },
         Click(Qt::LeftButton, {62, 12}), {"[down]", "MouseDown 1 0 62 12", "[over]", "MouseUp 1 0 62 12", "Click"}},
        {"a double click begun on the arrow raises no click",
         [](KelvoClick& b) {
             // The second press of the double click lands on the arrow too. It raises neither
             // DblClick nor a second ArrowMouseDown; only the looks and the final MouseUp appear.
             Arrow(b, 0);
             ASSERT_TRUE(b.setDoubleClickEnable(true));
         },
         DoubleClick(Qt::LeftButton, {62, 12}), {"[down]", "ArrowMouseDown", "[over]", "MouseUp 1 0 62 12", "[down]", "[over]", "MouseUp 1 0 62 12"}},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button for each case, so the side chosen by a previous press and any double-click
        // or arrow settings never carry over.
        freshButton();
        c.setup(*button_);
        // Throws away the looks that the setup's property sets drew.
        recorder_.take();
        for (const MouseStep& s : c.steps) {
            switch (s.kind) {
            case MouseStep::Press: QTest::mousePress(button_, s.button, s.modifiers, s.at); break;
            case MouseStep::Release: QTest::mouseRelease(button_, s.button, s.modifiers, s.at); break;
            case MouseStep::DoubleClick: QTest::mouseDClick(button_, s.button, s.modifiers, s.at); break;
            }
            recorder_.flushDraw();  // a look asked for at the end of a step, with no event after it
        }
        EXPECT_EQ(recorder_.take(), c.expected);
    }
}

// ----- Hover tracking.

struct HoverCase {
    const char* name;
    int ticks;
    // 0 nothing, 1 the button, 2 a sibling over it
    std::vector<int> answers;  // per pointer query: 0 nothing, 1 the button, 2 a sibling over it
    QStringList expected;
    // timerOn is whether the process-wide tracker still polls the button after the ticks. outside
    // is the button's own cursorOutside flag.
    bool timerOn, outside;
};

TEST_F(InteractionTest, HoverTicksReportCrossingsOnce) {
    const HoverCase cases[] = {
        {"the first tick with the pointer elsewhere", 1, {0}, {"MouseOut", "[normal]"}, false, true},
        {"a sibling lying over the button is outside", 1, {2}, {"MouseOut", "[normal]"}, false, true},
        {"resting on the button", 3, {1, 1, 1}, {}, true, false},
        {"entering after leaving", 2, {0, 1, 1}, {"MouseOut", "[normal]", "MouseIn", "[over]"}, true, false},
        {"leaving raises one MouseOut per leaving", 3, {0, 1, 1, 0}, {"MouseOut", "[normal]", "MouseIn", "[over]", "MouseOut", "[normal]"}, false, true},
        {"over only at the first of the two queries is no entry", 2, {0, 1, 0}, {"MouseOut", "[normal]"}, false, true},
    };
    for (const HoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshButton();
        // A sibling with the button's exact geometry, so answer 2 is a widget lying over the
        // button. As its case shows, that counts as the pointer being outside.
        QWidget sibling(&container_);
        sibling.setGeometry(button_->geometry());
        // As the answer lists are laid out, a tick while the pointer counts as inside uses one
        // answer, and a tick while outside uses two. For example, {0, 1, 1} over two ticks gives
        // MouseOut, then MouseIn, while {0, 1, 0} gives no entry.
        for (const int a : c.answers) fake_.answers.push_back(a == 0 ? nullptr : a == 1 ? static_cast<QWidget*>(button_) : &sibling);
        // Once the script runs out, every further query gives the last scripted answer.
        fake_.under = fake_.answers.back();
        // Ticks are called directly, so no timer has to fire.
        for (int i = 0; i < c.ticks; ++i) button_->overTimerTick();
        EXPECT_EQ(recorder_.take(), c.expected);
        EXPECT_EQ(Tracked(button_), c.timerOn);
        EXPECT_EQ(button_->cursorOutside(), c.outside);
        for (const QPoint& p : fake_.asked) EXPECT_EQ(p, fake_.cursor) << "the query is for the pointer's own position";
    }
}

TEST_F(InteractionTest, AResizeForgetsThePointerWasOutsideSoEntryWaitsForAMouseOut) {
    fake_.under = nullptr;
    button_->overTimerTick();
    // After the first tick has raised MouseOut, the resize clears the outside flag, so the pointer
    // coming back is not treated as an entry.
    button_->resize(120, 40);
    recorder_.take();
    fake_.under = button_;
    // No MouseIn here: an entry is reported only after a MouseOut.
    button_->overTimerTick();
    EXPECT_EQ(recorder_.take(), QStringList{});
    fake_.under = nullptr;
    button_->overTimerTick();
    fake_.under = button_;
    button_->overTimerTick();
    EXPECT_EQ(recorder_.take(), (QStringList{"MouseOut", "[normal]", "MouseIn", "[over]"}));
}

TEST_F(InteractionTest, EnteringAndLeavingAreSeenAtOnceAndTheTimerBacksThemUpWithin20Ms) {
    // The poll interval must be at most 20 ms for hovering to feel prompt, and above 1 ms so
    // polling costs less CPU.
    EXPECT_LE(HoverTracker::instance().interval(), 20);
    EXPECT_GT(HoverTracker::instance().interval(), 1) << "a 1 ms poll costs a tenth of a core";
    fake_.under = nullptr;
    QEvent leave(QEvent::Leave);
    // A real Leave with the pointer away reports MouseOut at once and stops polling the button.
    QApplication::sendEvent(button_, &leave);
    EXPECT_EQ(recorder_.take(), (QStringList{"MouseOut", "[normal]"}));
    EXPECT_FALSE(Tracked(button_));
    QApplication::sendEvent(button_, &leave);
    EXPECT_EQ(recorder_.take(), QStringList{}) << "a leave after MouseOut reports nothing new";

    fake_.under = button_;
    // A real Enter with the pointer on the button reports MouseIn at once and restarts polling.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button_->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(button_, &enter);
    EXPECT_EQ(recorder_.take(), (QStringList{"MouseIn", "[over]"}));
    EXPECT_TRUE(Tracked(button_));
}

TEST_F(InteractionTest, ADisabledButtonIgnoresThePointerButARunningTimerKeepsTicking) {
    fake_.under = nullptr;
    button_->overTimerTick();  // MouseOut: the timer stops
    ASSERT_TRUE(button_->setControlEnabled(false));
    recorder_.take();
    // While disabled, neither the enter nor the leave is reported, and neither restarts tracking.
    fake_.under = button_;
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button_->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(button_, &enter);
    QEvent leave(QEvent::Leave);
    fake_.under = nullptr;
    QApplication::sendEvent(button_, &leave);
    EXPECT_EQ(recorder_.take(), QStringList{});
    EXPECT_FALSE(Tracked(button_)) << "a stopped timer stays stopped";

    // Disabled while the timer runs: the timer goes on and still sees the pointer leave.
    freshButton();
    // A fresh button with the pointer on it is tracked. Disabling it leaves that tracking running,
    // so the next tick still reports the pointer leaving.
    ASSERT_TRUE(button_->setControlEnabled(false));
    recorder_.take();
    ASSERT_TRUE(Tracked(button_));
    fake_.under = nullptr;
    button_->overTimerTick();
    EXPECT_EQ(recorder_.take(), (QStringList{"MouseOut", "[normal]"}));
}

// A host may delete the button in any handler; the button must not touch itself afterwards
// (AddressSanitizer reports any read of the freed control).
TEST_F(InteractionTest, AHostMayDeleteTheButtonInsideAnyHandler) {
    // Each case connects a deleting handler to one signal, then drives the input that raises it.
    // The delete must happen exactly once, and the handler must leave button_ null.
    const struct {
        const char* name;
        std::function<void(KelvoClick*, std::function<void()>)> connect;
        std::function<void()> trigger;
    } cases[] = {
        {"MouseDown", [](KelvoClick* b, auto f) { QObject::connect(b, &KelvoClick::MouseDown, f); },
         [this] { sendButton(QEvent::MouseButtonPress, {5, 5}); }},
        {"ArrowMouseDown", [](KelvoClick* b, auto f) { QObject::connect(b, &KelvoClick::ArrowMouseDown, f); },
         [this] {
             // The arrow is shown but not split, and the press lands near the right edge of the
             // default 81-wide button; the case relies on ArrowMouseDown being raised there.
             ASSERT_TRUE(button_->setArrowShow(true));
             sendButton(QEvent::MouseButtonPress, {79, 5});
         }},
        {"MouseUp", [](KelvoClick* b, auto f) { QObject::connect(b, &KelvoClick::MouseUp, f); },
         [this] {
             sendButton(QEvent::MouseButtonPress, {5, 5});
             sendButton(QEvent::MouseButtonRelease, {5, 5});
         }},
        {"Click", [](KelvoClick* b, auto f) { QObject::connect(b, &KelvoClick::Click, f); },
         [this] {
             sendButton(QEvent::MouseButtonPress, {5, 5});
             sendButton(QEvent::MouseButtonRelease, {5, 5});
         }},
        {"MouseMove", [](KelvoClick* b, auto f) { QObject::connect(b, &KelvoClick::MouseMove, f); },
         [this] { sendMove({5, 6}, Qt::NoButton); }},
        {"MouseOut", [](KelvoClick* b, auto f) { QObject::connect(b, &KelvoClick::MouseOut, f); },
         [this] {
             // This case goes through the process-wide tracker's own poll and not the button's
             // tick, so the deletion happens inside the tracker's pass.
             fake_.under = nullptr;
             HoverTracker::instance().poll();
         }},
        {"MouseIn", [](KelvoClick* b, auto f) { QObject::connect(b, &KelvoClick::MouseIn, f); },
         [this] {
             // First a tick with the pointer away raises MouseOut, so the Enter that follows is a
             // real entry and raises MouseIn.
             fake_.under = nullptr;
             button_->overTimerTick();
             fake_.under = button_;
             QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button_->mapToGlobal(QPointF(5, 5)));
             QApplication::sendEvent(button_, &enter);
         }},
        {"KeyDown", [](KelvoClick* b, auto f) { QObject::connect(b, &KelvoClick::KeyDown, f); },
         [this] { sendKey(QEvent::KeyPress, QStringLiteral("ab")); }},
        {"KeyPress", [](KelvoClick* b, auto f) { QObject::connect(b, &KelvoClick::KeyPress, f); },
         [this] { sendKey(QEvent::KeyPress, QStringLiteral("ab")); }},
        {"KeyUp", [](KelvoClick* b, auto f) { QObject::connect(b, &KelvoClick::KeyUp, f); },
         [this] { sendKey(QEvent::KeyRelease, QStringLiteral("a")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshButton();
        // Sounds for down, up and click are turned on, so the steps that would play them follow
        // each deleting handler.
        ASSERT_TRUE(button_->setSound(true));
        ASSERT_TRUE(button_->setSoundDown(1));
        ASSERT_TRUE(button_->setSoundUp(1));
        ASSERT_TRUE(button_->setSoundClick(1));
        int calls = 0;
        // Nulling button_ makes sendButton and sendKey return early, and makes the next
        // freshButton delete nothing.
        c.connect(button_, [this, &calls] {
            ++calls;
            delete std::exchange(button_, nullptr);
        });
        c.trigger();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(button_, nullptr);
        freshButton();  // the fixture's next button; a crash above would not get here
    }
}

TEST_F(InteractionTest, TheTimerSlowsDownWhileThePointerRestsAndSpeedsUpWhenItMoves) {
    // Ten polls with the pointer resting on the button must slow the poll to 100 ms or more.
    for (int i = 0; i < 10; ++i) HoverTracker::instance().poll();
    EXPECT_TRUE(Tracked(button_));
    EXPECT_GE(HoverTracker::instance().interval(), 100) << "polling a resting pointer fast costs more than a per cent of a core";
    sendMove({5, 6}, Qt::NoButton);
    // One move brings the poll interval back to 20 ms or less.
    EXPECT_LE(HoverTracker::instance().interval(), 20);
    fake_.under = nullptr;
    HoverTracker::instance().poll();
    // The move draws no look, so the log is the move followed by the crossing the next poll saw.
    EXPECT_EQ(recorder_.take(), (QStringList{"MouseMove 0 0 5 6", "MouseOut", "[normal]"}));
}

TEST_F(InteractionTest, MovesSwitchTheTimerBackOnSoAHeldPressOutsideReportsMouseOutAgain) {
    fake_.under = nullptr;
    // MouseOut stops tracking here.
    button_->overTimerTick();
    // A move over the button switches tracking back on and is reported as MouseMove without any
    // new MouseIn.
    sendMove({5, 6}, Qt::NoButton);
    EXPECT_TRUE(Tracked(button_));
    EXPECT_EQ(recorder_.take(), (QStringList{"MouseOut", "[normal]", "MouseMove 0 0 5 6"}));

    QTest::mousePress(button_, Qt::LeftButton, {}, {10, 10});
    button_->overTimerTick();
    // A left press draws [down]. The tick with the pointer away then reports MouseOut and redraws
    // [normal] even though the button is still held.
    EXPECT_EQ(recorder_.take(), (QStringList{"[down]", "MouseDown 1 0 10 10", "MouseOut", "[normal]"}));
    // A held move outside restarts tracking, so the next tick reports MouseOut a second time.
    sendMove({-8, 10}, Qt::LeftButton);
    EXPECT_TRUE(Tracked(button_));
    button_->overTimerTick();
    EXPECT_EQ(recorder_.take(), (QStringList{"MouseMove 1 0 -8 10", "MouseOut", "[normal]"}));
    QTest::mouseRelease(button_, Qt::LeftButton, {}, {-8, 10});
    // Releasing outside draws [over] and raises MouseUp, but no Click.
    EXPECT_EQ(recorder_.take(), (QStringList{"[over]", "MouseUp 1 0 -8 10"}));
}

// ----- Dragging.

TEST_F(InteractionTest, ShiftPressWithUserDragMovesTheButtonByTheCursorsDisplacement) {
    const struct {
        const char* name;
        bool userDrag;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool drags;
    } cases[] = {
        {"left with UserDrag", true, Qt::LeftButton, Qt::ShiftModifier, true},
        {"right with UserDrag", true, Qt::RightButton, Qt::ShiftModifier, true},
        {"UserDrag off", false, Qt::LeftButton, Qt::ShiftModifier, false},
        {"Shift with Ctrl is no drag", true, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshButton();
        ASSERT_TRUE(button_->setUserDrag(c.userDrag));
        const QPoint start = button_->pos();
        QTest::mousePress(button_, c.button, c.modifiers, {10, 10});
        // A drag starts at the press only with UserDrag on and Shift as the only modifier; left
        // and right buttons both start one.
        EXPECT_EQ(button_->dragging(), c.drags);
        sendMove({15, 13}, c.button);
        // The button moved under the pointer, so the next position is relative to its new place.
        sendMove({12, 10}, c.button);
        // Traced: the press is at (10, 10) and the move to (15, 13) shifts the button by (5, 3).
        // The move to local (12, 10) is then 2 further right of the press point on the moved
        // button, so the total is (7, 3).
        const QPoint moved = c.drags ? start + QPoint(7, 3) : start;
        EXPECT_EQ(button_->pos(), moved);
        QTest::mouseRelease(button_, c.button, c.modifiers, {12, 10});
        EXPECT_FALSE(button_->dragging());
        // After the release a plain move leaves the button where the drag put it.
        sendMove({30, 20}, Qt::NoButton);
        EXPECT_EQ(button_->pos(), moved) << "the drag ends with the release";
    }
}

// ----- Keys and the access key.

TEST_F(InteractionTest, KeysRaiseDownPressAndUpWithVirtualKeyCodes) {
    const struct {
        Qt::Key key;
        const char* text;
        Qt::KeyboardModifiers modifiers;
        QStringList expected;
    } cases[] = {
        {Qt::Key_A, "a", Qt::NoModifier, {"KeyDown 65 0", "KeyPress 97", "KeyUp 65 0"}},
        // The modifier keys are keys too, pressed before and released after.
        {Qt::Key_A, "A", Qt::ShiftModifier, {"KeyDown 16 1", "KeyDown 65 1", "KeyPress 65", "KeyUp 65 1", "KeyUp 16 0"}},
        {Qt::Key_7, "7", Qt::NoModifier, {"KeyDown 55 0", "KeyPress 55", "KeyUp 55 0"}},
        // Enter clicks at once, after the key's own events, as any push button does.
        {Qt::Key_Return, "\r", Qt::NoModifier, {"KeyDown 13 0", "KeyPress 13", "Click", "KeyUp 13 0"}},
        {Qt::Key_F2, "", Qt::ControlModifier, {"KeyDown 17 2", "KeyDown 113 2", "KeyUp 113 2", "KeyUp 17 0"}},
        {Qt::Key_Left, "", Qt::NoModifier, {"KeyDown 37 0", "KeyUp 37 0"}},
        // Keys whose character code would collide with another key's number: each key has its own.
        {Qt::Key_Period, ".", Qt::NoModifier, {"KeyDown 190 0", "KeyPress 46", "KeyUp 190 0"}},
        {Qt::Key_Delete, "\x7f", Qt::NoModifier, {"KeyDown 46 0", "KeyUp 46 0"}},  // types nothing
        {Qt::Key_Down, "", Qt::NoModifier, {"KeyDown 40 0", "KeyUp 40 0"}},
        {Qt::Key_ParenLeft, "(", Qt::NoModifier, {"KeyDown 57 0", "KeyPress 40", "KeyUp 57 0"}},  // on the 9 key
        {Qt::Key_Minus, "-", Qt::NoModifier, {"KeyDown 189 0", "KeyPress 45", "KeyUp 189 0"}},
        {Qt::Key_5, "5", Qt::KeypadModifier, {"KeyDown 101 0", "KeyPress 53", "KeyUp 101 0"}},
        // Space presses the button while it is down and clicks on its release.
        {Qt::Key_Space, " ", Qt::NoModifier, {"KeyDown 32 0", "KeyPress 32", "[down]", "KeyUp 32 0", "[over]", "Click"}},
        // A letter beyond ASCII names no key a host could know, but still types its character.
        {Qt::Key_Eacute, "\xc3\xa9", Qt::NoModifier, {"KeyDown 0 0", "KeyPress 233", "KeyUp 0 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        // QTest presses the modifier keys before the key and releases them after. As the expected
        // lists show, those arrive as KeyDown and KeyUp of their own; a modifier's KeyUp carries 0
        // because it is no longer held. KeyDown gives the key's number, so A is 65 with or without
        // Shift, while KeyPress gives the typed character, 97 for a and 65 for A.
        QTest::sendKeyEvent(QTest::Click, button_, c.key, QString::fromUtf8(c.text), c.modifiers);
        EXPECT_EQ(recorder_.take(), c.expected);
    }
    // A held key repeats its press; X reports a release before each repeat, which is no KeyUp.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
    // The last argument marks the release as an autorepeat one.
    QApplication::sendEvent(button_, &repeatRelease);
    EXPECT_EQ(recorder_.take(), QStringList{});
}

TEST_F(InteractionTest, SpaceAndEnterClickAsAPushButtonDoes) {
    // Space sends the text " " and every other key sends "\r". The lambda does nothing once a
    // handler has deleted the button.
    auto key = [this](QEvent::Type type, Qt::Key k, bool repeat = false, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (!button_) return;
        QKeyEvent event(type, k, modifiers, k == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"), repeat);
        QApplication::sendEvent(button_, &event);
    };
    const struct {
        const char* name;
        std::function<void()> keys;
        QStringList expected;
    } cases[] = {
        // A held Space repeats its press, and X reports a release before each repeat: one click.
        {"held Space", [&] {
             // Traced: the first press draws [down]. The repeated release is silent, the repeated
             // press raises KeyDown and KeyPress again, and only the final real release raises
             // KeyUp, [over] and the single Click.
             key(QEvent::KeyPress, Qt::Key_Space);
             key(QEvent::KeyRelease, Qt::Key_Space, true);
             key(QEvent::KeyPress, Qt::Key_Space, true);
             key(QEvent::KeyRelease, Qt::Key_Space);
         },
         {"KeyDown 32 0", "KeyPress 32", "[down]", "KeyDown 32 0", "KeyPress 32", "KeyUp 32 0", "[over]", "Click"}},
        // A release whose press the button never saw (Space went down elsewhere) clicks nothing.
        {"stray release", [&] { key(QEvent::KeyRelease, Qt::Key_Space); }, {"KeyUp 32 0"}},
        // The focus moving away lets the press go without a click.
        {"focus lost", [&] {
             // FocusOut between press and release redraws [normal] and drops the press, so the
             // later release raises only KeyUp.
             key(QEvent::KeyPress, Qt::Key_Space);
             QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
             QApplication::sendEvent(button_, &out);
             key(QEvent::KeyRelease, Qt::Key_Space);
         },
         {"KeyDown 32 0", "KeyPress 32", "[normal]", "KeyUp 32 0"}},
        // Enter on the keypad, and each repeat of a held Enter, click too.
        {"keypad Enter held", [&] {
             // Enter clicks on every press, the autorepeated one included. The keypad flag does
             // not show in the shift field, which stays 0.
             key(QEvent::KeyPress, Qt::Key_Enter, false, Qt::KeypadModifier);
             key(QEvent::KeyPress, Qt::Key_Enter, true, Qt::KeypadModifier);
         },
         {"KeyDown 13 0", "KeyPress 13", "Click", "KeyDown 13 0", "KeyPress 13", "Click"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder_.take();
        c.keys();
        EXPECT_EQ(recorder_.take(), c.expected);
        // No case may leave the button looking pressed.
        EXPECT_FALSE(button_->shownPressed());
    }

    // The keyboard's click is the primary one, whatever the mouse pressed last; the access key
    // then clicks that side too.
    QTest::mouseClick(button_, Qt::RightButton, {}, {10, 10});
    recorder_.take();
    // The right click before this left RightClick as the last side, yet Return still raises Click.
    key(QEvent::KeyPress, Qt::Key_Return);
    EXPECT_TRUE(recorder_.take().contains(QStringLiteral("Click")));
}

TEST_F(InteractionTest, KeyActivationSurvivesAHostDeletingTheButton) {
    // Deleted in each event Space or Enter raises before the click; nothing runs on afterwards.
    const struct {
        const char* name;
        Qt::Key key;
        std::function<void(KelvoClick*, std::function<void()>)> connect;
    } cases[] = {
        {"Space's KeyUp", Qt::Key_Space, [](KelvoClick* b, auto f) { QObject::connect(b, &KelvoClick::KeyUp, f); }},
        {"Space's KeyPress", Qt::Key_Space, [](KelvoClick* b, auto f) { QObject::connect(b, &KelvoClick::KeyPress, f); }},
        {"Enter's KeyDown", Qt::Key_Return, [](KelvoClick* b, auto f) { QObject::connect(b, &KelvoClick::KeyDown, f); }},
        {"Enter's Click", Qt::Key_Return, [](KelvoClick* b, auto f) { QObject::connect(b, &KelvoClick::Click, f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshButton();
        // QPointer becomes null when the button is destroyed, so the test can see the deletion
        // without touching the freed object.
        QPointer<KelvoClick> watched(button_);
        c.connect(button_, [this] { delete std::exchange(button_, nullptr); });
        // Only the press is sent first: for Space and for Enter's KeyDown and Click cases, the
        // deletion happens inside it.
        QTest::sendKeyEvent(QTest::Press, watched.data(), c.key, c.key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"), {});
        // The release is sent only if the button survived the press, as it does when the handler
        // is on Space's KeyUp.
        if (watched) QTest::sendKeyEvent(QTest::Release, watched.data(), c.key, QString(), {});
        EXPECT_TRUE(watched.isNull());
    }
}

TEST_F(InteractionTest, PressButtonIsARealClickAwayFromTheArrow) {
    // PressButton presses at the middle of the default 81 × 33 button: 81 / 2 = 40.5 and 33 / 2 =
    // 16.5.
    const QStringList click{"[down]", "MouseDown 1 0 40.5 16.5", "[over]", "MouseUp 1 0 40.5 16.5", "Click"};
    button_->PressButton();
    EXPECT_EQ(recorder_.take(), click);

    // With the pointer elsewhere the button is left in its normal look.
    fake_.under = nullptr;
    button_->PressButton();
    // The same click, followed by a redraw to the normal look because the pointer is not over the
    // button.
    EXPECT_EQ(recorder_.take(), click + QStringList{"[normal]"});
    EXPECT_EQ(button_->lastDrawState(), ButtonStateNormal);
    fake_.under = button_;

    // A split arrow never takes the press: every side of it still gives a Click.
    for (int position = 0; position < 4; ++position) {
        SCOPED_TRACE(position);
        // Each pass changes the arrow position on the same button; the shown and split flags from
        // the first pass stay set.
        Arrow(*button_, position);
        recorder_.take();
        button_->PressButton();
        const QStringList log = recorder_.take();
        EXPECT_TRUE(log.contains(QStringLiteral("Click")));
        EXPECT_FALSE(log.contains(QStringLiteral("ArrowMouseDown")));
    }

    // A disabled button does nothing; a host deleting the button in MouseDown ends the press.
    ASSERT_TRUE(button_->setControlEnabled(false));
    // Disabled, the button logs nothing at all, not even a look.
    button_->PressButton();
    EXPECT_EQ(recorder_.take(), QStringList{});
    ASSERT_TRUE(button_->setControlEnabled(true));
    QPointer<KelvoClick> watched(button_);
    // The handler deletes the button during MouseDown, and PressButton must stop there.
    QObject::connect(button_, &KelvoClick::MouseDown, [this] { delete std::exchange(button_, nullptr); });
    watched->PressButton();
    EXPECT_TRUE(watched.isNull());
}

TEST_F(InteractionTest, TheFocusCueShowsOnceTheKeyboardIsUsedAndLeavesTheFaceAlone) {
    container_.activateWindow();
    // The window has to be active for setFocus and Tab focus to reach the button.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&container_));
    // Owned by the container, so it goes with it. It gives the focus somewhere to move to and come
    // back from.
    auto* other = new QWidget(&container_);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(200, 0, 20, 20);
    other->show();
    // grab paints what is on screen, focus cue included. shownImage is the face the button drew,
    // so comparing the two isolates the cue.
    auto shown = [this] { return button_->grab().toImage().convertToFormat(QImage::Format_RGB32); };

    // Focused by the mouse: the face exactly as drawn, until a key is pressed.
    other->setFocus();
    QTest::mouseClick(button_, Qt::LeftButton, {}, {10, 10});
    ASSERT_TRUE(button_->hasFocus());
    EXPECT_FALSE(button_->focusCueShown());
    EXPECT_EQ(shown(), button_->shownImage().convertToFormat(QImage::Format_RGB32));
    // Any key, even Shift alone, makes the cue show on a button the mouse focused.
    QTest::keyClick(button_, Qt::Key_Shift);
    EXPECT_TRUE(button_->focusCueShown());

    // Focused by Tab: a dotted rectangle inside the edge, over the face; the face itself unchanged.
    other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(button_->focusCueShown()) << "the cue leaves with the focus";
    button_->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button_->focusCueShown());
    // Redraws the normal look so the face and the grab are compared in the same state.
    button_->DrawButton(ButtonStateNormal);
    const QImage normal = button_->shownImage().convertToFormat(QImage::Format_RGB32);
    const QImage cued = shown();
    // (3, 3) is a dot of the cue: its colour is inverted, alpha left alone. (4, 3) between dots is
    // the face. The middle (40, 16) and the corner (2, 2) outside the cue's rectangle are
    // unchanged.
    EXPECT_EQ(cued.pixel(3, 3), normal.pixel(3, 3) ^ 0x00FFFFFFu);
    EXPECT_EQ(cued.pixel(4, 3), normal.pixel(4, 3));
    EXPECT_EQ(cued.pixel(40, 16), normal.pixel(40, 16));
    EXPECT_EQ(cued.pixel(2, 2), normal.pixel(2, 2));
    const QImage rendered = button_->renderedImage();
    button_->clearFocus();
    // renderedImage holds no cue while focused, so it matches what it gives after the focus is
    // gone.
    EXPECT_EQ(rendered, button_->renderedImage()) << "the rendered face never shows the cue";
}

TEST_F(InteractionTest, AccessKeyRunsTheClickStepsAndFollowsTheCaption) {
    ASSERT_TRUE(button_->setCaption(QStringLiteral("&Kelvo Click")));
    container_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&container_));
    // Keeps the entries ending in Click, so RightClick and DblClick count too, and the looks and
    // key events are dropped.
    auto clicks = [this] {
        QStringList out;
        for (const QString& e : recorder_.take())
            if (e.endsWith(QLatin1String("Click"))) out << e;
        return out;
    };
    // Discards what the caption set and the window activation produced.
    clicks();
    // & before K in the caption makes Alt+K the access key.
    QTest::keyClick(button_, Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(clicks(), QStringList{"Click"});

    // With a new caption the old access key clicks nothing and only Alt+O does.
    ASSERT_TRUE(button_->setCaption(QStringLiteral("&Open")));
    QTest::keyClick(button_, Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(clicks(), QStringList{});
    QTest::keyClick(button_, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(clicks(), QStringList{"Click"});

    // The access key clicks on the side the last press left.
    QTest::mouseClick(button_, Qt::RightButton, {}, {10, 10});
    clicks();
    QTest::keyClick(button_, Qt::Key_O, Qt::AltModifier);
    // After a right click the access key raises RightClick.
    EXPECT_EQ(clicks(), QStringList{"RightClick"});

    // A caption with no & has no access key.
    ASSERT_TRUE(button_->setCaption(QStringLiteral("No key")));
    QTest::keyClick(button_, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(clicks(), QStringList{});
}

// ----- The save gesture.

TEST(SaveGestureFileName, KeepsTheCaptionButNeverLeavesTheFolder) {
    const struct {
        const char* name;
        std::optional<int> index;
        const char* caption;
        const char* expected;
    } cases[] = {
        {"KC", std::nullopt, "&Kelvo Click", "KC-&Kelvo Click.kcs"},
        {"KC", 3, "&Kelvo Click", "KC(3)-&Kelvo Click.kcs"},
        {"KC", std::nullopt, "Save...", "KC-Save....kcs"},
        {"KC", std::nullopt, "../x", "KC-.._x.kcs"},
        {"KC", std::nullopt, "a/b", "KC-a_b.kcs"},
        {"KC", std::nullopt, "c\\d", "KC-c_d.kcs"},
        {"KC", 0, "x/../../y", "KC(0)-x_.._.._y.kcs"},
        {"..", std::nullopt, "/..", "..-_...kcs"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveGestureFileName(QString::fromUtf8(c.name), c.index, QString::fromUtf8(c.caption)), QString::fromUtf8(c.expected)) << c.caption;
    }
}

// Runs each save-gesture test inside a work folder of a temporary folder made the current folder,
// so saved files land there and nowhere else.
class SaveGestureTest : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        ASSERT_TRUE(root_.isValid());
        // written() lists files only, so this folder under work never shows among the saved files.
        ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("work/KC-x")));
        previous_ = QDir::currentPath();
        // The earlier current folder is kept and put back in TearDown before the base fixture is
        // torn down.
        ASSERT_TRUE(QDir::setCurrent(work()));
    }
    void TearDown() override {
        QDir::setCurrent(previous_);
        InteractionTest::TearDown();
    }
    QString work() const { return QDir(root_.path()).filePath(QStringLiteral("work")); }
    QStringList written() const { return QDir(work()).entryList({QStringLiteral("*.kcs")}, QDir::Files); }

    QTemporaryDir root_;
    QString previous_;
};

TEST_F(SaveGestureTest, CtrlAltRightPressSavesInTheCurrentFolderThenRaisesMouseDown) {
    ASSERT_TRUE(button_->setCaption(QStringLiteral("&Kelvo Click")));
    recorder_.take();
    QTest::mousePress(button_, Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, {10, 10});
    // The file is written in the current folder, named from the button's name KC and its caption.
    EXPECT_EQ(written(), QStringList{"KC-&Kelvo Click.kcs"});
    EXPECT_GT(QFileInfo(QDir(work()).filePath(QStringLiteral("KC-&Kelvo Click.kcs"))).size(), 0);
    // Right button 2, and Ctrl + Alt = 2 + 4 = 6. A right press draws no [down] look.
    EXPECT_EQ(recorder_.take(), QStringList{"MouseDown 2 6 10 10"});
    QTest::mouseRelease(button_, Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, {10, 10});

    // Only Ctrl and Alt together, and only with the right button.
    QFile::remove(QDir(work()).filePath(QStringLiteral("KC-&Kelvo Click.kcs")));
    QTest::mouseClick(button_, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, {10, 10});
    QTest::mouseClick(button_, Qt::RightButton, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, {10, 10});
    // A left button with Ctrl+Alt, and a right button with Shift added, save nothing.
    EXPECT_EQ(written(), QStringList{});
}

TEST_F(SaveGestureTest, IndexedButtonsAndHostileCaptionsStayInTheCurrentFolder) {
    // The qualified call sets QObject's dynamic property named Index, in place of any setProperty
    // the control declares.
    button_->QObject::setProperty("Index", 2);
    ASSERT_TRUE(button_->setCaption(QStringLiteral("x/../../y")));
    QTest::mouseClick(button_, Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, {10, 10});
    EXPECT_EQ(written(), QStringList{"KC(2)-x_.._.._y.kcs"});
    // The ../.. in the caption became underscores, so nothing lands in the folder above work.
    EXPECT_FALSE(QFileInfo::exists(QDir(root_.path()).filePath(QStringLiteral("y.kcs"))));
}

// ----- Sounds.

TEST_F(InteractionTest, EachStepPlaysItsSlotOnlyWhileSoundIsOn) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray savedTmpDir = qgetenv("TMPDIR");
    // TMPDIR points into a fresh temporary folder for this test; the old value, or its absence, is
    // put back at the end.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    ASSERT_TRUE(button_->setSoundDown(3));
    // Slot 0 means the release plays nothing, so no soundUp appears below.
    ASSERT_TRUE(button_->setSoundUp(0));  // no sound for this step
    ASSERT_TRUE(button_->setSoundClick(5));
    ASSERT_TRUE(button_->setSoundIn(6));
    ASSERT_TRUE(button_->setSoundOut(7));
    // A click, a tick with the pointer away and a tick back on the button, another click, then a
    // double click and its release.
    auto interact = [this] {
        QTest::mouseClick(button_, Qt::LeftButton, {}, {10, 10});
        fake_.under = nullptr;
        button_->overTimerTick();
        fake_.under = button_;
        button_->overTimerTick();
        QTest::mouseClick(button_, Qt::LeftButton, {}, {10, 10});
        QTest::mouseDClick(button_, Qt::LeftButton, {}, {10, 10});
        QTest::mouseRelease(button_, Qt::LeftButton, {}, {10, 10});
    };
    interact();
    // With Sound off no step plays, whatever the slots.
    EXPECT_EQ(player_.played, QStringList{});

    ASSERT_TRUE(button_->setSound(true));
    interact();
    // Traced: the first click plays down and click (up is silent), the two ticks play out then in,
    // and the second click plays down and click. The double-click event plays only click, with no
    // down.
    EXPECT_EQ(player_.played, (QStringList{"soundDown.wav", "soundClick.wav", "soundOut.wav", "soundIn.wav", "soundDown.wav", "soundClick.wav",
                                           "soundClick.wav"}));
    if (savedTmpDir.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", savedTmpDir);
}

}  // namespace
}  // namespace kelvo
