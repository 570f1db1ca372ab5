// Controls in a window that moves from a screen of ratio 1 to one of ratio 2 draw their faces
// again for the new screen. The offscreen platform is given two screens before the application
// starts, the second twice as dense.

#include "kelvoclick.h"
#include "kelvoframe.h"
#include "kelvoscrollerv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

using namespace kelvo;

namespace {

// Static initialisation runs before main() makes the application, which reads these once.
const bool kTwoScreens = [] {
    const QString config = QDir::temp().filePath(QStringLiteral("kelvo-two-screens-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(R"({"screens": [{"name": "one", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96},
                               {"name": "two", "x": 800, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    qputenv("QT_SCREEN_SCALE_FACTORS", "one=1;two=2");
    return true;
}();

}  // namespace

TEST(ScreenChange, ControlsDrawAgainForTheNewScreensRatio) {
    ASSERT_TRUE(kTwoScreens);
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    QWidget window;
    window.resize(300, 300);
    auto* button = new KelvoClick(&window);
    auto* frame = new KelvoFrame(&window);
    auto* scroller = new KelvoScrollerV(&window);
    ASSERT_TRUE(button->InitProperties());
    ASSERT_TRUE(frame->InitProperties());
    ASSERT_TRUE(scroller->InitProperties());
    button->setGeometry(0, 0, 90, 30);
    frame->setGeometry(0, 40, 100, 80);
    scroller->setGeometry(120, 0, 17, 150);
    window.show();
    window.windowHandle()->setScreen(QGuiApplication::screens().at(0));
    QApplication::processEvents();
    ASSERT_EQ(button->drawRatio(), 1.0);
    EXPECT_EQ(button->shownImage().size(), QSize(90, 30));

    window.windowHandle()->setScreen(QGuiApplication::screens().at(1));
    QApplication::processEvents();
    ASSERT_EQ(button->drawRatio(), 2.0);
    EXPECT_EQ(button->shownImage().size(), QSize(180, 60));
    EXPECT_EQ(button->shapeMask().size(), QSize(90, 30));
    EXPECT_EQ(frame->shownImage().size(), QSize(200, 160));
    EXPECT_EQ(scroller->shownImage().size(), QSize(34, 300));

    // A ratio fixed by the host stays whatever screen the window is on.
    button->setDrawRatio(1.0);
    window.windowHandle()->setScreen(QGuiApplication::screens().at(0));
    QApplication::processEvents();
    window.windowHandle()->setScreen(QGuiApplication::screens().at(1));
    QApplication::processEvents();
    EXPECT_EQ(button->shownImage().size(), QSize(90, 30));
}
