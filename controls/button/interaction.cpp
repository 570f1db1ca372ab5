// The button's interaction: what the pointer and the keyboard do to its look and which events the
// host sees. Hosts were written against a platform that reports press, release, click and
// double-click as separate notifications, with buttons, modifier keys and key codes as small
// integers; this file turns Qt's events into that sequence so that a host's handlers see the same
// order and the same numbers they always have.

#include "kelvoclick.h"

#include "color.h"
#include "system.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcutEvent>

namespace kelvo {

namespace {

// Every hover tick asks the display server where the pointer is and which window lies there, and
// at the platform's shortest period that alone costs a tenth of a core. Qt reports entering and
// leaving at once, so the timer is a backstop: while the pointer moves it polls fast enough to see
// any crossing within 20 ms, including a held press dragged off the button (Qt sends no leave
// during a press); once the pointer has rested for a few ticks it polls slowly, for what no event
// reports, such as the host moving the button away under a still pointer.
constexpr int kActivePollMs = 15;
constexpr int kRestingPollMs = 250;
constexpr int kQuietTicksBeforeResting = 4;

constexpr qint16 kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 4;
constexpr qint16 kShiftKey = 1, kCtrlKey = 2, kAltKey = 4;

qint16 ButtonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return kButtonLeft;
    case Qt::RightButton: return kButtonRight;
    case Qt::MiddleButton: return kButtonMiddle;
    default: return 0;
    }
}

qint16 ButtonsCode(Qt::MouseButtons buttons) {
    qint16 code = 0;
    if (buttons & Qt::LeftButton) code |= kButtonLeft;
    if (buttons & Qt::RightButton) code |= kButtonRight;
    if (buttons & Qt::MiddleButton) code |= kButtonMiddle;
    return code;
}

qint16 ShiftCode(Qt::KeyboardModifiers modifiers) {
    qint16 code = 0;
    if (modifiers & Qt::ShiftModifier) code |= kShiftKey;
    if (modifiers & Qt::ControlModifier) code |= kCtrlKey;
    if (modifiers & Qt::AltModifier) code |= kAltKey;
    return code;
}

// Hosts compare key codes with the virtual-key numbers they know. Letters and digits already have
// them as Qt key values (upper-case ASCII); the keys hosts test most often are translated here, and
// any other key in the Latin-1 range keeps its Qt value. Keys beyond 16 bits have no code a host
// could hold and report 0.
qint16 KeyCode(int key) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return qint16(0x70 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Clear: return 0x0C;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Print: return 0x2C;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_NumLock: return 0x90;
    case Qt::Key_ScrollLock: return 0x91;
    default: break;
    }
    return key >= 0 && key <= 0xFF ? qint16(key) : qint16(0);
}

}  // namespace

QString SaveGestureFileName(const QString& name, std::optional<int> index, const QString& caption) {
    // Joined, not formatted: a "%1" inside the name or the caption is text like any other.
    QString file = name;
    if (index) file += QLatin1Char('(') + QString::number(*index) + QLatin1Char(')');
    file += QLatin1Char('-') + caption;
    // The caption is the user's text; a separator in it must not choose the folder. Without
    // separators the name is one step of a path, and with "-" in it never "." or "..", so dots
    // stay as the user wrote them ("Save..." saves as "KC-Save....kcs").
    file.replace(QLatin1Char('/'), QLatin1Char('_'));
    file.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return file + QStringLiteral(".kcs");
}

void KelvoClick::setUpInteraction() {
    overTimer_.setInterval(kActivePollMs);
    overTimer_.setHandler([this] { overTimerFired(); });
    // Hosts expect MouseMove while the pointer merely passes over the button, not only while dragging.
    setMouseTracking(true);
    grabAccessKey();
}

void KelvoClick::grabAccessKey() {
    if (accessKeyId_ != 0) releaseShortcut(accessKeyId_);
    accessKeyId_ = 0;
    const QKeySequence key = QKeySequence::mnemonic(caption());
    if (!key.isEmpty()) accessKeyId_ = grabShortcut(key);
}

bool KelvoClick::IsCursorOverControl() const { return system().widgetAt(system().cursorPos()) == this; }

// ----- Hover tracking.

void KelvoClick::overTimerTick() {
    if (!IsCursorOverControl()) {
        emit MouseOut();
        overTimer_.setEnabled(false);
        if (sound()) (void)PlayButtonSound(soundOut(), QStringLiteral("Out"));
        cursorOutside_ = true;
        DrawButton(ButtonStateNormal);
    } else if (IsCursorOverControl() && cursorOutside_) {
        emit MouseIn();
        overTimer_.setEnabled(true);
        if (sound()) (void)PlayButtonSound(soundIn(), QStringLiteral("In"));
        cursorOutside_ = false;
        DrawButton(ButtonStateOver);
    }
}

void KelvoClick::overTimerFired() {
    overTimerTick();
    if (overTimer_.isEnabled() && ++quietTicks_ >= kQuietTicksBeforeResting && overTimer_.interval() != kRestingPollMs)
        overTimer_.setInterval(kRestingPollMs);
}

void KelvoClick::wakeOverTimer() {
    quietTicks_ = 0;
    overTimer_.setEnabled(true);
    // Only a change of period restarts the countdown; a stream of moves must not keep postponing the tick.
    if (overTimer_.interval() != kActivePollMs) overTimer_.setInterval(kActivePollMs);
}

void KelvoClick::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    // The tick may switch the timer off again at once if something else covers this point.
    wakeOverTimer();
    overTimerTick();
}

void KelvoClick::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // A stopped timer means MouseOut has been reported already, as after a press dragged off the
    // button and released there; a tick finding the pointer outside would report it once more.
    if (!overTimer_.isEnabled()) return;
    wakeOverTimer();
    overTimerTick();
}

// ----- The mouse.

void KelvoClick::mousePressEvent(QMouseEvent* event) {
    qint16 button = ButtonCode(event->button());
    if (button == 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    qint16 shift = ShiftCode(event->modifiers());
    float x = float(event->position().x()), y = float(event->position().y());
    pressedHere_ |= event->button();

    if (button == kButtonLeft) {
        DrawButton(ButtonStateDown);
        rightButtonDown_ = false;
    }
    if (button == kButtonRight) {
        rightButtonDown_ = true;
        if (shift == (kCtrlKey | kAltKey)) {
            const QVariant index = QObject::property("Index");
            bool isNumber = false;
            const int i = index.isValid() ? index.toInt(&isNumber) : 0;
            const QString file = SaveGestureFileName(objectName(), isNumber ? std::optional(i) : std::nullopt, caption());
            // A file that cannot be written is the settings file's to report; the press goes on.
            (void)SaveButtonSettings(QDir::current().filePath(file));
        }
    }
    if (shift == kShiftKey && userDrag()) {
        dragging_ = true;
        dragStartX_ = x;
        dragStartY_ = y;
    }

    bool onArrow = false;
    if (arrowSplit() && arrowShow()) {
        switch (arrowPosition()) {
        case 0: onArrow = x > arrowSplitPos_; break;
        case 1: onArrow = x < arrowSplitPos_; break;
        case 2: onArrow = y > arrowSplitPos_; break;
        case 3: onArrow = y < arrowSplitPos_; break;
        default: break;
        }
    }
    arrowClicked_ = onArrow;
    if (onArrow) emit ArrowMouseDown();
    else emit MouseDown(button, shift, x, y);

    if (sound()) (void)PlayButtonSound(soundDown(), QStringLiteral("Down"));
}

void KelvoClick::mouseMoveEvent(QMouseEvent* event) {
    qint16 button = ButtonsCode(event->buttons());
    qint16 shift = ShiftCode(event->modifiers());
    float x = float(event->position().x()), y = float(event->position().y());

    wakeOverTimer();
    if (dragging_) {
        if (QWidget* parent = parentWidget()) {
            parent->update();
            // The active control is the focused one; the press that started the drag focused this
            // button, but a host may have moved the focus to a sibling since.
            QWidget* focused = QApplication::focusWidget();
            QWidget* active = focused && focused->parentWidget() == parent ? focused : this;
            active->move(active->x() + RoundEven(double(x) - dragStartX_), active->y() + RoundEven(double(y) - dragStartY_));
        }
    }
    emit MouseMove(button, shift, x, y);
}

void KelvoClick::mouseReleaseEvent(QMouseEvent* event) {
    qint16 button = ButtonCode(event->button());
    if (button == 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    qint16 shift = ShiftCode(event->modifiers());
    float x = float(event->position().x()), y = float(event->position().y());
    // A click is a press and a release of the same button on the button, as for any push button: a
    // press dragged off before release is no click, and the release that ends a double click
    // (whose second press Qt reports as the double click itself) is none either.
    const bool clicked = (pressedHere_ & event->button()) && rect().contains(event->position().toPoint());
    pressedHere_ &= ~event->button();

    DrawButton(ButtonStateOver);
    dragging_ = false;
    emit MouseUp(button, shift, x, y);
    if (sound()) (void)PlayButtonSound(soundUp(), QStringLiteral("Up"));
    if (clicked) clickSteps();
}

void KelvoClick::clickSteps() {
    if (sound()) (void)PlayButtonSound(soundClick(), QStringLiteral("Click"));
    if (arrowClicked_) return;
    if (rightButtonDown_) emit RightClick();
    else emit Click();
}

void KelvoClick::mouseDoubleClickEvent(QMouseEvent* event) {
    if (ButtonCode(event->button()) == 0) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    if (sound()) (void)PlayButtonSound(soundClick(), QStringLiteral("Click"));
    DrawButton(ButtonStateDown);
    if (arrowClicked_) return;
    if (doubleClickEnable()) {
        if (rightButtonDown_) emit RightDblClick();
        else emit DblClick();
    } else {
        // Without double clicks the second click of a pair is simply one more click.
        if (rightButtonDown_) emit RightClick();
        else emit Click();
    }
}

// ----- The keyboard.

void KelvoClick::keyPressEvent(QKeyEvent* event) {
    qint16 keyCode = KeyCode(event->key());
    qint16 shift = ShiftCode(event->modifiers());
    emit KeyDown(keyCode, shift);
    // Each character the key produced is one KeyPress, with its UTF-16 code in the 16 bits a host holds.
    for (const QChar c : event->text()) {
        qint16 keyAscii = qint16(c.unicode());
        emit KeyPress(keyAscii);
    }
}

void KelvoClick::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats its KeyDown but is released once; X reports a release before every repeat.
    if (event->isAutoRepeat()) return;
    qint16 keyCode = KeyCode(event->key());
    qint16 shift = ShiftCode(event->modifiers());
    emit KeyUp(keyCode, shift);
}

bool KelvoClick::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (accessKeyId_ != 0 && shortcut->shortcutId() == accessKeyId_) {
            // Several controls sharing a letter take turns at the focus instead of all clicking.
            if (shortcut->isAmbiguous()) setFocus(Qt::ShortcutFocusReason);
            else clickSteps();
            return true;
        }
    }
    return QWidget::event(event);
}

}  // namespace kelvo
