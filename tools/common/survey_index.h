#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The survey indices of a VPA/ADAPT input file, as both tools read them from
// the four header lines of its SURVEY INDEX section.
namespace tools {

// Largest count the VPA/ADAPT format holds (counts are 16-bit signed).
inline constexpr long long kMaxCount = 32767;

struct SurveyIndexInfo {
  std::string name;
  int firstAge = 0;
  int lastAge = 0;
  bool inNumbers = false;     // units word "NUMBER" (otherwise weight)
  bool startOfYear = false;   // timing word "1-JAN" (otherwise the year's mean)
};

struct HeaderResult {
  enum Status { Complete, ShortLine, AgeOutOfRange } status = Complete;
  int line = 0;  // the header line (0 to 3) that failed
};

// Fills the records from the four header lines: names, ages (first:last or a
// single age), timing words and units words, one token per index in index
// order; tokens beyond the count are ignored. A line with fewer tokens than
// records leaves its remaining entries as they were and the later lines are
// still read; the result names the first line that failed. Timing and units
// words are compared without regard to case; names keep their case.
HeaderResult parseSurveyIndexHeader(const std::array<std::string_view, 4>& lines,
                                    std::vector<SurveyIndexInfo>& records);

}  // namespace tools
