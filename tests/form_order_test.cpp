// A form gives the same pictures whether uic compiled it, QUiLoader loaded it, or its controls were
// set by hand in the order a user set them in a form designer; and a designer writes each control's
// preset before the values it implies, so a colour chosen after a preset survives the form's build.

#include "kelvoclick.h"
#include "kelvocolorpicker.h"
#include "kelvoframe.h"
#include "kelvoscrollerv.h"
#include "ui_order.h"

#include <QApplication>
#include <QFile>
#include <QMetaProperty>
#include <QUiLoader>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Builds the Kelvo controls a form names, as the Designer plugin does for Designer's preview.
class KelvoLoader : public QUiLoader {
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        QWidget* w = nullptr;
        if (className == QLatin1String("kelvo::KelvoFrame")) w = new KelvoFrame(parent);
        else if (className == QLatin1String("kelvo::KelvoClick")) w = new KelvoClick(parent);
        else if (className == QLatin1String("kelvo::KelvoScrollerV")) w = new KelvoScrollerV(parent);
        else if (className == QLatin1String("kelvo::KelvoColorPicker")) w = new KelvoColorPicker(parent);
        else return QUiLoader::createWidget(className, parent, name);
        w->setObjectName(name);
        return w;
    }
};

struct Pictures {
    QImage frame, button, scroller, picker;
};

Pictures Shoot(QWidget& form) {
    form.show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const auto shot = [&](const char* name) {
        auto* control = form.findChild<KelvoControl*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control ? control->renderedImage() : QImage();
    };
    return {shot("frame"), shot("button"), shot("scroller"), shot("picker")};
}

int IndexOf(const QMetaObject& meta, const char* name) { return meta.indexOfProperty(name); }

TEST(FormOrder, PresetsComeFirstInTheOrderDesignersWrite) {
    EXPECT_LT(IndexOf(KelvoFrame::staticMetaObject, "FrameStyle"), IndexOf(KelvoFrame::staticMetaObject, "BackColor"));
    EXPECT_LT(IndexOf(KelvoFrame::staticMetaObject, "FrameStyle"), IndexOf(KelvoFrame::staticMetaObject, "CaptionColor"));
    EXPECT_LT(IndexOf(KelvoClick::staticMetaObject, "ButtonStyle"), IndexOf(KelvoClick::staticMetaObject, "MaskColor"));
}

TEST(FormOrder, CompiledLoadedAndHandSetFormsDrawAlike) {
    QWidget compiled;
    Ui::OrderForm ui;
    ui.setupUi(&compiled);
    const Pictures a = Shoot(compiled);
    // The colour chosen after the preset is the one shown.
    EXPECT_EQ(ui.frame->backColor(), Rgb(255, 255, 0));
    EXPECT_EQ(ui.button->maskColor(), 0);

    QFile file(QStringLiteral(KELVO_ORDER_FORM));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    KelvoLoader loader;
    std::unique_ptr<QWidget> loaded(loader.load(&file));
    ASSERT_TRUE(loaded) << qPrintable(loader.errorString());
    const Pictures b = Shoot(*loaded);

    // By hand, as a user set them one after another in the designer.
    QWidget byHand;
    byHand.resize(420, 260);
    auto* frame = new KelvoFrame(&byHand);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(10, 10, 150, 120);
    ASSERT_TRUE(frame->setFrameStyle(frame::FrameStyle::Style_Lines));
    ASSERT_TRUE(frame->setBackColor(QColor(255, 255, 0)));
    ASSERT_TRUE(frame->setCaption(QStringLiteral("Order")));
    ASSERT_TRUE(frame->setBorderColor(QColor(10, 20, 200)));
    auto* button = new KelvoClick(&byHand);
    button->setObjectName(QStringLiteral("button"));
    button->setGeometry(180, 10, 120, 40);
    ASSERT_TRUE(button->setButtonStyle(ButtonStyle::VistaTaskBar));
    ASSERT_TRUE(button->setMaskColor(Qt::black));
    ASSERT_TRUE(button->setCaption(QStringLiteral("&Go")));
    ASSERT_TRUE(button->setFade(false));
    auto* scroller = new KelvoScrollerV(&byHand);
    scroller->setObjectName(QStringLiteral("scroller"));
    scroller->setGeometry(320, 10, 17, 120);
    ASSERT_TRUE(scroller->setBarMode(scroller::BarMode::BarModeTheme));
    ASSERT_TRUE(scroller->setBarThemeStyle(3));
    ASSERT_TRUE(scroller->setValue(100));
    auto* picker = new KelvoColorPicker(&byHand);
    picker->setObjectName(QStringLiteral("picker"));
    picker->setGeometry(180, 60, 21, 20);
    ASSERT_TRUE(picker->setColorValue(QColor(200, 100, 50)));
    ASSERT_TRUE(picker->setCPTheme(2));
    const Pictures c = Shoot(byHand);

    for (const auto& [name, x, y, z] : {std::tuple{"frame", a.frame, b.frame, c.frame}, std::tuple{"button", a.button, b.button, c.button},
                                        std::tuple{"scroller", a.scroller, b.scroller, c.scroller},
                                        std::tuple{"picker", a.picker, b.picker, c.picker}}) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(x.isNull());
        EXPECT_EQ(x, y);
        EXPECT_EQ(x, z);
    }
}

}  // namespace
}  // namespace kelvo
