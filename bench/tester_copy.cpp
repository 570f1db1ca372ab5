// The Qt copy of the tester's start for bench/start_cost.sh: a program of Qt alone that builds the
// tester's window from standard widgets (testercopy.h) with the tester's icon, shows it and quits
// once it is painted, as `kelvo --quit-when-painted` does. The recipe, the background picture and
// the icon come from a folder that kelvo_tester_recipe wrote.
// usage: kelvo_tester_copy FOLDER

#include "quitwhenpainted.h"
#include "testercopy.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvo_tester_copy FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QFile file(folder + QStringLiteral("/recipe.json"));
    const auto recipe = file.open(QIODevice::ReadOnly) ? kelvo::bench::RecipeFromJson(file.readAll()) : std::nullopt;
    if (!recipe) {
        std::fprintf(stderr, "kelvo_tester_copy: no readable recipe.json in %s\n", argv[1]);
        return 1;
    }
    const std::unique_ptr<QWidget> window =
        kelvo::bench::MakeCopyWindow(*recipe, QImage(folder + QStringLiteral("/background.jpg")), folder + QStringLiteral("/icon.ico"));
    QApplication::setWindowIcon(window->windowIcon());  // as the tester gives the application its window's icon
    kelvo::QuitWhenFirstPainted(*window);
    window->show();
    return QApplication::exec();
}
