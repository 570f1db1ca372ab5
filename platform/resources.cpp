#include "resources.h"

#include "bytesdevice.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QImageReader>
#include <QPixmap>

namespace kelvo {

namespace {

QString BitmapPath(const QString& name) { return QStringLiteral(":/kelvo/bitmap/%1.bmp").arg(name.toUpper()); }
QString CustomPath(int id) { return QStringLiteral(":/kelvo/custom/%1.wav").arg(id); }
QString CursorPath(int id) { return QStringLiteral(":/kelvo/cursor/%1.cur").arg(id); }
QString IconPath(const QString& name) { return QStringLiteral(":/kelvo/icon/%1.ico").arg(name.toUpper()); }

// Resources are compiled in, so a missing one means a wrong name or id in the caller, or a
// generator that did not run; the message names both the request and the path looked at.
Result<QByteArray> ReadResource(const QString& description, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(QStringLiteral("%1 is not among the resources (looked for %2)").arg(description, path));
    }
    return file.readAll();
}

// Every button of a style shows the same three skins and every control the same cursors, so each
// resource picture is decoded once per process and handed out as copies of one QImage, which share
// its pixels. A control that tints or stretches a picture draws into its own surfaces; writing to
// a copy would detach it and leave the shared pixels as they were. Failures are not kept: they name
// a caller's mistake, which repeats the same way anyway.
template <typename Decode>
Result<Picture> SharedPicture(const QString& path, Decode decode) {
    static QMutex mutex;
    static QHash<QString, Picture> decoded;
    {
        const QMutexLocker lock(&mutex);
        if (const auto found = decoded.constFind(path); found != decoded.cend()) return *found;
    }
    auto picture = decode();
    if (!picture) return picture;
    const QMutexLocker lock(&mutex);
    // Two threads may both have decoded it; the first one kept is the one everybody shares.
    if (const auto found = decoded.constFind(path); found != decoded.cend()) return *found;
    return *decoded.insert(path, *picture);
}

}  // namespace

Result<Picture> LoadResourceBitmap(const QString& name) {
    const QString path = BitmapPath(name);
    return SharedPicture(path, [&]() -> Result<Picture> {
        auto bytes = ReadResource(QStringLiteral("bitmap \"%1\"").arg(name), path);
        if (!bytes) return Error{bytes.error()};
        return LoadPictureData(*bytes, path);
    });
}

Result<QByteArray> LoadCustomResource(int id) {
    return ReadResource(QStringLiteral("custom resource %1").arg(id), CustomPath(id));
}

Result<Picture> LoadResourceCursor(int id) {
    const QString path = CursorPath(id);
    return SharedPicture(path, [&]() -> Result<Picture> {
        auto bytes = ReadResource(QStringLiteral("cursor %1").arg(id), path);
        if (!bytes) return Error{bytes.error()};
        auto picture = LoadPictureData(*bytes, path);
        if (picture && picture->kind() != Picture::Kind::Cursor) {
            return fail(QStringLiteral("%1 is not a cursor").arg(path));
        }
        return picture;
    });
}

Result<QIcon> LoadResourceIcon(const QString& name) {
    const QString path = IconPath(name);
    auto bytes = ReadResource(QStringLiteral("icon \"%1\"").arg(name), path);
    if (!bytes) return Error{bytes.error()};
    BytesDevice device(*bytes);
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) return fail(QStringLiteral("%1 is not an icon or is damaged").arg(path));
    // Every size and depth goes in, so the window system can pick the one that suits each place
    // the icon appears (title bar, task switcher, high-density screens).
    QIcon icon;
    const int count = reader.imageCount();
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i)) break;
        const QImage image = reader.read();
        if (image.isNull()) {
            return fail(QStringLiteral("%1: image %2 of %3 is damaged (%4)").arg(path).arg(i + 1).arg(count).arg(reader.errorString()));
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    if (icon.isNull()) return fail(QStringLiteral("%1 holds no image").arg(path));
    return icon;
}

}  // namespace kelvo
