#pragma once
// What the harnesses share: a Qt application on the offscreen platform (widgets and image
// plugins need one) and a scratch file for readers that take a file name.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace kelvo::fuzz {

inline void StartApplication() {
    static int argc = 1;
    static char name[] = "kelvo-fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

// The input written to the same file each time; a harness that cannot write it stops, since
// every later run would test nothing.
inline QString AsFile(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    static const QString path = QDir(dir.path()).filePath(QStringLiteral("input"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        qFatal("cannot write the fuzz input to %s", qPrintable(path));
    }
    return path;
}

// Where a harness writes a well-formed seed of its own format, named by the run script.
inline QString SeedFile() { return qEnvironmentVariable("KELVO_FUZZ_SEED"); }

}  // namespace kelvo::fuzz
