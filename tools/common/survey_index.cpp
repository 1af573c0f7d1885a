/*
 * Parses the four header lines of a SURVEY INDEX section into per-index records. The caller sizes
 * records to the index count, and token k of each line goes into record k.
 */
#include "tools/common/survey_index.h"

#include "tools/common/text.h"

#include <algorithm>

namespace tools {

namespace {

bool inAgeRange(long long age) { return age >= -kMaxCount - 1 && age <= kMaxCount; }

}  // namespace

HeaderResult parseSurveyIndexHeader(const std::array<std::string_view, 4>& lines,
                                    std::vector<SurveyIndexInfo>& records) {
  HeaderResult result;
  // Only the first failure is kept; later lines are still parsed and fill what they can.
  auto fail = [&result](HeaderResult::Status status, int line) {
    if (result.status == HeaderResult::Complete) result = {status, line};
  };
  for (int part = 0; part < 4; ++part) {
    const auto words = tokens(lines[part]);
    if (words.size() < records.size()) fail(HeaderResult::ShortLine, part);
    const std::size_t n = std::min(words.size(), records.size());
    for (std::size_t k = 0; k < n; ++k) {
      SurveyIndexInfo& record = records[k];
      const std::string_view word = words[k];
      switch (part) {
        case 0:
          record.name = std::string(word);
          break;
        case 1: {
          // "3:7" gives ages 3 and 7; "5" has no colon, so substr(0, npos) is the whole word and
          // both ages are 5.
          const std::size_t colon = word.find(':');
          const long long first = leadingInteger(word.substr(0, colon));
          const long long last =
              colon == std::string_view::npos ? first : leadingInteger(word.substr(colon + 1));
          if (!inAgeRange(first) || !inAgeRange(last)) {
            // Both ages of this record then stay as they were.
            fail(HeaderResult::AgeOutOfRange, part);
          } else {
            record.firstAge = static_cast<int>(first);
            record.lastAge = static_cast<int>(last);
          }
          break;
        }
        case 2:
          record.startOfYear = upperCopy(word) == "1-JAN";
          break;
        default:
          record.inNumbers = upperCopy(word) == "NUMBER";
          break;
      }
    }
  }
  return result;
}

}  // namespace tools
