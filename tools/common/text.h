#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text helpers shared by the two VPA tools: line splitting, keyword tests,
// tokens and the leading-number conversions the VPA/ADAPT format relies on.
namespace vpatools {

// Turns the letters a to z into A to Z in place (every other byte stays) and
// returns the text.
std::string& StrUpper(std::string& text);
std::string upperCopy(std::string_view text);

bool startsWith(std::string_view text, std::string_view prefix);
// True when text ends with suffix, letters compared without regard to case.
bool endsWithNoCase(std::string_view text, std::string_view suffix);

// Splits a file's text into lines. A line ends at LF, at CR LF or at a lone CR;
// the line ends are not part of the lines. A last line without a line end
// counts; a file that ends with a line end has no empty line after it.
std::vector<std::string> splitLines(std::string_view text);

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

// The file's bytes as UTF-8 text: valid UTF-8 stays as it is (without a
// leading byte-order mark), anything else is taken as Latin-1.
std::string decodeText(std::string bytes);

// The folder of a path: everything up to and including its last "/", or ""
// for a bare file name.
std::string folderOf(std::string_view path);

}  // namespace vpatools
