/*
 * Byte-based helpers for keywords, tokens and leading numbers. They handle only ASCII letters and
 * digits, so bytes of multibyte UTF-8 letters pass through unchanged.
 */
#include "tools/common/text.h"

#include <cmath>
#include <cstdlib>

namespace tools {

namespace {

constexpr long long kIntegerBound = 1'000'000'000'000'000LL;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Separators for tokens; skipBlanks, used before numbers, skips only blanks and TABs.
bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t skipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return i;
}

char upperOf(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string& StrUpper(std::string& text) {
  for (char& c : text) c = upperOf(c);
  return text;
}

std::string upperCopy(std::string_view text) {
  std::string copy(text);
  return StrUpper(copy);
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool endsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return upperCopy(text.substr(text.size() - suffix.size())) == upperCopy(suffix);
}

std::vector<std::string_view> tokens(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isSeparator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isSeparator(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

long long leadingInteger(std::string_view text) {
  std::size_t i = skipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    // Digits keep being consumed once the bound is reached but no longer change the value, so a
    // value stays below 1e16 before the clamp below; "12345678901234567890" reads as 1e15.
    if (value < kIntegerBound) value = value * 10 + (text[i] - '0');
  }
  if (value > kIntegerBound) value = kIntegerBound;
  return negative ? -value : value;
}

RealValue leadingReal(std::string_view text) {
  const std::size_t begin = skipBlanks(text);
  std::size_t i = begin;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
  }
  // digits counts both sides of the point, so ".", "-" or "e5" read as 0 and in range.
  if (digits == 0) return {};
  // An exponent is taken only when a digit follows: "2e" and "2e+" read as 2.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) ++j;
      i = j;
    }
  }
  // The prefix holds only the decimal form, so strtod reads exactly it; the
  // tools never change the C locale, so "." is the decimal point.
  const std::string number(text.substr(begin, i - begin));
  const double value = std::strtod(number.c_str(), nullptr);
  // Only overflow fails; a value that underflows is accepted as strtod returns it.
  if (std::isinf(value)) return {0.0, false};
  return {value, true};
}

}  // namespace tools
