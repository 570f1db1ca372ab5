#pragma once
// What the controls share to be usable without a mouse and without sight: telling assistive
// technology (a screen reader) what changed, the text a caption shows, and the dotted rectangle
// that shows which control the keyboard works on.
//
// Each control describes itself to assistive technology through its own QAccessibleWidget
// subclass in its own folder, made by a factory it installs once (InstallAccessibleFactory).

#include <QAccessible>
#include <QString>

class QPainter;
class QRect;
class QVariant;

namespace kelvo {

// Installs a factory of accessible interfaces for the process, once however often it is called;
// a control calls it as it is created, so a program that never makes one never installs it.
void InstallAccessibleFactory(QAccessible::InterfaceFactory factory);

// Announcements to assistive technology, made as Qt's own widgets make theirs: Qt passes them on
// to a screen reader when one listens, and to a test's update handler.
void AnnounceValue(QObject* object, const QVariant& value);
void AnnounceState(QObject* object, const QAccessible::State& changed);
void AnnounceEvent(QObject* object, QAccessible::Event event);

// Tests see the announcements through this, as Qt hands them to a screen reader's bridge only
// while one is active. Returns the observer it replaces; nullptr removes it.
using AnnouncementObserver = void (*)(QAccessibleEvent* event);
AnnouncementObserver SetAnnouncementObserver(AnnouncementObserver observer);

// A caption as read aloud: "&" marks the access key and is not read, "&&" reads as "&".
QString CaptionText(const QString& caption);

// The focus cue a control draws over its face: a rectangle of alternate pixels inverted, which
// shows on any face, light or dark.
void DrawFocusRect(QPainter& painter, const QRect& rect);

}  // namespace kelvo
