#include "quickitems.h"

#include <QApplication>
#include <QQmlInfo>
#include <utility>

namespace kelvo {

namespace {

// A control is a widget underneath, which Qt makes only in a QApplication. Qt's own refusal names
// no culprit; this one says what to change.
template <typename Control>
std::unique_ptr<KelvoControl> MakeControl() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        qFatal("Kelvo: its QML items draw with Qt Widgets, so the program must make a QApplication "
               "rather than a QGuiApplication (with the qml tool: qml -a widget)");
    return std::make_unique<Control>();
}

}  // namespace

KelvoClickItem::KelvoClickItem(QQuickItem* parent) : KelvoQuickControl(MakeControl<KelvoClick>(), parent) {
    KELVO_BUTTON_PROPERTIES(KELVO_QUICK_NOTIFY)
    ForwardInputEvents(this, widget());
    connect(&widget(), &KelvoClick::MouseIn, this, &Self::mouseIn);
    connect(&widget(), &KelvoClick::MouseOut, this, &Self::mouseOut);
    connect(&widget(), &KelvoClick::ArrowMouseDown, this, &Self::arrowMouseDown);
    connect(&widget(), &KelvoClick::RightClick, this, &Self::rightClick);
    connect(&widget(), &KelvoClick::RightDblClick, this, &Self::rightDblClick);
    connect(&widget(), &KelvoClick::clicked, this, &Self::clicked);
}

bool KelvoClickItem::loadButtonSettings(const QString& fileName) {
    const Status loaded = widget().LoadButtonSettings(fileName);
    if (!loaded) qmlWarning(this) << "cannot load the button's settings: " << loaded.error();
    return bool(loaded);
}

bool KelvoClickItem::saveButtonSettings(const QString& fileName) const {
    const Status saved = widget().SaveButtonSettings(fileName);
    if (!saved) qmlWarning(this) << "cannot save the button's settings: " << saved.error();
    return bool(saved);
}

KelvoFrameItem::KelvoFrameItem(QQuickItem* parent) : KelvoQuickControl(MakeControl<KelvoFrame>(), parent) {
    KELVO_FRAME_PROPERTIES(KELVO_QUICK_NOTIFY)
    ForwardInputEvents(this, widget());
    setActiveFocusOnTab(false);  // a container: Tab goes to what it holds
}

KelvoScrollerVItem::KelvoScrollerVItem(QQuickItem* parent) : KelvoQuickControl(MakeControl<KelvoScrollerV>(), parent) {
    KELVO_SCROLLER_PROPERTIES(KELVO_QUICK_NOTIFY)
    ForwardInputEvents(this, widget());
    connect(&widget(), &KelvoScrollerV::Change, this, &Self::change);
    // A value moved by the pointer or the keys is said by the control's valueChanged(int) only, a
    // set by both that and ValueChanged(): a binding to `value` hears of each change once.
    disconnect(&widget(), &KelvoScrollerV::ValueChanged, this, &Self::valueChanged);
    lastValue_ = widget().value();
    const auto said = [this] {
        if (widget().value() != std::exchange(lastValue_, widget().value())) emit valueChanged();
    };
    connect(&widget(), &KelvoScrollerV::ValueChanged, this, said);
    connect(&widget(), &KelvoScrollerV::valueChanged, this, said);
}

KelvoColorPickerItem::KelvoColorPickerItem(QQuickItem* parent) : KelvoQuickControl(MakeControl<KelvoColorPicker>(), parent) {
    KELVO_COLORPICKER_PROPERTIES(KELVO_QUICK_NOTIFY)
    connect(&widget(), &KelvoColorPicker::ColorChangeOk, this, &Self::colorChangeOk);
    connect(&widget(), &KelvoColorPicker::ColorChange, this, &Self::colorChange);
    connect(&widget(), &KelvoColorPicker::ExpandClick, this, &Self::expandClick);
    connect(&widget(), &KelvoColorPicker::colorChanged, this, &Self::colorChanged);
    connect(&widget(), &KelvoColorPicker::colorAccepted, this, &Self::colorAccepted);
    connect(&widget(), &KelvoColorPicker::expandedChanged, this, &Self::expandedChanged);
    connect(&widget(), &KelvoColorPicker::expandedChanged, this, &Self::followSizeHint);
    // A pick is said by the control's ColorChange only, a set by ColorValueChanged() too: a
    // binding to `colorValue` hears of each change once.
    disconnect(&widget(), &KelvoColorPicker::ColorValueChanged, this, &Self::colorValueChanged);
    lastColor_ = widget().qtGetColorValue();
    const auto said = [this] {
        if (widget().qtGetColorValue() != std::exchange(lastColor_, widget().qtGetColorValue())) emit colorValueChanged();
    };
    connect(&widget(), &KelvoColorPicker::ColorValueChanged, this, said);
    connect(&widget(), &KelvoColorPicker::ColorChange, this, said);
}

}  // namespace kelvo
