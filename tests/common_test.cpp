// The layer every control shares: enumeration declarations, the set rules of a property table, the
// process-wide hover tracker, captions as read aloud and the focus cue.
#include "accessibility.h"
#include "control.h"
#include "enumeration.h"
#include "hovertracker.h"
#include "propertytable.h"

#include <QImage>
#include <QMetaEnum>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace kelvo;

namespace {

KELVO_ENUMERATION(Sample, First, Second_2, Third);
KELVO_ENUMERATION(Sparse, Nothing, One, Custom = 98, AfterCustom, Last = 120);

PropertyInfo Row(Kind kind, int lo = 0, int hi = 0, unsigned flags = prop::Plain) {
    return {0, "Sample", "Sample", kind, ZeroOf(kind), ZeroOf(kind), Special::None, Special::None, lo, hi, flags, {}};
}

// A control of two rows, a 16-bit one and a 32-bit one read after it, for the lifecycle loops.
enum class TwoRows { Small, Later };
const PropertyInfo kTwoRows[] = {
    {0, "Small", "Small", Kind::Int16, std::int32_t(7), std::int32_t(7), Special::None, Special::None, 0, 0, prop::Plain, {}},
    {1, "Later", "Later", Kind::Int32, std::int32_t(0), std::int32_t(0), Special::None, Special::None, 0, 0, prop::Plain, {}},
};
const PropertyTable<TwoRows> kTwoRowTable{kTwoRows};
struct TwoRowControl {
    PropertyValues<TwoRows, 2> values{kTwoRowTable};
    Value specialValue(Special) const { return {}; }
    Value property(TwoRows id) const { return values[id]; }
    void putElsewhere(TwoRows, Value) {}
    Status afterRead(TwoRows) { return ok(); }
};

// A control whose own steps of a set record themselves, for the set sequence of the base: a
// plain row, one that sets without a redraw, and one whose value lives elsewhere.
enum class StepRows { Plain, Quiet, Outside };
const PropertyInfo kStepRows[] = {
    {0, "Plain", "Plain", Kind::Int16, std::int32_t(0), std::int32_t(0), Special::None, Special::None, 0, 0, prop::Plain, {}},
    {1, "Quiet", "Quiet", Kind::Int32, std::int32_t(0), std::int32_t(0), Special::None, Special::None, 0, 0, prop::NoRedraw, {}},
    {2, "Outside", "Outside", Kind::Int32, std::int32_t(0), std::int32_t(0), Special::None, Special::None, 0, 0, prop::Elsewhere, {}},
};
const PropertyTable<StepRows> kStepTable{kStepRows};
class StepControl : public KelvoControl {
public:
    StepControl() { connect(this, &KelvoControl::PropertyChanged, this, [this](const QString& key) { steps << "notify " + key; }); }
    std::span<const PropertyInfo> propertyRows() const override { return kStepRows; }
    Value propertyAt(int row) const override { return values[StepRows(row)]; }
    Status setPropertyAt(int row, Value value) override { return setTableProperty<StepControl>(values, StepRows(row), std::move(value)); }
    Status InitProperties() override { return ok(); }
    Status ReadProperties(const PropertyBag&) override { return ok(); }
    Status WriteProperties(PropertyBag&) const override { return ok(); }

    Result<Value> limitValue(StepRows, Value value) {
        steps << "limit";
        if (refuse == "limit") return fail("refused");
        return value;
    }
    void putElsewhere(StepRows, Value value) {
        steps << "elsewhere";
        outside = std::move(value);
    }
    Status applyEffect(StepRows) {
        steps << "effect";
        // The handler may delete this control: nothing of it is read afterwards.
        const bool refused = refuse == "effect";
        if (const auto effect = onEffect) effect();
        return refused ? Status(fail("refused")) : ok();
    }
    Status redraw(StepRows) {
        steps << "redraw";
        return refuse == "redraw" ? Status(fail("refused")) : ok();
    }

    PropertyValues<StepRows, 3> values{kStepTable};
    Value outside = std::int32_t(0);
    QStringList steps;
    QString refuse;
    std::function<void()> onEffect;
};

}  // namespace

// Every control's set runs the same steps in the same order, and a step that fails ends it.
TEST(SetSequence, RulesStoreEffectRedrawThenOneNotification) {
    const struct {
        const char* name;
        StepRows row;
        Value value;
        const char* refuse;
        bool ok;
        QStringList steps;
        std::optional<std::int32_t> stored;  // what the row holds afterwards (it starts at 0)
    } cases[] = {
        {"a plain row", StepRows::Plain, 5.0, "", true, {"limit", "effect", "redraw", "notify Plain"}, 5},
        {"a row set without a redraw", StepRows::Quiet, std::int32_t(5), "", true, {"limit", "effect", "notify Quiet"}, 5},
        {"a row that lives elsewhere", StepRows::Outside, std::int32_t(5), "", true, {"limit", "elsewhere", "effect", "redraw", "notify Outside"}, 5},
        {"refused by the table's rules", StepRows::Plain, std::int32_t(40000), "", false, {}, 0},
        {"refused by the control's limit", StepRows::Plain, std::int32_t(5), "limit", false, {"limit"}, 0},
        {"a failing effect", StepRows::Plain, std::int32_t(5), "effect", false, {"limit", "effect"}, 5},
        {"a failing redraw", StepRows::Plain, std::int32_t(5), "redraw", false, {"limit", "effect", "redraw"}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StepControl control;
        control.refuse = QString::fromLatin1(c.refuse);
        EXPECT_EQ(bool(control.setPropertyAt(int(c.row), c.value)), c.ok);
        EXPECT_EQ(control.steps, c.steps);
        const Value held = c.row == StepRows::Outside ? control.outside : control.values[c.row];
        EXPECT_EQ(held, Value(*c.stored));
    }

    // A handler that deletes the control during the effect ends the set there.
    auto* doomed = new StepControl;
    QPointer<StepControl> watched(doomed);
    doomed->onEffect = [doomed] { delete doomed; };
    EXPECT_TRUE(doomed->setPropertyAt(int(StepRows::Plain), std::int32_t(5)));
    EXPECT_TRUE(watched.isNull());
}

TEST(Enumeration, OneListGivesValuesCountAndNames) {
    static_assert(Sample::First == 0 && Sample::Third == 2);
    static_assert(Sample::count == 3);
    EXPECT_EQ(Sample::names[0], "First");
    EXPECT_EQ(Sample::names[1], "Second_2");
    EXPECT_EQ(Sample::names[2], "Third");
    EXPECT_EQ(Sample::values, (std::array<std::int32_t, 3>{0, 1, 2}));

    // Members with values of their own: each name beside the value C++ gives it.
    static_assert(Sparse::count == 5 && Sparse::Custom == 98 && Sparse::AfterCustom == 99);
    const QMetaEnum meta = QMetaEnum::fromType<Sparse::Member>();
    for (std::size_t i = 0; i < Sparse::count; ++i) {
        EXPECT_EQ(meta.value(int(i)), Sparse::values[i]);
        EXPECT_EQ(std::string_view(meta.key(int(i))), Sparse::names[i]);
    }
}

TEST(PropertyTable, SetRules) {
    const struct {
        const char* name;
        PropertyInfo info;
        Value in;
        std::optional<Value> stored;  // nothing: the set fails
    } cases[] = {
        {"a real becomes a whole number, ties to even", Row(Kind::Int32), 2.5, std::int32_t(2)},
        {"a Boolean true is -1", Row(Kind::Int32), true, std::int32_t(-1)},
        {"beyond 32 bits overflows", Row(Kind::Int32), 3e9, std::nullopt},
        {"16 bits overflow before any limit", Row(Kind::Int16, -255, 255, prop::Ranged), std::int32_t(40000), std::nullopt},
        {"a ranged 16-bit value clamps", Row(Kind::Int16, -255, 255, prop::Ranged), std::int32_t(-300), std::int32_t(-255)},
        {"a ranged real rounds, then clamps", Row(Kind::Float, 0, 100, prop::Ranged), 3.5, 4.0},
        {"a translated system colour becomes RGB", Row(Kind::Color, 0, 0, prop::Translated), std::int32_t(0x80000005u),
         std::int32_t(0x00FFFFFF)},
        {"an untranslatable one stays", Row(Kind::Color, 0, 0, prop::Translated), std::int32_t(0x80000077u), std::int32_t(0x80000077u)},
        {"a text is no number", Row(Kind::Int32), QStringLiteral("5"), std::nullopt},
        {"a number is no text", Row(Kind::String), std::int32_t(5), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = ApplySetRules(c.info, c.in);
        ASSERT_EQ(bool(result), c.stored.has_value()) << (result ? "" : qPrintable(result.error()));
        if (result) {
            EXPECT_EQ(*result, *c.stored);
        }
    }
}

// One timer for every control: it runs only while some control is tracking the pointer, slows down
// while the pointer rests, and survives a tick that deletes another control.
TEST(HoverTracker, OneTimerServesEveryControlAndStopsWhenNoneTracks) {
    HoverTracker& tracker = HoverTracker::instance();
    std::vector<std::unique_ptr<QObject>> owners;
    std::vector<std::unique_ptr<HoverClient>> clients;
    std::vector<int> ticks(50, 0);
    for (int i = 0; i < 50; ++i) {
        owners.push_back(std::make_unique<QObject>());
        clients.push_back(std::make_unique<HoverClient>(owners.back().get(), [&ticks, i] { ++ticks[std::size_t(i)]; }, true));
    }
    EXPECT_TRUE(tracker.running());
    EXPECT_EQ(tracker.enabledClients(), 50u);
    // As each control finds the pointer elsewhere it stops tracking; then nothing polls at all.
    for (auto& client : clients) client->setEnabled(false);
    EXPECT_FALSE(tracker.running());

    // The pointer resting on one control: one client, polled ever more slowly.
    clients[7]->wake();
    EXPECT_EQ(tracker.interval(), HoverTracker::kActivePollMs);
    for (int i = 0; i < HoverTracker::kQuietTicksBeforeResting; ++i) tracker.poll();
    EXPECT_EQ(tracker.interval(), HoverTracker::kRestingPollMs);
    EXPECT_EQ(ticks[7], HoverTracker::kQuietTicksBeforeResting);
    clients[3]->wake();  // the pointer moves on
    EXPECT_EQ(tracker.interval(), HoverTracker::kActivePollMs);
    for (auto& client : clients) client->setEnabled(false);

    // A tick may delete another control, and with it its client.
    QObject first, second;
    auto doomed = std::make_unique<HoverClient>(&second, [] { ADD_FAILURE() << "a deleted control was ticked"; }, false);
    HoverClient killer(&first, [&] { doomed.reset(); }, true);
    doomed->setEnabled(true);
    tracker.poll();
    EXPECT_EQ(doomed, nullptr);
    killer.setEnabled(false);
    EXPECT_FALSE(tracker.running());
}

TEST(CaptionText, TheAccessKeyMarkerIsSilentAndADoubledOneIsTheCharacter) {
    const struct {
        const char* caption;
        const char* read;
    } cases[] = {
        {"&Kelvo Click", "Kelvo Click"}, {"Save && Exit", "Save & Exit"}, {"&&&Open", "&Open"},
        {"Trailing&", "Trailing"},      {"", ""},                         {"no key", "no key"},
    };
    for (const auto& c : cases) EXPECT_EQ(CaptionText(QString::fromUtf8(c.caption)), QString::fromUtf8(c.read)) << c.caption;
}

TEST(FocusRect, InvertsEveryOtherPixelOfTheEdgeAndNothingElse) {
    // Rectangles of each parity, a line and a single pixel, on a face of two colours.
    for (const QRect rect : {QRect(2, 3, 7, 5), QRect(1, 1, 6, 4), QRect(3, 2, 5, 1), QRect(4, 4, 1, 1)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).toStdString());
        QImage face(12, 10, QImage::Format_RGB32);
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x) face.setPixel(x, y, (x + y) % 3 ? qRgb(10, 200, 30) : qRgb(250, 250, 250));
        QImage drawn = face.copy();
        {
            QPainter painter(&drawn);
            DrawFocusRect(painter, rect);
        }
        int inverted = 0, edge = 0;
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x) {
                const QRgb before = face.pixel(x, y), after = drawn.pixel(x, y);
                const bool onEdge = rect.contains(x, y) && (x == rect.left() || x == rect.right() || y == rect.top() || y == rect.bottom());
                edge += onEdge;
                if (after == before) continue;
                ASSERT_TRUE(onEdge) << x << "," << y << " lies off the edge";
                ASSERT_EQ(after, before ^ 0x00FFFFFFu) << x << "," << y;
                ++inverted;
            }
        }
        EXPECT_EQ(inverted, (edge + 1) / 2) << "every other pixel round the edge";
        EXPECT_NE(drawn.pixel(rect.topLeft()), face.pixel(rect.topLeft())) << "the walk starts at the top left";
    }
}

// A face's size in device pixels rounds to the nearest pixel at a fractional ratio, never down; the
// frame's face and the button's take their size from it.
TEST(DeviceSize, RoundsToTheNearestDevicePixel) {
    const struct {
        double ratio;
        QSize logical, device;
    } cases[] = {
        {1, {15, 13}, {15, 13}},   {1.25, {15, 13}, {19, 16}}, {1.5, {15, 13}, {23, 20}},
        {2, {15, 13}, {30, 26}},   {3, {15, 13}, {45, 39}},    {1.25, {201, 3}, {251, 4}},
        {1.5, {201, 3}, {302, 5}}, {3, {201, 3}, {603, 9}},
    };
    for (const auto& c : cases) EXPECT_EQ(KelvoControl::DeviceSize(c.logical, c.ratio), c.device) << c.ratio;
}

// Every control reads its store through this loop: a 16-bit row's stored value beyond 16 bits is
// refused as its set refuses it, the row keeps its value, and the rows after it are still read.
TEST(PropertyTable, AStoredValueBeyondItsSixteenBitsIsRefusedAndTheLoadGoesOn) {
    const struct {
        std::int32_t stored;
        bool taken;
    } cases[] = {{40000, false}, {-40000, false}, {32768, false}, {-32769, false}, {32767, true}, {-32768, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TwoRowControl control;
        control.values[TwoRows::Small] = std::int32_t(5);
        PropertyBag bag;
        bag.write(QStringLiteral("Small"), c.stored, std::nullopt);
        bag.write(QStringLiteral("Later"), std::int32_t(9), std::nullopt);
        const Status read = ReadAllProperties(control, control.values, bag);
        EXPECT_EQ(bool(read), c.taken);
        if (!read) {
            EXPECT_EQ(read.error(), QStringLiteral("Small: overflow"));
        }
        EXPECT_EQ(control.values[TwoRows::Small], Value(c.taken ? c.stored : std::int32_t(5)));
        EXPECT_EQ(control.values[TwoRows::Later], Value(std::int32_t(9)));
        PropertyBag saved;
        ASSERT_TRUE(WriteAllProperties(control, control.values, saved));
        EXPECT_EQ(*saved.find(QStringLiteral("Small")), PropertyValue(c.taken ? c.stored : std::int32_t(5)));
    }
}

// Its enumeration is a Qt enumeration too, which moc reads from this file.
#include "common_test.moc"
