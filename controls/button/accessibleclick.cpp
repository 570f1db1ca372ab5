/*
 * Presents a KelvoClick to Qt accessibility as a Button. Its name comes from the host's accessible
 * name or else from the caption, its accelerator from the caption's mnemonic, and its pressed
 * state from shownPressed(). Its press action calls PressButton(). ClickAccessibleFactory creates
 * an interface only for objects whose class name is exactly KelvoClick's.
 */
#include "accessibleclick.h"

#include "accessibility.h"
#include "kelvoclick.h"

#include <QKeySequence>

namespace kelvo {

AccessibleClick::AccessibleClick(KelvoClick* button) : QAccessibleWidget(button, QAccessible::Button) {}

KelvoClick* AccessibleClick::button() const { return static_cast<KelvoClick*>(widget()); }

QString AccessibleClick::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name:
        // A host's own name wins, as for any widget; otherwise the caption as it reads.
        if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
        return CaptionText(button()->caption());
    // The caption's mnemonic becomes a native key text; for example, "&Kelvo Click" gives Alt+K on
    // most platforms.
    case QAccessible::Accelerator: return QKeySequence::mnemonic(button()->caption()).toString(QKeySequence::NativeText);
    default: return QAccessibleWidget::text(t);  // the description falls back to the tool tip
    }
}

QAccessible::State AccessibleClick::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = button()->shownPressed();
    return s;
}

QStringList AccessibleClick::actionNames() const {
    QStringList names;
    // Press is offered only while the widget is enabled, ahead of the base class's actions.
    if (widget()->isEnabled()) names << pressAction();
    return names + QAccessibleWidget::actionNames();
}

void AccessibleClick::doAction(const QString& action) {
    if (action == pressAction()) {
        button()->PressButton();
        return;
    }
    QAccessibleWidget::doAction(action);
}

QStringList AccessibleClick::keyBindingsForAction(const QString& action) const {
    if (action != pressAction()) return QAccessibleWidget::keyBindingsForAction(action);
    // The binding for press is the same mnemonic text, so a caption without one gives an empty
    // list.
    const QString key = text(QAccessible::Accelerator);
    return key.isEmpty() ? QStringList() : QStringList{key};
}

QAccessibleInterface* ClickAccessibleFactory(const QString& className, QObject* object) {
    // The comparison is on the exact class name, so a subclass reporting another name gets nullptr
    // from this factory.
    if (className != QLatin1String(KelvoClick::staticMetaObject.className())) return nullptr;
    auto* button = qobject_cast<KelvoClick*>(object);
    return button ? new AccessibleClick(button) : nullptr;
}

}  // namespace kelvo
