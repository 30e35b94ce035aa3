#pragma once
// The events a form raises besides its start and the clicks: the timer's
// tick, the mouse and the keys. Each has a procedure name and the arguments
// the form hands it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace basic {

enum class FormEvent : std::uint8_t { Timer, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, KeyPress };
inline constexpr std::size_t FormEventCount = 7;

struct FormEventInfo {
    FormEvent event;
    std::string_view procedure;  // in lower case
    int arguments;
    std::string_view heading;  // as a learner writes it
};

inline constexpr std::array<FormEventInfo, FormEventCount> FormEvents = {{
    {FormEvent::Timer, "timer1_timer", 0, "Sub Timer1_Timer()"},
    {FormEvent::MouseDown, "form_mousedown", 4,
     "Sub Form_MouseDown(Button As Integer, Shift As Integer, X As Single, Y As Single)"},
    {FormEvent::MouseUp, "form_mouseup", 4,
     "Sub Form_MouseUp(Button As Integer, Shift As Integer, X As Single, Y As Single)"},
    {FormEvent::MouseMove, "form_mousemove", 4,
     "Sub Form_MouseMove(Button As Integer, Shift As Integer, X As Single, Y As Single)"},
    {FormEvent::KeyDown, "form_keydown", 2, "Sub Form_KeyDown(KeyCode As Integer, Shift As Integer)"},
    {FormEvent::KeyUp, "form_keyup", 2, "Sub Form_KeyUp(KeyCode As Integer, Shift As Integer)"},
    {FormEvent::KeyPress, "form_keypress", 1, "Sub Form_KeyPress(KeyAscii As Integer)"},
}};

// The mouse buttons and the shift keys as the events number them.
inline constexpr int vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4;
inline constexpr int vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;

// The character a key types without Shift, for Form_KeyPress: letters in
// lower case, digits, Space, Enter, Escape, Backspace and Tab; none for the
// arrows and the other keys that type nothing.
inline std::optional<int> CharacterOfKey(int keyCode) {
    if (keyCode >= 'A' && keyCode <= 'Z')
        return keyCode - 'A' + 'a';
    if ((keyCode >= '0' && keyCode <= '9') || keyCode == 32 || keyCode == 13 || keyCode == 27 || keyCode == 8 ||
        keyCode == 9)
        return keyCode;
    return std::nullopt;
}

} // namespace basic
