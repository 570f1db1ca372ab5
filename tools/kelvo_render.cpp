// kelvo-render: draws any Kelvo control from the command line, for web pages, documentation,
// previews and automated checks. No display is needed.

#include "kelvoclick.h"
#include "kelvocolorpicker.h"
#include "kelvoframe.h"
#include "kelvoscrollerv.h"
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
#include <QStringList>

#include <algorithm>
#include <cstdio>

using namespace kelvo;

namespace {

// One or more of 0 to 9: a plain number, as the command line writes sizes and colour values.
bool AllDigits(QStringView text) {
    // Only ASCII 0 to 9 count, so a sign, a space or any other digit character is refused, and so
    // is empty text.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The exit code for every failure main reports, whether from the arguments, the drawing or the
// writes.
constexpr int kUsageError = 2;

// Printed alone for --help or -h, and after the message when the arguments do not parse.
const char* kUsage =
    "usage: kelvo-render [--control NAME] [--load FILE] [--set Name=Value]... [--size WxH]\n"
    "                    [--state STATE] [--background COLOR|IMAGE] --out face.png [--mask mask.png]\n"
    "                    [--save FILE] [--frames DIR] [--scale RATIO]\n"
    "\n"
    "Draws a new control (KelvoClick unless --control names KelvoScrollerV, KelvoFrame or\n"
    "KelvoColorPicker) at its\n"
    "size (a button 81 x 33, a scroller 17 x 200, a frame 200 x 150, unless --size says otherwise)\n"
    "with the given properties applied\n"
    "in order, sitting on a container of the given background, and writes what it shows once every\n"
    "animation has finished (see-through pixels transparent).\n"
    "--state: for a button normal, over or down; for a scroller the part under the pointer (none,\n"
    "top, bottom or thumb), whose glow then shows; for a colour picker collapsed or expanded\n"
    "(without --state, as its Expand property says).\n"
    "--load reads before any --set, and --save writes after them, a button's settings file (.kcs)\n"
    "or, for the other controls, a property store in its text form.\n"
    "--scale draws for a screen of RATIO device pixels per pixel (0.5 to 8, e.g. 2): the image is\n"
    "RATIO times the size, with every length the control has (borders, arrows, shadows, corners,\n"
    "fonts) RATIO times as large, as the control shows on such a screen.\n"
    "Button only: --mask writes its shape mask image; --frames writes every frame the change from the normal look to --state shows (the hover\n"
    "effect's frames, then the fade's steps) into DIR as frame-0001.png, frame-0002.png, ... without\n"
    "the pauses between them. Nothing is written unless everything succeeds.\n"
    "Properties are named as the control names them: Booleans True/False or 1/0, enumerations by\n"
    "number or member name, colours as numbers or #RRGGBB, pictures as file paths, an empty value\n"
    "for an empty text or picture. For example, a split arrow, a texture and a shadow:\n"
    "  --set ArrowShow=True --set Texture=True --set TextureImage=grain.bmp --set Shadow=True\n";

// The parsed command line with its defaults. size stays empty unless --size is given, so each
// control can use its own default.
struct Options {
    QString control = QStringLiteral("KelvoClick");
    // Each --set pair in command-line order; later pairs for the same name are applied after
    // earlier ones.
    QList<QPair<QString, QString>> sets;
    std::optional<QSize> size;
    QString state;
    QString background = QStringLiteral("#F0F0F0");
    QString out, mask;
    QString load, save;  // settings files
    QString frames;      // a folder for the frames of the transition
    double scale = 1;    // device pixels per pixel
};

// Walks the arguments from index 1, skipping the program name. An option that takes a value reads
// it through next, which advances i so the value is never taken as an option. The first bad
// argument ends the parse with its message.
Result<Options> parse(const QStringList& args) {
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // At the end of the list this yields nothing. Options read through value_or then get empty
        // text, so a trailing --state or --mask acts as if it were absent.
        auto next = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (arg == QLatin1String("--control")) {
            const auto v = next();
            if (!v || v->isEmpty()) return fail(QStringLiteral("--control needs a control name"));
            o.control = *v;
        } else if (arg == QLatin1String("--set")) {
            const auto v = next();
            if (!v) return fail(QStringLiteral("--set needs Name=Value"));
            const int eq = v->indexOf(QLatin1Char('='));
            // eq <= 0 refuses both a missing '=' (-1) and an empty name ("=x" gives 0). The value
            // after the first '=' may be empty or hold further '=' signs.
            if (eq <= 0) return fail(QStringLiteral("--set needs Name=Value, got \"%1\"").arg(*v));
            o.sets.append({v->left(eq), v->mid(eq + 1)});
        } else if (arg == QLatin1String("--size")) {
            const auto v = next();
            const QString text = v.value_or(QString());
            // Case-insensitive, so 100X40 works too. The first x splits, so "1x2x3" leaves a
            // height text "2x3" that fails the digit check.
            const qsizetype x = text.indexOf(QLatin1Char('x'), 0, Qt::CaseInsensitive);
            // Each side 1 to 5 digits, 0 when it is not.
            const auto side = [](QStringView digits) { return digits.size() <= 5 && AllDigits(digits) ? digits.toInt() : 0; };
            // Without an x both sides are 0 and fail the range check. For example, "081x33" gives
            // 81 × 33, while "99999x1" passes the digit check but fails the 4096 limit.
            const int width = x < 0 ? 0 : side(QStringView(text).left(x)), height = x < 0 ? 0 : side(QStringView(text).mid(x + 1));
            if (width < 1 || height < 1 || width > 4096 || height > 4096)
                return fail(QStringLiteral("--size needs WIDTHxHEIGHT between 1 and 4096, got \"%1\"").arg(text));
            o.size = {width, height};
        } else if (arg == QLatin1String("--scale")) {
            const QString v = next().value_or(QString());
            bool number = false;
            const double scale = v.toDouble(&number);
            // The negated form also refuses NaN, because every comparison with NaN is false.
            if (!number || !(scale >= 0.5 && scale <= 8))
                return fail(QStringLiteral("--scale needs a ratio from 0.5 to 8, got \"%1\"").arg(v));
            o.scale = scale;
        } else if (arg == QLatin1String("--state")) {
            // Lower-cased so state names match in any case. Empty means each control's default
            // state.
            o.state = next().value_or(QString()).toLower();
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
            if (!v || v->isEmpty()) return fail(QStringLiteral("%1 needs a file name").arg(arg));
            (arg == QLatin1String("--load") ? o.load : o.save) = *v;
        } else {
            // Any other argument, including a bare word with no option before it, ends the parse.
            return fail(QStringLiteral("unknown argument \"%1\"").arg(arg));
        }
    }
    // --out is checked after the loop, so it may appear anywhere on the line.
    if (o.out.isEmpty()) return fail(QStringLiteral("--out face.png is required"));
    return o;
}

// The container the button sits on: a colour, or a picture drawn unscaled from the top left.
class Container : public QWidget {
public:
    // Drawn at its own size from the top left. When it is null, only the palette fill set up in
    // setUpBackground shows.
    QImage picture;

protected:
    void paintEvent(QPaintEvent*) override {
        if (picture.isNull()) return;
        QPainter p(this);
        p.drawImage(0, 0, picture);
    }
};

// The background is tried first as a plain number, then as '#' followed by a colour QColor
// accepts, and otherwise as a picture file. A colour name without '#', such as red, is therefore
// loaded as a file.
Status setUpBackground(Container& container, const QString& background) {
    const QColor colour(background);
    if (AllDigits(background)) {
        // The digits are read as an OleColor and passed through TranslateColor, whose failure is
        // reported as not a colour.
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
    // Needed for both kinds: colour backgrounds rely on this fill alone, and pictures smaller than
    // the control show the fill around them.
    container.setAutoFillBackground(true);
    return ok();
}

// Encoded in memory first, so an image that cannot be encoded leaves no file behind.
Result<QByteArray> encodePng(const QImage& image, const QString& fileName) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // fileName only names the target in the message; nothing is written to it here.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return fail(QStringLiteral("cannot encode \"%1\"").arg(fileName));
    return bytes;
}

// What a run draws, and how its control saves itself.
struct Drawing {
    QImage face, mask;
    QList<QImage> frames;
    // Both kinds of save capture the control by reference, so they work only while control below
    // still owns it.
    std::function<Status(const QString&)> save;
    std::unique_ptr<KelvoControl> control;  // kept alive for the save
};

// The properties of --set, by the control's own table, in order.
Status ApplySets(KelvoControl& control, const Options& options) {
    // Each name is looked up in the control's own property table, its text is parsed by that row's
    // type, and the value is set by index. The first failure stops the loop, leaving the earlier
    // sets applied.
    for (const auto& [name, text] : options.sets) {
        const PropertyInfo* info = FindPropertyRow(control.propertyRows(), name.toStdString());
        if (!info) return fail(QStringLiteral("unknown property \"%1\" of %2").arg(name, options.control));
        auto value = ParsePropertyValue(*info, text);
        if (!value) return fail(value.error());
        if (auto s = control.setPropertyAt(info->index, *value); !s) return fail(QStringLiteral("cannot set %1: %2").arg(name, s.error()));
    }
    return ok();
}

// A control other than the button reads and writes its property store in its text form.
Status LoadStore(KelvoControl& control, const QString& fileName) {
    auto bag = PropertyBag::loadFile(fileName);
    if (!bag) return fail(QStringLiteral("--load: %1").arg(bag.error()));
    if (auto s = control.ReadProperties(*bag); !s) return fail(QStringLiteral("--load: %1").arg(s.error()));
    return ok();
}

std::function<Status(const QString&)> StoreSaver(const KelvoControl& control) {
    // The control is captured by reference, so the returned function may run only while the
    // Drawing still holds it.
    return [&control](const QString& fileName) -> Status {
        PropertyBag bag;
        if (auto s = control.WriteProperties(bag); !s) return s;
        return bag.saveFile(fileName);
    };
}

// Order of steps: draw ratio, InitProperties, size, --load, the --set list, then show and fit the
// container. The button therefore draws once, with every setting already applied.
Result<Drawing> DrawButtonControl(const Options& options, QWidget& container) {
    std::optional<int> state;
    // Empty and "normal" both mean the normal state; any other text leaves state empty and is
    // refused below.
    if (options.state.isEmpty() || options.state == QLatin1String("normal")) state = ButtonStateNormal;
    else if (options.state == QLatin1String("over")) state = ButtonStateOver;
    else if (options.state == QLatin1String("down")) state = ButtonStateDown;
    if (!state) return fail(QStringLiteral("--state needs normal, over or down, got \"%1\"").arg(options.state));

    Drawing d;
    auto owned = std::make_unique<KelvoClick>(&container);
    KelvoClick& button = *owned;
    // Ownership moves into the Drawing at once, so on every early return the button is destroyed
    // with d.
    d.control = std::move(owned);
    button.setObjectName(QStringLiteral("KC"));
    button.setDrawRatio(options.scale);
    // Set up while hidden, it draws once, when shown, what it would have drawn after every step.
    if (auto s = button.InitProperties(); !s) return fail(s.error());
    button.resize(options.size.value_or(QSize(81, 33)));
    if (!options.load.isEmpty())
        if (auto s = button.LoadButtonSettings(options.load); !s) return fail(QStringLiteral("--load: %1").arg(s.error()));
    if (auto s = ApplySets(button, options); !s) return fail(s.error());
    button.show();
    container.resize(button.size());

    // A fade timer of interval 0 (FadeDelay 0) never ticks: the control keeps showing the face it
    // had, and so does the picture.
    const auto fadeEnds = [&button] { return button.fadeRunning() && button.fadeInterval() != 0; };
    if (options.frames.isEmpty()) {
        // Without --frames the asked state is drawn, and a running fade is jumped to its end, so
        // the face is the settled look.
        button.DrawButton(*state);
        if (fadeEnds()) button.finishFade();
    } else {
        // The transition starts from the settled normal look and runs to its end, tick by tick.
        button.DrawButton(ButtonStateNormal);
        // The normal look is settled first, so the recorded frames start from it and not from part
        // of an earlier fade.
        if (button.fadeRunning()) button.finishFade();
        NoPausesSystem noPauses;
        // Under NoPausesSystem the transition runs without its pauses; SetSystem hands back the
        // current System so it can be restored after.
        System* previous = SetSystem(&noPauses);
        // Each frame the button reports appends its whole renderedImage, not the image passed to
        // the observer.
        button.setFrameObserver([&](const QImage&) { d.frames << button.renderedImage(); });
        // fadeTick is then called until fadeEnds turns false. With FadeDelay 0, fadeEnds is false
        // at once, so no fade steps are added.
        button.DrawButton(*state);
        while (fadeEnds()) button.fadeTick();
        // The observer is cleared before the System is restored, so later drawing adds no frames.
        button.setFrameObserver({});
        SetSystem(previous);
    }
    d.face = button.renderedImage();
    d.mask = button.maskImage();
    d.save = [&button](const QString& fileName) { return button.SaveButtonSettings(fileName); };
    return d;
}

Result<Drawing> DrawScrollerControl(const Options& options, QWidget& container) {
    using Part = KelvoScrollerV::Part;
    std::optional<Part> part;
    // top and bottom are the two boxes, and thumb is the bar.
    if (options.state.isEmpty() || options.state == QLatin1String("none")) part = Part::None;
    else if (options.state == QLatin1String("top")) part = Part::Box1;
    else if (options.state == QLatin1String("bottom")) part = Part::Box2;
    else if (options.state == QLatin1String("thumb")) part = Part::Bar;
    if (!part) return fail(QStringLiteral("--state needs none, top, bottom or thumb for a scroller, got \"%1\"").arg(options.state));

    Drawing d;
    auto owned = std::make_unique<KelvoScrollerV>(&container);
    KelvoScrollerV& scroller = *owned;
    d.control = std::move(owned);
    scroller.setDrawRatio(options.scale);
    if (auto s = scroller.InitProperties(); !s) return fail(s.error());
    scroller.resize(options.size.value_or(QSize(17, 200)));
    // Unlike the button, the scroller is shown before --load and --set are applied.
    scroller.show();
    if (!options.load.isEmpty())
        if (auto s = LoadStore(scroller, options.load); !s) return fail(s.error());
    if (auto s = ApplySets(scroller, options); !s) return fail(s.error());
    container.resize(scroller.size());
    (void)scroller.ArrangeParts();

    // face holds the plain look; when a part is asked for, its glow is painted over that part
    // afterwards.
    d.face = scroller.renderedImage();
    if (*part != Part::None) {
        // The glow's brightest moment is its last frame before the part is drawn plain again.
        QImage glow;
        // Each frame for the asked part overwrites glow, so glow ends as the last such frame. The
        // copy keeps it after the scroller draws again.
        scroller.setFrameObserver([&](Part shown, const QImage& frame) {
            if (shown == *part) glow = frame.copy();
        });
        NoPausesSystem noPauses;
        System* previous = SetSystem(&noPauses);
        scroller.playGlow(*part);
        SetSystem(previous);
        scroller.setFrameObserver({});
        if (!glow.isNull()) {
            // The layout is scaled by the draw ratio, so the glow lands at device-pixel positions
            // in the scaled face image.
            const auto l = scroller::ScaledLayout(scroller.partLayout(), options.scale);
            const auto& box = *part == Part::Box1 ? l.box1 : *part == Part::Box2 ? l.box2 : l.bar;
            QPainter p(&d.face);
            p.drawImage(box.left, box.shownTop(), glow);
        }
    }
    d.save = StoreSaver(scroller);
    return d;
}

// A control with no states of its own to show: drawn as a host shows it after a resize.
template <typename Control>
Result<Drawing> DrawPlainControl(const Options& options, QWidget& container, QSize defaultSize) {
    // These controls have no states to choose, so any --state is an error.
    if (!options.state.isEmpty()) return fail(QStringLiteral("--state does not apply to %1").arg(options.control));
    Drawing d;
    auto owned = std::make_unique<Control>(&container);
    Control& control = *owned;
    d.control = std::move(owned);
    control.setDrawRatio(options.scale);
    if (auto s = control.InitProperties(); !s) return fail(s.error());
    // Sized before being shown, then --load and the --set list are applied to the shown control.
    control.resize(options.size.value_or(defaultSize));
    control.show();
    if (!options.load.isEmpty())
        if (auto s = LoadStore(control, options.load); !s) return fail(s.error());
    if (auto s = ApplySets(control, options); !s) return fail(s.error());
    container.resize(control.size());
    d.face = control.renderedImage();
    d.save = StoreSaver(control);
    return d;
}

Result<Drawing> DrawPickerControl(const Options& options, QWidget& container) {
    // Without --state the picker shows as its Expand property (from --load or --set) says.
    std::optional<bool> asked;
    // Only collapsed and expanded are accepted; empty leaves asked unset.
    if (options.state == QLatin1String("collapsed")) asked = false;
    else if (options.state == QLatin1String("expanded")) asked = true;
    else if (!options.state.isEmpty())
        return fail(QStringLiteral("--state needs collapsed or expanded for a colour picker, got \"%1\"").arg(options.state));
    // The state is cleared on a copy because DrawPlainControl refuses any --state.
    Options plain = options;
    plain.state.clear();
    // The picker sizes itself: collapsed it is its handle, expanded its whole panel.
    if (!plain.size) plain.size = QSize(21, 20);
    NoPausesSystem noPauses;
    // The first drawing also runs without pauses; the previous System is restored before the
    // result is checked.
    System* previous = SetSystem(&noPauses);
    auto drawn = DrawPlainControl<KelvoColorPicker>(plain, container, QSize(21, 20));
    SetSystem(previous);
    if (!drawn) return drawn;
    Drawing d = std::move(drawn).value();
    auto& picker = static_cast<KelvoColorPicker&>(*d.control);
    // Without --state, the picker's own Expand value decides.
    const bool expanded = asked.value_or(picker.expand());
    // The plain drawing is kept only when collapsed is wanted, Expand is false and the picker is
    // not shown expanded. Otherwise setExpand runs, to bring the shown look in line with the
    // wanted one.
    if (!expanded && !picker.expand() && !picker.shownExpanded()) return d;
    SetSystem(&noPauses);
    const Status set = picker.setExpand(expanded);
    if (expanded) picker.hoverTick();  // the first tick after showing fills the boxes with the colour
    SetSystem(previous);
    // The System is already restored, so a failed setExpand leaves nothing swapped.
    if (!set) return fail(set.error());
    // The picker's size changes with the expand state, so the container follows it before the face
    // is taken.
    container.resize(picker.size());
    d.face = picker.renderedImage();
    return d;
}

// Control names match in any case. --mask and --frames are refused for other controls before
// anything is drawn.
Result<Drawing> Draw(const Options& options, QWidget& container) {
    const QString name = options.control.toLower();
    const bool button = name == QLatin1String("kelvoclick");
    if (!button && (!options.mask.isEmpty() || !options.frames.isEmpty()))
        return fail(QStringLiteral("--mask and --frames are for KelvoClick only"));
    if (button) return DrawButtonControl(options, container);
    if (name == QLatin1String("kelvoscrollerv")) return DrawScrollerControl(options, container);
    if (name == QLatin1String("kelvoframe")) return DrawPlainControl<KelvoFrame>(options, container, QSize(200, 150));
    if (name == QLatin1String("kelvocolorpicker")) return DrawPickerControl(options, container);
    return fail(QStringLiteral("unknown control \"%1\": KelvoClick, KelvoScrollerV, KelvoFrame or KelvoColorPicker").arg(options.control));
}

// Every failure path in main goes through here and returns exit code 2.
int failWith(const QString& message) {
    std::fprintf(stderr, "kelvo-render: %s\n", qPrintable(message));
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless QT_QPA_PLATFORM is already set to something.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    // --help or -h anywhere on the line wins, even over other bad arguments.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    auto options = parse(args);
    if (!options) return failWith(options.error() + QStringLiteral("\n") + QString::fromLatin1(kUsage));

    Container container;
    if (auto s = setUpBackground(container, options->background); !s) return failWith(s.error());
    // Shown (off screen), the container delivers every size change to the control as it happens.
    container.setAttribute(Qt::WA_DontShowOnScreen);
    container.show();

    // The drawing is made only after the background is set up and the container is shown.
    auto drawn = Draw(*options, container);
    if (!drawn) return failWith(drawn.error());
    // Every PNG is encoded in memory before any file is touched, so an encoding failure writes
    // nothing.
    auto facePng = encodePng(drawn->face, options->out);
    if (!facePng) return failWith(facePng.error());
    // An empty array stands for no mask, so the check below passes when --mask is absent.
    Result<QByteArray> maskPng = QByteArray();
    if (!options->mask.isEmpty()) maskPng = encodePng(drawn->mask, options->mask);
    if (!maskPng) return failWith(maskPng.error());
    QList<QByteArray> framePngs;
    for (const QImage& frame : drawn->frames) {
        auto png = encodePng(frame, options->frames);
        if (!png) return failWith(png.error());
        framePngs << *png;
    }

    // All or nothing: every target is checked before the first is written, so a bad folder in any
    // of them leaves existing files untouched. A failure during the writes themselves removes the
    // files this run created; the writes replace files whole, so older ones are never left cut short.
    if (!options->frames.isEmpty()) {
        const QFileInfo folder(options->frames);
        // The frames folder is made here, before the other targets are checked.
        if (!folder.exists() && !QDir().mkpath(options->frames))
            return failWith(QStringLiteral("--frames: cannot make the folder \"%1\"").arg(options->frames));
        if (!QFileInfo(options->frames).isDir() || !QFileInfo(options->frames).isWritable())
            return failWith(QStringLiteral("--frames: \"%1\" is not a writable folder").arg(options->frames));
    }
    // For each of save, out and mask, when given, the path must not be a folder and its folder
    // must exist and be writable.
    for (const QString& target : {options->save, options->out, options->mask}) {
        if (target.isEmpty()) continue;
        const QFileInfo info(target);
        const QFileInfo folder(info.absolutePath());
        if (info.isDir() || !folder.isDir() || !folder.isWritable())
            return failWith(QStringLiteral("cannot write \"%1\": %2").arg(target, info.isDir() ? QStringLiteral("it is a folder")
                                                                                         : QStringLiteral("its folder is missing or read-only")));
    }
    // Only files that did not exist before this run are listed, so undo never removes a file that
    // was already there.
    QStringList created;
    const auto undo = [&] {
        for (const QString& file : created) QFile::remove(file);
    };
    // Records the file after a successful writer call only when it did not exist before.
    const auto write = [&](const QString& fileName, const auto& writer) -> Status {
        const bool existed = QFileInfo::exists(fileName);
        if (auto s = writer(); !s) return s;
        if (!existed) created << fileName;
        return ok();
    };
    // The save comes first and nothing is created before it, so its failure needs no undo.
    if (!options->save.isEmpty())
        if (auto s = write(options->save, [&] { return drawn->save(options->save); }); !s)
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
        // Frames are numbered from 1 and padded to four digits: i = 0 gives frame-0001.png.
        const QString name = QDir(options->frames).filePath(QStringLiteral("frame-%1.png").arg(i + 1, 4, 10, QLatin1Char('0')));
        if (auto s = write(name, [&] { return ReplaceFile(name, framePngs[i]); }); !s) {
            undo();
            return failWith(s.error());
        }
    }
    // Success: every requested file has been written.
    return 0;
}
