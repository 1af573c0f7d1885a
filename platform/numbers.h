#pragma once

#include <cstdint>
#include <optional>

#include <QString>

namespace platform {

// Numbers typed into the windows or read from the case and result files.
// Every conversion here is locale-free: "." is the decimal point whatever
// the user's locale says.

// The leading numeric part of a text: an optional sign, digits with an
// optional "." and an optional exponent ("E" or "D", optional sign, digits).
// Blanks, TABs and line feeds are skipped wherever they stand, so " 1 2.5"
// reads 12.5; reading stops at the first other character. A text that does
// not begin with a number reads 0 ("abc", "", "N/A"); "12x" reads 12,
// "1,5" reads 1. Raises "Overflow" when the number lies beyond a double.
double leadingNumber(const QString& text);

// The whole text, without leading and trailing blanks, read as one number
// (sign, digits, ".", exponent; nothing else, no blanks inside). Empty when
// the text is not such a number, or one beyond a double; never raises.
// isNumber is the program's one test of "is this text a number": the windows'
// checks, the painted grid's alignment of numbers and its sorting use it.
std::optional<double> strictNumber(const QString& text);
bool isNumber(const QString& text);

// A value of the case files as the estimator reads it, whole token by
// whole token: strictNumber, but with "E" or "e" as the only exponent mark
// ("1D3" is no such number). The input windows' field checks take a number
// this way, so that "3 fish", "1 2" or "abc" never reach a case file.
std::optional<double> fileNumber(const QString& text);

// An integer item of the case files (a year, a count, a phase, a seed): the
// whole text, without leading and trailing blanks, an optional sign and
// digits only, within 32 bits. "2.5", "3.0" and "1E2" are no such integer:
// the estimator reads its integer items as plain digits.
std::optional<std::int32_t> fileInteger(const QString& text);

// strictNumber, raising "Type mismatch" for a text that is not a number and
// "Overflow" for one beyond a double.
double toDouble(const QString& text);

// Nearest whole number, a half to the even neighbour: 0.5 -> 0, 1.5 -> 2,
// 2.5 -> 2, -2.5 -> -2.
double roundHalfEven(double value);

// Whole numbers held in 16 or 32 bits: rounded half to even, "Overflow"
// outside the range (32767.5 rounds to 32768 and overflows).
std::int16_t toInt16(double value);
std::int32_t toInt32(double value);

// The whole number of a text: its leading numeric part as a 16-bit integer.
std::int16_t wholeNumber(const QString& text);

// The text without the blanks before and after it (the original's Trim:
// the space character only; TABs and line ends stay).
QString trimBlanks(const QString& text);

// A number in the general format: the shortest text that shows it with up
// to 15 significant digits, no trailing zeros, the exponent form ("1E+15",
// "1.5E-07") below 0.0001 and from 1E+15 on. 0.2 shows as "0.2", 1990 as
// "1990".
QString generalNumber(double value);

// A number shown through a digit pattern: "0" a digit always shown, "#" a
// digit shown only when it counts, "." the decimal point. The value is
// rounded to the pattern's last decimal, halves away from zero. "##" shows
// 50 as "50" and 0.3 as "" (nothing); "0.0#####" shows 1234 as "1234.0" and
// 0.1234567 as "0.123457". Raises "Invalid procedure call or argument" for
// a pattern with any other character.
QString formatNumber(double value, const QString& pattern);

// Arithmetic that fails the way the original's did, for the paths that rely
// on it: "Division by zero" (x / 0, x != 0), "Overflow" (0 / 0, or a result
// beyond a double), "Invalid procedure call or argument" (log of 0 or less).
double checkedDivide(double numerator, double denominator);
double checkedLog(double value);
double checkedFinite(double value);  // "Overflow" for infinity or NaN

}  // namespace platform
