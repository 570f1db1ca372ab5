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
#include <QPointer>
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

// Hosts compare key codes with the virtual-key numbers of the platform they were written for: a
// key is named by the physical key, whatever character it produces. Letters and digits are their
// upper-case character; the punctuation keys have codes of their own, and a shifted symbol reports
// the key it sits on (US layout, the one those numbers describe). A key with no such number reports
// 0 rather than a number that belongs to another key.
struct KeyCodeEntry {
    int key;
    qint16 code;
};
constexpr KeyCodeEntry kKeyCodes[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09}, {Qt::Key_Backtab, 0x09}, {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, 0x0D}, {Qt::Key_Enter, 0x0D}, {Qt::Key_Shift, 0x10}, {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12}, {Qt::Key_AltGr, 0x12}, {Qt::Key_Pause, 0x13}, {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, 0x1B}, {Qt::Key_Space, 0x20}, {Qt::Key_PageUp, 0x21}, {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23}, {Qt::Key_Home, 0x24}, {Qt::Key_Left, 0x25}, {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27}, {Qt::Key_Down, 0x28}, {Qt::Key_Select, 0x29}, {Qt::Key_Printer, 0x2A},
    {Qt::Key_Execute, 0x2B}, {Qt::Key_Print, 0x2C}, {Qt::Key_Insert, 0x2D}, {Qt::Key_Delete, 0x2E},
    {Qt::Key_Help, 0x2F}, {Qt::Key_Meta, 0x5B}, {Qt::Key_Super_L, 0x5B}, {Qt::Key_Super_R, 0x5C},
    {Qt::Key_Menu, 0x5D}, {Qt::Key_Sleep, 0x5F}, {Qt::Key_NumLock, 0x90}, {Qt::Key_ScrollLock, 0x91},
    // Shifted digits report their digit key.
    {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'}, {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
    // The punctuation keys, plain and shifted.
    {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Colon, 0xBA}, {Qt::Key_Equal, 0xBB}, {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC}, {Qt::Key_Less, 0xBC}, {Qt::Key_Minus, 0xBD}, {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE}, {Qt::Key_Greater, 0xBE}, {Qt::Key_Slash, 0xBF}, {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0}, {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC}, {Qt::Key_Bar, 0xDC}, {Qt::Key_BracketRight, 0xDD}, {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE}, {Qt::Key_QuoteDbl, 0xDE},
};

// The keypad has codes of its own for its digits and operators.
qint16 KeypadCode(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return qint16(0x60 + (key - Qt::Key_0));
    switch (key) {
    case Qt::Key_Asterisk: return 0x6A;
    case Qt::Key_Plus: return 0x6B;
    case Qt::Key_Minus: return 0x6D;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 0x6E;
    case Qt::Key_Slash: return 0x6F;
    default: return -1;
    }
}

}  // namespace

qint16 VirtualKeyCode(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier)
        if (const qint16 code = KeypadCode(key); code >= 0) return code;
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return qint16(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return qint16(0x70 + (key - Qt::Key_F1));
    for (const KeyCodeEntry& entry : kKeyCodes)
        if (entry.key == key) return entry.code;
    return 0;
}

bool ProducesCharacter(int key) {
    // Printable keys have Qt values below the special range. Of the special keys, only these give
    // a character on the platform hosts know; Delete, for one, gives none.
    if (key < Qt::Key_Escape) return true;
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    default: return false;
    }
}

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

// A host may delete the button in any of its handlers; each handler that has work left after an
// event checks that the button still exists before touching it again.

void KelvoClick::overTimerTick() {
    const QPointer<KelvoClick> alive(this);
    if (!IsCursorOverControl()) {
        emit MouseOut();
        if (!alive) return;
        overTimer_.setEnabled(false);
        if (sound()) (void)PlayButtonSound(soundOut(), QStringLiteral("Out"));
        cursorOutside_ = true;
        DrawButton(ButtonStateNormal);
    } else if (IsCursorOverControl() && cursorOutside_) {
        emit MouseIn();
        if (!alive) return;
        overTimer_.setEnabled(true);
        if (sound()) (void)PlayButtonSound(soundIn(), QStringLiteral("In"));
        cursorOutside_ = false;
        DrawButton(ButtonStateOver);
    }
}

void KelvoClick::overTimerFired() {
    const QPointer<KelvoClick> alive(this);
    overTimerTick();
    if (!alive) return;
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
    // A disabled control hears nothing of the pointer: a stopped hover timer stays stopped, and
    // one already running goes on ticking by itself.
    if (!isEnabled()) return;
    // The tick may switch the timer off again at once if something else covers this point.
    wakeOverTimer();
    overTimerTick();
}

void KelvoClick::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (!isEnabled()) return;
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

    // The pressed look just drawn has placed the arrow's split.
    const bool onArrow = hitArrowPart(QPointF(x, y));
    arrowClicked_ = onArrow;
    const QPointer<KelvoClick> alive(this);
    if (onArrow) emit ArrowMouseDown();
    else emit MouseDown(button, shift, x, y);
    if (!alive) return;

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
    const QPointer<KelvoClick> alive(this);
    emit MouseUp(button, shift, x, y);
    if (!alive) return;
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
    qint16 keyCode = VirtualKeyCode(event->key(), event->modifiers());
    qint16 shift = ShiftCode(event->modifiers());
    const QString text = event->text();  // the event may not outlive a handler that deletes the button
    const bool typed = ProducesCharacter(event->key());
    const QPointer<KelvoClick> alive(this);
    emit KeyDown(keyCode, shift);
    if (!typed) return;
    // Each character the key produced is one KeyPress, with its UTF-16 code in the 16 bits a host holds.
    for (const QChar c : text) {
        if (!alive) return;
        qint16 keyAscii = qint16(c.unicode());
        emit KeyPress(keyAscii);
    }
}

void KelvoClick::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats its KeyDown but is released once; X reports a release before every repeat.
    if (event->isAutoRepeat()) return;
    qint16 keyCode = VirtualKeyCode(event->key(), event->modifiers());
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
