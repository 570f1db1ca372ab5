// Every button face drawn for a few hundred random, seeded property sets, compared against a table
// of digests taken from an earlier build (button_faces.txt, one line per set). A change to any
// pixel of the face, the shown image, the shape mask, any animation frame, or to the caption, icon
// and arrow placement shows as a changed line. Sets draw at device ratios 1, 1.5 and 2, so the
// rounding of logical sizes to device pixels is covered too.
//
// After an intended change of the drawing, rewrite the table with
//   KELVO_WRITE_FACE_TABLE=1 ./button_faces_test
// and review the lines that changed.

#include "hosted_button.h"
#include "kelvoclick.h"
#include "system.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>

using namespace kelvo;

namespace {

constexpr int kCases = 320;
const char* const kTable = KELVO_FACE_TABLE;

// Pauses are not slept; the ghost effect's random numbers come from a fixed sequence.
class QuietSystem : public QtSystem {
public:
    void sleep(int) override {}
    double random() override { return double((next_++ * 37) % 100) / 100; }

private:
    int next_ = 0;
};

// A generator whose sequence is the same on every platform and standard library.
struct Rng {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % std::uint64_t(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    // Whole or half measures, as a user types them.
    double measure(int lo, int hi) { return between(2 * lo, 2 * hi) / 2.0; }
    OleColor colour() { return OleColor(next() & 0xFFFFFF); }
};

// FNV-1a over everything the drawing produced.
struct Digest {
    std::uint64_t h = 0xCBF29CE484222325ull;
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    }
    template <typename T> void value(T v) { bytes(&v, sizeof v); }
    void image(const QImage& image) {
        value(image.width()), value(image.height()), value(int(image.format()));
        const auto row = std::size_t(image.width()) * std::size_t(image.depth() / 8);
        for (int y = 0; y < image.height(); ++y) bytes(image.constScanLine(y), row);
    }
};

// Pictures made here rather than loaded: a few sizes, with and without alpha, with a corner pixel
// that keys out as an icon's does.
Picture MadePicture(Rng& rng, bool withAlpha) {
    const QSize size(rng.between(4, 70), rng.between(4, 50));
    QImage image(size, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(QColor::fromRgb(rng.colour()));
    QPainter painter(&image);
    painter.setPen(QColor::fromRgb(rng.colour()));
    painter.setBrush(QColor::fromRgba(withAlpha ? (rng.colour() | 0x80000000u) : (rng.colour() | 0xFF000000u)));
    painter.drawEllipse(QRect(QPoint(1, 1), size / 2));
    painter.drawLine(0, size.height() - 1, size.width() - 1, 0);
    painter.end();
    if (withAlpha) image.setPixel(0, 0, 0x00000000);
    return Picture(image);
}

const QString kCaptions[] = {QString(), QStringLiteral("Kelvo Click"), QStringLiteral("&OK"), QStringLiteral("Save && close"),
                             QStringLiteral("A rather long caption that wraps over several lines"), QStringLiteral("W"),
                             QStringLiteral("Ünïcödé ✓")};

void Apply(KelvoClick& b, Rng& rng) {
    // Fades off while the set is applied, so each set shows its result at once.
    (void)b.setFade(false);
    (void)b.setEnableEffects(false);
    (void)b.setButtonStyle(rng.below(14));
    if (rng.chance(20)) {
        (void)b.setPicNormal(MadePicture(rng, rng.chance(40)));
        (void)b.setPicOver(MadePicture(rng, rng.chance(40)));
        if (rng.chance(80)) (void)b.setPicDown(MadePicture(rng, rng.chance(40)));
        (void)b.setCustomPic(true);
    }
    if (rng.chance(30)) {
        (void)b.setTintColor(rng.colour());
        (void)b.setTintBright(rng.between(-255, 255));
        (void)b.setTintType(rng.below(5));
        (void)b.setTint(true);
    }
    (void)b.setGradientNormal1(rng.colour()), (void)b.setGradientNormal2(rng.colour());
    (void)b.setGradientOver1(rng.colour()), (void)b.setGradientOver2(rng.colour());
    (void)b.setGradientDown1(rng.colour()), (void)b.setGradientDown2(rng.colour());
    (void)b.setGradientStyle(rng.below(3));
    switch (rng.below(5)) {
    case 0: (void)b.setMaskColor(rng.colour()); break;
    case 1: (void)b.setMaskColor(0x00FFFFFF); break;
    case 2: (void)b.setMaskColor(OleColor(0x80000005u)); break;
    default: break;
    }
    (void)b.setBorderSize(rng.measure(1, 8));
    (void)b.setBorderStyle(rng.below(3));
    (void)b.setBorderColor(rng.colour());
    if (rng.chance(35)) {
        (void)b.setRoundSizeAuto(rng.chance(50));
        (void)b.setRoundWidth(rng.measure(0, 30));
        (void)b.setRoundHeight(rng.measure(0, 30));
        (void)b.setRoundBorder(true);
    }
    if (rng.chance(40)) {
        (void)b.setArrowDirection(rng.below(4));
        (void)b.setArrowPosition(rng.below(5));
        (void)b.setArrowSize(rng.measure(1, 12));
        (void)b.setArrowSplit(rng.chance(50));
        (void)b.setArrowColor(rng.colour());
        (void)b.setArrowShow(true);
    }
    if (rng.chance(30)) {
        if (rng.chance(80)) (void)b.setTextureImage(MadePicture(rng, rng.chance(30)));
        (void)b.setTextureSize(rng.measure(1, 10));
        (void)b.setTextureAlpha(rng.between(0, 255));
        (void)b.setTextureType(rng.below(4));
        (void)b.setTexture(true);
    }
    if (rng.chance(30)) {
        (void)b.setShadowColor(rng.colour());
        (void)b.setShadowSize(rng.measure(0, 20));
        (void)b.setShadowStyle(rng.below(4));
        (void)b.setShadow(true);
    }
    if (rng.chance(25)) {
        (void)b.setAlphaValue(rng.between(0, 255));
        (void)b.setAlpha(true);
    }
    if (rng.chance(45)) {
        (void)b.setButtonIcon(MadePicture(rng, rng.chance(50)));
        (void)b.setButtonIconPos(rng.below(5));
        (void)b.setButtonIconSize(rng.between(20, 150));
        (void)b.setButtonIconShadow(rng.chance(50));
        (void)b.setButtonIconShow(true);
    }
    (void)b.setCaption(kCaptions[rng.below(int(std::size(kCaptions)))]);
    (void)b.setCaptionColor(rng.colour());
    if (rng.chance(40)) {
        (void)b.setCaptionShadowColor(rng.colour());
        (void)b.setCaptionShadow(true);
    }
    if (rng.chance(40)) {
        (void)b.setCaptionAlignment(rng.below(9));
        (void)b.setCaptionAutoAlign(false);
    }
    if (rng.chance(40)) {
        FontValue font = b.buttonFont();
        font.size = rng.between(10, 32) / 2.0;
        font.bold = rng.chance(50);
        (void)b.setButtonFont(font);
    }
    (void)b.setUpMotion(rng.chance(50));
    (void)b.setEffects(rng.below(6));
    (void)b.setFadeDelay(rng.between(0, 100));
    (void)b.setEnableEffects(rng.chance(50));
    (void)b.setFade(rng.chance(40));
}

std::uint64_t FaceDigest(int index) {
    Rng rng{std::uint64_t(index) * 7919u + 1};
    const double ratios[] = {1, 1, 1.5, 2};
    const double ratio = ratios[rng.below(4)];
    const QSize size(rng.between(12, 220), rng.between(9, 100));

    Digest d;
    test_support::Hosted h(size);
    KelvoClick& b = *h.button;
    b.setDrawRatio(ratio);
    b.setFrameObserver([&d](const QImage& frame) { d.image(frame); });
    Apply(b, rng);

    const auto take = [&] {
        d.image(b.shownImage());
        d.image(b.maskImage());
        d.image(b.faceSurface().image());
        d.image(b.shapeMask());
        const EdgeRect& c = b.captionRect();
        d.value(c.left), d.value(c.top), d.value(c.right), d.value(c.bottom);
        const auto& i = b.iconRect();
        d.value(i.left), d.value(i.top), d.value(i.width), d.value(i.height);
        const ArrowPlacement& a = b.arrowPlacement();
        d.value(a.x), d.value(a.y), d.value(a.splitPos);
        d.value(b.upOffset());
    };
    take();
    int last = ButtonStateNormal;
    for (int state : {ButtonStateOver, ButtonStateDown, ButtonStateOver, ButtonStateNormal}) {
        b.DrawButton(state);
        // A change of state with Fade on starts a fade; its end is the face the state shows.
        if (b.fade() && state != last) b.finishFade();
        last = state;
        take();
    }
    return d.h;
}

std::map<int, std::uint64_t> ReadTable() {
    std::map<int, std::uint64_t> table;
    QFile file(QString::fromUtf8(kTable));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return table;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 2 || parts[0].startsWith(QLatin1Char('#'))) continue;
        table[parts[0].toInt()] = parts[1].toULongLong(nullptr, 16);
    }
    return table;
}

class ButtonFaces : public ::testing::Test {
protected:
    void SetUp() override { SetSystem(&quiet_); }
    void TearDown() override { SetSystem(nullptr); }
    QuietSystem quiet_;
};

}  // namespace

TEST_F(ButtonFaces, RandomSetsDrawAsTheTableRecords) {
    if (qEnvironmentVariableIsSet("KELVO_WRITE_FACE_TABLE")) {
        QFile file(QString::fromUtf8(kTable));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate));
        QTextStream out(&file);
        out << "# case digest: every face, mask, frame and placement of a random property set\n";
        for (int i = 0; i < kCases; ++i) out << i << ' ' << QString::number(FaceDigest(i), 16).rightJustified(16, QLatin1Char('0')) << '\n';
        return;
    }
    const auto table = ReadTable();
    ASSERT_EQ(int(table.size()), kCases) << "no complete table at " << kTable;
    for (int i = 0; i < kCases; ++i) {
        const std::uint64_t got = FaceDigest(i);
        if (got != table.at(i)) ADD_FAILURE() << "set " << i << " draws differently: " << std::hex << got << " instead of " << table.at(i);
    }
}
