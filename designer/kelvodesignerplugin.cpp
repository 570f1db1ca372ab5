/*
 * Registers four Kelvo controls with Qt Designer as one widget collection. The plugin's
 * constructor builds one ControlEntry per control through Entry, which wraps the control's
 * constructor and an optional preview step, then hands each entry to a ControlInterface that the
 * plugin owns. Each interface makes widgets by constructing a control and then applying its
 * table's initial values. It draws its widget-box icon on an off-screen container with pauses
 * switched off, and it writes its form XML by comparing a merely constructed control with an
 * initialised one. The XML is cached after the first call; the icon is cached once a non-null
 * image has been drawn.
 */
#include "kelvodesignerplugin.h"

#include "kelvoclick.h"
#include "kelvocolorpicker.h"
#include "kelvoframe.h"
#include "kelvoscrollerv.h"
#include "system.h"

#include <QColor>
#include <QMetaProperty>
#include <QPixmap>
#include <QXmlStreamWriter>
#include <memory>

namespace kelvo::designer {

namespace {

// The controls' pauses (fades, glows, the picker's opening) cost Designer nothing while it draws
// a preview.
class NoPauses {
public:
    // Installs a System without pauses and keeps the one it replaced; the destructor puts that one
    // back, so the swap lasts exactly as long as this object's scope. noPauses_ is declared before
    // previous_, so it is constructed before previous_'s initialiser hands its address to
    // SetSystem.
    NoPauses() : previous_(SetSystem(&noPauses_)) {}
    ~NoPauses() { SetSystem(previous_); }

private:
    NoPausesSystem noPauses_;
    System* previous_;
};

// Reads the strings as Latin-1. construct creates a Control under the given parent and returns it
// as a KelvoControl. dress, when given, is wrapped so that it casts the KelvoControl back to
// Control; the cast holds because this same entry's construct made the object.
template <typename Control>
ControlEntry Entry(const char* className, const char* objectName, const char* header, const char* toolTip, QSize size,
                   std::function<void(Control&)> dress = {}) {
    ControlEntry e;
    e.className = QString::fromLatin1(className);
    e.objectName = QString::fromLatin1(objectName);
    e.header = QString::fromLatin1(header);
    e.toolTip = QString::fromLatin1(toolTip);
    e.size = size;
    e.construct = [](QWidget* parent) -> KelvoControl* { return new Control(parent); };
    if (dress) e.dressForPreview = [dress](KelvoControl& c) { dress(static_cast<Control&>(c)); };
    return e;
}

// A property element of a form for a Qt property value of the kinds the tables have.
void WriteValue(QXmlStreamWriter& xml, const QVariant& value) {
    // An enumeration's member goes as its number, which every reader of forms converts back.
    if (value.metaType().flags().testFlag(QMetaType::IsEnumeration)) {
        xml.writeTextElement(QStringLiteral("number"), QString::number(value.toInt()));
        return;
    }
    // Other types map by metatype id to a form's element names. A double keeps 17 significant
    // digits so that it reads back as the same value, and any type not listed is written as its
    // string form.
    switch (value.metaType().id()) {
    case QMetaType::Bool: xml.writeTextElement(QStringLiteral("bool"), value.toBool() ? QStringLiteral("true") : QStringLiteral("false")); break;
    case QMetaType::Int: xml.writeTextElement(QStringLiteral("number"), QString::number(value.toInt())); break;
    case QMetaType::Double: xml.writeTextElement(QStringLiteral("double"), QString::number(value.toDouble(), 'g', 17)); break;
    // Only the red, green and blue channels are written; alpha is not.
    case QMetaType::QColor: {
        const QColor c = value.value<QColor>();
        xml.writeStartElement(QStringLiteral("color"));
        xml.writeTextElement(QStringLiteral("red"), QString::number(c.red()));
        xml.writeTextElement(QStringLiteral("green"), QString::number(c.green()));
        xml.writeTextElement(QStringLiteral("blue"), QString::number(c.blue()));
        xml.writeEndElement();
        break;
    }
    default: xml.writeTextElement(QStringLiteral("string"), value.toString()); break;
    }
}

}  // namespace

// The entry is moved in; parent is the plugin that owns this interface.
ControlInterface::ControlInterface(ControlEntry entry, QObject* parent) : QObject(parent), entry_(std::move(entry)) {}

// The order is construct, then initial values, then the entry's form size. The Status that
// InitProperties returns is dropped.
QWidget* ControlInterface::createWidget(QWidget* parent) {
    KelvoControl* control = entry_.construct(parent);
    (void)control->InitProperties();  // a table's initial values always apply to a new control
    control->resize(entry_.size);
    return control;
}

// A null rendered image leaves icon_ null, so the next call tries to draw the icon again.
QIcon ControlInterface::icon() const {
    if (!icon_.isNull()) return icon_;
    // Drawn as the renderer draws: on a container shown off screen, which hands every size
    // change to the control as it happens.
    const NoPauses noPauses;
    QWidget container;
    container.setAttribute(Qt::WA_DontShowOnScreen);
    container.show();
    // Locals are destroyed in reverse order: the control goes first, then the container, then
    // noPauses. The pause-free System therefore stays in place until both are gone.
    std::unique_ptr<KelvoControl> control(entry_.construct(&container));
    control->show();
    (void)control->InitProperties();
    control->resize(entry_.size);
    if (entry_.dressForPreview) entry_.dressForPreview(*control);
    const QImage image = control->renderedImage();
    if (!image.isNull()) icon_ = QIcon(QPixmap::fromImage(image));
    return icon_;
}

// The cached XML is returned after the first call.
QString ControlInterface::domXml() const {
    if (!domXml_.isEmpty()) return domXml_;
    // The rows whose initial value is not what the constructor leaves are written into every new
    // form's control: code that uic writes only constructs the control, and must still show it as
    // Designer did.
    QWidget host;
    // Both controls are children of host and are also held by unique_ptr. Because they are
    // declared after host, they are deleted before it, and each leaves host's child list as it
    // goes.
    const std::unique_ptr<KelvoControl> constructed(entry_.construct(&host));
    const std::unique_ptr<KelvoControl> initialised(entry_.construct(&host));
    (void)initialised->InitProperties();

    // The writer appends straight into domXml_, so the cache fills as the elements are written.
    QXmlStreamWriter xml(&domXml_);
    xml.writeStartElement(QStringLiteral("ui"));
    xml.writeAttribute(QStringLiteral("language"), QStringLiteral("c++"));
    xml.writeStartElement(QStringLiteral("widget"));
    xml.writeAttribute(QStringLiteral("class"), entry_.className);
    xml.writeAttribute(QStringLiteral("name"), entry_.objectName);
    // The geometry places the new control at the origin with the entry's size.
    xml.writeStartElement(QStringLiteral("property"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("geometry"));
    xml.writeStartElement(QStringLiteral("rect"));
    xml.writeTextElement(QStringLiteral("x"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("y"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("width"), QString::number(entry_.size.width()));
    xml.writeTextElement(QStringLiteral("height"), QString::number(entry_.size.height()));
    xml.writeEndElement();
    xml.writeEndElement();
    // A row is skipped when the control has no Qt property of its name, and again when the
    // initialised value equals the constructed one. For example, if the constructed control reads
    // 0 and the initialised one reads 255, a property element holding number 255 is written.
    for (const PropertyInfo& row : initialised->propertyRows()) {
        const QByteArray name(row.name.data(), qsizetype(row.name.size()));
        const QMetaObject* meta = initialised->metaObject();
        if (meta->indexOfProperty(name.constData()) < 0) continue;
        const QVariant value = initialised->property(name.constData());
        if (value == constructed->property(name.constData())) continue;
        xml.writeStartElement(QStringLiteral("property"));
        xml.writeAttribute(QStringLiteral("name"), QString::fromLatin1(name));
        // stdset 0 marks a non-standard property, so the code uic generates sets it by name
        // through setProperty.
        xml.writeAttribute(QStringLiteral("stdset"), QStringLiteral("0"));
        WriteValue(xml, value);
        xml.writeEndElement();
    }
    xml.writeEndElement();  // widget
    xml.writeStartElement(QStringLiteral("customwidgets"));
    xml.writeStartElement(QStringLiteral("customwidget"));
    xml.writeTextElement(QStringLiteral("class"), entry_.className);
    xml.writeTextElement(QStringLiteral("extends"), QStringLiteral("QWidget"));
    xml.writeStartElement(QStringLiteral("header"));
    xml.writeAttribute(QStringLiteral("location"), QStringLiteral("global"));
    xml.writeCharacters(entry_.header);
    xml.writeEndElement();
    // Only entries marked as containers get this element, which lets Designer accept widgets
    // dropped into them.
    if (entry_.container) xml.writeTextElement(QStringLiteral("container"), QStringLiteral("1"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();  // ui
    return domXml_;
}

// Entries are pushed in a fixed order, and the frame lands at index 1; the container mark further
// down depends on that index.
KelvoDesignerPlugin::KelvoDesignerPlugin(QObject* parent) : QObject(parent) {
    std::vector<ControlEntry> entries;
    entries.push_back(Entry<KelvoClick>("kelvo::KelvoClick", "kelvoClick", "kelvo/kelvoclick.h",
                                        "A skinnable, self-drawn push button", QSize(81, 33), [](KelvoClick& b) {
                                            b.resize(64, 26);
                                            (void)b.setButtonStyle(ButtonStyle::Cherry);
                                            (void)b.setCaption(QStringLiteral("OK"));
                                            b.DrawButton(ButtonStateNormal);
                                            if (b.fadeRunning()) b.finishFade();
                                        }));
    entries.push_back(Entry<KelvoFrame>("kelvo::KelvoFrame", "kelvoFrame", "kelvo/kelvoframe.h",
                                        "A captioned frame that holds other widgets", QSize(200, 150), [](KelvoFrame& f) {
                                            f.resize(64, 52);
                                            (void)f.setFrameStyle(2);
                                            (void)f.setCaption(QString());
                                        }));
    entries.push_back(Entry<KelvoScrollerV>("kelvo::KelvoScrollerV", "kelvoScrollerV", "kelvo/kelvoscrollerv.h",
                                            "A themed vertical scroll bar", QSize(17, 200), [](KelvoScrollerV& s) {
                                                // Sets the mode and theme style first, then arranges
                                                // the parts for the 17 by 64 preview.
                                                s.resize(17, 64);
                                                (void)s.setBarMode(1);
                                                (void)s.setBarThemeStyle(0);
                                                (void)s.ArrangeParts();
                                            }));
    // With no preview step, the picker's icon shows the look that its initial values give.
    entries.push_back(Entry<KelvoColorPicker>("kelvo::KelvoColorPicker", "kelvoColorPicker", "kelvo/kelvocolorpicker.h",
                                              "A colour picker that opens into a palette", QSize(21, 20)));
    // Index 1 must remain the frame if the pushes above are ever reordered.
    entries[1].container = true;
    // Each interface is parented to the plugin, so Qt deletes them along with it. The moved-from
    // entries are not used again.
    for (ControlEntry& entry : entries) widgets_.append(new ControlInterface(std::move(entry), this));
}

}  // namespace kelvo::designer
