// The tester window's own art: its background picture and its icon group.

#include "imagewriters.h"
#include "resgen.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace kelvo::resgen {

namespace {

// Blue to green light rays fanning out from above the top-left corner, 1024 × 768. The window shows
// its top-left 960 × 674 pixels unscaled.
QImage background() {
    QImage image(1024, 768, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient base(0, 0, 1024, 768);
    base.setColorAt(0.0, QColor(30, 92, 168));
    base.setColorAt(0.55, QColor(46, 140, 170));
    base.setColorAt(1.0, QColor(52, 168, 98));
    p.fillRect(image.rect(), base);

    const QPointF origin(-120, -160);
    for (int i = 0; i < 14; ++i) {
        const double a0 = 0.18 + i * 0.095, width = 0.028 + 0.018 * ((i * 7) % 5);
        QPainterPath ray;
        ray.moveTo(origin);
        ray.lineTo(origin + QPointF(std::cos(a0), std::sin(a0)) * 2000);
        ray.lineTo(origin + QPointF(std::cos(a0 + width), std::sin(a0 + width)) * 2000);
        ray.closeSubpath();
        QRadialGradient light(origin, 1500);
        light.setColorAt(0.0, QColor(255, 255, 255, 70 + (i % 3) * 15));
        light.setColorAt(0.7, QColor(220, 255, 240, 18));
        light.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.fillPath(ray, light);
    }
    QRadialGradient glow(QPointF(80, 40), 520);
    glow.setColorAt(0, QColor(255, 255, 255, 90));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), glow);
    return image;
}

// A glossy blue button face with a white pointer on it, at any size.
QImage icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 48.0, size / 48.0);
    const QRectF face(2, 8, 44, 32);
    QLinearGradient fill(0, 8, 0, 40);
    fill.setColorAt(0, QColor(120, 190, 255));
    fill.setColorAt(0.5, QColor(40, 120, 220));
    fill.setColorAt(1, QColor(70, 170, 255));
    p.setPen(QPen(QColor(16, 60, 130), 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(face, 12, 12);
    QLinearGradient gloss(0, 9, 0, 24);
    gloss.setColorAt(0, QColor(255, 255, 255, 200));
    gloss.setColorAt(1, QColor(255, 255, 255, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(QRectF(6, 10, 36, 13), 6, 6);

    QPainterPath pointer;
    pointer.moveTo(24, 18);
    pointer.lineTo(24, 44);
    pointer.lineTo(30, 38);
    pointer.lineTo(34, 46);
    pointer.lineTo(38, 44);
    pointer.lineTo(34, 36);
    pointer.lineTo(42, 36);
    pointer.closeSubpath();
    p.setPen(QPen(Qt::black, 1.6));
    p.setBrush(Qt::white);
    p.drawPath(pointer);
    return image;
}

}  // namespace

Status GenerateTesterArt(const QDir& folder) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!background().save(&buffer, "JPG", 90)) return fail(QStringLiteral("cannot encode the background picture"));
    if (auto s = WriteOutput(folder, QStringLiteral("picture/BACKGROUND.jpg"), jpeg); !s) return s;

    // The six images of the window's icon group, in their order: sizes and depths for every place
    // a desktop shows a program's icon.
    const std::vector<IconImage> images{
        {icon(48), 32}, {icon(32), 8}, {icon(16), 8}, {icon(32), 32}, {icon(16), 32}, {icon(48), 8},
    };
    auto ico = WriteIcon(images);
    if (!ico) return fail(ico.error());
    if (auto s = WriteOutput(folder, QStringLiteral("icon/AAA.ico"), *ico); !s) return s;
    // The same picture for desktop entries, which want a PNG.
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    icon(48).save(&pngBuffer, "PNG");
    return WriteOutput(folder, QStringLiteral("icon/kelvo.png"), png);
}

}  // namespace kelvo::resgen
