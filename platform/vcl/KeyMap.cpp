/*
 * Maps Qt key codes to virtual-key codes in a fixed order. Keypad keys come first when flagged,
 * then letters and digits, whose codes are the same in both, then function keys by offset, and
 * last a table of named and punctuation keys. Anything else gives 0.
 */
#include "platform/vcl/KeyMap.h"

#include <Qt>

#include <unordered_map>

namespace {

// The table is built once, on first use. A shifted symbol maps to the same code as its unshifted
// key, since a virtual key names the physical key: Key_Plus and Key_Equal give one code, and
// Backtab gives Tab.
const std::unordered_map<int, WORD>& NamedKeys() {
    static const std::unordered_map<int, WORD> keys = {
        {Qt::Key_Backspace, VK_BACK},
        {Qt::Key_Tab, VK_TAB},
        {Qt::Key_Backtab, VK_TAB},
        {Qt::Key_Return, VK_RETURN},
        {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_Shift, VK_SHIFT},
        {Qt::Key_Control, VK_CONTROL},
        {Qt::Key_Alt, VK_MENU},
        {Qt::Key_Pause, VK_PAUSE},
        {Qt::Key_Cancel, VK_CANCEL},
        {Qt::Key_CapsLock, 0x14},
        {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Space, VK_SPACE},
        {Qt::Key_PageUp, VK_PRIOR},
        {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_End, 0x23},
        {Qt::Key_Home, 0x24},
        {Qt::Key_Left, VK_LEFT},
        {Qt::Key_Up, VK_UP},
        {Qt::Key_Right, VK_RIGHT},
        {Qt::Key_Down, VK_DOWN},
        {Qt::Key_Insert, 0x2D},
        {Qt::Key_Delete, 0x2E},
        {Qt::Key_Semicolon, 0xBA},
        {Qt::Key_Colon, 0xBA},
        {Qt::Key_Equal, 0xBB},
        {Qt::Key_Plus, 0xBB},
        {Qt::Key_Comma, VK_OEM_COMMA},
        {Qt::Key_Less, VK_OEM_COMMA},
        {Qt::Key_Minus, 0xBD},
        {Qt::Key_Underscore, 0xBD},
        {Qt::Key_Period, VK_OEM_PERIOD},
        {Qt::Key_Greater, VK_OEM_PERIOD},
        {Qt::Key_Slash, 0xBF},
        {Qt::Key_Question, 0xBF},
        {Qt::Key_QuoteLeft, 0xC0},
        {Qt::Key_AsciiTilde, 0xC0},
        {Qt::Key_BracketLeft, 0xDB},
        {Qt::Key_BraceLeft, 0xDB},
        {Qt::Key_Backslash, 0xDC},
        {Qt::Key_Bar, 0xDC},
        {Qt::Key_BracketRight, 0xDD},
        {Qt::Key_BraceRight, 0xDD},
        {Qt::Key_Apostrophe, 0xDE},
        {Qt::Key_QuoteDbl, 0xDE},
    };
    return keys;
}

constexpr WORD VkNumpad0 = 0x60;
constexpr WORD VkMultiply = 0x6A;
constexpr WORD VkAdd = 0x6B;
constexpr WORD VkSubtract = 0x6D;
constexpr WORD VkDecimal = 0x6E;
constexpr WORD VkDivide = 0x6F;

// Gives 0 for keys with no keypad code, so the caller falls through to the ordinary mapping.
// Period and Comma both give the decimal key.
WORD KeypadKey(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return WORD(VkNumpad0 + (qtKey - Qt::Key_0));
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return VkMultiply;
    case Qt::Key_Plus:
        return VkAdd;
    case Qt::Key_Minus:
        return VkSubtract;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return VkDecimal;
    case Qt::Key_Slash:
        return VkDivide;
    default:
        return 0;
    }
}

} // namespace

WORD VirtualKeyFromQtKey(int qtKey, bool keypad) {
    if (keypad) {
        // A keypad key with no keypad code, such as Enter, still goes through the general rules
        // below.
        if (const WORD key = KeypadKey(qtKey))
            return key;
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return WORD(qtKey); // Qt uses the ASCII upper-case codes, as virtual keys do
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return WORD(VK_F1 + (qtKey - Qt::Key_F1));
    const auto found = NamedKeys().find(qtKey);
    return found == NamedKeys().end() ? 0 : found->second;
}
