// The QML example in a window. Kelvo's items are widgets underneath, so the program makes a
// QApplication where a plain QML program would make a QGuiApplication.
#include <QApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvo-qml-gallery"));
    QQmlApplicationEngine engine;
    const QUrl page = argc > 1 ? QUrl::fromUserInput(QString::fromLocal8Bit(argv[1]), QStringLiteral("."), QUrl::AssumeLocalFile)
                               : QUrl(QStringLiteral("qrc:/main.qml"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(page);
    return app.exec();
}
