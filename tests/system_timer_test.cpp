/*
 * Checks that SetSystem swaps the process-wide System for a fake and hands back the previous one,
 * with nullptr restoring the real QtSystem. It also checks that QtSystem gives randoms in [0, 1),
 * a clock that never goes back and environment lookups. Last, it checks that a Timer runs only
 * while enabled with a positive interval, and that tick() calls the handler either way.
 */
#include "system.h"
#include "timer.h"

#include <gtest/gtest.h>

using namespace kelvo;

namespace {

// The clock moves only through sleep(), so time is predictable: 1000 plus a 250 sleep reads 1250.
class FakeSystem : public System {
public:
    QPoint cursorPos() override { return {12, 34}; }
    QWidget* widgetAt(QPoint) override { return nullptr; }
    std::int64_t milliseconds() override { return now; }
    void sleep(int ms) override { now += ms; }
    void processEvents() override { ++pumped; }
    double random() override { return 0.25; }
    QString environment(const QString& name) override { return name == "KELVO_FAKE" ? QStringLiteral("yes") : QString(); }
    int twipsPerPixelX() override { return 12; }

    std::int64_t now = 1000;
    int pumped = 0;
};

}  // namespace

TEST(System, SetSystemSwapsInADoubleAndRestoresTheRealOne) {
    System* const real = &system();
    FakeSystem fake;
    EXPECT_EQ(SetSystem(&fake), real);
    EXPECT_EQ(&system(), &fake);
    system().sleep(250);
    system().processEvents();
    EXPECT_EQ(system().milliseconds(), 1250);
    EXPECT_EQ(system().cursorPos(), QPoint(12, 34));
    EXPECT_EQ(system().environment("KELVO_FAKE"), "yes");
    EXPECT_EQ(system().twipsPerPixelX(), 12);
    // FakeSystem leaves twipsPerPixelY alone, so the base class answers with kTwipsPerPixel.
    EXPECT_EQ(system().twipsPerPixelY(), kTwipsPerPixel);
    EXPECT_EQ(fake.pumped, 1);

    // The fake is a local, so the real system must be back in place before the test ends;
    // otherwise system() would point at a destroyed object.
    EXPECT_EQ(SetSystem(nullptr), &fake);
    EXPECT_EQ(&system(), real);
}

TEST(System, RealSystemGivesUsableValues) {
    QtSystem real;
    for (int i = 0; i < 1000; ++i) {
        const double r = real.random();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
    const std::int64_t first = real.milliseconds();
    EXPECT_GE(first, 0);
    EXPECT_GE(real.milliseconds(), first);
    qputenv("KELVO_RUNTIME_TEST", "value");
    EXPECT_EQ(real.environment("KELVO_RUNTIME_TEST"), "value");
    EXPECT_EQ(real.environment("KELVO_RUNTIME_TEST_UNSET"), QString());
}

TEST(Timer, RunsOnlyWhenEnabledWithAPositiveInterval) {
    Timer timer;
    EXPECT_FALSE(timer.isRunning());
    timer.setInterval(50);
    EXPECT_FALSE(timer.isRunning());
    timer.setEnabled(true);
    EXPECT_TRUE(timer.isRunning());

    // A zero interval stops the timer but keeps it enabled, so setting 10 starts it again without
    // another setEnabled.
    timer.setInterval(0);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_TRUE(timer.isEnabled());
    EXPECT_EQ(timer.interval(), 0);

    timer.setInterval(10);
    EXPECT_TRUE(timer.isRunning());
    timer.setEnabled(false);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.interval(), 10);

    EXPECT_TRUE(Timer(15, true).isRunning());
    EXPECT_FALSE(Timer(0, true).isRunning());
}

TEST(Timer, TickRunsTheHandlerEvenWhenStopped) {
    Timer timer(100, false);
    timer.tick();  // no handler yet: nothing to run, nothing to break
    int ticks = 0;
    timer.setHandler([&] { ++ticks; });
    timer.tick();
    timer.tick();
    EXPECT_EQ(ticks, 2);

    // A handler that replaces itself finishes running the old one first.
    timer.setHandler([&] {
        timer.setHandler([&] { ticks += 100; });
        ++ticks;
    });
    // The first tick runs the old handler, which installs the new one and makes ticks 3. The
    // second tick adds 100, giving 103.
    timer.tick();
    timer.tick();
    EXPECT_EQ(ticks, 103);
}
