#pragma once
// The frame as assistive technology sees it: a grouping named by its caption, whose children are
// the controls placed on it.

#include <QAccessibleWidget>

namespace kelvo {

class KelvoFrame;

class AccessibleFrame : public QAccessibleWidget {
public:
    explicit AccessibleFrame(KelvoFrame* frame, QAccessible::Role role = QAccessible::Grouping);
    QString text(QAccessible::Text t) const override;

protected:
    KelvoFrame* frame() const;
};

// Makes the interface for every KelvoFrame; installed by the first frame made.
QAccessibleInterface* FrameAccessibleFactory(const QString& className, QObject* object);

}  // namespace kelvo
