#include "accessibility.h"

#include <QPainter>
#include <QRect>
#include <QSet>
#include <QVariant>
#include <utility>

namespace kelvo {

void InstallAccessibleFactory(QAccessible::InterfaceFactory factory) {
    // Qt keeps every factory it is given and asks each of them for every object, so a factory
    // installed once per control would be asked as many times as controls were ever made.
    static QSet<QAccessible::InterfaceFactory> installed;
    if (installed.contains(factory)) return;
    installed.insert(factory);
    QAccessible::installFactory(factory);
}

namespace {

AnnouncementObserver gObserver = nullptr;

void Announce(QAccessibleEvent& event) {
    if (gObserver) gObserver(&event);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

AnnouncementObserver SetAnnouncementObserver(AnnouncementObserver observer) { return std::exchange(gObserver, observer); }

void AnnounceValue(QObject* object, const QVariant& value) {
    QAccessibleValueChangeEvent event(object, value);
    Announce(event);
}

void AnnounceState(QObject* object, const QAccessible::State& changed) {
    QAccessibleStateChangeEvent event(object, changed);
    Announce(event);
}

void AnnounceEvent(QObject* object, QAccessible::Event type) {
    QAccessibleEvent event(object, type);
    Announce(event);
}

QString CaptionText(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // The marker itself is silent; a doubled one is the character.
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) text += caption[++i];
            continue;
        }
        text += caption[i];
    }
    return text;
}

void DrawFocusRect(QPainter& painter, const QRect& rect) {
    if (rect.width() < 1 || rect.height() < 1) return;
    painter.save();
    // Inverting works on every face, where any fixed colour would vanish on some of them.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor invert(Qt::white);
    // Every other pixel along the edge, walked round once, so the dots run on round the corners.
    const int left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
    int step = 0;
    auto dot = [&](int x, int y) {
        if (step++ % 2 == 0) painter.fillRect(x, y, 1, 1, invert);
    };
    for (int x = left; x <= right; ++x) dot(x, top);
    for (int y = top + 1; y <= bottom; ++y) dot(right, y);
    if (bottom > top)
        for (int x = right - 1; x >= left; --x) dot(x, bottom);
    if (right > left)
        for (int y = bottom - 1; y > top; --y) dot(left, y);
    painter.restore();
}

}  // namespace kelvo
