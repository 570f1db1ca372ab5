#include "surface.h"

#include "fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace kelvo {

namespace {

std::optional<QRgb> resolve(OleColor c) {
    const auto rgb = TranslateColor(c);
    if (!rgb) return std::nullopt;
    return ToQRgb(*rgb);
}

// Fills [x0, x1) × [y0, y1), clipped to the image.
void fillSpan(QImage& image, int x0, int y0, int x1, int y1, QRgb rgb) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, image.width()), y1 = std::min(y1, image.height());
    if (x0 >= x1 || y0 >= y1) return;
    uchar* const bits = image.bits();  // asking for each row would check for sharing every time
    const qsizetype stride = image.bytesPerLine();
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<quint32*>(bits + y * stride);
        std::fill(row + x0, row + x1, rgb);
    }
}

void plot(QImage& image, int x, int y, QRgb rgb) {
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        reinterpret_cast<quint32*>(image.scanLine(y))[x] = rgb;
}

// Lines, circles and rounded rectangles the way a desktop draws them: aliased, in whole pixels.
struct AliasedPainter : QPainter {
    explicit AliasedPainter(QImage* image) : QPainter(image) { setRenderHint(QPainter::Antialiasing, false); }
};

// A wide line's pixels depend on its pen width and on the step from its start to its end alone:
// the painter's aliased stroke of a line moved by whole pixels is its stroke moved by as much. So
// each shape is stroked once, into runs of pixels relative to the start, and drawn from those after;
// a frame draws the same few dozen on every drawing, and a painter costs more than a short line.
struct WideSpan {
    int dy, x0, x1;  // [x0, x1) on row dy, relative to the start
};

const std::vector<WideSpan>* WideLineSpans(int width, int dx, int dy) {
    // Beyond this the scratch surface would cost more than the painter drawing the line itself.
    const int reach = width + 2;
    const qint64 scratchWidth = std::abs(qint64(dx)) + 2 * reach + 1, scratchHeight = std::abs(qint64(dy)) + 2 * reach + 1;
    if (scratchWidth * scratchHeight > 65536) return nullptr;
    struct Key {
        int width, dx, dy;
        bool operator==(const Key&) const = default;
    };
    struct Shape {
        Key key;
        std::vector<WideSpan> spans;
    };
    thread_local std::vector<Shape> shapes;
    const Key key{width, dx, dy};
    for (const Shape& shape : shapes)
        if (shape.key == key) return &shape.spans;
    if (shapes.size() >= 512) shapes.clear();  // a bound, not a policy: faces use few shapes
    QImage scratch(int(scratchWidth), int(scratchHeight), QImage::Format_RGB32);
    scratch.fill(0);
    const QPoint start(reach + std::max(0, -dx), reach + std::max(0, -dy));
    {
        AliasedPainter painter(&scratch);
        painter.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(start, start + QPoint(dx, dy));
    }
    Shape& shape = shapes.emplace_back(Shape{key, {}});
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width();) {
            if ((row[x] & 0x00FFFFFFu) == 0) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < scratch.width() && (row[x] & 0x00FFFFFFu) != 0) ++x;
            shape.spans.push_back({y - start.y(), from - start.x(), x - start.x()});
        }
    }
    return &shape.spans;
}

QImage blankImage(int width, int height) {
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    return image;
}

}  // namespace

Surface::Surface(int width, int height, OleColor backColor) : backColor_(backColor) {
    image_ = blankImage(width, height);
    clear();
}

void Surface::resize(int width, int height) {
    width = std::max(width, 0), height = std::max(height, 0);
    if (width == this->width() && height == this->height() && !image_.isNull()) return;
    // New area shows what a cleared surface shows: the back colour and the background picture.
    QImage old = image_;
    image_ = blankImage(width, height);
    clear();
    BitBlt(image_, 0, 0, std::min(width, old.width()), std::min(height, old.height()), old, 0, 0);
}

void Surface::setBackColor(OleColor c) {
    backColor_ = c;
    clear();
}

void Surface::setPicture(const OptionalPicture& picture) {
    picture_ = picture;
    if (autoSize_ && picture_ && !picture_->isEmpty()) resize(picture_->width(), picture_->height());
    clear();
}

void Surface::setAutoSize(bool on) {
    autoSize_ = on;
    if (autoSize_ && picture_ && !picture_->isEmpty() && image_.size() != picture_->image().size()) {
        resize(picture_->width(), picture_->height());
        clear();
    }
}

void Surface::clear() {
    if (image_.isNull()) return;
    if (picture_ && !picture_->isEmpty()) {
        // An opaque picture of the surface's size covers every pixel as it is: the surface shares
        // its pixels (each copies them when first written) instead of filling and then copying.
        const QImage& picture = picture_->image();
        if (picture.format() == QImage::Format_RGB32 && image_.format() == QImage::Format_RGB32 && picture.size() == image_.size() &&
            picture.devicePixelRatio() == image_.devicePixelRatio()) {
            image_ = picture;
            return;
        }
    }
    image_.fill(resolve(backColor_).value_or(0xFF000000u));
    if (picture_ && !picture_->isEmpty()) paintPicture(picture_->image(), Rect::of(picture_->image()));
}

namespace {

// Cuts the segment to the rectangle (Liang–Barsky); false when nothing of it is inside.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double left, double top, double right, double bottom) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!edge(-dx, x1 - left) || !edge(dx, right - x1) || !edge(-dy, y1 - top) || !edge(dy, bottom - y1)) return false;
    x2 = x1 + t1 * dx, y2 = y1 + t1 * dy;
    x1 += t0 * dx, y1 += t0 * dy;
    return true;
}

}  // namespace

void Surface::line(double x1, double y1, double x2, double y2, OleColor c) { LineRun(*this).line(x1, y1, x2, y2, c); }

Surface::LineRun::LineRun(Surface& surface) : surface_(surface) {}
Surface::LineRun::~LineRun() = default;

void Surface::LineRun::line(double x1, double y1, double x2, double y2, OleColor c) {
    QImage& image = surface_.image_;
    const int penWidth = surface_.drawWidth_;
    const auto rgb = resolve(c);
    if (!rgb || image.isNull()) return;
    // A line reaching far beyond the surface is first cut to a margin around it, so the stepping
    // below stays short and no coordinate overflows. Lines near the surface are drawn as given.
    const double margin = 2.0 * (image.width() + image.height()) + 16 + penWidth;
    const double left = -margin, top = -margin, right = image.width() + margin, bottom = image.height() + margin;
    auto near = [&](double x, double y) { return x >= left && x <= right && y >= top && y <= bottom; };
    if (!near(x1, y1) || !near(x2, y2))
        if (!ClipSegment(x1, y1, x2, y2, left, top, right, bottom)) return;
    int ax = RoundEven(x1), ay = RoundEven(y1);
    const int bx = RoundEven(x2), by = RoundEven(y2);
    if (penWidth > 1) {
        if (const auto* spans = WideLineSpans(penWidth, bx - ax, by - ay)) {
            for (const WideSpan& span : *spans) fillSpan(image, ax + span.x0, ay + span.dy, ax + span.x1, ay + span.dy + 1, *rgb);
            return;
        }
        if (!painter_) painter_ = std::make_unique<AliasedPainter>(&image);
        painter_->setPen(QPen(QColor::fromRgb(*rgb), penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter_->drawLine(QPoint(ax, ay), QPoint(bx, by));
        return;
    }
    // Bresenham from the start up to, not including, the end point.
    const int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
    const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    if (dx == 0) {  // the common vertical line, without the per-pixel stepping
        if (dy == 0) return;
        const int top = sy > 0 ? ay : by + 1, bottom = sy > 0 ? by : ay + 1;
        fillSpan(image, ax, top, ax + 1, bottom, *rgb);
        return;
    }
    if (dy == 0) {
        const int left = sx > 0 ? ax : bx + 1, right = sx > 0 ? bx : ax + 1;
        fillSpan(image, left, ay, right, ay + 1, *rgb);
        return;
    }
    int err = dx + dy;
    while (ax != bx || ay != by) {
        plot(image, ax, ay, *rgb);
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, ax += sx;
        if (e2 <= dx) err += dx, ay += sy;
    }
}

void Surface::box(double x1, double y1, double x2, double y2, OleColor c) {
    const auto rgb = resolve(c);
    if (!rgb || image_.isNull()) return;
    int l = RoundEven(x1), t = RoundEven(y1), r = RoundEven(x2), b = RoundEven(y2);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    // Each edge is a band of the pen width centred on it: it starts half a pen before the edge.
    const int w = drawWidth_, lead = w / 2;
    fillSpan(image_, l - lead, t - lead, r - lead + w, t - lead + w, *rgb);  // top
    fillSpan(image_, l - lead, b - lead, r - lead + w, b - lead + w, *rgb);  // bottom
    fillSpan(image_, l - lead, t - lead, l - lead + w, b - lead + w, *rgb);  // left
    fillSpan(image_, r - lead, t - lead, r - lead + w, b - lead + w, *rgb);  // right
}

void Surface::fillBox(double x1, double y1, double x2, double y2, OleColor c) {
    const auto rgb = resolve(c);
    if (!rgb || image_.isNull()) return;
    int l = RoundEven(x1), t = RoundEven(y1), r = RoundEven(x2), b = RoundEven(y2);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    // A corner at the end of the int range (coordinates saturate there) must not wrap past it.
    constexpr int kMax = std::numeric_limits<int>::max();
    fillSpan(image_, l, t, r == kMax ? r : r + 1, b == kMax ? b : b + 1, *rgb);
}

void Surface::circle(double cx, double cy, double r, OleColor c) {
    const auto rgb = resolve(c);
    if (!rgb || image_.isNull() || r < 0) return;
    AliasedPainter p(&image_);
    p.setPen(QPen(QColor::fromRgb(*rgb), drawWidth_));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(cx, cy), r, r);
}

namespace {

// How many pixels a corner cuts from each end of row k of a rounded rectangle `rows` high, whose
// corner ellipse has the half-axes a and b. A pixel is inside when its centre is. The row is
// counted from the nearer of the top and the bottom edge, so the lower corners mirror the upper
// ones whatever the rounding; and both ends of a row lose the same count, so the right corners
// mirror the left ones.
std::int64_t CornerCut(std::int64_t k, std::int64_t rows, double a, double b) {
    const std::int64_t fromEdge = std::min(k, rows - 1 - k);
    const double dy = b - (double(fromEdge) + 0.5);
    if (dy <= 0 || a <= 0) return 0;
    const double dx = a * std::sqrt(1 - (dy / b) * (dy / b));
    return std::max<std::int64_t>(0, std::int64_t(std::ceil(a - dx - 0.5)));
}

}  // namespace

void Surface::roundRect(int x1, int y1, int x2, int y2, int ew, int eh) {
    using i64 = std::int64_t;
    const i64 w = i64(x2) - x1, h = i64(y2) - y1;
    if (image_.isNull() || w < 1 || h < 1) return;
    const auto pen = resolve(foreColor_);
    const auto fill = fillStyle_ == FillStyle::Solid ? resolve(fillColor_) : std::nullopt;
    // A corner ellipse larger than the rectangle is cut to it, as the desktop's rounded rectangles do.
    const double a = double(std::clamp<i64>(ew, 0, w)) / 2, b = double(std::clamp<i64>(eh, 0, h)) / 2;
    // The pen runs inside the outline, so the shape never leaves its rectangle (the mask depends on
    // that); what it leaves inside is a rounded rectangle smaller by the pen on every side, with a
    // corner ellipse smaller by the pen too.
    const i64 p = pen ? drawWidth_ : 0;
    const i64 innerRows = h - 2 * p;
    const double ia = std::max(0.0, a - double(p)), ib = std::max(0.0, b - double(p));
    auto span = [&](i64 y, i64 from, i64 to, QRgb rgb) {
        from = std::max<i64>(from, 0), to = std::min<i64>(to, width());
        if (from < to) fillSpan(image_, int(from), int(y), int(to), int(y) + 1, rgb);
    };
    const i64 top = std::max<i64>(y1, 0), bottom = std::min<i64>(y2, height());
    for (i64 y = top; y < bottom; ++y) {
        const i64 k = y - y1;
        const i64 cut = CornerCut(k, h, a, b);
        const i64 left = i64(x1) + cut, right = i64(x2) - cut;
        if (left >= right) continue;
        i64 innerLeft = right, innerRight = right;  // no inside on the pen's own rows
        if (k >= p && k < h - p && w - 2 * p > 0) {
            const i64 innerCut = CornerCut(k - p, innerRows, ia, ib);
            innerLeft = std::clamp(i64(x1) + p + innerCut, left, right);
            innerRight = std::clamp(i64(x2) - p - innerCut, innerLeft, right);
        }
        if (pen) {
            span(y, left, innerLeft, *pen);
            span(y, innerRight, right, *pen);
        }
        if (fill) span(y, innerLeft, innerRight, *fill);
    }
}

std::optional<OleColor> Surface::point(double x, double y) const { return GetPixel(image_, RoundEven(x), RoundEven(y)); }

void Surface::paintPicture(const QImage& source, Rect dest, Rect src) {
    if (source.isNull() || image_.isNull()) return;
    if (!source.hasAlphaChannel()) {
        StretchBlt(image_, dest, source, src);
        return;
    }
    if (dest.w <= 0 || dest.h <= 0 || src.w <= 0 || src.h <= 0) return;
    QPainter p(&image_);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(dest.x, dest.y, dest.w, dest.h), source, QRect(src.x, src.y, src.w, src.h));
}

int QtTextFlags(unsigned format) {
    int flags = Qt::TextShowMnemonic;
    if (format & TextFormat::Right) flags |= Qt::AlignRight;
    else if (format & TextFormat::Center) flags |= Qt::AlignHCenter;
    else flags |= Qt::AlignLeft;
    if (format & TextFormat::SingleLine) {
        flags |= Qt::TextSingleLine;
        if (format & TextFormat::Bottom) flags |= Qt::AlignBottom;
        else if (format & TextFormat::VCenter) flags |= Qt::AlignVCenter;
        else flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
        if (format & TextFormat::WordBreak) flags |= Qt::TextWordWrap;
    }
    return flags;
}

namespace {

// Laying text out is the costly part of drawing it, and a control draws the same caption on every
// redraw. The text is rendered once into a transparent image per look and laid over the surface.
struct TextImage {
    QString text;
    FontValue font;
    QRgb pen = 0;
    QSize box;
    unsigned format = 0;
    QImage image;
    int height = 0;
};

// A wrapped text's lines depend only on the text up to the break that ends each of them, so a text
// cut after the last line that can show draws every visible line exactly as the whole text would.
// And an access-key mark only underlines its letter, so marks on lines that cannot show may go
// without moving a thing. Laying out all of a long text instead costs time that grows faster than
// its length (every underlined letter splits the layout's runs), and a caption of a megabyte
// would hold a redraw for seconds.
//
// The cut is proved rather than estimated: the cut text, prepared as the drawing prepares it, is
// laid out in the rectangle's width and kept only when a line beyond the visible ones begins
// before the cut. Otherwise the cut doubles, up to the whole text. Two lines of margin on either
// side of the visible band cover rounding of the line positions.
QString VisiblePartOfWrappedText(const QString& text, const FontValue& font, int width, int visibleTop, int visibleBottom) {
    constexpr qsizetype kAlwaysWhole = 4096;  // short texts cost less than the proof
    if (text.size() <= kAlwaysWhole) return text;
    const QFont qfont = MakeFont(font);
    const qreal leading = QFontMetricsF(qfont).leading();
    const qsizetype guessedLines = qsizetype(visibleBottom / std::max(1, QFontMetrics(qfont).lineSpacing())) + 3;
    qsizetype cut = std::max<qsizetype>(kAlwaysWhole, guessedLines * (qsizetype(width) + 16));
    qsizetype firstShown = 0;  // where, in the original text, the first line that may show begins
    for (;; cut *= 2) {
        cut = std::min(cut, text.size());
        if (cut < text.size() && text.at(cut - 1).isHighSurrogate()) ++cut;
        QString prepared;
        std::vector<qsizetype> origin;  // the original index of each prepared character
        prepared.reserve(cut);
        origin.reserve(std::size_t(cut));
        for (qsizetype i = 0; i < cut; ++i) {
            QChar c = text.at(i);
            if (c == u'&') {
                if (++i == cut) break;
                c = text.at(i);
            }
            prepared += c == u'\n' ? QChar(QChar::LineSeparator) : c == u'\r' ? QChar(u' ') : c;
            origin.push_back(i);
        }
        QTextLayout layout(prepared, qfont);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        // Lines are placed as the drawing places them: each a leading below the last, on a whole pixel.
        qreal y = -leading;
        std::array<qsizetype, 3> recentStarts{};  // where the last three lines began, newest last
        qsizetype linesBelow = 0;                 // lines begun at or below the visible band
        bool proved = false;
        firstShown = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            y = std::ceil(y + leading);
            if (y + line.ascent() + line.descent() <= visibleTop) {
                std::rotate(recentStarts.begin(), recentStarts.begin() + 1, recentStarts.end());
                recentStarts.back() = line.textStart();
            } else if (y >= visibleBottom && ++linesBelow > 2) {
                proved = true;
                break;
            }
            y += line.ascent() + line.descent();
        }
        // The first line that may show keeps a margin of two lines above it; back to the mark
        // itself when that line begins with a marked letter.
        if (const qsizetype start = recentStarts.front(); start > 0 && start < qsizetype(origin.size())) {
            const qsizetype at = origin[std::size_t(start)];
            firstShown = at > 0 && text.at(at - 1) == u'&' ? at - 1 : at;
        }
        layout.endLayout();
        if (proved || cut >= text.size()) break;
    }
    if (firstShown == 0) return text.left(cut);
    // Lines above the visible band keep their letters and lose their single marks; a doubled mark
    // stays doubled, as it stands for one ampersand.
    QString out;
    out.reserve(cut);
    for (qsizetype i = 0; i < firstShown; ++i) {
        if (text.at(i) == u'&') {
            if (i + 1 < firstShown && text.at(i + 1) == u'&') {
                out += QStringLiteral("&&");
                ++i;
            }
            continue;
        }
        out += text.at(i);
    }
    out += QStringView(text).mid(firstShown, cut - firstShown);
    return out;
}

const TextImage& renderedText(const QString& text, const FontValue& font, QRgb pen, QSize box, unsigned format) {
    thread_local std::array<TextImage, 8> cache;
    thread_local std::size_t next = 0;
    for (const TextImage& t : cache)
        if (!t.image.isNull() && t.pen == pen && t.box == box && t.format == format && t.text == text && t.font == font) return t;
    TextImage& t = cache[next];
    next = (next + 1) % cache.size();
    t = {text, font, pen, box, format, QImage(box, QImage::Format_ARGB32_Premultiplied), 0};
    t.image.fill(Qt::transparent);
    QPainter p(&t.image);
    p.setFont(MakeFont(font));
    p.setPen(QColor::fromRgb(pen));
    QRect used;
    p.drawText(QRect(QPoint(0, 0), box), QtTextFlags(format), text, &used);
    t.height = used.height();
    return t;
}

}  // namespace

int Surface::drawText(const QString& whole, EdgeRect rect, unsigned format) {
    if (whole.isEmpty() || image_.isNull()) return 0;
    const auto pen = resolve(foreColor_);
    if (!pen) return 0;
    const std::int64_t boxWidth = std::int64_t(rect.right) - rect.left, boxHeight = std::int64_t(rect.bottom) - rect.top;
    if (boxWidth <= 0 || boxHeight <= 0 || boxWidth > std::numeric_limits<int>::max() || boxHeight > std::numeric_limits<int>::max())
        return 0;
    const QRect box(rect.left, rect.top, int(boxWidth), int(boxHeight));
    // Only what lands inside both the rectangle and the surface can show.
    const QRect visible = box.intersected(image_.rect());
    if (visible.isEmpty()) return 0;
    const QString text = (format & TextFormat::SingleLine)
                             ? whole
                             : VisiblePartOfWrappedText(whole, font_, box.width(), visible.top() - box.top(), visible.bottom() + 1 - box.top());
    QPainter p(&image_);
    if (std::int64_t(box.width()) * box.height() > 1 << 20) {  // too large to keep: drawn directly
        p.setFont(MakeFont(font_));
        p.setPen(QColor::fromRgb(*pen));
        p.setClipRect(box);
        QRect used;
        p.drawText(box, QtTextFlags(format), text, &used);
        return used.height();
    }
    const TextImage& rendered = renderedText(text, font_, *pen, box.size(), format);
    p.drawImage(box.topLeft(), rendered.image);
    return rendered.height;
}

QSize MeasureText(const FontValue& font, const QString& text) {
    // Measured by the same layout that draws text, so a label of n lines is n times as high as one
    // of one line; an empty text is one empty line high. Captions are measured on every redraw,
    // so the last answers are kept: enough for the texts of a window's frames and buttons, whose
    // captions are each measured bare and padded.
    struct Measured {
        FontValue font;
        QString text;
        QSize size;
    };
    thread_local std::array<std::optional<Measured>, 32> cache;
    thread_local std::size_t next = 0;
    for (const auto& m : cache)
        if (m && m->text == text && m->font == font) return m->size;
    const QFontMetrics metrics(MakeFont(font));
    const int flags = Qt::TextShowMnemonic | Qt::TextSingleLine;
    const QRect r = metrics.boundingRect(QRect(0, 0, 0, 0), flags, text);
    const int height = metrics.boundingRect(QRect(0, 0, 0, 0), flags, QStringLiteral(" ")).height();
    const QSize size(text.isEmpty() ? 0 : r.width(), height);
    cache[next] = Measured{font, text, size};
    next = (next + 1) % cache.size();
    return size;
}

}  // namespace kelvo
