#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text helpers shared by the two VPA tools: keyword tests, tokens and the
// leading-number conversions the VPA/ADAPT format relies on. Decoding, line
// splitting and folders of paths are the suite's own (textio/text.h).
namespace tools {

// Turns the letters a to z into A to Z in place (every other byte stays) and
// returns the text.
std::string& StrUpper(std::string& text);
std::string upperCopy(std::string_view text);

bool startsWith(std::string_view text, std::string_view prefix);
// True when text ends with suffix, letters compared without regard to case.
bool endsWithNoCase(std::string_view text, std::string_view suffix);

// The words of a line, separated by blanks, TABs, CRs and LFs.
std::vector<std::string_view> tokens(std::string_view line);

// The leading integer part of a text (leading blanks and TABs skipped, an
// optional sign, then digits), 0 when there is none. Values beyond
// +-1e15 are held at that bound, so range checks see them as out of range.
long long leadingInteger(std::string_view text);

struct RealValue {
  double value = 0.0;
  bool inRange = true;  // false when the number overflows a double
};

// The leading decimal number of a text (leading blanks and TABs skipped,
// optional sign, digits with an optional decimal point, optional exponent),
// 0 when there is none. Only the decimal form counts: "inf", "nan" and
// hexadecimal texts read as 0.
RealValue leadingReal(std::string_view text);

}  // namespace tools
