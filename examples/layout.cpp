// The four controls in layouts, with no sizes given: a button that counts its clicks, a picker
// whose colour tints the button, and a frame holding a scroller whose value a label shows.
//
// `kelvo_layout_example --grab FILE.png` saves the window as first shown and exits.

#include <kelvo/kelvoclick.h>
#include <kelvo/kelvocolorpicker.h>
#include <kelvo/kelvoframe.h>
#include <kelvo/kelvoscrollerv.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kelvo in layouts"));

    auto* button = new kelvo::KelvoClick;
    button->setButtonStyle(kelvo::ButtonStyle::Cherry);
    button->setCaption(QStringLiteral("&Count"));
    auto* clicks = new QLabel(QStringLiteral("No clicks yet"));
    QObject::connect(button, &kelvo::KelvoClick::clicked, clicks,
                     [clicks, n = 0]() mutable { clicks->setText(QStringLiteral("%1 click(s)").arg(++n)); });

    auto* picker = new kelvo::KelvoColorPicker;
    picker->setCaption(QStringLiteral("Tint"));
    QObject::connect(picker, &kelvo::KelvoColorPicker::colorChanged, button, [button](const QColor& colour) {
        button->setTintColor(colour);
        button->setTint(true);
    });

    auto* frame = new kelvo::KelvoFrame;
    frame->setFrameStyle(kelvo::frame::FrameStyle::Style_Sky);
    frame->setCaption(QStringLiteral("Level"));
    auto* scroller = new kelvo::KelvoScrollerV;
    auto* level = new QLabel(QString::number(scroller->value()));
    QObject::connect(scroller, &kelvo::KelvoScrollerV::valueChanged, level, [level](int v) { level->setText(QString::number(v)); });
    auto* inside = new QHBoxLayout(frame);
    inside->addWidget(scroller);
    inside->addWidget(level);

    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addWidget(picker, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout(&window);
    column->addLayout(row);
    column->addWidget(clicks);
    column->addWidget(frame);
    window.show();

    if (argc == 3 && QByteArray(argv[1]) == "--grab") {
        QApplication::processEvents();
        return window.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    return QApplication::exec();
}
