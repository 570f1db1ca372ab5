#include "surface.h"

#include "fonts.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <limits>

using namespace kelvo;

namespace {

constexpr OleColor kBlack = 0, kWhite = 0xFFFFFF, kRed = 0x0000FF;

// Renders the surface as rows of characters: '.' for the background and '#' for any other colour,
// so a drawing's exact pixels read at a glance in a failure message.
std::string picture(const Surface& s) {
    std::string out;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) out += *s.point(x, y) == kWhite ? '.' : '#';
        out += '\n';
    }
    return out;
}

Surface blank(int w, int h) { return Surface(w, h, kWhite); }

}  // namespace

TEST(Surface, LinesExcludeTheirEndPoint) {
    const struct { int x1, y1, x2, y2; const char* expected; } cases[] = {
        {0, 0, 4, 0, "####.\n.....\n.....\n"},
        {4, 2, 0, 2, ".....\n.....\n.####\n"},
        {1, 0, 1, 3, ".#...\n.#...\n.#...\n"},
        {0, 0, 2, 2, "#....\n.#...\n.....\n"},
        {3, 1, 3, 1, ".....\n.....\n.....\n"},
        {-5, 1, 10, 1, ".....\n#####\n.....\n"},
    };
    for (const auto& c : cases) {
        Surface s = blank(5, 3);
        s.line(c.x1, c.y1, c.x2, c.y2, kBlack);
        EXPECT_EQ(picture(s), c.expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

TEST(Surface, WideLinesHonourThePenWidth) {
    Surface s = blank(9, 9);
    s.setDrawWidth(3);
    s.line(4, 0, 4, 9, kBlack);
    for (int x : {3, 4, 5}) EXPECT_EQ(*s.point(x, 4), kBlack) << x;
    for (int x : {1, 7}) EXPECT_EQ(*s.point(x, 4), kWhite) << x;
}

// A run shares one painter among its lines; each must still land exactly as a lone line() does,
// overlaps in order, in every pen width, including lines cut at the edge and far beyond it.
TEST(Surface, ARunOfLinesDrawsWhatEachLineDrawsAlone) {
    struct Line {
        double x1, y1, x2, y2;
        OleColor c;
    };
    const Line lines[] = {{0, 0, 30, 0, kRed},   {0, 3, 30, 3, kBlack},  {2, -1, 2, 25, kRed},      {5, 5, 28, 17, kBlack},
                          {29, 2, 1, 20, kRed},  {-1e6, 10, 1e6, 10, 0x00FF00}, {12.5, 0, 12.5, 21.5, 0x808080}, {7, 7, 7, 7, kRed}};
    for (int width : {1, 2, 3, 5}) {
        SCOPED_TRACE(width);
        Surface alone = blank(32, 24), together = blank(32, 24);
        alone.setDrawWidth(width);
        together.setDrawWidth(width);
        for (const Line& l : lines) alone.line(l.x1, l.y1, l.x2, l.y2, l.c);
        {
            Surface::LineRun run(together);
            for (const Line& l : lines) run.line(l.x1, l.y1, l.x2, l.y2, l.c);
        }
        EXPECT_EQ(together.image(), alone.image());
    }
}

// A wide line is the painter's aliased round-capped stroke between the rounded end points, wherever
// it lies: inside, across an edge, partly or wholly outside, in every direction and pen width.
TEST(Surface, AWideLineIsThePaintersStrokeWhereverItLies) {
    const QRgb black = qRgb(0, 0, 0);
    for (int width : {2, 3, 4, 5, 7, 10})
        for (int dx : {-23, -6, -1, 0, 1, 2, 9, 40})
            for (int dy : {-11, -3, 0, 1, 5, 17})
                for (const QPoint start : {QPoint(20, 12), QPoint(0, 0), QPoint(-3, 30), QPoint(47, -2), QPoint(13, 33), QPoint(-40, -30)}) {
                    Surface s = blank(48, 34);
                    s.setDrawWidth(width);
                    s.line(start.x(), start.y(), start.x() + dx, start.y() + dy, kBlack);
                    QImage expected(48, 34, QImage::Format_RGB32);
                    expected.fill(Qt::white);
                    {
                        QPainter painter(&expected);
                        painter.setRenderHint(QPainter::Antialiasing, false);
                        painter.setPen(QPen(QColor::fromRgb(black), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                        painter.drawLine(start, start + QPoint(dx, dy));
                    }
                    ASSERT_EQ(s.image(), expected) << "width " << width << ", from " << start.x() << "," << start.y() << " by " << dx << "," << dy;
                }
}

TEST(Surface, BoxesIncludeBothCornersAndCentreThePen) {
    Surface s = blank(6, 5);
    s.box(1, 1, 4, 3, kBlack);
    EXPECT_EQ(picture(s), "......\n.####.\n.#..#.\n.####.\n......\n");

    Surface wide = blank(7, 7);
    wide.setDrawWidth(2);
    wide.box(2, 2, 5, 5, kBlack);  // a 2-pixel pen starts one pixel before each edge
    EXPECT_EQ(picture(wide), ".......\n.#####.\n.#####.\n.##.##.\n.#####.\n.#####.\n.......\n");

    Surface clipped = blank(4, 4);
    clipped.box(0, 0, 4, 4, kBlack);  // right and bottom edges fall outside
    EXPECT_EQ(picture(clipped), "####\n#...\n#...\n#...\n");

    Surface filled = blank(4, 3);
    filled.fillBox(1, 0, 2, 1, kRed);
    EXPECT_EQ(picture(filled), ".##.\n.##.\n....\n");
}

TEST(Surface, CirclesAreOutlinesAboutTheirCentre) {
    Surface s = blank(21, 21);
    s.setDrawWidth(2);
    s.circle(10, 10, 6, kBlack);
    EXPECT_EQ(*s.point(10, 10), kWhite);
    EXPECT_EQ(*s.point(16, 10), kBlack);
    EXPECT_EQ(*s.point(4, 10), kBlack);
    EXPECT_EQ(*s.point(10, 4), kBlack);
    EXPECT_EQ(*s.point(10, 19), kWhite);
}

TEST(Surface, RoundRectFillsInsideItsExclusiveEdges) {
    Surface s = blank(20, 10);
    s.setForeColor(kBlack);
    s.setFillColor(kRed);
    s.setFillStyle(FillStyle::Solid);
    s.roundRect(0, 0, 20, 10, 6, 6);
    EXPECT_EQ(*s.point(10, 5), kRed);
    EXPECT_EQ(*s.point(10, 0), kBlack);
    EXPECT_EQ(*s.point(19, 5), kBlack);
    EXPECT_EQ(*s.point(10, 9), kBlack);
    EXPECT_EQ(*s.point(0, 0), kWhite);  // the corner is cut away
    EXPECT_EQ(*s.point(19, 9), kWhite);
}

TEST(Surface, RoundRectCornersMirrorEachOther) {
    // Each case: the rectangle's size, the corner ellipse and the pen width. The shape is drawn at
    // an offset inside a larger surface, so a stray pixel past the exclusive edges shows as well.
    const struct { int w, h, ew, eh, pen; } cases[] = {
        {81, 33, 11, 11, 1}, {20, 10, 6, 6, 1}, {50, 50, 13, 7, 1}, {7, 5, 7, 5, 1},  {10, 3, 40, 40, 1},
        {134, 50, 18, 18, 1}, {81, 33, 11, 11, 3}, {30, 21, 0, 9, 1},  {9, 9, 4, 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " corner " << c.ew << "x" << c.eh << " pen " << c.pen);
        Surface s = blank(c.w + 4, c.h + 4);
        s.setForeColor(kBlack);
        s.setFillColor(kRed);
        s.setFillStyle(FillStyle::Solid);
        s.setDrawWidth(c.pen);
        s.roundRect(2, 2, c.w + 2, c.h + 2, c.ew, c.eh);
        const QImage shape = s.image().copy(2, 2, c.w, c.h);
        EXPECT_EQ(shape, shape.mirrored(true, false));
        EXPECT_EQ(shape, shape.mirrored(false, true));
        // Nothing outside the rectangle: the two-pixel margin stays as it was.
        EXPECT_EQ(s.image().copy(0, 0, c.w + 4, 2), blank(c.w + 4, 2).image());
        EXPECT_EQ(s.image().copy(0, c.h + 2, c.w + 4, 2), blank(c.w + 4, 2).image());
        EXPECT_EQ(s.image().copy(0, 0, 2, c.h + 4), blank(2, c.h + 4).image());
        EXPECT_EQ(s.image().copy(c.w + 2, 0, 2, c.h + 4), blank(2, c.h + 4).image());
    }
    // The button's rounded mask at 81 × 33: every corner loses 3, 2 and 1 pixels on its outer rows.
    Surface s = blank(81, 33);
    s.setForeColor(kBlack);
    s.setFillStyle(FillStyle::Solid);
    s.setFillColor(kBlack);
    s.roundRect(0, 0, 81, 33, 11, 11);
    for (int y : {0, 32}) EXPECT_EQ(picture(s).substr(std::size_t(y) * 82, 82).find('#'), 3u) << y;
    for (int y : {1, 31}) EXPECT_EQ(picture(s).substr(std::size_t(y) * 82, 82).find('#'), 2u) << y;
    for (int y : {2, 30}) EXPECT_EQ(picture(s).substr(std::size_t(y) * 82, 82).find('#'), 1u) << y;
    EXPECT_EQ(picture(s).substr(3 * 82, 82), std::string(81, '#') + "\n");
}

TEST(Surface, UntranslatableColoursDrawNothing) {
    Surface s = blank(3, 3);
    s.fillBox(0, 0, 2, 2, kSystemColorFlag | 25);
    s.line(0, 0, 3, 0, 0x02000000);
    EXPECT_EQ(picture(s), "...\n...\n...\n");
    s.fillBox(0, 0, 0, 0, kSystemColorFlag | 8);  // window text: black
    EXPECT_EQ(*s.point(0, 0), kBlack);
}

TEST(Surface, PictureResizeAndClear) {
    Surface s = blank(4, 4);
    QImage img(6, 3, QImage::Format_RGB32);
    img.fill(qRgb(1, 2, 3));
    s.setPicture(Picture(img));
    EXPECT_EQ(s.width(), 4);  // size does not follow the picture...
    EXPECT_EQ(*s.point(3, 2), Rgb(1, 2, 3));
    EXPECT_EQ(*s.point(3, 3), kWhite);
    s.setAutoSize(true);  // ...until asked to
    EXPECT_EQ(s.width(), 6);
    EXPECT_EQ(s.height(), 3);
    s.fillBox(0, 0, 5, 2, kBlack);
    s.clear();  // back colour, then the picture again
    EXPECT_EQ(*s.point(5, 2), Rgb(1, 2, 3));

    s.setAutoSize(false);
    s.resize(8, 5);  // the drawing stays at the top left, new area in the back colour
    EXPECT_EQ(*s.point(5, 2), Rgb(1, 2, 3));
    EXPECT_EQ(*s.point(7, 4), kWhite);
    s.resize(-3, 2);
    EXPECT_EQ(s.width(), 0);
    s.fillBox(0, 0, 5, 5, kBlack);  // drawing on nothing is harmless
    EXPECT_FALSE(s.point(0, 0));
}

TEST(Surface, TextWrapsAtWordsAndUnderlinesMnemonics) {
    Surface s = blank(60, 60);
    s.setForeColor(kBlack);
    s.setFont(FontValue{"MS Sans Serif", 8.25});
    const int oneLine = MeasureText(s.font(), "Kelvo").height();
    EXPECT_EQ(oneLine, s.drawText("Kelvo", {0, 0, 60, 60}, TextFormat::WordBreak));

    Surface wrapped = blank(60, 60);
    wrapped.setFont(s.font());
    wrapped.setForeColor(kBlack);
    EXPECT_EQ(wrapped.drawText("Kelvo Click Kelvo", {0, 0, 50, 60}, TextFormat::WordBreak | TextFormat::Center), 3 * oneLine);

    // A single "&" takes no room of its own; "&&" is one literal ampersand.
    EXPECT_EQ(MeasureText(s.font(), "A&B").width(), MeasureText(s.font(), "AB").width());
    EXPECT_GT(MeasureText(s.font(), "A&&B").width(), MeasureText(s.font(), "AB").width());

    // The mnemonic's underline: a plain "K" leaves the row under the baseline empty; "&K" marks it.
    auto inkRows = [](const Surface& surface) {
        std::vector<int> rows;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                if (*surface.point(x, y) != kWhite) { rows.push_back(y); break; }
        return rows;
    };
    Surface plain = blank(20, 20), marked = blank(20, 20);
    for (Surface* t : {&plain, &marked}) t->setForeColor(kBlack), t->setFont(s.font());
    plain.drawText("K", {0, 0, 20, 20}, 0);
    marked.drawText("&K", {0, 0, 20, 20}, 0);
    EXPECT_GT(inkRows(marked).back(), inkRows(plain).back());
    EXPECT_EQ(inkRows(marked).front(), inkRows(plain).front());
}

TEST(Surface, VerticalCentringNeedsASingleLine) {
    Surface top = blank(40, 40), centred = blank(40, 40);
    for (Surface* t : {&top, &centred}) t->setForeColor(kBlack);
    top.drawText("x", {0, 0, 40, 40}, TextFormat::VCenter | TextFormat::WordBreak);
    centred.drawText("x", {0, 0, 40, 40}, TextFormat::VCenter | TextFormat::SingleLine);
    auto firstInkRow = [](const Surface& s) {
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (*s.point(x, y) != kWhite) return y;
        return -1;
    };
    EXPECT_LT(firstInkRow(top), 10);
    EXPECT_GT(firstInkRow(centred), 12);
}

TEST(Surface, TextIsClippedToItsRectangle) {
    Surface s = blank(40, 20);
    s.setForeColor(kBlack);
    s.drawText("WWWWWWWW", {5, 2, 15, 18}, TextFormat::SingleLine);
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(*s.point(4, y), kWhite);
        EXPECT_EQ(*s.point(15, y), kWhite);
    }
}

TEST(Surface, FarAwayLinesAreCutNotStepped) {
    Surface s = blank(81, 33);
    s.line(0, 5, 1e9, 5, kBlack);  // would step a billion pixels
    s.line(-2e9, 0, 2e9, 1, kBlack);
    s.line(-1e300, -1e300, 1e300, 1e300, kBlack);
    EXPECT_EQ(*s.point(40, 5), kBlack);
    EXPECT_EQ(*s.point(40, 20), kWhite);
    EXPECT_EQ(s.drawText("x", {std::numeric_limits<int>::min(), 0, 77, 20}, 0), 0);  // a width beyond int draws nothing
}

// A long text draws only the lines that can show, and those exactly as the whole text gives them,
// marks and all: compared with Qt drawing the whole text into the same clipped rectangle.
TEST(Surface, LongWrappedTextDrawsItsVisibleLinesExactly) {
    QString text;
    for (int i = 0; text.size() < 20000; ++i)
        text += QStringLiteral("Line %1 &saves && &quits%2").arg(i).arg(i % 3 == 0 ? QStringLiteral("\n") : QStringLiteral(" "));
    const FontValue font{"MS Sans Serif", 8.25};
    const struct {
        const char* name;
        EdgeRect rect;
        unsigned format;
    } cases[] = {
        {"the first lines", {2, 3, 79, 40}, TextFormat::WordBreak | TextFormat::Center},
        {"lines deep in the text", {5, -20000, 120, 60}, TextFormat::WordBreak},
        {"right aligned, deep", {5, -7013, 120, 60}, TextFormat::WordBreak | TextFormat::Right},
        {"wholly above the surface", {5, -900, 120, -10}, TextFormat::WordBreak},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s = blank(130, 60);
        s.setFont(font);
        s.setForeColor(kBlack);
        s.drawText(text, c.rect, c.format);

        QImage expected(130, 60, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter p(&expected);
        p.setFont(MakeFont(font));
        p.setPen(Qt::black);
        const QRect box(c.rect.left, c.rect.top, c.rect.right - c.rect.left, c.rect.bottom - c.rect.top);
        p.setClipRect(box);
        p.drawText(box, QtTextFlags(c.format), text);
        p.end();
        EXPECT_EQ(s.image().convertToFormat(QImage::Format_RGB32), expected);
    }
}
