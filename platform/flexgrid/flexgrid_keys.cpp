/*
 * Translates Qt key events, modifiers and mouse buttons into the grid's numeric codes for its
 * KeyDown, KeyPress and mouse events. flexKeyCode checks the keypad first, then the letter, digit
 * and function-key ranges, and falls back to a table of named keys; keypad keys missing from the
 * keypad table go through that same named table. flexKeyAscii works separately: it picks the
 * character a key types, using flexShiftState to decide when Ctrl or Alt suppress or replace
 * typing.
 */
#include "platform/flexgrid/flexgrid_keys.h"

#include <QKeyEvent>

#include "platform/flexgrid/flexgrid_codes.h"

namespace platform {

namespace {

// Keys whose number does not follow from a range below.
int namedKeyCode(int key) {
  // The shifted and unshifted forms of a key share one code, since KeyDown reports the key, not
  // the character; Tab and Backtab, Return and Enter, and Alt and AltGr are paired the same way.
  switch (key) {
    case Qt::Key_Backspace: return flex::KeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return flex::KeyTab;
    case Qt::Key_Clear: return flex::KeyClear;
    case Qt::Key_Return:
    case Qt::Key_Enter: return flex::KeyReturn;
    case Qt::Key_Shift: return flex::KeyShift;
    case Qt::Key_Control: return flex::KeyControl;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return flex::KeyMenu;
    case Qt::Key_Pause: return flex::KeyPause;
    case Qt::Key_CapsLock: return flex::KeyCapital;
    case Qt::Key_Escape: return flex::KeyEscape;
    case Qt::Key_Space: return flex::KeySpace;
    case Qt::Key_PageUp: return flex::KeyPageUp;
    case Qt::Key_PageDown: return flex::KeyPageDown;
    case Qt::Key_End: return flex::KeyEnd;
    case Qt::Key_Home: return flex::KeyHome;
    case Qt::Key_Left: return flex::KeyLeft;
    case Qt::Key_Up: return flex::KeyUp;
    case Qt::Key_Right: return flex::KeyRight;
    case Qt::Key_Down: return flex::KeyDown;
    case Qt::Key_Print: return flex::KeySnapshot;
    case Qt::Key_Insert: return flex::KeyInsert;
    case Qt::Key_Delete: return flex::KeyDelete;
    case Qt::Key_Help: return flex::KeyHelp;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return flex::KeyNumLock;
    case Qt::Key_ScrollLock: return flex::KeyScrollLock;
    // The punctuation keys of a US keyboard, shifted or not.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    // The shifted digit row.
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    // Unlisted keys give 0, which onKeyPress reports with no KeyDown.
    default: return 0;
  }
}

// Keypad digits become consecutive codes from KeyNumpad0, so keypad 7 gives KeyNumpad0 + 7; keypad
// period and comma both give KeyDecimal.
int keypadCode(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return flex::KeyNumpad0 + (key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Asterisk: return flex::KeyMultiply;
    case Qt::Key_Plus: return flex::KeyAdd;
    case Qt::Key_Minus: return flex::KeySubtract;
    case Qt::Key_Period:
    case Qt::Key_Comma: return flex::KeyDecimal;
    case Qt::Key_Slash: return flex::KeyDivide;
    case Qt::Key_Enter: return flex::KeyReturn;
    default: return namedKeyCode(key);  // keypad arrows, Home, End, ...
  }
}

}  // namespace

int flexKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  // The keypad is tested first because Qt gives keypad digits and operators the same key values as
  // the main keyboard's.
  if (event.modifiers() & Qt::KeypadModifier) return keypadCode(key);
  // Qt's letter and digit values already equal the wanted codes; a letter gives its uppercase
  // value whatever the Shift state.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // 65..90, as the letters
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;  // 48..57
  // F1..F24 are contiguous in both Qt and the codes, so F5 gives KeyF1 + 4.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return flex::KeyF1 + (key - Qt::Key_F1);
  return namedKeyCode(key);
}

// Builds a bit set, so Ctrl+Shift gives ShiftMask | CtrlMask.
int flexShiftState(Qt::KeyboardModifiers modifiers) {
  int shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= flex::ShiftMask;
  if (modifiers & Qt::ControlModifier) shift |= flex::CtrlMask;
  if (modifiers & Qt::AltModifier) shift |= flex::AltMask;
  if (modifiers & Qt::GroupSwitchModifier) shift |= flex::CtrlMask | flex::AltMask;
  return shift;
}

int flexKeyAscii(const QKeyEvent& event) {
  const int key = event.key();
  const int shift = flexShiftState(event.modifiers());
  const bool ctrl = (shift & flex::CtrlMask) != 0;
  const bool alt = (shift & flex::AltMask) != 0;
  // These keys give their control character whatever the modifiers, before the Ctrl and Alt rules
  // apply.
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    default: break;
  }
  // Ctrl and Alt together, which includes AltGr, fall through to the typed text, so AltGr
  // characters still arrive.
  if (alt && !ctrl) return 0;  // Alt with a key is a menu shortcut, not typing
  // Ctrl with a letter gives its place in the alphabet (Ctrl+C gives 3); Ctrl with any other key
  // gives 0.
  if (ctrl && !alt) return (key >= Qt::Key_A && key <= Qt::Key_Z) ? key - Qt::Key_A + 1 : 0;
  const QString text = event.text();
  if (text.isEmpty()) return 0;
  // Only the first code point counts; toUcs4 joins a surrogate pair, so a character beyond 16 bits
  // gives its full code point.
  const char32_t code = text.toUcs4().value(0);
  // Control characters and DEL taken from the text give 0; the ones the grid reports come only
  // from the switch above.
  if (code < 32 || code == 127) return 0;
  return static_cast<int>(code);
}

int flexMouseButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return flex::LeftButton;
    case Qt::RightButton: return flex::RightButton;
    case Qt::MiddleButton: return flex::MiddleButton;
    default: return 0;
  }
}

}  // namespace platform
