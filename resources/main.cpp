// kelvo_resgen <output folder>: draws every generated resource into the folder. The build runs it
// before compiling the resource file, so it must work without a display.
#include "resgen.h"
#include "wholefile.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace kelvo::resgen {

Status WriteOutput(const QDir& folder, const QString& relativePath, const QByteArray& bytes) {
    const QString path = folder.filePath(relativePath);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(QStringLiteral("cannot create the folder of %1").arg(path));
    return ReplaceFile(path, bytes);
}

}  // namespace kelvo::resgen

int main(int argc, char** argv) {
    // Families that draw text need a GUI application for their fonts; the offscreen platform gives
    // one on build machines that have no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: kelvo_resgen <output folder>\n");
        return 2;
    }
    const QDir folder(arguments.at(1));

    // New families of resources join this list.
    const struct {
        const char* name;
        kelvo::Status (*generate)(const QDir&);
    } families[] = {
        {"skins", kelvo::resgen::GenerateSkins},
        {"scroller themes", kelvo::resgen::GenerateScrollerThemes},
        {"cursors", kelvo::resgen::GenerateCursors},
        {"colour picker art", kelvo::resgen::GeneratePickerArt},
        {"sounds", kelvo::resgen::GenerateSounds},
        {"tester art", kelvo::resgen::GenerateTesterArt},
    };
    for (const auto& family : families) {
        if (const kelvo::Status done = family.generate(folder); !done) {
            std::fprintf(stderr, "kelvo_resgen: %s: %s\n", family.name, qPrintable(done.error()));
            return 1;
        }
    }
    return 0;
}
