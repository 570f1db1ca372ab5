#pragma once
// The scroller as assistive technology sees it: a scroll bar whose value can be read and set, and
// stepped by its increase and decrease actions. Its parts are pieces of its drawing, not objects
// of their own.

#include <QAccessibleWidget>

namespace kelvo {

class KelvoScrollerV;

class AccessibleScroller : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleScroller(KelvoScrollerV* scroller);

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    KelvoScrollerV* scroller() const;
};

// Makes the interface for every KelvoScrollerV; installed by the first scroller made.
QAccessibleInterface* ScrollerAccessibleFactory(const QString& className, QObject* object);

}  // namespace kelvo
