#pragma once

#include <limits>
#include <optional>

#include <QString>

class QWidget;

namespace platform {
class TabControl;
}
namespace shell {
class App;
}

// How the field checks of the two input windows read a field or a cell, and
// how they report a fault. The case files carry each text unchanged to the
// estimator, which reads every value whole and by position: so a number
// passes only as one number, an integer item only as plain digits, and a
// flag only by its first character.
namespace inputeditor {

// What a check finds in a text.
enum class Reading { Valid, Missing, Invalid };

// Nothing but blanks, or nothing at all.
bool isBlank(const QString& text);

// A yes/no flag: the first character of the text without leading and
// trailing blanks, y or Y (yes), n or N (no); "Yes", " n" and "NO" are
// flags, "x", "1" and "ja" are not. The case-file writers turn it into 1 or 0.
std::optional<bool> yesNoFlag(const QString& text);

// The numbers a field may hold: from `low` to `high`, both included, and a
// whole number where the case files keep the item as an integer.
struct NumberRule {
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  bool whole = false;
};
inline constexpr NumberRule AnyNumber{};
inline constexpr NumberRule NotNegative{0.0};
inline constexpr NumberRule Fraction{0.0, 1.0};
// Sample sizes of the surveys, bootstrap draws and seed.
inline constexpr NumberRule WholeNotNegative{0.0, std::numeric_limits<double>::infinity(), true};

// Missing when blank; Invalid unless the text is one number of the rule
// (platform::fileNumber, platform::fileInteger); compared as doubles, so a
// huge value is simply out of range.
Reading readNumber(const QString& text, NumberRule rule);

// Missing when blank; Invalid unless a yes/no flag.
Reading readFlag(const QString& text);

// "Missing" or "Invalid": the word that opens the messages that name both.
QString readingWord(Reading reading);

// The text of a fault: `missing` for a blank text, `invalid` for any other.
inline QString messageFor(Reading reading, const QString& missing, const QString& invalid) {
  return reading == Reading::Missing ? missing : invalid;
}

// The reporting rule of both checks: `window` comes to the front on tab
// `tab` of its tab control and one exclamation box (OK only, titled
// "Tervane") shows `message`. The field itself keeps its value and does not
// get the focus.
void showFieldMessage(shell::App& app, QWidget& window, platform::TabControl& tabs, int tab, const QString& message);

}  // namespace inputeditor
