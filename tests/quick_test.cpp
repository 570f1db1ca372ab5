// The QML module: each item shows the face kelvo-render draws for the same properties, pixel for
// pixel; the pointer and the keys raise the controls' events; QML's ways (bindings, any order of
// a file's lines, layouts) work.
#include <QAccessible>
#include <QCursor>
#include <QPainter>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// One QML snippet in a window of its own, the window as large as the snippet's root item.
class Scene {
public:
    explicit Scene(const QByteArray& body) {
        engine_.addImportPath(QStringLiteral(KELVO_QML_IMPORT_DIR));
        QQmlComponent component(&engine_);
        component.setData("import QtQuick\nimport QtQuick.Layouts\nimport Kelvo\n" + body, QUrl());
        root_ = qobject_cast<QQuickItem*>(component.create());
        if (!root_) {
            error_ = component.errorString();
            return;
        }
        window_.setColor(Qt::white);
        // Away from the pointer, which a hover would otherwise light up.
        QCursor::setPos(0, 0);
        window_.setPosition(100, 100);
        root_->setParentItem(window_.contentItem());
        window_.resize(root_->size().toSize().expandedTo(QSize(1, 1)));
        window_.show();
        exposed_ = QTest::qWaitForWindowExposed(&window_);
        settle();
    }
    ~Scene() { delete root_; }

    bool ok() const { return root_ && exposed_; }
    QString error() const { return error_.isEmpty() && !exposed_ ? QStringLiteral("the window was not exposed") : error_; }
    QQuickItem* root() const { return root_; }
    QQuickItem* item(const char* name) const { return root_->objectName() == QLatin1String(name) ? root_ : root_->findChild<QQuickItem*>(name); }
    QQuickWindow& window() { return window_; }
    QPoint centre(QQuickItem* item) const { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

    // What the window shows once what is pending has been drawn.
    QImage grab() {
        settle();
        return window_.grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

private:
    QQmlEngine engine_;
    QQuickWindow window_;
    QQuickItem* root_ = nullptr;
    QString error_;
    bool exposed_ = false;
};

QImage Render(const QStringList& args, QString* error) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("face.png"));
    QProcess process;
    process.start(QStringLiteral(KELVO_RENDER), args + QStringList{QStringLiteral("--background"), QStringLiteral("#FFFFFF"), QStringLiteral("--out"), out});
    process.waitForFinished(60000);
    if (process.exitCode() != 0) *error = QString::fromLocal8Bit(process.readAllStandardError());
    // What the face shows over a white window.
    QImage shown(QImage(out).size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::white);
    QPainter painter(&shown);
    painter.drawImage(0, 0, QImage(out));
    return shown;
}

struct FaceCase {
    const char* name;
    QByteArray qml;       // the item, its properties as a QML file sets them
    QStringList render;   // the same control and properties for kelvo-render
};

// A table of faces across the four controls: styles, colours, borders, captions, presets and the
// picker both ways.
const FaceCase kFaces[] = {
    {"new button", "KelvoClick { width: 81; height: 33 }", {"--size", "81x33"}},
    {"skinned button with a caption", "KelvoClick { width: 120; height: 40; buttonStyle: ButtonStyle.Cherry; caption: \"Go on\" }",
     {"--size", "120x40", "--set", "ButtonStyle=Cherry", "--set", "Caption=Go on"}},
    {"radial gradient, tinted, with a shadow",
     "KelvoClick { width: 134; height: 50; buttonStyle: ButtonStyle.Gradient; gradientStyle: GradientStyle.Radial;"
     " gradientNormal1: \"#ff8000\"; tint: true; tintColor: \"#2040ff\"; shadow: true; caption: \"Radial\" }",
     {"--size", "134x50", "--set", "ButtonStyle=Gradient", "--set", "GradientStyle=Radial", "--set", "GradientNormal1=#ff8000",
      "--set", "Tint=True", "--set", "TintColor=#2040ff", "--set", "Shadow=True", "--set", "Caption=Radial"}},
    {"split arrow and a round border",
     "KelvoClick { width: 110; height: 36; arrowShow: true; arrowSplit: true; roundBorder: true; borderStyle: BorderStyle.Border_Shaded3D }",
     {"--size", "110x36", "--set", "ArrowShow=True", "--set", "ArrowSplit=True", "--set", "RoundBorder=True", "--set",
      "BorderStyle=Border_Shaded3D"}},
    {"new frame", "KelvoFrame { width: 200; height: 150 }", {"--control", "KelvoFrame"}},
    {"frame preset with a tab caption",
     "KelvoFrame { width: 180; height: 120; frameStyle: FrameStyle.Style_Ember; caption: \"Options\"; captionStyle: CaptionStyle.Caption_Tab }",
     {"--control", "KelvoFrame", "--size", "180x120", "--set", "FrameStyle=Style_Ember", "--set", "Caption=Options", "--set",
      "CaptionStyle=Caption_Tab"}},
    {"scroller", "KelvoScrollerV { width: 17; height: 200; valueTop: 0; valueBottom: 100; value: 30 }",
     {"--control", "KelvoScrollerV", "--set", "ValueTop=0", "--set", "ValueBottom=100", "--set", "Value=30"}},
    {"drawn scroller", "KelvoScrollerV { width: 20; height: 160; barMode: BarMode.BarModeDrawn; barStyle: BarStyle.BarRadial }",
     {"--control", "KelvoScrollerV", "--size", "20x160", "--set", "BarMode=BarModeDrawn", "--set", "BarStyle=BarRadial"}},
    {"collapsed picker", "KelvoColorPicker { colorValue: \"#4080c0\" }", {"--control", "KelvoColorPicker", "--set", "ColorValue=#4080c0"}},
    {"expanded picker", "KelvoColorPicker { colorValue: \"#c04080\"; caption: \"Tint\"; expand: true }",
     {"--control", "KelvoColorPicker", "--set", "ColorValue=#c04080", "--set", "Caption=Tint", "--state", "expanded"}},
};

TEST(QuickFaces, EachItemShowsTheFaceTheRendererDraws) {
    for (const FaceCase& c : kFaces) {
        SCOPED_TRACE(c.name);
        Scene scene(c.qml);
        ASSERT_TRUE(scene.ok()) << qPrintable(scene.error());
        const qreal ratio = scene.window().effectiveDevicePixelRatio();
        QStringList args = c.render;
        if (ratio != 1) args << QStringLiteral("--scale") << QString::number(ratio);
        QString error;
        const QImage expected = Render(args, &error);
        ASSERT_FALSE(expected.isNull()) << qPrintable(error);
        QImage shown = scene.grab();
        ASSERT_EQ(shown.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// QML sets a file's properties in an order of its own; a preset set after the colour it implies
// would overwrite it. The item sets them in the control's order whatever the file's.
TEST(QuickItems, APresetAndTheColourItImpliesGiveOneResultInEitherOrder) {
    Scene presetFirst("KelvoFrame { width: 160; height: 100; frameStyle: FrameStyle.Style_Sky; backColor: \"yellow\" }");
    Scene colourFirst("KelvoFrame { width: 160; height: 100; backColor: \"yellow\"; frameStyle: FrameStyle.Style_Sky }");
    ASSERT_TRUE(presetFirst.ok() && colourFirst.ok()) << qPrintable(presetFirst.error() + colourFirst.error());
    EXPECT_EQ(presetFirst.root()->property("backColor").value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(colourFirst.grab(), presetFirst.grab());
}

TEST(QuickItems, ThePointerAndTheKeysRaiseTheButtonsEvents) {
    Scene scene(
        "Item { width: 160; height: 34\n"
        "  KelvoClick { objectName: \"button\"; width: 100; height: 34; caption: \"Press\" }\n"
        "}");
    ASSERT_TRUE(scene.ok()) << qPrintable(scene.error());
    QQuickItem* button = scene.item("button");
    QSignalSpy clicks(button, SIGNAL(click())), clicked(button, SIGNAL(clicked())), downs(button, SIGNAL(mouseDown(int, int, double, double))),
        ins(button, SIGNAL(mouseIn())), outs(button, SIGNAL(mouseOut())), keys(button, SIGNAL(keyDown(int, int))),
        presses(button, SIGNAL(keyPress(int)));

    // In, out and in again: coming back after leaving is always a MouseIn (the first entry is one
    // only if the button's first poll saw the pointer away).
    QTest::mouseMove(&scene.window(), scene.centre(button));
    QTest::mouseMove(&scene.window(), QPoint(140, 17));
    scene.settle();
    EXPECT_GE(outs.count(), 1);
    const auto insBefore = ins.count();
    QTest::mouseMove(&scene.window(), scene.centre(button));
    scene.settle();
    EXPECT_EQ(ins.count(), insBefore + 1);
    QTest::mouseClick(&scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 12));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicked.count(), 1);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs[0][0].toInt(), 1);  // the left button
    EXPECT_DOUBLE_EQ(downs[0][2].toDouble(), 30);
    EXPECT_DOUBLE_EQ(downs[0][3].toDouble(), 12);

    button->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&scene.window(), Qt::Key_A);
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys[0][0].toInt(), 'A');
    ASSERT_EQ(presses.count(), 1);
    EXPECT_EQ(presses[0][0].toInt(), 'a');
    QTest::keyClick(&scene.window(), Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 2);  // Space presses a focused button
}

TEST(QuickItems, HoldingAnArrowStepsTheScrollersValue) {
    Scene scene("KelvoScrollerV { width: 17; height: 200; valueTop: 0; valueBottom: 100; value: 0 }");
    ASSERT_TRUE(scene.ok()) << qPrintable(scene.error());
    QQuickItem* scroller = scene.root();
    QSignalSpy changes(scroller, SIGNAL(change())), values(scroller, SIGNAL(valueChanged()));
    // The lower arrow steps the value on the scroller's own repeat timer, as in a window.
    QTest::mousePress(&scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 190));
    EXPECT_TRUE(changes.wait(5000));
    QTest::mouseRelease(&scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 190));
    EXPECT_GE(changes.count(), 1);
    EXPECT_GE(values.count(), 1);
    EXPECT_GT(scroller->property("value").toInt(), 0);
}

// A picker's pick reaches a button bound to its colour, as a QML program ties them.
TEST(QuickItems, APickersPickChangesABoundButtonsColour) {
    Scene scene(
        "Column { width: 200; height: 260\n"
        "  KelvoClick { objectName: \"button\"; width: 100; height: 33; buttonStyle: ButtonStyle.Gradient; gradientNormal1: picker.colorValue }\n"
        "  KelvoColorPicker { id: picker; objectName: \"picker\"; colorValue: \"#000000\" }\n"
        "}");
    ASSERT_TRUE(scene.ok()) << qPrintable(scene.error());
    QQuickItem* button = scene.item("button");
    QQuickItem* picker = scene.item("picker");
    const QImage before = scene.grab().copy(0, 0, 100, 33);
    QSignalSpy expanded(picker, SIGNAL(expandedChanged(bool)));

    // The handle opens the palette, which grows on the picker's own timer.
    QTest::mouseClick(&scene.window(), Qt::LeftButton, Qt::NoModifier, scene.centre(picker));
    ASSERT_TRUE(expanded.count() > 0 || expanded.wait(5000));
    scene.settle();
    ASSERT_GT(picker->height(), 100);
    // A swatch well inside the palette, below the handle's row.
    const QPoint swatch = picker->mapToScene(QPointF(40, 60)).toPoint();
    QTest::mouseMove(&scene.window(), swatch);
    QTest::mouseClick(&scene.window(), Qt::LeftButton, Qt::NoModifier, swatch);
    scene.settle();
    const QColor picked = picker->property("colorValue").value<QColor>();
    EXPECT_NE(picked, QColor(Qt::black));
    EXPECT_EQ(button->property("gradientNormal1").value<QColor>(), picked);
    EXPECT_NE(scene.grab().copy(0, 0, 100, 33), before);
}

TEST(QuickItems, LayoutsGiveEachItemTheSizeItsControlAsks) {
    Scene scene(
        "ColumnLayout { width: 220; height: 300\n"
        "  KelvoClick { objectName: \"button\"; caption: \"A rather long caption\" }\n"
        "  KelvoScrollerV { objectName: \"scroller\" }\n"
        "}");
    ASSERT_TRUE(scene.ok()) << qPrintable(scene.error());
    QQuickItem* button = scene.item("button");
    EXPECT_GE(button->width(), 81);
    EXPECT_EQ(button->implicitWidth(), button->width());
    EXPECT_GT(button->implicitWidth(), 81);  // room for the caption
    EXPECT_EQ(scene.item("scroller")->implicitWidth(), 17);
}

TEST(QuickItems, AControlDeletedInItsOwnHandlerDoesNotTakeTheProgramWithIt) {
    Scene scene(
        "Item { width: 100; height: 40\n"
        "  KelvoClick { id: b; width: 100; height: 33; onClick: b.destroy() }\n"
        "}");
    ASSERT_TRUE(scene.ok()) << qPrintable(scene.error());
    QTest::mouseClick(&scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    scene.settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(scene.root()->childItems().isEmpty());
}

}  // namespace
