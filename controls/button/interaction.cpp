// The button's interaction: what the pointer and the keyboard do to its look and which events the
// host sees. Hosts were written against a platform that reports press, release, click and
// double-click as separate notifications, with buttons, modifier keys and key codes as small
// integers; this file turns Qt's events into that sequence so that a host's handlers see the same
// order and the same numbers they always have.

#include "kelvoclick.h"

#include "accessibility.h"
#include "color.h"
#include "system.h"

#include <QDir>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcutEvent>

namespace kelvo {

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

bool KelvoClick::IsCursorOverControl() const { return isCursorOver(this); }

// ----- Hover tracking.

// A host may delete the button in any of its handlers; each handler that has work left after an
// event checks that the button still exists before touching it again.

void KelvoClick::overTimerTick() {
    if (!IsCursorOverControl()) {
        if (!raiseSafely([this] { emit MouseOut(); })) return;
        hover_.setEnabled(false);
        if (sound()) (void)PlayButtonSound(soundOut(), QStringLiteral("Out"));
        cursorOutside_ = true;
        DrawButton(ButtonStateNormal);
    } else if (IsCursorOverControl() && cursorOutside_) {
        if (!raiseSafely([this] { emit MouseIn(); })) return;
        hover_.setEnabled(true);
        if (sound()) (void)PlayButtonSound(soundIn(), QStringLiteral("In"));
        cursorOutside_ = false;
        DrawButton(ButtonStateOver);
    }
}

void KelvoClick::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    // A disabled control hears nothing of the pointer: a stopped hover timer stays stopped, and
    // one already running goes on ticking by itself.
    if (!isEnabled()) return;
    // The tick may switch the tracking off again at once if something else covers this point.
    hover_.wake();
    overTimerTick();
}

void KelvoClick::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (!isEnabled()) return;
    // A stopped timer means MouseOut has been reported already, as after a press dragged off the
    // button and released there; a tick finding the pointer outside would report it once more.
    if (!hover_.isEnabled()) return;
    hover_.wake();
    overTimerTick();
}

// ----- The mouse.

void KelvoClick::mousePressEvent(QMouseEvent* event) {
    // Plain variables, not a structured binding: the events below capture them by reference.
    MouseArgs args = MouseArgs::ofPress(*event);
    qint16 button = args.button, shift = args.shift;
    float x = args.x, y = args.y;
    if (button == 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressedHere_ |= event->button();

    if (button == kButtonLeft) {
        DrawButton(ButtonStateDown);
        setShownPressed(true);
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
    if (shift == kShiftKey && userDrag()) startDrag(x, y);

    // The pressed look just drawn has placed the arrow's split.
    const bool onArrow = hitArrowPart(QPointF(x, y));
    arrowClicked_ = onArrow;
    if (!raiseSafely([&] {
            if (onArrow) emit ArrowMouseDown();
            else emit MouseDown(button, shift, x, y);
        }))
        return;

    if (sound()) (void)PlayButtonSound(soundDown(), QStringLiteral("Down"));
}

void KelvoClick::mouseMoveEvent(QMouseEvent* event) {
    MouseArgs args = MouseArgs::ofMove(*event);
    qint16 button = args.button, shift = args.shift;
    float x = args.x, y = args.y;
    hover_.wake();
    dragMove(x, y);
    emit MouseMove(button, shift, x, y);
}

void KelvoClick::mouseReleaseEvent(QMouseEvent* event) {
    MouseArgs args = MouseArgs::ofPress(*event);
    qint16 button = args.button, shift = args.shift;
    float x = args.x, y = args.y;
    if (button == 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // A click is a press and a release of the same button on the button, as for any push button: a
    // press dragged off before release is no click, and the release that ends a double click
    // (whose second press Qt reports as the double click itself) is none either.
    const bool clicked = (pressedHere_ & event->button()) && rect().contains(event->position().toPoint());
    pressedHere_ &= ~event->button();

    DrawButton(ButtonStateOver);
    setShownPressed(false);
    endDrag();
    if (!raiseSafely([&] { emit MouseUp(button, shift, x, y); })) return;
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
    setShownPressed(true);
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

void KelvoClick::setShownPressed(bool pressed) {
    if (pressed == shownPressed_) return;
    shownPressed_ = pressed;
    QAccessible::State changed;
    changed.pressed = true;
    AnnounceState(this, changed);
}

// ----- A screen reader's press.

QPointF KelvoClick::pressPoint() const {
    // The centre, unless a split arrow lies there; then the middle of the body beside it.
    const double w = width(), h = height();
    for (const QPointF at : {QPointF(w / 2, h / 2), QPointF(w / 4, h / 2), QPointF(w / 2, h / 4), QPointF(w * 3 / 4, h / 2), QPointF(w / 2, h * 3 / 4)})
        if (!hitArrowPart(at)) return at;
    return {w / 2, h / 2};
}

void KelvoClick::PressButton() {
    if (!isEnabled()) return;
    // Plain left-button events without modifiers, so no drag and no save gesture begins.
    const QPointF at = pressPoint();
    const QPointF global = mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    if (!raiseSafely([&] { mousePressEvent(&press); })) return;
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    if (!raiseSafely([&] { mouseReleaseEvent(&release); })) return;
    // A real release leaves the pointer over the button; this one may have come from anywhere.
    if (!IsCursorOverControl()) DrawButton(ButtonStateNormal);
}

// ----- The keyboard.

void KelvoClick::keyPressEvent(QKeyEvent* event) {
    showFocusCue();
    // The event may not outlive a handler that deletes the button.
    const int key = event->key();
    const bool autoRepeat = event->isAutoRepeat();
    if (!raiseKeyDown(*event, [this](qint16 code, qint16 shift) { emit KeyDown(code, shift); }, [this](qint16 ascii) { emit KeyPress(ascii); }))
        return;
    keyActivation(key, true, autoRepeat);
}

void KelvoClick::keyReleaseEvent(QKeyEvent* event) {
    const int key = event->key();  // the event may not outlive a handler that deletes the button
    if (!raiseKeyUp(*event, [this](qint16 code, qint16 shift) { emit KeyUp(code, shift); })) return;
    keyActivation(key, false, false);
}

void KelvoClick::keyActivation(int key, bool pressed, bool autoRepeat) {
    // As any push button: Space presses while held and clicks on its release, Enter clicks at once
    // (and again with each repeat while held). Either is a press of the body with the primary
    // button, so the access key clicks the same side afterwards.
    if (key == Qt::Key_Space) {
        if (pressed) {
            if (autoRepeat || spaceHeld_) return;
            spaceHeld_ = true;
            rightButtonDown_ = false;
            arrowClicked_ = false;
            DrawButton(ButtonStateDown);
            setShownPressed(true);
        } else if (spaceHeld_) {
            spaceHeld_ = false;
            DrawButton(IsCursorOverControl() ? ButtonStateOver : ButtonStateNormal);
            setShownPressed(false);
            clickSteps();
        }
    } else if (pressed && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        rightButtonDown_ = false;
        arrowClicked_ = false;
        clickSteps();
    }
}

void KelvoClick::focusOutEvent(QFocusEvent* event) {
    KelvoControl::focusOutEvent(event);
    // Space released elsewhere is no click: the press is let go without one.
    if (!spaceHeld_ || event->reason() == Qt::PopupFocusReason) return;
    spaceHeld_ = false;
    DrawButton(ButtonStateNormal);
    setShownPressed(false);
}

bool KelvoClick::event(QEvent* event) {
    // The first show polishes the button before it becomes visible: a face drawn now gives the
    // window its shape without asking the container to repaint around it.
    if (event->type() == QEvent::Polish) (void)settled();
    if (event->type() == QEvent::Shortcut) {
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (accessKeyId_ != 0 && shortcut->shortcutId() == accessKeyId_) {
            // Several controls sharing a letter take turns at the focus instead of all clicking.
            if (shortcut->isAmbiguous()) setFocus(Qt::ShortcutFocusReason);
            else clickSteps();
            return true;
        }
    }
    return KelvoControl::event(event);
}

}  // namespace kelvo
