// Writes the test-only resources the runtime tests compile in under ":/kelvo", laid out as the
// real resource generators lay theirs out. Usage: make_runtime_fixtures OUTPUT_FOLDER
#include "runtime_fixtures.h"

#include <QDir>
#include <QFile>

#include <cstdio>

// Builds the fixture bytes and writes each one under the folder named by the single argument,
// creating subfolders as it goes. Write prints any path it cannot open or fully write to stderr.
// main chains the writes with &&, so the first failure skips the rest and exits with 1, while a
// wrong argument count exits with 2.
static bool Write(const QString& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder + u'/' + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_runtime_fixtures OUTPUT_FOLDER\n");
        return 2;
    }
    using namespace fixtures;
    const QString out = QString::fromLocal8Bit(argv[1]);
    // Three entries of different sizes and depths, so a reader of APP.ico has more than one to
    // choose from.
    const QByteArray icon = IconFile({
        {Filled(16, 16, 0xFFFF0000), 8, false, {}},
        {Filled(32, 32, 0x8000FF00), 32, false, {}},
        {Filled(48, 48, 0xFF0000FF), 32, true, {}},
    });
    // The WAV is only a 12-byte RIFF header with no chunks; passing the length keeps the embedded
    // zero bytes.
    const bool ok = Write(out, "bitmap/AQUA0.bmp", Rle8Bitmap()) &&
                    Write(out, "custom/7.wav", QByteArray("RIFF\x04\0\0\0WAVE", 12)) &&
                    Write(out, "cursor/101.cur", Cursor2x2()) &&
                    Write(out, "cursor/102.cur", IconFile({{Filled(8, 8, 0xFF000000), 32, false, {}}})) &&
                    Write(out, "icon/APP.ico", icon);
    return ok ? 0 : 1;
}
