#pragma once
// The parts the colour picker makes for its panel, beside the frames and scrollers it owns: the
// swatches, the palette, the "Ok" image, the handle, the panel and the boxes' keys. Private to
// the picker's library.

#include "accessibility.h"
#include "kelvocolorpicker.h"
#include "kelvoframe.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace kelvo::colorpicker {

// The executable's pictures, loaded once: every picker shows the same ones. A missing resource
// leaves an empty picture and the system's cursor; picking then reads the box's black. Cursors are
// kept as pictures and made per widget, as no pixmap may outlive the application.
struct PickerArt {
    QImage shownPalette;
    QImage ok;
    OptionalPicture eyedropper;
    OptionalPicture hand;
};

const PickerArt& Art();

// A cursor made from a picture, or the system's `fallback` where there is none.
QCursor CursorOf(const OptionalPicture& picture, Qt::CursorShape fallback);

// A picture box that only shows its back colour.
class Swatch : public QWidget {
    Q_OBJECT
public:
    // `name` is what its label says, for assistive technology.
    Swatch(const QString& name, QWidget* parent) : QWidget(parent), name_(name) {}
    OleColor color() const { return color_; }
    void setColor(OleColor c) {
        if (c == color_) return;
        color_ = c;
        update();
        AnnounceEvent(this, QAccessible::NameChanged);
    }
    // What the swatch shows: a system colour as the colour it stands for now, not as the bytes of
    // its index.
    OleColor shownColor() const { return TranslateColor(color_).value_or(color_); }
    // The colour as text: what assistive technology reads in place of the colour.
    QString colorText() const {
        const OleColor c = shownColor();
        return QStringLiteral("red %1, green %2, blue %3").arg(RedOf(c)).arg(GreenOf(c)).arg(BlueOf(c));
    }
    const QString& name() const { return name_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), ToQColor(shownColor()));
    }

private:
    QString name_;
    OleColor color_ = 0x00FFFFFF;
};

// The palette: shows the palette image on black and hands presses, moves and releases to the
// picker. Moves are reported without a button held too, for the preview.
class PaletteBox : public QWidget {
public:
    explicit PaletteBox(KelvoColorPicker* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(CursorOf(Art().eyedropper, Qt::CrossCursor));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The palette runs linearly between its anchors, so on a high-density screen the image
        // enlarged with interpolation shows what the formula would at the screen's resolution; at
        // ratio 1 it is copied pixel for pixel. Picks read the image's own pixels.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(0, 0, Art().shownPalette);
    }
    void mousePressEvent(QMouseEvent* e) override { owner_->palettePressed(e->position().toPoint()); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { owner_->palettePressed(e->position().toPoint()); }
    void mouseMoveEvent(QMouseEvent* e) override { owner_->paletteMoved(e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent*) override { owner_->paletteReleased(); }
    // Leaving is what ends a preview; the hover tick that sees it is asked for at once.
    void leaveEvent(QEvent* e) override {
        QWidget::leaveEvent(e);
        owner_->hover_.wake();
    }

private:
    KelvoColorPicker* owner_;
};

// The "Ok" image: the picture at its own size, cut to the image's box; a left press and release
// on it is a click. It is a button for the keyboard too: Tab reaches it (a click does not take the
// focus from a box), Enter presses it, and Space does on its release, as on the handle.
class OkImage : public QWidget {
    Q_OBJECT
public:
    explicit OkImage(KelvoColorPicker* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setCursor(CursorOf(Art().hand, Qt::PointingHandCursor));
        setFocusPolicy(Qt::TabFocus);
    }
    // What a click does; assistive technology's press action.
    void click() { owner_->okClicked(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, Art().ok);
        // Only Tab gives it the focus, so the focus always comes from the keyboard and shows.
        if (hasFocus()) DrawFocusRect(painter, rect().adjusted(1, 1, -2, -2));
    }
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QWidget::focusOutEvent(e);
        spaceHeld_ = false;  // released elsewhere: no click
        update();
    }
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!e->isAutoRepeat()) owner_->okClicked();
            return;
        case Qt::Key_Space:
            if (!e->isAutoRepeat()) spaceHeld_ = true;
            return;
        default: QWidget::keyPressEvent(e);
        }
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        if (e->key() != Qt::Key_Space || e->isAutoRepeat()) {
            QWidget::keyReleaseEvent(e);
            return;
        }
        if (std::exchange(spaceHeld_, false)) owner_->okClicked();
    }
    void mousePressEvent(QMouseEvent* e) override { pressed_ = e->button() == Qt::LeftButton; }
    void mouseDoubleClickEvent(QMouseEvent* e) override { pressed_ = e->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        pressed_ = false;
        if (click) owner_->okClicked();
    }

private:
    KelvoColorPicker* owner_;
    bool pressed_ = false;
    bool spaceHeld_ = false;
};

// The handle: a frame showing "+" or "-" that expands and collapses the picker when clicked, or
// when Space is pressed and released on it.
class PickerHandle : public KelvoFrame {
    Q_OBJECT
public:
    PickerHandle(KelvoColorPicker* owner, QWidget* parent) : KelvoFrame(parent), owner_(owner) {}
    KelvoColorPicker* owner() const { return owner_; }
    // Whether the Click or DblClick being raised is the primary button's: the frame raises them
    // for every button, and only the primary one works the handle.
    bool primaryClick() const { return clickButton_ == Qt::LeftButton; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        clickButton_ = e->button();
        KelvoFrame::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        clickButton_ = e->button();
        KelvoFrame::mouseDoubleClickEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        const bool space = e->key() == Qt::Key_Space && !e->isAutoRepeat();
        const QPointer<PickerHandle> alive(this);
        KelvoFrame::keyPressEvent(e);
        if (alive && space) spaceHeld_ = true;
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        const bool space = e->key() == Qt::Key_Space && !e->isAutoRepeat();
        const QPointer<PickerHandle> alive(this);
        KelvoFrame::keyReleaseEvent(e);
        if (!alive || !space || !spaceHeld_) return;
        spaceHeld_ = false;
        owner_->handleClicked();
    }
    void focusOutEvent(QFocusEvent* e) override {
        KelvoFrame::focusOutEvent(e);
        spaceHeld_ = false;  // released elsewhere: no toggle
    }

private:
    KelvoColorPicker* owner_;
    bool spaceHeld_ = false;
    Qt::MouseButton clickButton_ = Qt::NoButton;
};

// The panel: the frame that holds everything but the handle, a class of its own so that
// assistive technology names it apart from the picker.
class PickerPanel : public KelvoFrame {
    Q_OBJECT
public:
    explicit PickerPanel(KelvoColorPicker* owner) : KelvoFrame(owner), owner_(owner) {}
    KelvoColorPicker* owner() const { return owner_; }

private:
    KelvoColorPicker* owner_;
};

// Enter and Escape in a channel's box: they confirm as Ok and cancel as the handle. The step is
// queued behind the box's own pending edits, so the digits typed just before count, and the
// box's key handling ends before a host may delete the picker.
class BoxKeys : public QObject {
public:
    explicit BoxKeys(KelvoColorPicker* owner) : QObject(owner), owner_(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool confirm = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool cancel = key->key() == Qt::Key_Escape;
        if (!confirm && !cancel) return QObject::eventFilter(watched, event);
        // Claimed before any shortcut of the window's, which would otherwise take the key.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (!key->isAutoRepeat())
            QMetaObject::invokeMethod(owner_, [owner = owner_, confirm] { confirm ? owner->okClicked() : owner->cancelled(); }, Qt::QueuedConnection);
        return true;
    }

private:
    KelvoColorPicker* owner_;
};

}  // namespace kelvo::colorpicker
