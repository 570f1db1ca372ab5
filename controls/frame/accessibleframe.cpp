#include "accessibleframe.h"

#include "kelvoframe.h"

namespace kelvo {

AccessibleFrame::AccessibleFrame(KelvoFrame* frame, QAccessible::Role role) : QAccessibleWidget(frame, role) {}

KelvoFrame* AccessibleFrame::frame() const { return static_cast<KelvoFrame*>(widget()); }

QString AccessibleFrame::text(QAccessible::Text t) const {
    // The caption is drawn as written, ampersands and all, and so it is read.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return frame()->caption();
    return QAccessibleWidget::text(t);
}

QAccessibleInterface* FrameAccessibleFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(KelvoFrame::staticMetaObject.className())) return nullptr;
    auto* frame = qobject_cast<KelvoFrame*>(object);
    return frame ? new AccessibleFrame(frame) : nullptr;
}

}  // namespace kelvo
