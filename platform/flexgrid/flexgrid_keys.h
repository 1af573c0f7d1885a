#pragma once

#include <Qt>

class QKeyEvent;

namespace platform {

// The grid's key and mouse codes from Qt's (see README.md for the table).
//
// KeyDown's key code: the virtual-key number of the key, the same for the
// key with or without Shift (Qt::Key_Colon and Qt::Key_Semicolon both give
// 186; the shifted digit-row symbols give their digit), read as on a US
// keyboard. Keypad keys give the keypad numbers (96-111). 0 for a key
// without a number.
int flexKeyCode(const QKeyEvent& event);
// Shift 1, Ctrl 2, Alt 4; AltGr counts as Ctrl + Alt, as it does on the
// keyboards the codes come from.
int flexShiftState(Qt::KeyboardModifiers modifiers);
// KeyPress's character: Enter 13, Escape 27, Backspace 8, Tab 9, Ctrl+A..Z
// 1..26, otherwise the typed character's code point. 0 when the key types no
// character (arrows, F-keys, Delete, Alt with a letter).
int flexKeyAscii(const QKeyEvent& event);
// Left 1, right 2, middle 4; 0 for other buttons.
int flexMouseButton(Qt::MouseButton button);

}  // namespace platform
