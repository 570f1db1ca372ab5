/*
 * Runs the render tool as its own process and checks what it leaves behind: the images, masks,
 * settings files and numbered frames it writes, its exit code, and its error text. The helper
 * `render` starts the program named by `KELVO_RENDER` with the given arguments and waits up to 60
 * seconds. It returns the exit code and standard error. Each test works inside a `QTemporaryDir`,
 * which removes its files when it goes out of scope, and compares pixels or sizes between runs.
 * Runs with bad input must exit with 2, name the offending argument, and write no output file.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The result of one run. `err` holds all of standard error, decoded with the local 8-bit codec, so
// an assertion message can show why a run failed.
struct Outcome {
    int code;
    QString err;
};

Outcome render(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(KELVO_RENDER), args);
    // The run is given at most 60 s. The exit code and error text are then read from whatever
    // `QProcess` holds at that point, so a hang shows as a failed expectation rather than a stuck
    // test.
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
}

}  // namespace

TEST(RenderTool, WritesFaceAndMask) {
    QTemporaryDir dir;
    const QString face = dir.filePath("face.png"), mask = dir.filePath("mask.png");
    // This is a 100 × 40 gradient face whose first colour is pure blue, on a red container. The
    // check at (0, 20) expects the left edge halfway down to be exactly that blue, with no red
    // showing through. `--mask` writes a second image of the same size.
    const Outcome r = render({"--set", "ButtonStyle=Gradient", "--set", "GradientNormal1=#0000FF", "--size", "100x40", "--out", face,
                          "--mask", mask, "--background", "#FF0000"});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    const QImage image(face);
    EXPECT_EQ(image.size(), QSize(100, 40));
    EXPECT_EQ(image.pixel(0, 20), qRgb(0, 0, 255));
    EXPECT_EQ(QImage(mask).size(), QSize(100, 40));

    // With no settings and no `--background`, the default look is drawn over the same file. Its
    // corner must come out fully transparent, while (40, 16) inside the face stays opaque.
    const Outcome aqua = render({"--out", face});
    ASSERT_EQ(aqua.code, 0) << qPrintable(aqua.err);
    EXPECT_EQ(qAlpha(QImage(face).pixel(0, 0)), 0);  // the skin's black corner is see-through
    EXPECT_EQ(qAlpha(QImage(face).pixel(40, 16)), 255);
}

// The arrow, a texture from a file and the shadow, as a user asks for them on the command line.
TEST(RenderTool, DrawsArrowTextureAndShadow) {
    QTemporaryDir dir;
    const QString texture = dir.filePath("white.bmp"), face = dir.filePath("face.png");
    // The texture is written to disk so that the tool reads it through `TextureImage`. At
    // `TextureAlpha` 128, white over the red arrow gives the (255, 128, 128) expected below.
    QImage white(8, 8, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(texture, "BMP"));
    // `Caption=` is set empty so that no text covers the arrow pixel being checked.
    const Outcome r = render({"--set", "ButtonStyle=Gradient", "--set", "Caption=", "--set", "ArrowShow=True", "--set",
                              "ArrowColor=#FF0000", "--set", "Texture=True", "--set", "TextureImage=" + texture, "--set",
                              "TextureType=TextureScreen", "--set", "TextureAlpha=128", "--set", "Shadow=True", "--set",
                              "ShadowStyle=Shadow_Box", "--set", "ShadowSize=3", "--set", "ShadowColor=#0000FF", "--background",
                              "#00FF00", "--out", face});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    const QImage image(face);
    // The red arrow, half whitened by the texture, on the face shrunk by 3 into 75 × 27: the
    // arrow's base row 16 lands on row 16 and its centre column 71 on column 69.
    EXPECT_EQ(image.pixel(69, 16), qRgb(255, 128, 128));
    EXPECT_EQ(image.pixel(79, 16), qRgb(0, 0, 255));  // the box shadow right of the face
    EXPECT_EQ(image.pixel(40, 31), qRgb(0, 0, 255));  // and below it
    EXPECT_GT(qGreen(image.pixel(80, 0)), 240);       // the container above the shadow
}

TEST(RenderTool, BadInputExitsTwoAndWritesNothing) {
    QTemporaryDir dir;
    const QString out = dir.filePath("out.png");
    QFile junk(dir.filePath("junk.bmp"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The file starts with the bitmap signature but holds no valid header. The tool must therefore
    // reject it by its content and not by its first two bytes.
    junk.write("BM this is not a bitmap");
    junk.close();
    // The error for a folder given to `--load` must name the folder's path. It is kept as UTF-8
    // bytes because each case's expected text is a `const char*`.
    const QByteArray folder = dir.path().toUtf8();
    // Each case pairs bad arguments with the text the error must contain. That text is the unknown
    // key, the key whose value fails to parse, the missing or unreadable file, or the option
    // itself.
    const struct { QStringList args; const char* named; } cases[] = {
        {{"--set", "Bogus=1"}, "Bogus"},
        {{"--set", "Tint=maybe"}, "Tint"},
        {{"--set", "ButtonStyle=Marble"}, "ButtonStyle"},
        {{"--set", "TintColor=#12345"}, "TintColor"},
        {{"--set", "PicNormal=" + dir.filePath("missing.bmp")}, "missing.bmp"},
        {{"--set", "PicNormal=" + junk.fileName()}, "junk.bmp"},
        {{"--background", dir.filePath("nothing.png")}, "nothing.png"},
        {{"--size", "0x10"}, "--size"},
        {{"--state", "hover"}, "--state"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"--load", dir.filePath("missing.kcs")}, "missing.kcs"},
        {{"--load", dir.path()}, folder.constData()},
        {{"--save", dir.filePath("nofolder/look.kcs")}, "nofolder/look.kcs"},
        {{"--load"}, "--load"},
        {{"--scale", "0"}, "--scale"},
        {{"--scale", "two"}, "--scale"},
    };
    for (const auto& c : cases) {
        // A valid `--out` is appended to every case. Any failure therefore comes from the case's
        // own arguments, and the same output path is checked for every case.
        const Outcome r = render(c.args + QStringList{"--out", out});
        EXPECT_EQ(r.code, 2) << qPrintable(c.args.join(' '));
        EXPECT_TRUE(r.err.contains(c.named)) << qPrintable(r.err);
        // All cases share one output path. A single stray write would therefore also fail this
        // check for every case after it.
        EXPECT_FALSE(QFile::exists(out));
    }
    // Valid settings with no `--out` are still an error.
    EXPECT_EQ(render({"--set", "Tint=True"}).code, 2);  // no --out
}

// --scale 2 draws what a control twice the size with every length doubled draws.
TEST(RenderTool, ScaleTwoDrawsTheDoubledControl) {
    QTemporaryDir dir;
    const QString scaled = dir.filePath("scaled.png"), doubled = dir.filePath("doubled.png");
    const QStringList look{"--set", "ButtonStyle=Gradient", "--set", "BorderStyle=Border_SimpleBox", "--set", "ArrowShow=True",
                           "--set", "Shadow=True", "--set", "ShadowStyle=Shadow_Round", "--background", "#00FF00"};
    // This draws a 90 × 30 control at ratio 2. The border is 2, the arrow 4 and the shadow 3, so
    // the image comes out 180 × 60.
    Outcome r = render(look + QStringList{"--set", "BorderSize=2", "--set", "ArrowSize=4", "--set", "ShadowSize=3", "--size",
                                          "90x30", "--scale", "2", "--out", scaled});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    // The same look is drawn at ratio 1 with every length doubled. The font is given at 16.5
    // points, which the test expects to match the default font drawn at ratio 2.
    r = render(look + QStringList{"--set", "BorderSize=4", "--set", "ArrowSize=8", "--set", "ShadowSize=6", "--set",
                                  "Font=MS Sans Serif,16.5", "--size", "180x60", "--out", doubled});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    const QImage a(scaled), b(doubled);
    EXPECT_EQ(a.size(), QSize(180, 60));
    // `QImage` `==` compares every pixel, so any rounding difference between the two paths fails
    // here.
    EXPECT_TRUE(a == b);

    const QString frame = dir.filePath("frame.png");
    // With no `--size`, the frame takes its default size. That default is 200 × 150 (checked
    // further down), so ratio 2 gives 400 × 300.
    r = render({"--control", "KelvoFrame", "--scale", "2", "--out", frame});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    EXPECT_EQ(QImage(frame).size(), QSize(400, 300));
}

// A look saved by one run and loaded by another draws the same face; the settings file is written
// only when the image is.
TEST(RenderTool, SavedSettingsLoadIntoTheSameFace) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("look.kcs"), first = dir.filePath("first.png"), second = dir.filePath("second.png");
    // `BorderStyle` is given as a plain number here, and the tool accepts it as well as a named
    // value.
    const Outcome saved = render({"--set", "ButtonStyle=Gradient", "--set", "GradientNormal1=#2040FF", "--set", "BorderStyle=2",
                                  "--set", "RoundBorder=True", "--set", "CaptionColor=#FFFF00", "--set", "Font=Liberation Serif,11,Bold",
                                  "--set", "Tint=True", "--save", settings, "--out", first});
    ASSERT_EQ(saved.code, 0) << qPrintable(saved.err);
    const Outcome loaded = render({"--load", settings, "--out", second});
    ASSERT_EQ(loaded.code, 0) << qPrintable(loaded.err);
    const QImage a(first), b(second);
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a, b);
    // Loading a file that does not exist gives a null image. This check confirms that `a` differs
    // from that null image and holds a drawn face.
    EXPECT_NE(a, QImage(dir.filePath("nothing.png")));

    const QString unsaved = dir.filePath("unsaved.kcs");
    // The image cannot be written into a folder that does not exist, so the run exits with 2. The
    // settings file named by `--save` must not appear either.
    EXPECT_EQ(render({"--save", unsaved, "--out", dir.filePath("nofolder/face.png")}).code, 2);
    EXPECT_FALSE(QFile::exists(unsaved));
}

// A transition as numbered frames: the hover effect's, then the fade's, ending on the face --out shows.
TEST(RenderTool, FramesOfATransition) {
    QTemporaryDir dir;
    const QString frames = dir.filePath("frames"), face = dir.filePath("face.png");
    // Hovering with the blink effect and a fade of 75 plays the effect's frames and then the
    // fade's steps. Each step is written into the frames folder.
    const Outcome r = render({"--set", "Effects=Fx_Blink", "--set", "FadeDelay=75", "--state", "over", "--frames", frames, "--out", face});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    // The names carry four zero-padded digits, so sorting by name puts the frames in playback
    // order.
    const QStringList files = QDir(frames).entryList({"*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 11 + 10) << "eleven blinks, ten fade steps";
    EXPECT_EQ(files.front(), "frame-0001.png");
    EXPECT_EQ(files.back(), "frame-0021.png");
    EXPECT_NE(QImage(QDir(frames).filePath(files.front())), QImage(QDir(frames).filePath(files.back())));
    // The last frame must be exactly the picture `--out` writes.
    EXPECT_EQ(QImage(QDir(frames).filePath(files.back())), QImage(face));

    const Outcome still = render({"--frames", dir.filePath("none"), "--out", face});  // normal to normal: nothing moves
    ASSERT_EQ(still.code, 0) << qPrintable(still.err);
    EXPECT_TRUE(QDir(dir.filePath("none")).isEmpty());
}

// Any control by name, with its own properties; a scroller's --state names the glowing part.
TEST(RenderTool, DrawsOtherControlsByName) {
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.png"), glowing = dir.filePath("glowing.png"), store = dir.filePath("scroller.txt");
    // Colour preset 5 is applied and then saved to a text store. The later `--load` must bring it
    // back without repeating `--set`.
    Outcome r = render({"--control", "KelvoScrollerV", "--set", "BarColorStyle=5", "--out", plain, "--save", store});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    EXPECT_EQ(QImage(plain).size(), QSize(17, 200));
    r = render({"--control", "KelvoScrollerV", "--load", store, "--state", "top", "--out", glowing});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    const QImage a(plain), b(glowing);
    // Only the top 17 × 17 square, the top arrow, may change with `--state top`. Rows 40 to 139 of
    // the track must stay the same.
    EXPECT_NE(a.copy(0, 0, 17, 17), b.copy(0, 0, 17, 17)) << "the top arrow glows";
    EXPECT_EQ(a.copy(0, 40, 17, 100), b.copy(0, 40, 17, 100)) << "the saved preset came back with --load";

    const QString frame = dir.filePath("frame.png");
    r = render({"--control", "KelvoFrame", "--set", "FrameStyle=1", "--set", "Caption=Options", "--out", frame});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    // The frame's default size is 200 × 150, and its centre pixel is checked for the dark
    // gradient.
    EXPECT_EQ(QImage(frame).size(), QSize(200, 150));
    EXPECT_LT(qGray(QImage(frame).pixel(100, 75)), 128) << "the preset's dark gradient";

    const QString handle = dir.filePath("handle.png"), panel = dir.filePath("panel.png");
    r = render({"--control", "KelvoColorPicker", "--out", handle});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    // A collapsed picker is 21 × 20. Expanded, it grows to 187 rows, as the next run checks.
    EXPECT_EQ(QImage(handle).size(), QSize(21, 20));
    r = render({"--control", "KelvoColorPicker", "--state", "expanded", "--set", "ColorValue=#3080C0", "--out", panel});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    EXPECT_EQ(QImage(panel).height(), 187);

    // Each case here is valid for some other control. The cases are a state from a different
    // control, an unknown control name, a property the scroller lacks, and `--mask` on a control
    // that takes none. The error must name the part that does not fit.
    const struct { QStringList args; const char* named; } bad[] = {
        {{"--control", "KelvoColorPicker", "--state", "open"}, "--state"},
        {{"--control", "KelvoFrame", "--state", "over"}, "--state"},
        {{"--control", "KelvoToaster"}, "KelvoToaster"},
        {{"--control", "KelvoScrollerV", "--state", "over"}, "--state"},
        {{"--control", "KelvoScrollerV", "--set", "Caption=x"}, "Caption"},
        {{"--control", "KelvoScrollerV", "--mask", dir.filePath("m.png")}, "--mask"},
    };
    for (const auto& c : bad) {
        const QString out = dir.filePath("bad.png");
        const Outcome o = render(c.args + QStringList{"--out", out});
        EXPECT_EQ(o.code, 2) << c.named;
        EXPECT_TRUE(o.err.contains(QString::fromLatin1(c.named))) << qPrintable(o.err);
        EXPECT_FALSE(QFile::exists(out));
    }
}

// The picture is what the control shows once its animations are over: the fade's last face carries
// the icon as a face shown without a fade does, and a fade whose timer never ticks (FadeDelay 0)
// leaves the old face, with or without --frames.
TEST(RenderTool, ShowsWhatTheControlShowsAfterItsFade) {
    QTemporaryDir dir;
    const QString icon = dir.filePath("icon.bmp");
    // The icon is a magenta square with a disc of colour (200, 20, 20). The disc holds every pixel
    // whose centre lies less than 6 from (7.5, 7.5), 112 pixels in all.
    QImage disc(16, 16, QImage::Format_RGB32);
    disc.fill(qRgb(255, 0, 255));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) < 36) disc.setPixel(x, y, qRgb(200, 20, 20));
    ASSERT_TRUE(disc.save(icon, "BMP"));
    // The lambda uses `EXPECT` rather than `ASSERT` because it returns an image, and gtest's
    // `ASSERT` macros only work in functions returning void.
    const auto face = [&](const QString& name, const QStringList& args) {
        const QString out = dir.filePath(name);
        const Outcome r = render(args + QStringList{"--out", out});
        EXPECT_EQ(r.code, 0) << qPrintable(r.err);
        return QImage(out);
    };
    const QStringList withIcon{"--set", "ButtonIcon=" + icon, "--set", "ButtonIconShow=True", "--state", "down"};
    const QImage faded = face("faded.png", withIcon), plain = face("plain.png", withIcon + QStringList{"--set", "Fade=False"});
    // Only exact icon-red pixels are counted. More than 100 of the disc's 112 means the icon is
    // drawn with its colours unchanged.
    int red = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) red += plain.pixel(x, y) == qRgb(200, 20, 20);
    EXPECT_GT(red, 100) << "the icon shows";
    EXPECT_EQ(faded, plain);

    // With `FadeDelay` 0 the fade timer never advances. The pressed state therefore still shows
    // the normal face.
    const QStringList still{"--set", "FadeDelay=0", "--set", "Caption=Go", "--state", "down"};
    const QImage normal = face("normal.png", {"--set", "Caption=Go"});
    // With the default fade, pressing does change the picture. This is what makes the next check
    // meaningful.
    EXPECT_NE(face("down.png", {"--set", "Caption=Go", "--state", "down"}), normal);
    EXPECT_EQ(face("kept.png", still), normal);
    const QString frames = dir.filePath("frames");
    EXPECT_EQ(face("kept-frames.png", still + QStringList{"--frames", frames}), normal);
    EXPECT_TRUE(QDir(frames).isEmpty()) << "no fade step is ever shown";
}

// A picker store saved expanded loads expanded; --state still chooses.
TEST(RenderTool, PickerFollowsItsStoredExpand) {
    QTemporaryDir dir;
    const QString store = dir.filePath("picker.txt"), out = dir.filePath("picker.png");
    // Expanding is saved as a property, and the picture is already 187 rows tall.
    Outcome r = render({"--control", "KelvoColorPicker", "--set", "Expand=True", "--save", store, "--out", out});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    EXPECT_EQ(QImage(out).height(), 187);
    r = render({"--control", "KelvoColorPicker", "--load", store, "--out", out});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    EXPECT_EQ(QImage(out).height(), 187) << "expanded, as stored";
    // `--state` overrides the stored expand and draws the collapsed handle.
    r = render({"--control", "KelvoColorPicker", "--load", store, "--state", "collapsed", "--out", out});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    EXPECT_EQ(QImage(out).size(), QSize(21, 20));
}
