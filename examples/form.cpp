// A window laid out in Qt Designer (form.ui) with the four Kelvo controls; uic writes the code
// that creates them and sets the properties the form gives.

#include "ui_form.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    Ui::KelvoForm form;
    form.setupUi(&window);
    QObject::connect(form.saveButton, &kelvo::KelvoClick::Click, &window, &QWidget::close);
    window.show();
    return QApplication::exec();
}
