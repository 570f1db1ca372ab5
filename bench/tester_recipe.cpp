// Writes what kelvo_tester_copy builds its window from: the recipe read off a tester window
// (recipe.json) and the tester's background picture (background.jpg), into FOLDER.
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
    QFile picture(QStringLiteral(":/kelvo/picture/BACKGROUND.jpg"));
    QFile::remove(folder + QStringLiteral("/background.jpg"));  // a copy of a resource is read-only: a second run replaces it
    const bool written = recipe.open(QIODevice::WriteOnly) && recipe.write(kelvo::bench::RecipeToJson(kelvo::bench::RecipeOf(form))) > 0 &&
                         recipe.flush() && picture.open(QIODevice::ReadOnly) && picture.copy(folder + QStringLiteral("/background.jpg"));
    if (!written) std::fprintf(stderr, "kelvo_tester_recipe: cannot write into %s\n", argv[1]);
    return written ? 0 : 1;
}
