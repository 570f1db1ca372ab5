#pragma once
// The four controls as Qt Quick items: KelvoClickItem, KelvoFrameItem, KelvoScrollerVItem and
// KelvoColorPickerItem, which the module's KelvoClick, KelvoFrame, KelvoScrollerV and
// KelvoColorPicker types wrap with their accessibility. Each row of a control's property table is a
// property of the item named as the row's getter (QML's property names start in lower case), with
// a change signal after it (captionChanged); the control's events are signals of the same names
// in lower case with their values (handled in QML as onClick, onMouseDown, ...); the Qt-style
// signals follow.
//
// Two kinds of row are left out: fonts and pictures, which have no QML value type of their own
// here (a button's pictures come with its style or its settings file), and Enabled, which is the
// item's own `enabled`.

#include "kelvoclick.h"
#include "kelvocolorpicker.h"
#include "kelvoframe.h"
#include "kelvoscrollerv.h"
#include "quickcontrol.h"

#include <QtQml/qqmlregistration.h>

// The rows as item properties. An item forwards each to its control's Qt property, so a value the
// control refuses is reported as the control reports it, and the control's change signal is the
// item's. While QML creates the item the values wait and are then set in the table's order (a
// preset before the colours it implies), so the order of a QML file's lines does not matter.
#define KELVO_QUICK_PROPERTY(id, getter, setter, kind, key, first, storeDefault, firstSpecial, defaultSpecial, lo, hi, flags, list) \
    KELVO_QUICK_IF_NOT_ENABLED(id, KELVO_QUICK_PROPERTY_##kind(id, getter, list))
#define KELVO_QUICK_PROPERTY_AS(type, id, getter, read)                                                    \
    Q_PROPERTY(type getter READ getter WRITE qtSet##id NOTIFY getter##Changed)                           \
    type getter() const { return widget().read(); }                                                      \
    void qtSet##id(type value) {                                                                         \
        if (!deferSet(#id, QVariant::fromValue(value))) widget().qtSet##id(std::move(value));             \
    }                                                                                                    \
    Q_SIGNAL void getter##Changed();
#define KELVO_QUICK_PROPERTY_Bool(id, getter, list) KELVO_QUICK_PROPERTY_AS(bool, id, getter, getter)
#define KELVO_QUICK_PROPERTY_Int16(id, getter, list) KELVO_QUICK_PROPERTY_AS(int, id, getter, getter)
#define KELVO_QUICK_PROPERTY_Int32(id, getter, list) KELVO_QUICK_PROPERTY_AS(int, id, getter, getter)
#define KELVO_QUICK_PROPERTY_Float(id, getter, list) KELVO_QUICK_PROPERTY_AS(double, id, getter, getter)
#define KELVO_QUICK_PROPERTY_String(id, getter, list) KELVO_QUICK_PROPERTY_AS(QString, id, getter, getter)
#define KELVO_QUICK_PROPERTY_Enum(id, getter, list) KELVO_QUICK_PROPERTY_AS(list::Member, id, getter, qtGet##id)
#define KELVO_QUICK_PROPERTY_Color(id, getter, list) KELVO_QUICK_PROPERTY_AS(QColor, id, getter, qtGet##id)
#define KELVO_QUICK_PROPERTY_Font(...)
#define KELVO_QUICK_PROPERTY_Picture(...)

// The control's change signal of a row, connected to the item's.
#define KELVO_QUICK_NOTIFY(id, getter, setter, kind, key, first, storeDefault, firstSpecial, defaultSpecial, lo, hi, flags, list) \
    KELVO_QUICK_IF_NOT_ENABLED(id, KELVO_QUICK_NOTIFY_##kind(id, getter))
#define KELVO_QUICK_NOTIFY_AS(id, getter) QObject::connect(&widget(), &Widget::id##Changed, this, &Self::getter##Changed);
#define KELVO_QUICK_NOTIFY_Bool KELVO_QUICK_NOTIFY_AS
#define KELVO_QUICK_NOTIFY_Int16 KELVO_QUICK_NOTIFY_AS
#define KELVO_QUICK_NOTIFY_Int32 KELVO_QUICK_NOTIFY_AS
#define KELVO_QUICK_NOTIFY_Float KELVO_QUICK_NOTIFY_AS
#define KELVO_QUICK_NOTIFY_String KELVO_QUICK_NOTIFY_AS
#define KELVO_QUICK_NOTIFY_Enum KELVO_QUICK_NOTIFY_AS
#define KELVO_QUICK_NOTIFY_Color KELVO_QUICK_NOTIFY_AS
#define KELVO_QUICK_NOTIFY_Font(...)
#define KELVO_QUICK_NOTIFY_Picture(...)

// `what` unless the row is Enabled: KELVO_QUICK_ENABLED_Enabled exists only for that row, and the
// probe picks the second of the words it expands to.
#define KELVO_QUICK_ENABLED_Enabled ~, 1
#define KELVO_QUICK_SECOND(a, b, ...) b
#define KELVO_QUICK_PROBE(...) KELVO_QUICK_SECOND(__VA_ARGS__, 0, 0)
#define KELVO_QUICK_IS_ENABLED(id) KELVO_QUICK_PROBE(KELVO_QUICK_ENABLED_##id)
#define KELVO_QUICK_IF_NOT_ENABLED(id, what) KELVO_QUICK_CAT(KELVO_QUICK_WHEN_, KELVO_QUICK_IS_ENABLED(id))(what)
#define KELVO_QUICK_CAT(a, b) KELVO_QUICK_CAT_(a, b)
#define KELVO_QUICK_CAT_(a, b) a##b
#define KELVO_QUICK_WHEN_0(what) what
#define KELVO_QUICK_WHEN_1(what)

// The events every control raises with the pointer and the keys, with their values: a QML handler
// reads them and cannot hand values back as a widget host's handler can. QML names a handler after
// its signal with "on" in front and reaches only signals whose names start in lower case, so the
// signal `click` is handled by onClick, `keyDown` by onKeyDown: the events' own names.
#define KELVO_QUICK_INPUT_EVENTS                                                   \
    Q_SIGNAL void click();                                                         \
    Q_SIGNAL void dblClick();                                                      \
    Q_SIGNAL void keyDown(int keyCode, int shift);                                 \
    Q_SIGNAL void keyPress(int keyAscii);                                          \
    Q_SIGNAL void keyUp(int keyCode, int shift);                                   \
    Q_SIGNAL void mouseDown(int button, int shift, double x, double y);            \
    Q_SIGNAL void mouseMove(int button, int shift, double x, double y);            \
    Q_SIGNAL void mouseUp(int button, int shift, double x, double y);

namespace kelvo {

// Connects a control's pointer and key events to an item's signals of the same names.
template <typename Item, typename Widget>
void ForwardInputEvents(Item* item, Widget& widget) {
    QObject::connect(&widget, &Widget::Click, item, &Item::click);
    QObject::connect(&widget, &Widget::DblClick, item, &Item::dblClick);
    QObject::connect(&widget, &Widget::KeyDown, item, [item](qint16& k, qint16& s) { emit item->keyDown(k, s); });
    QObject::connect(&widget, &Widget::KeyPress, item, [item](qint16& k) { emit item->keyPress(k); });
    QObject::connect(&widget, &Widget::KeyUp, item, [item](qint16& k, qint16& s) { emit item->keyUp(k, s); });
    QObject::connect(&widget, &Widget::MouseDown, item, [item](qint16& b, qint16& s, float& x, float& y) { emit item->mouseDown(b, s, x, y); });
    QObject::connect(&widget, &Widget::MouseMove, item, [item](qint16& b, qint16& s, float& x, float& y) { emit item->mouseMove(b, s, x, y); });
    QObject::connect(&widget, &Widget::MouseUp, item, [item](qint16& b, qint16& s, float& x, float& y) { emit item->mouseUp(b, s, x, y); });
}

class KelvoClickItem : public KelvoQuickControl {
    Q_OBJECT
    QML_ELEMENT
public:
    using Self = KelvoClickItem;
    using Widget = KelvoClick;
    explicit KelvoClickItem(QQuickItem* parent = nullptr);
    KelvoClick& widget() const { return static_cast<KelvoClick&>(control()); }

    KELVO_BUTTON_STYLE_ROW(KELVO_QUICK_PROPERTY)
    KELVO_BUTTON_ROWS_BEFORE_STYLE(KELVO_QUICK_PROPERTY)
    KELVO_BUTTON_ROWS_AFTER_STYLE(KELVO_QUICK_PROPERTY)

    // The settings file, as the widget's.
    Q_INVOKABLE bool loadButtonSettings(const QString& fileName);
    Q_INVOKABLE bool saveButtonSettings(const QString& fileName) const;

    KELVO_QUICK_INPUT_EVENTS
    Q_SIGNAL void mouseIn();
    Q_SIGNAL void mouseOut();
    Q_SIGNAL void arrowMouseDown();
    Q_SIGNAL void rightClick();
    Q_SIGNAL void rightDblClick();
    Q_SIGNAL void clicked();
};

class KelvoFrameItem : public KelvoQuickControl {
    Q_OBJECT
    QML_ELEMENT
public:
    using Self = KelvoFrameItem;
    using Widget = KelvoFrame;
    explicit KelvoFrameItem(QQuickItem* parent = nullptr);
    KelvoFrame& widget() const { return static_cast<KelvoFrame&>(control()); }

    KELVO_FRAME_PRESET_ROW(KELVO_QUICK_PROPERTY)
    KELVO_FRAME_ROWS_BEFORE_PRESET(KELVO_QUICK_PROPERTY)
    KELVO_FRAME_ROWS_AFTER_PRESET(KELVO_QUICK_PROPERTY)

    KELVO_QUICK_INPUT_EVENTS
};

class KelvoScrollerVItem : public KelvoQuickControl {
    Q_OBJECT
    QML_ELEMENT
public:
    using Self = KelvoScrollerVItem;
    using Widget = KelvoScrollerV;
    explicit KelvoScrollerVItem(QQuickItem* parent = nullptr);
    KelvoScrollerV& widget() const { return static_cast<KelvoScrollerV&>(control()); }

    KELVO_SCROLLER_PROPERTIES(KELVO_QUICK_PROPERTY)

    KELVO_QUICK_INPUT_EVENTS
    // The value moved; `value` and its valueChanged() say to what.
    Q_SIGNAL void change();

private:
    int lastValue_ = 0;  // what valueChanged() last said, for moves made by the pointer or the keys
};

class KelvoColorPickerItem : public KelvoQuickControl {
    Q_OBJECT
    QML_ELEMENT
public:
    using Self = KelvoColorPickerItem;
    using Widget = KelvoColorPicker;
    explicit KelvoColorPickerItem(QQuickItem* parent = nullptr);
    KelvoColorPicker& widget() const { return static_cast<KelvoColorPicker&>(control()); }

    KELVO_COLORPICKER_PROPERTIES(KELVO_QUICK_PROPERTY)

    Q_SIGNAL void colorChangeOk();
    Q_SIGNAL void colorChange();
    Q_SIGNAL void expandClick();
    Q_SIGNAL void colorChanged(const QColor& color);
    Q_SIGNAL void colorAccepted(const QColor& color);
    Q_SIGNAL void expandedChanged(bool expanded);

private:
    QColor lastColor_;  // what colorValueChanged() last said, for picks made by the pointer or the keys
};

}  // namespace kelvo
