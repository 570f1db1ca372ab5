// The controls in someone else's Qt program: ready when constructed, sized by layouts, with Qt
// enumerations, change signals and the value-carrying signals Qt users look for.

#include "kelvoclick.h"
#include "kelvocolorpicker.h"
#include "kelvoframe.h"
#include "kelvoscrollerv.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

// A member of another enumeration is refused when compiled; a number or the property's own
// member is taken.
template <typename Button>
concept TakesAnotherEnumeration = requires(Button& b) { b.setButtonStyle(GradientStyle::Radial); };
// Passes only if setButtonStyle takes both a ButtonStyle member and a plain number, and
// setBorderColor takes both a QColor and a Qt global colour.
template <typename Button>
concept TakesItsOwnValues = requires(Button& b) {
    b.setButtonStyle(ButtonStyle::Cherry);
    b.setButtonStyle(3);
    b.setBorderColor(QColor(255, 0, 0));
    b.setBorderColor(Qt::red);
};
// Checked at compile time: if KelvoClick came to accept a GradientStyle member, this file would no
// longer build.
static_assert(!TakesAnotherEnumeration<KelvoClick>);
static_assert(TakesItsOwnValues<KelvoClick>);

// Lets every posted layout request and deferred event run.
void settle() {
    // Several passes run events that were posted while an earlier pass was running, such as layout
    // requests raised by a resize.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A button that is only constructed must render exactly like one that also ran InitProperties.
// Both get the same 81 by 33 size so their images can be compared.
TEST(QtCitizen, ButtonDrawsFromItsConstructorAsAfterInitProperties) {
    QWidget host;
    host.resize(200, 80);
    auto* constructed = new KelvoClick(&host);
    auto* initialised = new KelvoClick(&host);
    ASSERT_TRUE(initialised->InitProperties());
    constructed->setGeometry(0, 0, 81, 33);
    initialised->setGeometry(100, 0, 81, 33);
    host.show();
    settle();
    const QImage face = constructed->renderedImage();
    ASSERT_FALSE(face.isNull());
    EXPECT_EQ(face, initialised->renderedImage());
    EXPECT_EQ(constructed->caption(), QStringLiteral("Kelvo Click"));
    // Something opaque is drawn, not an empty shape.
    EXPECT_GT(constructed->shapeMask().pixelColor(40, 16).red(), 0);
}

TEST(QtCitizen, EveryControlHasASensibleSizeInALayout) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* button = new KelvoClick;
    ASSERT_TRUE(button->setCaption(QStringLiteral("A rather long caption for a button")));
    auto* frame = new KelvoFrame;
    ASSERT_TRUE(frame->setCaption(QStringLiteral("Settings")));
    auto* inside = new QVBoxLayout(frame);
    auto* child = new QLabel(QStringLiteral("Inside"));
    inside->addWidget(child);
    auto* scroller = new KelvoScrollerV;
    auto* picker = new KelvoColorPicker;
    column->addWidget(button);
    column->addWidget(frame);
    column->addWidget(scroller);
    column->addWidget(picker);
    window.show();
    settle();

    for (QWidget* w : std::initializer_list<QWidget*>{button, frame, scroller, picker}) {
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_TRUE(w->sizeHint().isValid());
        EXPECT_GE(w->width(), w->minimumSizeHint().width());
        EXPECT_GE(w->height(), w->minimumSizeHint().height());
    }
    // The caption fits in the button's face.
    const QSize text = MeasureText(button->buttonFont(), button->caption());
    // The caption must fit in 18/20 of the width. For example, a 200-pixel button leaves 180
    // pixels for text.
    EXPECT_GE(button->width() * 18 / 20, text.width());
    // The button is given the height it asks for, not a share of the column's spare room.
    EXPECT_EQ(button->height(), button->sizeHint().height());
    // A frame's children stay inside its border and below its caption.
    const frame::CaptionMetrics caption = frame::MeasureCaption(frame->surface().font(), frame->caption(), frame->borderSize());
    EXPECT_GE(child->y(), int(caption.h3));
    EXPECT_GE(child->x(), frame->borderSize());
    EXPECT_LE(child->geometry().right(), frame->width() - 1 - frame->borderSize());
    // The scroller's width is fixed at its theme width, whatever room the layout offers.
    EXPECT_EQ(scroller->width(), scroller::kThemeWidth);
    EXPECT_EQ(picker->size(), colorpicker::kCollapsedSize);

    // An expanded picker gets the room of its panel from the layout instead of spilling out of it.
    QSignalSpy expanded(picker, &KelvoColorPicker::expandedChanged);
    ASSERT_TRUE(picker->setExpand(true));
    settle();
    // Once expanded, the picker takes the size of its Container child rectangle, and the window
    // grows to hold it.
    EXPECT_EQ(picker->size(), colorpicker::ChildRect(colorpicker::Child::Container).size());
    EXPECT_GE(window.height(), picker->geometry().bottom());
    ASSERT_EQ(expanded.count(), 1);
    EXPECT_TRUE(expanded.at(0).at(0).toBool());
    ASSERT_TRUE(picker->setExpand(false));
    settle();
    EXPECT_EQ(picker->size(), colorpicker::kCollapsedSize);
    // Collapsing emits expandedChanged a second time and restores the collapsed size.
    EXPECT_EQ(expanded.count(), 2);

    // A longer caption asks the layout for more room.
    const int before = button->sizeHint().width();
    ASSERT_TRUE(button->setCaption(button->caption() + button->caption()));
    // The size hint follows the caption, so doubling it must raise the hinted width.
    EXPECT_GT(button->sizeHint().width(), before);
}

// Beside something tall a button keeps the height it asks for, as a push button does.
TEST(QtCitizen, AButtonInARowKeepsItsHeight) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* tall = new QWidget;
    tall->setMinimumHeight(300);
    auto* button = new KelvoClick;
    row->addWidget(tall);
    row->addWidget(button);
    window.show();
    settle();
    EXPECT_GE(window.height(), 300);
    EXPECT_EQ(button->height(), button->sizeHint().height());
}

TEST(QtCitizen, ControlsInAGridKeepApart) {
    QWidget window;
    auto* grid = new QGridLayout(&window);
    std::vector<QWidget*> controls{new KelvoClick, new KelvoFrame, new KelvoScrollerV, new KelvoColorPicker};
    // i / 2 and i % 2 place the four controls at (0,0), (0,1), (1,0) and (1,1). Every pair is then
    // checked for overlap.
    for (int i = 0; i < int(controls.size()); ++i) grid->addWidget(controls[std::size_t(i)], i / 2, i % 2);
    window.show();
    settle();
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry())) << i << " " << j;
}

TEST(QtCitizen, EnumerationsAreQtEnumerations) {
    KelvoClick button;
    const QMetaObject* meta = button.metaObject();
    const QMetaProperty style = meta->property(meta->indexOfProperty("ButtonStyle"));
    ASSERT_TRUE(style.isEnumType());
    EXPECT_EQ(style.enumerator().keyToValue("Gradient"), ButtonStyle::Gradient);
    // Because the property is a Qt enumeration, setProperty accepts a member's name as a string.
    EXPECT_TRUE(button.setProperty("ButtonStyle", QStringLiteral("Cherry")));
    EXPECT_EQ(button.buttonStyle(), ButtonStyle::Cherry);

    KelvoFrame frame;
    const QMetaProperty preset = frame.metaObject()->property(frame.metaObject()->indexOfProperty("FrameStyle"));
    ASSERT_TRUE(preset.isEnumType());
    // The enumeration's value 0 has the key Style_White.
    EXPECT_STREQ(preset.enumerator().valueToKey(0), "Style_White");
    KelvoScrollerV scroller;
    EXPECT_TRUE(scroller.metaObject()->property(scroller.metaObject()->indexOfProperty("BarMode")).isEnumType());
    // A row whose members have no names stays a number.
    EXPECT_FALSE(scroller.metaObject()->property(scroller.metaObject()->indexOfProperty("BarThemeStyle")).isEnumType());
}

TEST(QtCitizen, EveryQtPropertyNotifiesItsChange) {
    KelvoClick button;
    KelvoFrame frame;
    KelvoScrollerV scroller;
    KelvoColorPicker picker;
    for (QObject* o : std::initializer_list<QObject*>{&button, &frame, &scroller, &picker}) {
        const QMetaObject* meta = o->metaObject();
        // Starting at the KelvoControl property count checks only the properties each control adds
        // itself.
        for (int i = KelvoControl::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
            EXPECT_TRUE(meta->property(i).hasNotifySignal()) << meta->className() << "::" << meta->property(i).name();
    }
    QSignalSpy caption(&button, SIGNAL(CaptionChanged()));
    // One successful set emits both the property's own signal and the shared PropertyChanged
    // signal, once each.
    QSignalSpy host(&button, &KelvoControl::PropertyChanged);
    ASSERT_TRUE(button.setCaption(QStringLiteral("Go")));
    EXPECT_EQ(caption.count(), 1);
    EXPECT_EQ(host.count(), 1);
    // A refused value changes nothing and says nothing.
    QSignalSpy bright(&button, SIGNAL(TintBrightChanged()));
    // setTintBright returns false for 70000 and emits nothing.
    EXPECT_FALSE(button.setTintBright(70000));
    EXPECT_EQ(bright.count(), 0);
}

TEST(QtCitizen, ValueCarryingSignals) {
    QWidget host;
    auto* button = new KelvoClick(&host);
    button->setGeometry(0, 0, 81, 33);
    auto* scroller = new KelvoScrollerV(&host);
    scroller->setGeometry(100, 0, 17, 120);
    auto* picker = new KelvoColorPicker(&host);
    picker->move(150, 0);
    host.resize(400, 300);
    host.show();
    settle();

    QSignalSpy clicked(button, &KelvoClick::clicked);
    // (40, 16) lies inside the button's 81 by 33 geometry, so a single left click must emit
    // clicked exactly once.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(40, 16));
    EXPECT_EQ(clicked.count(), 1);

    QSignalSpy value(scroller, &KelvoScrollerV::valueChanged);
    scroller->MoveValueTo(120);
    ASSERT_EQ(value.count(), 1);
    // MoveValueTo emits valueChanged once, carrying the new value, 120.
    EXPECT_EQ(value.at(0).at(0).toInt(), 120);

    QSignalSpy colour(picker, &KelvoColorPicker::colorChanged);
    QSignalSpy change(picker, &KelvoColorPicker::ColorChange);
    ASSERT_TRUE(picker->setExpand(true));
    settle();
    QLineEdit* red = picker->box(colorpicker::Channel::Red);
    ASSERT_NE(red, nullptr);
    QTest::keyClicks(red, QStringLiteral("7"));
    settle();
    ASSERT_GE(change.count(), 1);
    // Typing into the red box emits ColorChange at least once and colorChanged just as often. The
    // last colour must match colorValue translated by TranslateColor, with 0 used if the
    // translation fails.
    ASSERT_EQ(colour.count(), change.count());
    EXPECT_EQ(colour.last().at(0).value<QColor>(), ToQColor(TranslateColor(picker->colorValue()).value_or(0)));
}

}  // namespace
}  // namespace kelvo
