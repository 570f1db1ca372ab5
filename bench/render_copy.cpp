// The Qt copy of kelvo-render's default job, for bench/start_cost.sh: a process that starts,
// draws a push button of a new button's size with the button's caption in the Fusion style, and
// writes it as a PNG with its see-through pixels transparent. It writes through QSaveFile, as a Qt
// program that must not leave a half-written file does, and as kelvo-render writes.
// usage: kelvo_render_copy face.png

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QSaveFile>
#include <QStyleFactory>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvo_render_copy face.png\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPushButton button(QStringLiteral("Kelvo Click"));
    button.resize(81, 33);
    QImage image(button.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    button.render(&image);
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit() ? 0 : 1;
}
