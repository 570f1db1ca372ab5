// The Designer plugin as Designer uses it: loaded from its file, asked for its controls, each
// created, drawn for the widget box and edited through its Qt properties. The test links none of
// Kelvo's libraries, so everything it reaches comes through the plugin.

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QColor>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QWidget>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

QDesignerCustomWidgetCollectionInterface* Plugin() {
    static QPluginLoader loader(QStringLiteral(KELVO_DESIGNER_PLUGIN));
    QObject* instance = loader.instance();
    EXPECT_NE(instance, nullptr) << qPrintable(loader.errorString());
    return qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
}

QDesignerCustomWidgetInterface* Find(const QString& name) {
    for (QDesignerCustomWidgetInterface* w : Plugin()->customWidgets())
        if (w->name() == name) return w;
    return nullptr;
}

}  // namespace

TEST(DesignerPlugin, OffersTheFourControlsInTheKelvoGroupWithTheirOwnPreviews) {
    auto* plugin = Plugin();
    ASSERT_NE(plugin, nullptr);
    QStringList names;
    for (QDesignerCustomWidgetInterface* w : plugin->customWidgets()) {
        SCOPED_TRACE(qPrintable(w->name()));
        names << w->name();
        EXPECT_EQ(w->group(), QStringLiteral("Kelvo"));
        EXPECT_TRUE(w->includeFile().startsWith(QStringLiteral("kelvo/")));
        const QIcon icon = w->icon();
        ASSERT_FALSE(icon.isNull());
        // Drawn, not blank: a preview of one colour would mean the control drew nothing.
        const QImage preview = icon.pixmap(icon.availableSizes().value(0)).toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x) colours.insert(preview.pixel(x, y));
        EXPECT_GT(colours.size(), 3);

        QWidget form;
        QWidget* widget = w->createWidget(&form);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(QString::fromLatin1(widget->metaObject()->className()), w->name());
        EXPECT_EQ(widget->parentWidget(), &form);

        // What a new form gets: the class, its header and properties the control has.
        QXmlStreamReader xml(w->domXml());
        bool sawWidget = false, sawHeader = false;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("widget")) sawWidget = xml.attributes().value(QLatin1String("class")) == w->name();
            if (xml.name() == QLatin1String("header")) sawHeader = xml.readElementText() == w->includeFile();
            if (xml.name() == QLatin1String("property")) {
                const QByteArray property = xml.attributes().value(QLatin1String("name")).toLatin1();
                const int index = widget->metaObject()->indexOfProperty(property.constData());
                EXPECT_GE(index, 0) << property.constData();
                if (index >= 0) {
                    EXPECT_TRUE(widget->metaObject()->property(index).isWritable()) << property.constData();
                }
            }
        }
        EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
        EXPECT_TRUE(sawWidget);
        EXPECT_TRUE(sawHeader);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("kelvo::KelvoClick"), QStringLiteral("kelvo::KelvoFrame"),
                                  QStringLiteral("kelvo::KelvoScrollerV"), QStringLiteral("kelvo::KelvoColorPicker")}));
    EXPECT_TRUE(Find(QStringLiteral("kelvo::KelvoFrame"))->isContainer());
    EXPECT_FALSE(Find(QStringLiteral("kelvo::KelvoClick"))->isContainer());
}

// Designer's property editor reads and writes Qt properties; each kind of row goes through as a
// type it has an editor for, and a control made by the plugin starts from its initial values.
TEST(DesignerPlugin, PropertiesAreEditableAsQtProperties) {
    struct Case {
        const char* control;
        const char* property;
        QVariant initial;  // a new control's value
        QVariant edited;
    };
    const Case cases[] = {
        {"kelvo::KelvoClick", "Caption", QStringLiteral("Kelvo Click"), QStringLiteral("&Save")},
        {"kelvo::KelvoClick", "ButtonStyle", 0, 1},
        {"kelvo::KelvoClick", "Fade", true, false},
        {"kelvo::KelvoClick", "FadeDelay", 75.0, 40.0},
        {"kelvo::KelvoClick", "BorderColor", QColor(0, 0, 0), QColor(200, 10, 30)},
        {"kelvo::KelvoFrame", "FrameStyle", 0, 3},
        {"kelvo::KelvoFrame", "Caption", QStringLiteral("Kelvo Frame"), QStringLiteral("Options")},
        {"kelvo::KelvoScrollerV", "Value", 50, 70},
        {"kelvo::KelvoColorPicker", "ColorValue", QColor(255, 255, 255), QColor(1, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + "." + c.property);
        QDesignerCustomWidgetInterface* w = Find(QString::fromLatin1(c.control));
        ASSERT_NE(w, nullptr);
        QWidget form;
        QWidget* widget = w->createWidget(&form);
        const QMetaObject* meta = widget->metaObject();
        const int index = meta->indexOfProperty(c.property);
        ASSERT_GE(index, meta->propertyOffset());
        const QMetaProperty property = meta->property(index);
        EXPECT_TRUE(property.isDesignable());
        if (property.isEnumType()) {
            // Designer's drop-down lists the members by name and writes their numbers.
            EXPECT_GT(property.enumerator().keyCount(), 1);
            EXPECT_EQ(widget->property(c.property).toInt(), c.initial.toInt());
            EXPECT_TRUE(widget->setProperty(c.property, c.edited));
            EXPECT_EQ(widget->property(c.property).toInt(), c.edited.toInt());
            continue;
        }
        EXPECT_EQ(property.metaType(), c.edited.metaType());
        EXPECT_EQ(widget->property(c.property), c.initial);
        EXPECT_TRUE(widget->setProperty(c.property, c.edited));
        EXPECT_EQ(widget->property(c.property), c.edited);
    }
}

// Every property a control adds is one of the kinds Designer edits.
TEST(DesignerPlugin, EveryAddedPropertyHasAnEditor) {
    const QList<QMetaType> editable = {QMetaType::fromType<bool>(), QMetaType::fromType<int>(), QMetaType::fromType<double>(),
                                       QMetaType::fromType<QString>(), QMetaType::fromType<QColor>()};
    for (QDesignerCustomWidgetInterface* w : Plugin()->customWidgets()) {
        QWidget form;
        const QMetaObject* meta = w->createWidget(&form)->metaObject();
        int added = 0;
        for (int i = QWidget::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i, ++added) {
            const QMetaProperty p = meta->property(i);
            EXPECT_TRUE(p.isEnumType() || editable.contains(p.metaType())) << p.name();
            EXPECT_TRUE(p.isWritable()) << p.name();
        }
        EXPECT_GT(added, 4) << qPrintable(w->name());
    }
}
