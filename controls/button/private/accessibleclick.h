#pragma once
// The button as assistive technology sees it: a push button named by its caption, described by
// its tool tip, whose press action clicks it.

#include <QAccessibleWidget>

namespace kelvo {

class KelvoClick;

class AccessibleClick : public QAccessibleWidget {
public:
    explicit AccessibleClick(KelvoClick* button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

private:
    KelvoClick* button() const;
};

// Makes the interface for every KelvoClick; installed by the first button made.
QAccessibleInterface* ClickAccessibleFactory(const QString& className, QObject* object);

}  // namespace kelvo
