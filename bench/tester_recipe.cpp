// Writes what kelvo_tester_copy builds its window from: the recipe read off a tester window
// (recipe.json), the tester's background picture (background.jpg) and its window icon (icon.ico),
// into FOLDER.
// usage: kelvo_tester_recipe FOLDER

#include "form1.h"
#include "testerrecipe.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvo_tester_recipe FOLDER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const kelvo::Form1 form;
    QFile recipe(folder + QStringLiteral("/recipe.json"));
    // A copy of a resource is read-only: a second run replaces it.
    for (const char* name : {"/background.jpg", "/icon.ico"}) QFile::remove(folder + QLatin1String(name));
    const bool written = recipe.open(QIODevice::WriteOnly) && recipe.write(kelvo::bench::RecipeToJson(kelvo::bench::RecipeOf(form))) > 0 &&
                         recipe.flush() && QFile::copy(QStringLiteral(":/kelvo/picture/BACKGROUND.jpg"), folder + QStringLiteral("/background.jpg")) &&
                         QFile::copy(QStringLiteral(":/kelvo/icon/AAA.ico"), folder + QStringLiteral("/icon.ico"));
    if (!written) std::fprintf(stderr, "kelvo_tester_recipe: cannot write into %s\n", argv[1]);
    return written ? 0 : 1;
}
