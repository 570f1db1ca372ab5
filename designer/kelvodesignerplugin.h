#pragma once
// Kelvo's controls in Qt Designer: a "Kelvo" group of the widget box with one entry per control,
// each with a preview the control draws itself. Their properties come from the controls' Qt
// properties, which are their table rows.

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QIcon>
#include <QObject>
#include <QSize>
#include <functional>
#include <vector>

namespace kelvo {
class KelvoControl;
}

namespace kelvo::designer {

// What Designer needs of one control.
struct ControlEntry {
    QString className;  // with its namespace, as forms name it
    QString objectName;  // the first new control's name in a form
    QString header;     // as forms include it
    QString toolTip;
    bool container = false;
    QSize size;  // a new control's size in a form
    // Only constructs; the interface gives the new control its initial values.
    std::function<KelvoControl*(QWidget* parent)> construct;
    // The look its widget-box preview shows, on a new control of `size`.
    std::function<void(KelvoControl&)> dressForPreview;
};

class ControlInterface : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    ControlInterface(ControlEntry entry, QObject* parent);

    QString name() const override { return entry_.className; }
    QString group() const override { return QStringLiteral("Kelvo"); }
    QString toolTip() const override { return entry_.toolTip; }
    QString whatsThis() const override { return entry_.toolTip; }
    QString includeFile() const override { return entry_.header; }
    QIcon icon() const override;
    bool isContainer() const override { return entry_.container; }
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override { return initialized_; }
    void initialize(QDesignerFormEditorInterface*) override { initialized_ = true; }
    QString domXml() const override;

private:
    ControlEntry entry_;
    mutable QIcon icon_;
    mutable QString domXml_;
    bool initialized_ = false;
};

class KelvoDesignerPlugin : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
public:
    explicit KelvoDesignerPlugin(QObject* parent = nullptr);
    QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return widgets_; }

private:
    QList<QDesignerCustomWidgetInterface*> widgets_;
};

}  // namespace kelvo::designer
