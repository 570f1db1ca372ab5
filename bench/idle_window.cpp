// A window of many idle Kelvo controls, for measuring what hover tracking costs while the pointer
// rests on one of them (bench/idle_cost.sh drives it).
#include "kelvoclick.h"
#include "kelvoscrollerv.h"

#include <QApplication>
#include <QWidget>

using namespace kelvo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(2, QString::fromLocal8Bit(argv[1]).toInt()) : 50;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kelvo idle window"));
    window.resize(1000, 700);
    for (int i = 0; i < count; ++i) {
        KelvoControl* control = nullptr;
        if (i % 2 == 0) {
            auto* button = new KelvoClick(&window);
            (void)button->InitProperties();
            button->setGeometry(20 + (i / 2 % 5) * 150, 20 + (i / 10) * 120, 134, 50);
            control = button;
        } else {
            auto* scroller = new KelvoScrollerV(&window);
            (void)scroller->InitProperties();
            scroller->setGeometry(800 + (i / 2 % 10) * 19, 20 + (i / 20) * 220, 17, 200);
            control = scroller;
        }
        control->show();
    }
    window.show();
    return app.exec();
}
