#include "eventargs.h"

namespace kelvo {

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

MouseArgs MouseArgs::ofPress(const QMouseEvent& event) {
    return {ButtonCode(event.button()), ShiftCode(event.modifiers()), float(event.position().x()), float(event.position().y())};
}

MouseArgs MouseArgs::ofMove(const QMouseEvent& event) {
    return {ButtonsCode(event.buttons()), ShiftCode(event.modifiers()), float(event.position().x()), float(event.position().y())};
}

namespace {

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

}  // namespace kelvo
