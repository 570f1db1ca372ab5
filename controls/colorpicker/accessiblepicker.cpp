/*
 * Gives the colour picker's widgets their accessibility interfaces. Qt passes each object's class
 * name to PickerAccessibleFactory, which wraps the picker, handle, panel, swatches and Ok image in
 * the classes here. Each wrapper keeps a name the host set with setAccessibleName and builds one
 * from the picker's caption only when that is empty. The handle's state and actions go through its
 * owning picker, so assistive tools see and toggle the same expansion as a mouse click.
 */
#include "accessiblepicker.h"

#include "accessibleframe.h"
#include "pickerwidgets.h"

#include <QAccessibleWidget>

namespace kelvo::colorpicker {

// The picker itself: a colour chooser named by its caption.
class AccessiblePicker : public QAccessibleWidget {
public:
    explicit AccessiblePicker(KelvoColorPicker* picker) : QAccessibleWidget(picker, QAccessible::ColorChooser) {}
    QString text(QAccessible::Text t) const override {
        // The cast holds because the factory builds this wrapper only for a KelvoColorPicker.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return static_cast<KelvoColorPicker*>(widget())->caption();
        return QAccessibleWidget::text(t);
    }
};

// The names of the handle and the panel: each says what it is, apart from the picker, which is
// named by its caption alone.
QString HandleName(const QString& caption) { return QStringLiteral("Open or close %1 panel").arg(caption); }
QString PanelName(const QString& caption) { return QStringLiteral("%1 panel").arg(caption); }

// The handle: a button that expands and collapses the picker's panel.
class AccessibleHandle : public AccessibleFrame {
public:
    explicit AccessibleHandle(PickerHandle* handle) : AccessibleFrame(handle, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override {
        // For a caption "Colour" this gives "Open or close Colour panel".
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return HandleName(handle()->owner()->caption());
        return AccessibleFrame::text(t);
    }
    // Expanded comes from the owner's shownExpanded, and collapsed is always its opposite, so
    // exactly one of the two is set.
    QAccessible::State state() const override {
        QAccessible::State s = AccessibleFrame::state();
        s.expandable = true;
        s.expanded = handle()->owner()->shownExpanded();
        s.collapsed = !s.expanded;
        return s;
    }
    // Press and toggle are offered only while the handle is enabled; the frame's own actions
    // follow them.
    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) names << pressAction() << toggleAction();
        return names + AccessibleFrame::actionNames();
    }
    void doAction(const QString& action) override {
        // The same step as a click on the handle.
        if (action == pressAction() || action == toggleAction()) handle()->owner()->handleClicked();
        else AccessibleFrame::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        // Both actions share the Space key, written in the platform's native key text.
        if (action == pressAction() || action == toggleAction()) return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
        return AccessibleFrame::keyBindingsForAction(action);
    }

private:
    // widget() is the PickerHandle given to the constructor, so the static cast holds.
    PickerHandle* handle() const { return static_cast<PickerHandle*>(widget()); }
};

// The panel: a grouping of the picker's parts, named apart from the picker.
class AccessiblePanel : public AccessibleFrame {
public:
    explicit AccessiblePanel(PickerPanel* panel) : AccessibleFrame(panel) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return PanelName(static_cast<PickerPanel*>(widget())->owner()->caption());
        return AccessibleFrame::text(t);
    }
};

// A swatch: its colour as text, named by its label.
class AccessibleSwatch : public QAccessibleWidget {
public:
    explicit AccessibleSwatch(Swatch* swatch) : QAccessibleWidget(swatch, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        const auto* swatch = static_cast<Swatch*>(widget());
        switch (t) {
        case QAccessible::Name:
            if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
            // Joins the swatch's label and its colour text, e.g. "Current: " followed by that
            // text.
            return swatch->name() + QStringLiteral(": ") + swatch->colorText();
        case QAccessible::Value:
            // The mask clears the top byte, and the rest prints as six zero-padded upper-case hex
            // digits, e.g. 0x00FF8000 gives "#FF8000".
            return QStringLiteral("#%1").arg(ToQRgb(swatch->shownColor()) & 0x00FFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
        default: return QAccessibleWidget::text(t);
        }
    }
};

// The "Ok" image: a button that confirms the colour, as a click on it does.
class AccessibleOk : public QAccessibleWidget {
public:
    explicit AccessibleOk(OkImage* ok) : QAccessibleWidget(ok, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return QStringLiteral("Ok");
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        QStringList names;
        // As with the handle, the press action is listed only while the image is enabled.
        if (widget()->isEnabled()) names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) static_cast<OkImage*>(widget())->click();
        else QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* PickerAccessibleFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    // Matches the exact class name only, so a subclass with its own meta-object gets no wrapper
    // from here.
    const auto is = [&className](const QMetaObject& meta) { return className == QLatin1String(meta.className()); };
    if (is(KelvoColorPicker::staticMetaObject)) return new AccessiblePicker(static_cast<KelvoColorPicker*>(widget));
    if (is(PickerHandle::staticMetaObject)) return new AccessibleHandle(static_cast<PickerHandle*>(widget));
    if (is(PickerPanel::staticMetaObject)) return new AccessiblePanel(static_cast<PickerPanel*>(widget));
    if (is(Swatch::staticMetaObject)) return new AccessibleSwatch(static_cast<Swatch*>(widget));
    if (is(OkImage::staticMetaObject)) return new AccessibleOk(static_cast<OkImage*>(widget));
    // Any other class, or an object that is not a widget, gets nullptr, which leaves it to Qt's
    // other accessibility factories.
    return nullptr;
}

}  // namespace kelvo::colorpicker
