// Kept beside desktop/results' reader: here the Qt-free estimator tests match each word it takes with the model's values.
// A reader of the report file that works the way the desktop program's result
// reader does: it knows the case's dimensions, not the report's; it finds
// each block by the upper- (or lower-) cased label texts that reader looks
// for, in the same order, with the same label searches, next-line and
// current-line tests; and it takes each value as the blank-separated word at
// the position that reader takes it from. A report the desktop program could
// not read makes it fail with the message that program would show.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace report_reading {

// The case dimensions the desktop program sizes its result tables by.
struct CaseDims {
  int first_year = 0;
  int last_year = 0;
  int num_ages = 0;
  int first_rec_dev_year = 0;
  int num_sel_periods = 0;
  int num_fishery_age_years = 0;
  std::vector<int> survey_num_years;  // one per survey
  std::string reference_year;         // as the input window shows it
  int num_years() const { return last_year - first_year + 1; }
  int num_surveys() const { return int(survey_num_years.size()); }
};

// One list of words taken from the report, named after what the desktop
// program fills with it.
struct Taken {
  std::string what;
  std::vector<std::string> words;
  bool operator==(const Taken&) const = default;
};

// A block the desktop program would not find: its message.
class ReadFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Everything the desktop program takes from the report, in reading order.
std::vector<Taken> read_report(const std::string& text, const CaseDims& dims);

}  // namespace report_reading
