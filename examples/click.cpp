// A Kelvo button in a plain Qt program: a skin, a caption with an access key (Alt+S), an icon,
// and a label that counts the clicks.
//
// `kelvo_click_example --check FACE.png` is for scripts: it saves the button's face as first
// shown, clicks the button once, prints the label and exits. `--version` prints the version of
// Kelvo it was built against.

#include <kelvo/kelvoclick.h>
#include <kelvo/version.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <cstdio>

// The button's API as used here is that of 0.1.
static_assert(KELVO_VERSION >= KELVO_VERSION_CHECK(0, 1, 0));

int main(int argc, char** argv) {
    if (argc == 2 && QByteArray(argv[1]) == "--version") {
        std::printf("%s\n", KELVO_VERSION_STRING);
        return 0;
    }
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kelvo example"));

    auto* button = new kelvo::KelvoClick(&window);
    // A new button takes its initial values first; then its look. Each set says whether it took.
    (void)button->InitProperties();
    (void)button->setButtonStyle(kelvo::ButtonStyle::Cherry);
    (void)button->setCaption(QStringLiteral("&Save"));
    if (auto icon = kelvo::LoadPicture(QStringLiteral(":/example/save.png")); icon) {
        (void)button->setButtonIcon(*icon);
        (void)button->setButtonIconShow(true);
    }
    button->setFixedSize(120, 36);

    auto* label = new QLabel(QStringLiteral("Not clicked yet"), &window);
    int clicks = 0;
    QObject::connect(button, &kelvo::KelvoClick::Click,
                     [&] { label->setText(QStringLiteral("Clicked %1 time(s)").arg(++clicks)); });

    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(label);
    window.show();

    if (argc == 3 && QByteArray(argv[1]) == "--check") {
        QApplication::processEvents();
        button->renderedImage().save(QString::fromLocal8Bit(argv[2]));
        const QPointF at(button->width() / 2.0, button->height() / 2.0);
        QCursor::setPos(button->mapToGlobal(at.toPoint()));
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, button->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(button, &event);
        }
        std::printf("%s\n", qPrintable(label->text()));
        return 0;
    }
    return QApplication::exec();
}
