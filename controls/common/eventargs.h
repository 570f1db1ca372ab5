#pragma once
// The arguments Kelvo controls pass with their mouse and key events, translated from Qt's events in
// one place. Hosts were written against a platform that reports buttons, modifier keys and key
// codes as small integers; these are those numbers.

#include "kelvoexport.h"

#include <QMouseEvent>
#include <QtGlobal>

namespace kelvo {

///@{
/// The mouse buttons as events report them, summed when several are held.
inline constexpr qint16 kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 4;
///@}
///@{
/// The Shift, Ctrl and Alt keys as events report them, summed.
inline constexpr qint16 kShiftKey = 1, kCtrlKey = 2, kAltKey = 4;
///@}

/// The button that changed (1 left, 2 right, 4 middle); 0 for any other.
KELVO_EXPORT qint16 ButtonCode(Qt::MouseButton button);
/// The buttons held, as a sum of the codes above.
KELVO_EXPORT qint16 ButtonsCode(Qt::MouseButtons buttons);
/// Shift 1, Ctrl 2, Alt 4, summed.
KELVO_EXPORT qint16 ShiftCode(Qt::KeyboardModifiers modifiers);

/// The key code hosts see for a Qt key: the virtual-key number of the physical key (letters and
/// digits as their upper-case character, punctuation, keypad and navigation keys as their own
/// numbers), 0 for a key that has none.
KELVO_EXPORT qint16 VirtualKeyCode(int key, Qt::KeyboardModifiers modifiers = {});
/// Whether pressing the key types a character, and so raises KeyPress as well as KeyDown.
KELVO_EXPORT bool ProducesCharacter(int key);

/// A mouse event's arguments as the events pass them: by reference, so a host may change them;
/// the control does not read them back.
struct KELVO_EXPORT MouseArgs {
    ///@{
    /// The button code (kButtonLeft ...) and the Shift, Ctrl and Alt state (kShiftKey ...).
    qint16 button = 0, shift = 0;
    ///@}
    ///@{
    /// The pointer's position in the control, in logical pixels.
    float x = 0, y = 0;
    ///@}
    /// For a press or release: the button that changed. For a move: the buttons held.
    static MouseArgs ofPress(const QMouseEvent& event);
    /// For a move: the buttons held, the keys and the position.
    static MouseArgs ofMove(const QMouseEvent& event);
};

}  // namespace kelvo
