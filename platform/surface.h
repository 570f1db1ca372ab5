#pragma once
// A drawing surface: a persistent 32-bit image and the drawing state the controls' hidden work
// surfaces and their own windows keep (pen width, colours, fill style, font, background picture,
// size-follows-picture). Headless: composing a face needs no widget.
//
// Coordinates are pixels; real coordinates round ties to even where they become pixels. Colours
// are OleColor values; a system colour is translated when used, and one that does not translate
// draws nothing.

#include "color.h"
#include "picture.h"
#include "propertybag.h"
#include "raster.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <memory>

class QPainter;

namespace kelvo {

/// How a filled shape's inside is drawn.
enum class FillStyle { Solid = 0, Transparent = 1 };

/// Text format flags, with the values stored designs use.
namespace TextFormat {
///@{
/// Horizontal placement.
inline constexpr unsigned Left = 0x00, Center = 0x01, Right = 0x02;
///@}
///@{
/// Vertical placement, with SingleLine only.
inline constexpr unsigned Top = 0x00, VCenter = 0x04, Bottom = 0x08;
///@}
///@{
/// Wrapping at word boundaries, or one line.
inline constexpr unsigned WordBreak = 0x10, SingleLine = 0x20;
///@}
}  // namespace TextFormat

/// A rectangle by its edges, right and bottom exclusive, as text layout passes them around.
struct KELVO_EXPORT EdgeRect {
    ///@{
    /// The edges in pixels.
    int left = 0, top = 0, right = 0, bottom = 0;
    ///@}
    /// Same edges.
    friend bool operator==(const EdgeRect&, const EdgeRect&) = default;
};

/// A drawing surface with a persistent image: pen, colours, fill, font, a background picture, and drawing calls with exact pixel rules.
class KELVO_EXPORT Surface {
public:
    /// A surface without pixels.
    Surface() = default;
    /// A surface of the size, filled with the back colour (button face unless given).
    Surface(int width, int height, OleColor backColor = kSystemColorFlag | 15);

    /// The width in pixels.
    int width() const { return image_.width(); }
    /// The height in pixels.
    int height() const { return image_.height(); }
    /// Keeps the drawing at the top left; new area takes the back colour. Negative sizes count as 0.
    void resize(int width, int height);

    /// The persistent image, which raster operations draw on directly.
    QImage& image() { return image_; }  // the persistent image, drawn on directly by raster operations
    /// The persistent image.
    const QImage& image() const { return image_; }
    /// A copy of the image as it is now.
    QImage snapshot() const { return image_.copy(); }

    /// The pen width in pixels.
    int drawWidth() const { return drawWidth_; }
    /// Sets the pen width; at least 1.
    void setDrawWidth(int width) { drawWidth_ = std::max(1, width); }
    /// The colour of lines, outlines and text.
    OleColor foreColor() const { return foreColor_; }
    /// Sets the colour of lines, outlines and text.
    void setForeColor(OleColor c) { foreColor_ = c; }
    /// The colour that clearing and new area take.
    OleColor backColor() const { return backColor_; }
    /// As on any picture box, a new back colour clears the drawing.
    void setBackColor(OleColor c);
    /// The colour a solid fill uses.
    OleColor fillColor() const { return fillColor_; }
    /// Sets the colour a solid fill uses.
    void setFillColor(OleColor c) { fillColor_ = c; }
    /// Whether shapes are filled.
    FillStyle fillStyle() const { return fillStyle_; }
    /// Sets whether shapes are filled.
    void setFillStyle(FillStyle s) { fillStyle_ = s; }
    /// The font of drawn text.
    const FontValue& font() const { return font_; }
    /// Sets the font of drawn text.
    void setFont(const FontValue& f) { font_ = f; }

    ///@{
    /// The background picture: setting it replaces the drawing with the back colour and the picture
    /// at (0, 0), unscaled; with size-follows-picture on, the surface first takes the picture's size.
    const OptionalPicture& picture() const { return picture_; }
    void setPicture(const OptionalPicture& picture);
    ///@}
    /// Sets the background picture and leaves the drawing as it is: for a caller about to cover
    /// every pixel, to whom the clearing would be lost work.
    void setPictureUncleared(const OptionalPicture& picture) { picture_ = picture; }
    ///@{
    /// Whether the surface takes the size of each background picture set.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    ///@}

    /// Back colour everywhere, then the background picture.
    void clear();

    /// A line from (x1, y1) towards (x2, y2), the end point itself not drawn, in the pen width.
    void line(double x1, double y1, double x2, double y2, OleColor c);
    /// Many lines in a row, each exactly as line() draws it. A pen wider than a pixel needs a
    /// painter, whose start costs more than a short line; one painter then serves the whole run.
    /// Between a run's first line and its end nothing else may draw on the surface.
    class LineRun {
    public:
        /// A run that draws on the surface.
        explicit LineRun(Surface& surface);
        /// Ends the run.
        ~LineRun();
        ///@{
        LineRun(const LineRun&) = delete;
        LineRun& operator=(const LineRun&) = delete;
        ///@}
        /// A line exactly as Surface::line draws it.
        void line(double x1, double y1, double x2, double y2, OleColor c);

    private:
        Surface& surface_;
        std::unique_ptr<QPainter> painter_;
    };
    /// A box outline with corners (x1, y1) and (x2, y2), both included, the pen centred on it.
    void box(double x1, double y1, double x2, double y2, OleColor c);
    /// A filled box with corners (x1, y1) and (x2, y2), both included.
    void fillBox(double x1, double y1, double x2, double y2, OleColor c);
    /// A circle outline about (cx, cy) of radius r, in the pen width.
    void circle(double cx, double cy, double r, OleColor c);
    /// A rounded rectangle from (x1, y1) to (x2, y2), right and bottom exclusive, corners from an
    /// ellipse of ew × eh (cut to the rectangle's size); outlined in the fore colour with the pen
    /// width laid inside the edge, filled with the fill colour when the fill style is solid. The
    /// four corners are mirror images of each other.
    void roundRect(int x1, int y1, int x2, int y2, int ew, int eh);

    /// The colour of the pixel at (x, y), or nothing outside the surface.
    std::optional<OleColor> point(double x, double y) const;

    /// Stretches the source rectangle of an image over the destination rectangle (nearest
    /// neighbour, exact copy). Images with an alpha channel are composed over the drawing.
    void paintPicture(const QImage& source, Rect dest, Rect src);
    /// The whole image stretched over the destination rectangle.
    void paintPicture(const QImage& source, Rect dest) { paintPicture(source, dest, Rect::of(source)); }

    /// Text in a rectangle, in the font and fore colour, transparent background, clipped to the
    /// rectangle. "&" underlines the next letter as a mnemonic and "&&" is a literal ampersand. The
    /// vertical options act only with SingleLine; otherwise text starts at the top, wrapping at word
    /// boundaries with WordBreak. Returns the height of the text drawn.
    int drawText(const QString& text, EdgeRect rect, unsigned format);

private:
    QImage image_;
    OptionalPicture picture_;
    FontValue font_;
    OleColor foreColor_ = kSystemColorFlag | 18;
    OleColor backColor_ = kSystemColorFlag | 15;
    OleColor fillColor_ = 0;
    FillStyle fillStyle_ = FillStyle::Transparent;
    int drawWidth_ = 1;
    bool autoSize_ = false;
};

/// The height and width of a single line of text as a self-sizing label reports them.
KELVO_EXPORT QSize MeasureText(const FontValue& font, const QString& text);

/// Qt text flags for a text format; shared by drawing and measuring.
KELVO_EXPORT int QtTextFlags(unsigned format);

}  // namespace kelvo
