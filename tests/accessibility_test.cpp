// What assistive technology sees of the four controls through Qt's accessibility interfaces:
// roles, names, descriptions, states, actions and values, and the announcements each change makes.
// The announcements are caught as they go to Qt, which hands them on to a screen reader's bridge.

#include "accessibility.h"
#include "kelvoclick.h"
#include "kelvocolorpicker.h"
#include "kelvoframe.h"
#include "kelvoscrollerv.h"
#include "system.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Readable failures: strings as text rather than bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace kelvo;

namespace {

// Pauses take no time and the pointer rests on nothing, so the picker's animation runs at once.
class FakeSystem : public System {
public:
    QPoint cursorPos() override { return {}; }
    QWidget* widgetAt(QPoint) override { return nullptr; }
    std::int64_t milliseconds() override { return 0; }
    void sleep(int) override {}
    void processEvents() override {}
    double random() override { return 0; }
    QString environment(const QString&) override { return {}; }
};

struct Announcement {
    QObject* object;
    QAccessible::Event type;
    QAccessible::State changed;  // for state changes
    QVariant value;              // for value changes
};
std::vector<Announcement> gAnnounced;

void Record(QAccessibleEvent* event) {
    Announcement a{event->object(), event->type(), {}, {}};
    if (event->type() == QAccessible::StateChanged) a.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    if (event->type() == QAccessible::ValueChanged) a.value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    gAnnounced.push_back(a);
}

class Accessibility : public ::testing::Test {
public:
    void SetUp() override {
        previous_ = SetSystem(&fake_);
        previousObserver_ = SetAnnouncementObserver(&Record);
        host_ = new QWidget;
        host_->resize(400, 300);
        host_->show();
        gAnnounced.clear();
    }
    void TearDown() override {
        delete host_;
        SetAnnouncementObserver(previousObserver_);
        SetSystem(previous_);
    }
    static QAccessibleInterface* of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
    // The announcements of one kind about one object since the last call, which forgets them all.
    static std::vector<Announcement> taken(QObject* object, QAccessible::Event type) {
        std::vector<Announcement> out;
        for (const Announcement& a : gAnnounced)
            if (a.object == object && a.type == type) out.push_back(a);
        gAnnounced.clear();
        return out;
    }
    QStringList actions(QObject* object) { return of(object)->actionInterface()->actionNames(); }

    FakeSystem fake_;
    System* previous_ = nullptr;
    AnnouncementObserver previousObserver_ = nullptr;
    QWidget* host_ = nullptr;
};

}  // namespace

TEST_F(Accessibility, TheButtonIsAPushButtonNamedByItsCaption) {
    auto* button = new KelvoClick(host_);
    ASSERT_TRUE(button->InitProperties());
    ASSERT_TRUE(button->setCaption(QStringLiteral("&Save && Exit")));
    button->setToolTip(QStringLiteral("Saves, then closes"));
    QAccessibleInterface* a = of(button);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name), "Save & Exit");
    EXPECT_EQ(a->text(QAccessible::Description), "Saves, then closes");
    EXPECT_EQ(a->text(QAccessible::Accelerator), QKeySequence(Qt::ALT | Qt::Key_S).toString(QKeySequence::NativeText));
    EXPECT_EQ(actions(button).value(0), QAccessibleActionInterface::pressAction());
    EXPECT_EQ(a->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{a->text(QAccessible::Accelerator)});

    // A new caption is a new name, and is announced; a host's own name wins.
    gAnnounced.clear();
    ASSERT_TRUE(button->setCaption(QStringLiteral("Open")));
    EXPECT_EQ(a->text(QAccessible::Name), "Open");
    EXPECT_EQ(taken(button, QAccessible::NameChanged).size(), 1u);
    button->setAccessibleName(QStringLiteral("Open the file"));
    EXPECT_EQ(a->text(QAccessible::Name), "Open the file");

    // Disabled, it offers no press.
    ASSERT_TRUE(button->setControlEnabled(false));
    EXPECT_FALSE(actions(button).contains(QAccessibleActionInterface::pressAction()));
    EXPECT_TRUE(a->state().disabled);
}

TEST_F(Accessibility, ThePressActionClicksAndThePressedStateIsAnnounced) {
    auto* button = new KelvoClick(host_);
    ASSERT_TRUE(button->InitProperties());
    button->show();
    QStringList events;
    QObject::connect(button, &KelvoClick::MouseDown, [&] { events << QStringLiteral("MouseDown"); });
    QObject::connect(button, &KelvoClick::MouseUp, [&] { events << QStringLiteral("MouseUp"); });
    QObject::connect(button, &KelvoClick::Click, [&] { events << QStringLiteral("Click"); });
    gAnnounced.clear();
    of(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(events, (QStringList{"MouseDown", "MouseUp", "Click"}));
    const auto changes = taken(button, QAccessible::StateChanged);
    ASSERT_EQ(changes.size(), 2u) << "pressed, then released";
    EXPECT_TRUE(changes[0].changed.pressed);
    EXPECT_FALSE(of(button)->state().pressed);

    // Space holds the pressed state until its release.
    QTest::keyPress(button, Qt::Key_Space);
    EXPECT_TRUE(of(button)->state().pressed);
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_FALSE(of(button)->state().pressed);
    EXPECT_EQ(taken(button, QAccessible::StateChanged).size(), 2u);
}

TEST_F(Accessibility, TheScrollerIsAScrollBarWhoseValueCanBeReadAndSet) {
    auto* scroller = new KelvoScrollerV(host_);
    ASSERT_TRUE(scroller->InitProperties());
    scroller->setGeometry(10, 10, 15, 200);
    scroller->show();
    scroller->setAccessibleName(QStringLiteral("Red"));
    QStringList changes;
    QObject::connect(scroller, &KelvoScrollerV::Change, [&] { changes << QString::number(scroller->value()); });

    QAccessibleInterface* a = of(scroller);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::ScrollBar);
    EXPECT_EQ(a->text(QAccessible::Name), "Red");
    EXPECT_EQ(a->childCount(), 0) << "the parts are drawing, not objects";
    QAccessibleValueInterface* v = a->valueInterface();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->currentValue().toInt(), 50);
    EXPECT_EQ(v->minimumValue().toInt(), 0);
    EXPECT_EQ(v->maximumValue().toInt(), 255);
    EXPECT_EQ(v->minimumStepSize().toInt(), 1);

    // A set moves the value as the user does: clamped, Change raised, the new value announced.
    gAnnounced.clear();
    const struct {
        QVariant set;
        const char* expected;  // the value after, or "" for no change
    } cases[] = {{100, "100"}, {1e12, "255"}, {-7, "0"}, {0, ""}, {QStringLiteral("not a number"), ""}, {12.6, "13"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set.toString().toStdString());
        changes.clear();
        v->setCurrentValue(c.set);
        const QString expected = QString::fromLatin1(c.expected);
        EXPECT_EQ(changes, expected.isEmpty() ? QStringList() : QStringList{expected});
        const auto announced = taken(scroller, QAccessible::ValueChanged);
        EXPECT_EQ(announced.size(), expected.isEmpty() ? 0u : 1u);
        if (!announced.empty()) {
            EXPECT_EQ(announced[0].value.toString(), expected);
        }
    }
    // Increase and decrease step by the small change, numerically, even on a reversed range.
    ASSERT_TRUE(scroller->setValueTop(0));
    ASSERT_TRUE(scroller->setValueBottom(100));
    ASSERT_TRUE(scroller->setValue(50));
    EXPECT_EQ(v->minimumValue().toInt(), 0);
    EXPECT_EQ(v->maximumValue().toInt(), 100);
    a->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(scroller->value(), 51);
    a->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    a->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(scroller->value(), 49);

    // Keys and sets from code are announced too; a disabled track is said to be disabled and
    // takes no value.
    gAnnounced.clear();
    QTest::keyClick(scroller, Qt::Key_Home);
    ASSERT_TRUE(scroller->setValue(7));
    EXPECT_EQ(taken(scroller, QAccessible::ValueChanged).size(), 2u);
    ASSERT_TRUE(scroller->setControlEnabled(false));
    EXPECT_TRUE(a->state().disabled);
    v->setCurrentValue(60);
    EXPECT_EQ(scroller->value(), 7);
}

TEST_F(Accessibility, TheFrameIsAGroupingNamedByItsCaption) {
    auto* frame = new KelvoFrame(host_);
    ASSERT_TRUE(frame->InitProperties());
    ASSERT_TRUE(frame->setCaption(QStringLiteral("Options & more")));
    auto* inside = new KelvoClick(frame);
    QAccessibleInterface* a = of(frame);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Grouping);
    EXPECT_EQ(a->text(QAccessible::Name), "Options & more") << "a frame's caption has no access key";
    EXPECT_EQ(a->indexOfChild(of(inside)), 0);
    gAnnounced.clear();
    ASSERT_TRUE(frame->setCaption(QStringLiteral("Colours")));
    EXPECT_EQ(taken(frame, QAccessible::NameChanged).size(), 1u);
}

TEST_F(Accessibility, ThePickerShowsItsColoursAsTextAndItsHandleAsAnExpandButton) {
    auto* picker = new KelvoColorPicker(host_);
    ASSERT_TRUE(picker->InitProperties());
    picker->show();
    ASSERT_TRUE(picker->setCaption(QStringLiteral("Border Color")));
    QAccessibleInterface* a = of(picker);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::ColorChooser);
    EXPECT_EQ(a->text(QAccessible::Name), "Border Color");

    // The handle: a button named for what it does, collapsed; its press expands the picker as a
    // click does. The picker, its handle and its panel each have a name of their own, and a new
    // caption renames the three.
    QAccessibleInterface* handle = of(picker->handle());
    EXPECT_EQ(handle->role(), QAccessible::Button);
    EXPECT_EQ(handle->text(QAccessible::Name), "Open or close Border Color panel");
    QAccessibleInterface* panel = of(picker->container());
    EXPECT_EQ(panel->role(), QAccessible::Grouping);
    EXPECT_EQ(panel->text(QAccessible::Name), "Border Color panel");
    gAnnounced.clear();
    ASSERT_TRUE(picker->setCaption(QStringLiteral("Tint Color")));
    EXPECT_EQ(a->text(QAccessible::Name), "Tint Color");
    EXPECT_EQ(handle->text(QAccessible::Name), "Open or close Tint Color panel");
    EXPECT_EQ(panel->text(QAccessible::Name), "Tint Color panel");
    for (QObject* renamed : {static_cast<QObject*>(picker), static_cast<QObject*>(picker->handle()), static_cast<QObject*>(picker->container())}) {
        bool announced = false;
        for (const Announcement& n : gAnnounced) announced = announced || (n.object == renamed && n.type == QAccessible::NameChanged);
        EXPECT_TRUE(announced) << renamed->metaObject()->className();
    }
    EXPECT_TRUE(handle->state().expandable);
    EXPECT_TRUE(handle->state().collapsed);
    EXPECT_FALSE(handle->state().expanded);
    int expandClicks = 0;
    QObject::connect(picker, &KelvoColorPicker::ExpandClick, [&] { ++expandClicks; });
    gAnnounced.clear();
    handle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(picker->shownExpanded());
    EXPECT_EQ(expandClicks, 1);
    EXPECT_TRUE(handle->state().expanded);
    const auto expanded = taken(picker->handle(), QAccessible::StateChanged);
    ASSERT_EQ(expanded.size(), 1u);
    EXPECT_TRUE(expanded[0].changed.expanded);
    handle->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(picker->shownExpanded());
    EXPECT_EQ(taken(picker->handle(), QAccessible::StateChanged).size(), 1u);

    // The swatches read their colours; a change of colour is a change of name.
    const struct {
        colorpicker::Child which;
        const char* label;
    } swatches[] = {{colorpicker::Child::SwatchCurrent, "Current"}, {colorpicker::Child::SwatchSelected, "Selected"}, {colorpicker::Child::SwatchOld, "Old"}};
    ASSERT_TRUE(picker->setColorValue(Rgb(255, 128, 0)));
    picker->hoverTick();  // the first tick shows a colour set from code
    for (const auto& s : swatches) {
        QAccessibleInterface* swatch = of(picker->swatch(s.which));
        EXPECT_EQ(swatch->role(), QAccessible::StaticText);
        EXPECT_EQ(swatch->text(QAccessible::Name), QString::fromLatin1(s.label) + ": red 255, green 128, blue 0");
        EXPECT_EQ(swatch->text(QAccessible::Value), "#FF8000");
    }
    gAnnounced.clear();
    ASSERT_TRUE(picker->scroller(colorpicker::Channel::Green)->setValue(10));
    picker->scroller(colorpicker::Channel::Green)->MoveValueTo(20);
    EXPECT_EQ(of(picker->swatch(colorpicker::Child::SwatchCurrent))->text(QAccessible::Name), "Current: red 255, green 20, blue 0");
    EXPECT_EQ(taken(picker->swatch(colorpicker::Child::SwatchCurrent), QAccessible::NameChanged).size(), 1u);

    // The channels are named as their labels name them, and the Ok image is a button that confirms.
    for (const auto& [channel, name] : {std::pair{colorpicker::Channel::Red, "Red"}, {colorpicker::Channel::Green, "Green"}, {colorpicker::Channel::Blue, "Blue"}}) {
        EXPECT_EQ(of(picker->scroller(channel))->text(QAccessible::Name), QString::fromLatin1(name));
        EXPECT_EQ(of(picker->box(channel))->text(QAccessible::Name), QString::fromLatin1(name));
    }
    int oks = 0;
    QObject::connect(picker, &KelvoColorPicker::ColorChangeOk, [&] { ++oks; });
    QAccessibleInterface* ok = of(picker->okImage());
    EXPECT_EQ(ok->role(), QAccessible::Button);
    EXPECT_EQ(ok->text(QAccessible::Name), "Ok");
    EXPECT_FALSE(ok->state().focusable) << "closed, nothing of the panel is";
    handle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(ok->state().focusable) << "the open panel's Ok is reached by the keyboard";
    EXPECT_FALSE(panel->state().focusable) << "the panel itself is no stop";
    ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(oks, 1);

    // A system colour reads as the colour it stands for.
    ASSERT_TRUE(picker->setColorValue(OleColor(0x80000005u)));
    const OleColor window = TranslateColor(OleColor(0x80000005u)).value_or(0);
    EXPECT_EQ(of(picker->swatch(colorpicker::Child::SwatchOld))->text(QAccessible::Name),
              QStringLiteral("Old: red %1, green %2, blue %3").arg(RedOf(window)).arg(GreenOf(window)).arg(BlueOf(window)));
}
