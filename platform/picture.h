#pragma once
// Picture values. A property that holds a picture distinguishes three cases: absent (no picture
// object at all: std::optional without a value), an empty picture (an object without an image, as
// loading an empty file name gives) and a picture with an image.

#include "result.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

namespace kelvo {

/// An image a property holds: a bitmap, an icon or a cursor (with its hot spot), or the empty picture.
class KELVO_EXPORT Picture {
public:
    /// What the picture came from, which decides how it is stored and shown.
    enum class Kind { Bitmap, Icon, Cursor };

    /// The empty picture.
    Picture() = default;  // the empty picture
    /// The image is kept as Format_ARGB32 for icons, cursors and images with alpha, otherwise as
    /// Format_RGB32. A null image gives the empty picture (kind Bitmap, no hot spot).
    explicit Picture(QImage image, Kind kind = Kind::Bitmap, QPoint hotSpot = {});

    /// Whether this is the empty picture.
    bool isEmpty() const { return image_.isNull(); }
    /// The pixels; a null image for the empty picture.
    const QImage& image() const { return image_; }
    /// Whether the picture is a bitmap, an icon or a cursor.
    Kind kind() const { return kind_; }
    /// A cursor's hot spot; (0, 0) for other pictures.
    QPoint hotSpot() const { return hotSpot_; }

    /// The width in pixels.
    int width() const { return image_.width(); }
    /// The height in pixels.
    int height() const { return image_.height(); }
    /// Size in HIMETRIC units (0.01 mm) at 96 pixels per inch, rounded to nearest, ties to even.
    QSize himetricSize() const;

    /// Same kind, hot spot and pixels.
    friend bool operator==(const Picture& a, const Picture& b) {
        return a.kind_ == b.kind_ && a.hotSpot_ == b.hotSpot_ && a.image_ == b.image_;
    }

private:
    QImage image_;
    Kind kind_ = Kind::Bitmap;
    QPoint hotSpot_;
};

/// A picture property's value: a picture (perhaps the empty one), or nothing when no picture is set at all.
using OptionalPicture = std::optional<Picture>;  // nullopt: absent

/// Pixels at 96 per inch as HIMETRIC units (0.01 mm), rounded to nearest, ties to even.
KELVO_EXPORT int PixelsToHimetric(int pixels);

/// Loads a picture file: BMP (including 8-bit RLE8), ICO, CUR, GIF (first frame), JPEG, PNG.
/// An empty name gives the empty picture. A missing, unreadable, truncated, corrupt or unknown
/// file fails with a message that names the file and the reason; it never crashes or hangs.
KELVO_EXPORT Result<Picture> LoadPicture(const QString& fileName);

/// The same from bytes already in memory; `what` names the source in messages.
KELVO_EXPORT Result<Picture> LoadPictureData(const QByteArray& bytes, const QString& what);

}  // namespace kelvo
