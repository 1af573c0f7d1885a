// The converter's case files, read item by item the way the desktop program
// reads the older layout (version 1.3.1): every item must fall on the line the
// reader takes it from, with as many words as the case dimensions ask.
#include "tools/common/text.h"
#include "tools/tests/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tools::test {
namespace {

// The desktop program's line rules: physical lines end at CR LF or a lone CR
// (a lone LF does not end one). A data line skips lines that begin with "#",
// ends at an LF (what follows the LF is the next data line), turns TABs and
// double quotes into blanks and ends at the first "#". Words are parted by
// blanks alone.
class DesktopLines {
 public:
  // Splits the text into physical lines at each CR, and skips an LF that directly follows a CR so
  // CR LF ends one line. A lone LF stays inside its line for data() to part later: "a\nb\rc\r\n"
  // gives the lines "a\nb" and "c".
  explicit DesktopLines(const std::string& text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r') {
        lines_.push_back(line);
        line.clear();
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      } else {
        line.push_back(text[i]);
      }
    }
    // A last line without a CR is kept only when it has text, so text that ends in CR adds no
    // empty line at the end.
    if (!line.empty()) lines_.push_back(line);
  }

  bool atEnd() const { return next_ >= lines_.size(); }
  // Returns the next physical line whole: it is neither skipped for a leading "#" nor cut at "#"
  // or LF. Text held in rest_ is not returned here; the next data() returns it.
  std::string raw() {
    if (atEnd()) {
      // A nonfatal failure lets the test go on and report the mismatches that follow.
      ADD_FAILURE() << "raw line read past the end";
      return "";
    }
    return lines_[next_++];
  }
  // Takes any text left after an LF first, and otherwise the next physical line. A line that is
  // empty in the middle of the file is returned as an empty data line with no words.
  std::string data() {
    for (;;) {
      std::string line;
      if (!rest_.empty()) {
        line = std::move(rest_);
      } else if (!atEnd()) {
        line = lines_[next_++];
      }
      rest_.clear();
      // Returns "" both when the lines are used up and when the last line is empty; callers tell
      // these apart with atEnd().
      if (line.empty() && atEnd()) return "";
      // Only a "#" in the first column skips the line; " # x" is kept and cut at the "#" below,
      // which gives the data line " ".
      if (!line.empty() && line[0] == '#') continue;
      // For "1 2\n3" this call returns "1 2" and keeps "3" for the next call, which may itself
      // skip it if it begins with "#".
      if (const auto lf = line.find('\n'); lf != std::string::npos) {
        rest_ = line.substr(lf + 1);
        line.resize(lf);
      }
      for (char& c : line) {
        if (c == '\t' || c == '"') c = ' ';
      }
      // With no "#", find gives npos and substr keeps the whole line.
      return line.substr(0, line.find('#'));
    }
  }
  // The words of the next data line.
  std::vector<std::string> words() { return split(data()); }

  // Leading, trailing and repeated blanks give no empty words: " 1  2 " gives {"1", "2"}. TABs are
  // not separators, so a raw line passed in keeps them inside its words.
  static std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> w;
    for (std::size_t i = 0; (i = line.find_first_not_of(' ', i)) != std::string::npos;) {
      // For the last word find gives npos, and min clamps it so that the word runs to the end of
      // the line.
      const std::size_t end = std::min(line.find(' ', i), line.size());
      w.push_back(line.substr(i, end - i));
      i = end;
    }
    return w;
  }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::string rest_;  // what followed an LF in the last data line
};

// Reads only the leading decimal number of the word and ignores what follows; a word that does not
// start with a number gives 0.
double number(const std::string& word) { return leadingReal(word).value; }

// Removes blanks only, not TABs; an empty or all-blank string gives "".
std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The version number of a first line, as both readers take it.
double versionOf(const std::string& line) {
  // The phrase is found in an upper-case copy, so its case does not matter. at + 16 skips the 15
  // letters and one more character: for "Tervane version 1.3.1" the rest is "1.3.1", which reads
  // as 1.3.
  const auto at = upperCopy(line).find("TERVANE VERSION");
  // A line without the phrase gives 0, which fails the check against 1.3.
  if (at == std::string::npos) return 0;
  return number(trimmed(line.substr(at + 16)));
}

// The sizes a case file must match: number of years, ages and surveys, and the first year.
struct Dimensions {
  int years, ages, surveys, firstYear;
};
// Four years from 1990, so the last year is 1993.
const Dimensions kSmall{4, 5, 2, 1990};
const std::string kFolder = "/cases/cod/";

// Expected files hold "@DIR@" where a folder goes; substituting kFolder lets them be compared with
// fixed paths.
std::string caseFile(const std::string& name) {
  return replaceAll(fixture("expected/" + name), "@DIR@", kFolder);
}

TEST(OlderLayout, InputDataFileReadsItemByItem) {
  const Dimensions d = kSmall;
  DesktopLines in(caseFile("small_tervane.dat"));
  // Reads the next data line and checks its word count; item names the line in a failure message.
  const auto words = [&in](std::size_t n, const char* item) {
    const auto w = in.words();
    EXPECT_EQ(w.size(), n) << item;
    return w;
  };
  // Reads count data lines, each of which must have n words.
  const auto lines = [&](int count, std::size_t n, const char* item) {
    for (int i = 0; i < count; ++i) words(n, item);
  };
  // Requires only that the data line has at least one word.
  const auto present = [&in](const char* item) { EXPECT_FALSE(in.words().empty()) << item; };

  // The first two lines are read raw, so neither is skipped or cut at "#" as a data line would be.
  EXPECT_DOUBLE_EQ(versionOf(in.raw()), 1.3);
  const std::string description = in.raw();
  // Stops the test if the description is missing and its line holds the years header instead.
  ASSERT_NE(upperCopy(trimmed(description)), "# STYR ENDYR RECYR DEPYR");
  // The title is the text from position 20 onward, trimmed.
  EXPECT_EQ(trimmed(description.substr(20)), "Test Bank cod, VPA run 7");

  // First, last, recruitment and reference years; for kSmall these are 1990, 1993, and two years
  // within 1990 to 1993.
  const auto years = words(4, "styr endyr recyr depyr");
  EXPECT_EQ(number(years[0]), d.firstYear);
  EXPECT_EQ(number(years[1]), d.firstYear + d.years - 1);
  for (const auto& year : {years[2], years[3]}) {  // recruitment and reference years
    EXPECT_GE(number(year), d.firstYear);
    EXPECT_LE(number(year), d.firstYear + d.years - 1);
  }
  // Ages, surveys and selectivity periods each stand alone on a line, read as the line's leading
  // number: 5, 2 and 1.
  EXPECT_EQ(number(trimmed(in.data())), d.ages);
  EXPECT_EQ(number(trimmed(in.data())), d.surveys);
  EXPECT_EQ(number(trimmed(in.data())), 1);  // selectivity periods
  EXPECT_EQ(number(words(1, "start_FISH")[0]), d.firstYear);
  EXPECT_EQ(number(words(1, "nselages_FISH")[0]), d.ages);
  EXPECT_EQ(number(in.words().at(0)), 4);  // parametric selectivity, older form
  // One word per year: four catch biomass values.
  words(d.years, "catch_biomass");
  // The count read from the file sizes the three CPUE lines that follow, so a wrong count would
  // shift every later item.
  const int cpueYears = static_cast<int>(number(in.data()));
  EXPECT_EQ(cpueYears, d.years);
  words(d.ages, "ages_in_CPUE");
  lines(3, cpueYears, "fit, years and observations of CPUE");
  present("zfrac_CPUE");
  // This count sizes the fishery lines below; obs_p_FISH is 4 lines of 5 words each.
  const int fisheryYears = static_cast<int>(number(in.data()));
  EXPECT_EQ(fisheryYears, d.years);
  words(fisheryYears, "fit_agecomp_FISH");
  const auto fisheryLabels = words(fisheryYears, "year_labels_FISH");
  // The labels must run 1990, 1991, 1992, 1993.
  for (int r = 0; r < fisheryYears; ++r) EXPECT_EQ(number(fisheryLabels[r]), d.firstYear + r);
  words(fisheryYears, "nsamples_FISH");
  lines(fisheryYears, d.ages, "obs_p_FISH");

  // The survey header is found by its text; the titles stand in parentheses.
  std::string header;
  // Raw lines are read up to and including the first line that has both phrases. If there is none,
  // header holds the last line, and the bracket check below fails.
  while (!in.atEnd()) {
    header = in.raw();
    const std::string upper = upperCopy(header);
    if (upper.find("NUMBER OF YEARS OF") != std::string::npos &&
        upper.find("SURVEY DATA") != std::string::npos) {
      break;
    }
  }
  // For "(Spring Survey, Fall)", the first title lies between "(" and ",", and the second between
  // "," and ")".
  const auto open = header.find('(');
  const auto comma = header.find(',', open);
  const auto close = header.find(')', comma);
  // A missing "(" or "," makes every later find return npos, so this single check covers all
  // three.
  ASSERT_NE(close, std::string::npos);
  EXPECT_EQ(trimmed(header.substr(open + 1, comma - open - 1)), "Spring Survey");
  EXPECT_EQ(trimmed(header.substr(comma + 1, close - comma - 1)), "Fall");

  // One word per survey, and each must give the number of years, 4.
  const auto surveyYears = words(d.surveys, "nobs_SURVEY");
  for (const auto& n : surveyYears) EXPECT_EQ(number(n), d.years);
  lines(d.surveys, d.ages, "ages_in_SURVEY");
  // Four lines of four words each: a fit-year line and a fit-agecomp line for each survey.
  lines(2 * d.surveys, d.years, "fit_year_SURVEY and fit_agecomp_SURVEY");
  // The first year of each survey stands on its own line; only the first word is checked.
  for (int s = 0; s < d.surveys; ++s) EXPECT_EQ(number(in.words().at(0)), d.firstYear);
  words(d.surveys, "zfrac_SURVEY");
  lines(2 * d.surveys, d.years, "obs_SURVEY and nsamples_SURVEY");
  // One line of ages for each survey and year: 8 lines of 5 words.
  lines(d.surveys * d.years, d.ages, "obs_p_SURVEY");
  // Four lines of catch weights, then four lines of stock weights.
  lines(2 * d.years, d.ages, "catch_wt and stock_wt");
  present("zfrac_spawn");
  lines(d.years, d.ages, "maturity");
  for (const char* item : {"cv_recruitment", "cv_catch_biomass", "cv_F", "lambda_recruitment",
                           "lambda_Fishery_CPUE", "lambda_Fishery_age"}) {
    present(item);
  }
  // Two lines, each with one word per survey.
  lines(2, d.surveys, "lambda_SURVEY_age and lambda_SURVEY_index");
  for (const char* item : {"lambda_catch_biomass", "lambda_Fishery_sel", "lambda_F", "estimate_M",
                           "fit_fishery_cpue", "fit_cpue_index_numbers", "estimate_cpue_q",
                           "estimate_cpue_exp"}) {
    present(item);
  }
  words(d.surveys, "fit_survey_index_numbers");
  for (const char* item : {"estimate_survey_q", "estimate_survey_exp", "use_flattopped_fishery_sel",
                           "use_flattopped_survey_sel", "estimate_effective_sample_size_FISH"}) {
    present(item);
  }
  words(d.surveys, "estimate_effective_sample_size_SURVEY");
  for (const char* item : {"estimate_initial_equilibrium_F", "equil_catch_biomass",
                           "estimate_status_determination_criteria", "target_F", "limit_F",
                           "target_spawnbiom", "limit_spawnbiom"}) {
    present(item);
  }
  // Nothing may follow the last item: a further line with text would be returned here instead of
  // "".
  EXPECT_EQ(in.data(), "");
  EXPECT_TRUE(in.atEnd());
}

TEST(OlderLayout, ParameterInputFileReadsBlockByBlock) {
  const Dimensions d = kSmall;
  DesktopLines in(caseFile("small_tervane.pin"));
  // Unlike the data file's helper, this one checks the count but does not return the words.
  const auto words = [&in](std::size_t n, const char* block) {
    const auto w = in.words();
    EXPECT_EQ(w.size(), n) << block;
  };

  EXPECT_DOUBLE_EQ(versionOf(in.raw()), 1.3);
  // Compared as text, so the written format is checked too: four decimals for M.
  EXPECT_EQ(trimmed(in.data()), "0.2500");  // M
  EXPECT_EQ(trimmed(in.data()), "9.5");     // mean_log_rec
  // One deviation for each year plus each age but one: 4 + 5 - 1 = 8.
  words(d.years + d.ages - 1, "rec_dev");
  words(1, "log_avg_fmort");
  words(d.years, "fmort_dev");
  words(1, "qCPUE");
  words(1, "exp_CPUE");
  for (int r = 0; r < 3; ++r) words(1, "parametric fishery selectivity");
  // Read raw because data() would skip this comment line.
  EXPECT_EQ(in.raw().substr(0, 1), "#");  // the comment before the matrix
  // The matrix row is read raw and split on blanks, which gives 5 words for kSmall.
  const auto row = DesktopLines::split(in.raw());
  ASSERT_EQ(row.size(), static_cast<std::size_t>(d.ages));
  // The ASSERT above guarantees row[0] exists, so the row must not start with "#".
  EXPECT_NE(row[0][0], '#');
  // Consumes raw lines up to and including the first one that contains QSURVEY in any case; the
  // next raw line holds the q values.
  while (!in.atEnd() && upperCopy(in.raw()).find("QSURVEY") == std::string::npos) {
  }
  EXPECT_EQ(DesktopLines::split(in.raw()).size(), static_cast<std::size_t>(d.surveys));
  // Four lines, each with one word per survey.
  for (int r = 0; r < 4; ++r) words(d.surveys, "survey exponent and selectivity");
  EXPECT_EQ(in.data(), "");
  EXPECT_TRUE(in.atEnd());
}

TEST(OlderLayout, ControlFileNamesTheCaseByFullPath) {
  DesktopLines in(caseFile("small_tervane.ctl"));
  // The control file holds three data lines: the title, then the full paths of the .pin and .dat
  // files under kFolder.
  EXPECT_EQ(in.data(), "Test Bank cod, VPA run 7");
  EXPECT_EQ(in.data(), kFolder + "small_tervane.pin");
  EXPECT_EQ(in.data(), kFolder + "small_tervane.dat");
  EXPECT_TRUE(in.atEnd());
}

}  // namespace
}  // namespace tools::test
