// kelvo-render: draws a button image from the command line, for web pages, documentation,
// previews and automated checks. No display is needed.

#include "kelvoclick.h"
#include "picture.h"
#include "renderargs.h"
#include "system.h"
#include "wholefile.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>

using namespace kelvo;

namespace {

constexpr int kUsageError = 2;

const char* kUsage =
    "usage: kelvo-render [--load FILE] [--set Name=Value]... [--size WxH] [--state normal|over|down]\n"
    "                    [--background COLOR|IMAGE] --out face.png [--mask mask.png] [--save FILE]\n"
    "                    [--frames DIR]\n"
    "\n"
    "Draws a new button (81 x 33 unless --size says otherwise) with the given properties applied in\n"
    "order, sitting on a container of the given background, and writes what it shows once every\n"
    "fade has finished (see-through pixels transparent). --mask writes its shape mask image.\n"
    "--load reads a button settings file (.kcs) before any --set; --save writes the settings after\n"
    "them. --frames writes every frame the change from the normal look to --state shows (the hover\n"
    "effect's frames, then the fade's steps) into DIR as frame-0001.png, frame-0002.png, ... without\n"
    "the pauses between them. Nothing is written unless everything succeeds.\n"
    "Properties are named as the button names them: Booleans True/False or 1/0, enumerations by\n"
    "number or member name, colours as numbers or #RRGGBB, pictures as file paths, an empty value\n"
    "for an empty text or picture. For example, a split arrow, a texture and a shadow:\n"
    "  --set ArrowShow=True --set Texture=True --set TextureImage=grain.bmp --set Shadow=True\n";

struct Options {
    QList<QPair<QString, QString>> sets;
    QSize size{81, 33};
    int state = ButtonStateNormal;
    QString background = QStringLiteral("#F0F0F0");
    QString out, mask;
    QString load, save;  // settings files
    QString frames;      // a folder for the frames of the transition
};

Result<Options> parse(const QStringList& args) {
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        auto next = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (arg == QLatin1String("--set")) {
            const auto v = next();
            if (!v) return fail(QStringLiteral("--set needs Name=Value"));
            const int eq = v->indexOf(QLatin1Char('='));
            if (eq <= 0) return fail(QStringLiteral("--set needs Name=Value, got \"%1\"").arg(*v));
            o.sets.append({v->left(eq), v->mid(eq + 1)});
        } else if (arg == QLatin1String("--size")) {
            const auto v = next();
            static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
            const auto m = pattern.match(v.value_or(QString()));
            if (!m.hasMatch() || m.captured(1).toInt() < 1 || m.captured(2).toInt() < 1 || m.captured(1).toInt() > 4096 ||
                m.captured(2).toInt() > 4096)
                return fail(QStringLiteral("--size needs WIDTHxHEIGHT between 1 and 4096, got \"%1\"").arg(v.value_or(QString())));
            o.size = {m.captured(1).toInt(), m.captured(2).toInt()};
        } else if (arg == QLatin1String("--state")) {
            const QString v = next().value_or(QString()).toLower();
            if (v == QLatin1String("normal")) o.state = ButtonStateNormal;
            else if (v == QLatin1String("over")) o.state = ButtonStateOver;
            else if (v == QLatin1String("down")) o.state = ButtonStateDown;
            else return fail(QStringLiteral("--state needs normal, over or down, got \"%1\"").arg(v));
        } else if (arg == QLatin1String("--background")) {
            const auto v = next();
            if (!v) return fail(QStringLiteral("--background needs a colour or an image file"));
            o.background = *v;
        } else if (arg == QLatin1String("--out")) {
            o.out = next().value_or(QString());
        } else if (arg == QLatin1String("--mask")) {
            o.mask = next().value_or(QString());
        } else if (arg == QLatin1String("--frames")) {
            const auto v = next();
            if (!v || v->isEmpty()) return fail(QStringLiteral("--frames needs a folder"));
            o.frames = *v;
        } else if (arg == QLatin1String("--load") || arg == QLatin1String("--save")) {
            const auto v = next();
            if (!v || v->isEmpty()) return fail(QStringLiteral("%1 needs a settings file name").arg(arg));
            (arg == QLatin1String("--load") ? o.load : o.save) = *v;
        } else {
            return fail(QStringLiteral("unknown argument \"%1\"").arg(arg));
        }
    }
    if (o.out.isEmpty()) return fail(QStringLiteral("--out face.png is required"));
    return o;
}

// The container the button sits on: a colour, or a picture drawn unscaled from the top left.
class Container : public QWidget {
public:
    QImage picture;

protected:
    void paintEvent(QPaintEvent*) override {
        if (picture.isNull()) return;
        QPainter p(this);
        p.drawImage(0, 0, picture);
    }
};

Status setUpBackground(Container& container, const QString& background) {
    const QColor colour(background);
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    if (number.match(background).hasMatch()) {
        const auto rgb = TranslateColor(OleColor(background.toUInt()));
        if (!rgb) return fail(QStringLiteral("--background: \"%1\" is not a colour").arg(background));
        container.setPalette(QPalette(ToQColor(*rgb)));
    } else if (background.startsWith(QLatin1Char('#')) && colour.isValid()) {
        container.setPalette(QPalette(colour));
    } else {
        auto picture = LoadPicture(background);
        if (!picture || picture->isEmpty())
            return fail(QStringLiteral("--background: \"%1\" is neither a colour nor a readable picture (%2)")
                            .arg(background, picture ? QStringLiteral("empty") : picture.error()));
        container.picture = picture->image();
    }
    container.setAutoFillBackground(true);
    return ok();
}

// Encoded in memory first, so an image that cannot be encoded leaves no file behind.
Result<QByteArray> encodePng(const QImage& image, const QString& fileName) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return fail(QStringLiteral("cannot encode \"%1\"").arg(fileName));
    return bytes;
}

// What the control shows: its image where its shape is opaque, nothing elsewhere.
QImage VisibleFace(const KelvoClick& button) {
    QImage face = button.shownImage().convertToFormat(QImage::Format_ARGB32);
    const QImage shape = button.shapeMask();
    if (shape.size() != face.size()) return face;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (qRed(shape.pixel(x, y)) == 0) face.setPixel(x, y, 0);
    return face;
}

// Frames are recorded without the pauses an animation makes on screen.
class NoPauses : public QtSystem {
public:
    void sleep(int) override {}
};

int failWith(const QString& message) {
    std::fprintf(stderr, "kelvo-render: %s\n", qPrintable(message));
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    auto options = parse(args);
    if (!options) return failWith(options.error() + QStringLiteral("\n") + QString::fromLatin1(kUsage));

    Container container;
    if (auto s = setUpBackground(container, options->background); !s) return failWith(s.error());
    container.resize(options->size);
    // Shown (off screen), the container delivers every size change to the button as it happens.
    container.setAttribute(Qt::WA_DontShowOnScreen);
    container.show();

    KelvoClick button(&container);
    button.setObjectName(QStringLiteral("KC"));
    button.show();
    if (auto s = button.InitProperties(); !s) return failWith(s.error());
    button.resize(options->size);
    if (!options->load.isEmpty())
        if (auto s = button.LoadButtonSettings(options->load); !s) return failWith(QStringLiteral("--load: %1").arg(s.error()));
    for (const auto& [name, text] : options->sets) {
        const PropertyInfo* info = FindProperty(name.toStdString());
        if (!info) return failWith(QStringLiteral("unknown property \"%1\"").arg(name));
        auto value = ParsePropertyValue(*info, text);
        if (!value) return failWith(value.error());
        if (auto s = button.setProperty(IdOf(*info), *value); !s) return failWith(QStringLiteral("cannot set %1: %2").arg(name, s.error()));
    }
    container.resize(button.size());

    QList<QByteArray> framePngs;
    if (options->frames.isEmpty()) {
        button.DrawButton(options->state);
        if (button.fadeRunning()) button.finishFade();
    } else {
        // The transition starts from the settled normal look and runs to its end, tick by tick.
        button.DrawButton(ButtonStateNormal);
        if (button.fadeRunning()) button.finishFade();
        NoPauses noPauses;
        System* previous = SetSystem(&noPauses);
        QList<QImage> frames;
        button.setFrameObserver([&](const QImage&) { frames << VisibleFace(button); });
        button.DrawButton(options->state);
        while (button.fadeRunning()) button.fadeTick();
        button.setFrameObserver({});
        SetSystem(previous);
        for (const QImage& frame : frames) {
            auto png = encodePng(frame, options->frames);
            if (!png) return failWith(png.error());
            framePngs << *png;
        }
    }

    auto facePng = encodePng(VisibleFace(button), options->out);
    if (!facePng) return failWith(facePng.error());
    Result<QByteArray> maskPng = QByteArray();
    if (!options->mask.isEmpty()) maskPng = encodePng(button.maskImage(), options->mask);
    if (!maskPng) return failWith(maskPng.error());

    // All or nothing: every target is checked before the first is written, so a bad folder in any
    // of them leaves existing files untouched. A failure during the writes themselves removes the
    // files this run created; the writes replace files whole, so older ones are never left cut short.
    if (!options->frames.isEmpty()) {
        const QFileInfo folder(options->frames);
        if (!folder.exists() && !QDir().mkpath(options->frames))
            return failWith(QStringLiteral("--frames: cannot make the folder \"%1\"").arg(options->frames));
        if (!QFileInfo(options->frames).isDir() || !QFileInfo(options->frames).isWritable())
            return failWith(QStringLiteral("--frames: \"%1\" is not a writable folder").arg(options->frames));
    }
    for (const QString& target : {options->save, options->out, options->mask}) {
        if (target.isEmpty()) continue;
        const QFileInfo info(target);
        const QFileInfo folder(info.absolutePath());
        if (info.isDir() || !folder.isDir() || !folder.isWritable())
            return failWith(QStringLiteral("cannot write \"%1\": %2").arg(target, info.isDir() ? QStringLiteral("it is a folder")
                                                                                         : QStringLiteral("its folder is missing or read-only")));
    }
    QStringList created;
    const auto undo = [&] {
        for (const QString& file : created) QFile::remove(file);
    };
    const auto write = [&](const QString& fileName, const auto& writer) -> Status {
        const bool existed = QFileInfo::exists(fileName);
        if (auto s = writer(); !s) return s;
        if (!existed) created << fileName;
        return ok();
    };
    if (!options->save.isEmpty())
        if (auto s = write(options->save, [&] { return button.SaveButtonSettings(options->save); }); !s)
            return failWith(QStringLiteral("--save: %1").arg(s.error()));
    if (auto s = write(options->out, [&] { return ReplaceFile(options->out, *facePng); }); !s) {
        undo();
        return failWith(s.error());
    }
    if (!options->mask.isEmpty())
        if (auto s = write(options->mask, [&] { return ReplaceFile(options->mask, *maskPng); }); !s) {
            undo();
            return failWith(s.error());
        }
    for (qsizetype i = 0; i < framePngs.size(); ++i) {
        const QString name = QDir(options->frames).filePath(QStringLiteral("frame-%1.png").arg(i + 1, 4, 10, QLatin1Char('0')));
        if (auto s = write(name, [&] { return ReplaceFile(name, framePngs[i]); }); !s) {
            undo();
            return failWith(s.error());
        }
    }
    return 0;
}
