/*
 * Reads a report the way the desktop program does and lists the words it would take, each under
 * the label expected_taken uses. The text is split into lines once. Scan then walks seven sections
 * in a fixed order over a single cursor, finding each label by a case-folded substring search in
 * the lines after the current one and stepping a fixed number of lines to the value rows. How many
 * words and rows to take comes from CaseDims, not from the report. A label not found, a read past
 * the end or a year outside the case throws ReadFailure with the desktop program's message.
 */
#include "estimator/tests/report_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace report_reading {

namespace {

std::string upper(std::string s) {
  // Each character goes through unsigned char because std::toupper and std::tolower are undefined
  // for negative char values.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Words separated by blanks only (a tab belongs to a word); runs of blanks
// are skipped.
std::vector<std::string> words_of(const std::string& line) {
  // For example, "  1.5  2 " gives "1.5" and "2", and an all-blank line gives no words.
  std::vector<std::string> w;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) w.push_back(line.substr(start, i - start));
  }
  return w;
}

// Words from..from+count-1 (counted from 1); an empty text for every word the
// line does not have.
std::vector<std::string> take(const std::string& line, int from, int count) {
  const std::vector<std::string> w = words_of(line);
  std::vector<std::string> out;
  // The result always has count entries: take("a b", 2, 3) gives "b", "", "". A zero or negative
  // count gives none.
  for (int k = from; k < from + count; ++k) out.push_back(k >= 1 && k <= int(w.size()) ? w[std::size_t(k - 1)] : "");
  return out;
}

// The text after the line's first "=", the whole line when it holds none.
std::string after_equals(const std::string& line) {
  const std::size_t p = line.find('=');
  // Only the first '=' counts, so "a=b=c" gives "b=c".
  return p == std::string::npos ? line : line.substr(p + 1);
}

std::string trimmed(const std::string& s) {
  // Only spaces are trimmed, so a tab stays; an all-blank text gives the empty text.
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A word converted the way the desktop program converts the years it places
// rows by: its leading number, rounded; 0 when it does not begin with one.
int year_of(const std::string& word) {
  // from_chars accepts no leading '+', so one is skipped. It stops at the first character that
  // cannot continue the number, so "2001x" gives 2001.
  const char* begin = word.data() + (word.rfind('+', 0) == 0 ? 1 : 0);
  double x = 0.0;
  const auto r = std::from_chars(begin, word.data() + word.size(), x);
  // A failed parse, inf, nan and any magnitude over 32767 all give 0, which lies before any
  // positive first year and so fails check_years.
  if (r.ec != std::errc() || !std::isfinite(x) || std::fabs(x) > 32767.0) return 0;
  // nearbyint uses the current rounding mode, by default nearest with ties to even: "1999.6" gives
  // 2000 and "2000.5" gives 2000.
  return int(std::nearbyint(x));
}

bool holds(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }

// Both texts, the first occurrence of the second after that of the first.
bool holds_in_order(const std::string& line, const std::string& first, const std::string& second) {
  // Only first occurrences count. In "POPULATION BIOMASS RELATIVE TO POPULATION BIOMASS", first
  // "RELATIVE TO" and second "POPULATION BIOMASS" fail, because the second text first occurs at
  // position 0.
  const std::size_t p = line.find(first);
  if (p == std::string::npos) return false;
  const std::size_t q = line.find(second);
  return q != std::string::npos && q > p;
}

class Scan {
 public:
  Scan(const std::string& text, const CaseDims& dims) : d_(dims) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      // A carriage return left by a CRLF line end is dropped so that words and labels compare as
      // they would on LF text.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(line);
    }
  }

  // The order is fixed because each section starts from the line the previous section left
  // current.
  std::vector<Taken> run() {
    numbers_and_fishing_mortality();
    cpue_index();
    survey_indices_and_fishery_compositions();
    survey_compositions_and_biomass();
    recruitment_catch_and_f();
    status_selectivity_and_likelihood();
    errors_by_year_to_biomass_at_age();
    return std::move(taken_);
  }

 private:
  // A read without an end-of-file check: past the end it is the run-time
  // error that ends the desktop program's scan.
  void read() {
    // next_ indexes the line after the current one, so each read moves it on by one.
    if (next_ >= lines_.size()) throw ReadFailure("Error Scanning in Report File: Input past end of file");
    line_ = lines_[next_++];
  }

  // Label search on the upper- (or lower-) cased lines after the current one.
  template <class Test>
  void search_by(Test test, const std::string& failure, bool lower_case = false) {
    // Matching starts after the current line, so a label on the current line is never found again,
    // and a match leaves that line current.
    while (next_ < lines_.size()) {
      read();
      if (test(lower_case ? lower(line_) : upper(line_))) return;
    }
    throw ReadFailure(failure);
  }
  void search(const std::string& text, const std::string& failure) {
    search_by([&](const std::string& l) { return holds(l, text); }, failure);
  }
  void search2(const std::string& first, const std::string& second, const std::string& failure) {
    search_by([&](const std::string& l) { return holds_in_order(l, first, second); }, failure);
  }
  void search_lower(const std::string& text, const std::string& failure) {
    search_by([&](const std::string& l) { return holds(l, text); }, failure, true);
  }
  // Tests the current line without moving the cursor.
  bool current_holds(const std::string& text) const { return holds(upper(line_), text); }

  // Years that place values in rows of the case's years. A year outside
  // them has no row: the desktop program stops at a row outside its table
  // and, inside it, puts the values into another survey's or section's rows.
  void check_years(const std::vector<std::string>& years, const std::string& whose) const {
    for (const std::string& w : years) {
      // A short year line yields empty words, which year_of turns into 0, so it fails here too.
      const int y = year_of(w);
      if (y < d_.first_year || y > d_.last_year)
        throw ReadFailure("Error Scanning in Report File: the year \"" + w + "\" of " + whose +
                          " is not one of the case's years");
    }
  }

  void keep(const std::string& what, std::vector<std::string> words) { taken_.push_back({what, std::move(words)}); }
  // The next `rows` lines, words 1..count of each.
  void keep_rows(const std::string& what, int rows, int count) {
    for (int r = 1; r <= rows; ++r) {
      read();
      keep(what + ", row " + std::to_string(r), take(line_, 1, count));
    }
  }
  static std::string unable(const std::string& what) { return "Unable to Retrieve " + what + " from Report File"; }

  void numbers_and_fishing_mortality() {
    read();
    // The very first line must carry the version text, in any letter case; nothing is searched
    // before it.
    if (!holds(upper(line_), "VERSION 1.4")) throw ReadFailure("Output Files Not Current.");
    search("FISH AT AGE", unable("Estimated Numbers of Fish at Age"));
    keep_rows("numbers at age", d_.num_years(), d_.num_ages);
    search("FISHING MORTALITY", unable("Estimated Fishing Mortality"));
    keep_rows("fishing mortality at age", d_.num_years(), d_.num_ages);
  }

  // Found or not, the block never fails; the first survey's age-class line
  // ends it when the case has no CPUE index.
  void cpue_index() {
    bool found = false;
    // Lines up to and including the first AGE CLASSES line are consumed. Without one, the cursor
    // ends at the end of the text and the next search fails.
    while (!found && next_ < lines_.size()) {
      read();
      found = current_holds("AGE CLASSES");
    }
    // When the first age-class line is the survey biomass index, the CPUE block is absent and that
    // line stays current for the survey search.
    if (!found || current_holds("SURVEY BIOMASS INDEX")) return;
    std::string kind;
    if (current_holds("CPUE NUMBERS INDEX")) kind = "CPUE Numbers Index";
    // If both captions appear, biomass wins because it is assigned last; a line with neither ends
    // the block with nothing kept.
    if (current_holds("CPUE BIOMASS INDEX")) kind = "CPUE Biomass Index";
    if (kind.empty()) return;
    keep("CPUE caption", {kind});
    // The year row is the third line below the caption.
    read();
    read();
    read();
    std::vector<std::string> years = take(line_, 1, d_.num_years());
    // Missing words are dropped, so n counts the years actually listed, at most the case's year
    // count. The observed and residual rows take n words, while the predicted row, two lines below
    // the observed one, takes a full year row.
    years.erase(std::remove(years.begin(), years.end(), std::string()), years.end());
    const int n = int(years.size());
    if (n == 0) return;
    check_years(years, "the CPUE index");
    keep("CPUE years", years);
    read();
    keep("CPUE observed", take(line_, 1, n));
    read();
    read();
    keep("CPUE predicted", take(line_, 1, d_.num_years()));
    // Each residual row sits two lines below the previous row.
    for (const char* what : {"CPUE residuals", "CPUE log-scale residuals", "CPUE standardized log-scale residuals"}) {
      read();
      read();
      keep(what, take(line_, 1, n));
    }
  }

  void survey_indices_and_fishery_compositions() {
    for (int k = 1; k <= d_.num_surveys(); ++k) {
      const int n = d_.survey_num_years[std::size_t(k - 1)];
      const std::string s = " for Survey " + std::to_string(k);
      const std::string sk = "survey " + std::to_string(k);
      // search2 requires OBSERVED to come before the index caption, so the predicted and residual
      // captions further down do not match here.
      search2("OBSERVED", "INDEX (YEAR) FOR SURVEY", unable("Observed Biomass Index" + s));
      // The kind is the caption line's second word.
      keep(sk + " index kind", take(line_, 2, 1));
      read();
      keep(sk + " index years", take(line_, 1, n));
      // The check runs on the words just kept, empty ones included.
      check_years(taken_.back().words, sk + "'s index");
      read();
      keep(sk + " observed index", take(line_, 1, n));
      search2("PREDICTED", "INDEX (YEAR) FOR SURVEY", unable("Predicted Biomass Index" + s));
      read();
      keep(sk + " predicted index", take(line_, 1, d_.num_years()));
      // This text could also match a log-scale or standardized caption. Searching it first, right
      // after the predicted row, and starting each later search after the previous match decides
      // which line each search lands on.
      search("INDEX RESIDUALS (YEAR) FOR SURVEY:", unable("Biomass Index Residuals" + s));
      read();
      keep(sk + " index residuals", take(line_, 1, n));
      const std::string standardized = unable("Standardized Log-Scale Biomass Index Residuals" + s);
      search2("LOG-SCALE", "INDEX RESIDUALS (YEAR) FOR SURVEY", standardized);
      read();
      keep(sk + " log-scale index residuals", take(line_, 1, n));
      // The standardized caption also holds LOG-SCALE, which is why it is searched after the
      // log-scale one.
      search2("STANDARDIZED LOG-SCALE", "INDEX RESIDUALS (YEAR) FOR SURVEY", standardized);
      read();
      keep(sk + " standardized log-scale index residuals", take(line_, 1, n));
    }
    const int nf = d_.num_fishery_age_years;
    search("COMPOSITION INPUT SAMPLE SIZE", unable("Fishery Age Composition Input Sample Size"));
    read();
    keep("fishery composition years", take(line_, 1, nf));
    check_years(taken_.back().words, "the fishery age compositions");
    read();
    keep("fishery input sample size", take(line_, 1, nf));
    search("COMPOSITION ESTIMATED EFFECTIVE SAMPLE SIZE",
           unable("Fishery Age Composition Estimated Effective Sample Size"));
    read();
    keep("fishery effective sample size", take(line_, 1, nf));
    search("OBSERVED FISHERY PROPORTION", unable("Observed Fishery Proportion at Age"));
    keep_rows("fishery observed proportions", nf, d_.num_ages);
    search("PREDICTED FISHERY PROPORTION", unable("Predicted Fishery Proportion at Age"));
    // Predicted proportions have a row for every case year; the observed and residual tables have
    // rows only for the nf composition years.
    keep_rows("fishery predicted proportions", d_.num_years(), d_.num_ages);
    search("FISHERY PROPORTION RESIDUALS", unable("Fishery Proportion Residuals at Age"));
    keep_rows("fishery proportion residuals", nf, d_.num_ages);
    search("STANDARDIZED FISHERY PROPORTION RESIDUALS", unable("Standardized Fishery Proportion Residuals at Age"));
    keep_rows("fishery standardized proportion residuals", nf, d_.num_ages);
  }

  void survey_compositions_and_biomass() {
    for (int k = 1; k <= d_.num_surveys(); ++k) {
      const int n = d_.survey_num_years[std::size_t(k - 1)];
      const std::string s = std::to_string(k) + " from Report File";
      const std::string sk = "survey " + std::to_string(k);
      search("AGE COMPOSITION INPUT SAMPLE SIZE", "Unable to Retrieve Age Composition Input Sample Size for Survey " + s);
      // Survey input sample sizes sit two lines below their caption, and the effective sizes one
      // line below theirs.
      read();
      read();
      keep(sk + " input sample size", take(line_, 1, n));
      search("AGE COMPOSITION ESTIMATED EFFECTIVE SAMPLE SIZE",
             "Unable to Retrieve Age Composition Estimated Effective Sample Size for Survey " + s);
      read();
      keep(sk + " effective sample size", take(line_, 1, n));
      search("OBSERVED PROPORTION AT AGE (YEAR,AGE) FOR SURVEY:",
             "Unable to Retrieve Observed Survey Proportion at Age for Survey " + s);
      keep_rows(sk + " observed proportions", n, d_.num_ages);
      search("PREDICTED PROPORTION AT AGE (YEAR,AGE) FOR SURVEY:",
             "Unable to Retrieve Predicted Survey Proportion at Age for Survey " + s);
      keep_rows(sk + " predicted proportions", d_.num_years(), d_.num_ages);
      // This text also matches the standardized caption, which is searched next, starting after
      // this match.
      search("PROPORTION RESIDUALS AT AGE (YEAR,AGE) FOR SURVEY:",
             "Unable to Retrieve Proportion Residuals at Age for Survey " + s);
      keep_rows(sk + " proportion residuals", n, d_.num_ages);
      search("STANDARDIZED PROPORTION RESIDUALS AT AGE (YEAR,AGE) FOR SURVEY:",
             "Unable to Retrieve Standardized Proportion Residuals at Age for Survey " + s);
      keep_rows(sk + " standardized proportion residuals", n, d_.num_ages);
    }
    search("POPULATION BIOMASS (MT)", unable("Population Biomass"));
    read();
    read();
    keep("population biomass", take(line_, 1, d_.num_years()));
    // DEPLETION RATIO IN must come before the biomass name, which tells the population and
    // spawning depletion lines apart.
    search2("DEPLETION RATIO IN", "FOR POPULATION BIOMASS", unable("Population Biomass in the Last Year"));
    read();
    keep("population biomass depletion", take(line_, 1, 1));
    search2("RELATIVE TO", "POPULATION BIOMASS",
            unable("Population Biomass in the Last Year Relative to the Reference Year"));
    read();
    keep("population biomass depletion relative to the reference year", take(line_, 1, 1));
    search("SPAWNING BIOMASS (MT)", unable("Spawning Biomass"));
    read();
    read();
    keep("spawning biomass", take(line_, 1, d_.num_years()));
    search2("DEPLETION RATIO IN", "FOR SPAWNING BIOMASS", unable("Spawning Biomass in the Last Year"));
    read();
    keep("spawning biomass depletion", take(line_, 1, 1));
    search2("RELATIVE TO", "SPAWNING BIOMASS",
            unable("Spawning Biomass in the Last Year Relative to the Reference Year"));
    read();
    keep("spawning biomass depletion relative to the reference year", take(line_, 1, 1));
    search("EXPLOITABLE BIOMASS (MT)", unable("Exploitable Biomass"));
    read();
    read();
    keep("exploitable biomass", take(line_, 1, d_.num_years()));
  }

  void recruitment_catch_and_f() {
    const int ny = d_.num_years();
    // Recruitment rows run from the first deviation year to the last year, so 1982 to 2010 gives
    // 29 words.
    const int nr = d_.last_year - d_.first_rec_dev_year + 1;
    search_by(
        [](const std::string& l) { return holds(l, "POPULATION NUMBERS AT AGE") && holds(l, "TERMINAL YEAR PLUS ONE"); },
        unable("Population Numbers at Age at the Start of the Terminal Year Plus One"));
    read();
    read();
    keep("numbers at age in the year after the last", take(line_, 1, d_.num_ages));
    search("MEAN RECRUITMENT", unable("Mean Recruitment"));
    read();
    keep("mean recruitment", take(line_, 1, 1));
    search("RECRUITMENT (THOUSANDS OF AGE-1", unable("Recruitment by Year"));
    read();
    keep("recruitment years", take(line_, 1, nr));
    read();
    keep("recruitment", take(line_, 1, nr));
    search("LOG-SCALE RESIDUALS FOR RECRUITMENT", unable("Standardized Log-Scale Residuals for Recruitment"));
    read();
    keep("recruitment standardized residuals", take(line_, 1, nr));
    search("OBSERVED CATCH BIOMASS", unable("Observed Catch Biomass"));
    read();
    read();
    keep("observed catch biomass", take(line_, 1, ny));
    search("PREDICTED CATCH BIOMASS", unable("Predicted Catch Biomass"));
    read();
    keep("predicted catch biomass", take(line_, 1, ny));
    search("RESIDUALS FOR CATCH BIOMASS", unable("Residuals for Catch Biomass"));
    read();
    keep("catch biomass residuals", take(line_, 1, ny));
    search("LOG-SCALE RESIDUALS FOR CATCH BIOMASS", unable("Standardized Log-Scale Residuals for Catch Biomass"));
    read();
    keep("catch biomass standardized residuals", take(line_, 1, ny));
    search("ANNUAL SURPLUS PRODUCTION", unable("Annual Surplus Production"));
    read();
    read();
    // Surplus production has one word fewer than there are years.
    keep("surplus production", take(line_, 1, ny - 1));
    // Lands on the first matching line after the surplus production block; later status captions
    // hold the same text.
    search("ANNUAL FISHING MORTALITY", unable("Estimated Average Annual Fishing Mortality by Year"));
    read();
    read();
    keep("average fishing mortality", take(line_, 1, ny));
    search("LOG-SCALE RESIDUALS FOR FISHING MORTALITY",
           unable("Standardized Log-Scale Residuals for Fishing Mortality"));
    read();
    keep("fishing mortality standardized residuals", take(line_, 1, ny));
    // The first year and the reference year are matched as text inside the label. When they are
    // equal, the second search still reaches the next such line because it starts after the first
    // match.
    search2("RATIO OF F IN", "TO F IN " + std::to_string(d_.first_year),
            unable("Ratio of F in the Last Year to F in the First Year"));
    read();
    keep("ratio of F to the first year", take(line_, 1, 1));
    search2("RATIO OF F IN", "TO F IN " + d_.reference_year,
            unable("Ratio of F in the Last Year to F in the Reference Year"));
    read();
    keep("ratio of F to the reference year", take(line_, 1, 1));
    // One line is read past the ratio value. If it is the initial equilibrium caption, its value
    // is on the next line, and one more read makes the following line current; otherwise that line
    // stays current for the status captions.
    read();
    if (current_holds("INITIAL EQUILIBRIUM FISHING MORTALITY")) {
      read();
      keep("initial equilibrium fishing mortality", take(line_, 1, 1));
      read();
    } else {
      keep("initial equilibrium fishing mortality", {"N/A"});
    }
  }

  void status_selectivity_and_likelihood() {
    struct Member {
      const char* what;
      const char* label;
      const char* sign;
    };
    for (const Member& m : {Member{"F to target F", "ANNUAL FISHING MORTALITY TO TARGET", "F="},
                            Member{"F to limit F", "ANNUAL FISHING MORTALITY TO LIMIT", "F="},
                            Member{"spawning biomass to target", "ANNUAL SPAWNING BIOMASS TO TARGET", "SB="},
                            Member{"spawning biomass to limit", "ANNUAL SPAWNING BIOMASS TO LIMIT", "SB="}}) {
      // Members are tested against the current line only in this order, and each match moves two
      // lines on. A caption out of this order stays current, and the selectivity check below then
      // fails on it.
      if (!current_holds(m.label)) continue;
      // The sign is found in the upper-cased line and used on the original, which has the same
      // length. The caption is the first word after the sign, or empty when the sign is absent.
      const std::size_t p = upper(line_).find(m.sign);
      keep(std::string(m.what) + " caption",
           p == std::string::npos ? std::vector<std::string>{""}
                                  : take(line_.substr(p + std::string(m.sign).size()), 1, 1));
      read();
      keep(std::string(m.what) + " ratios", take(line_, 1, d_.num_years()));
      read();
    }

    // Unlike the searches, this requires the heading to be the current line.
    if (!current_holds("FISHERY SELECTIVITY BY AGE")) throw ReadFailure(unable("Fishery Selectivity by Age"));
    for (int p = 1; p <= d_.num_sel_periods; ++p) {
      read();
      // Each period takes three lines: its heading, whose fifth word is the starting year, then
      // the values two lines below.
      keep("period " + std::to_string(p) + " starting year", take(line_, 5, 1));
      read();
      read();
      keep("period " + std::to_string(p) + " fishery selectivity", take(line_, 1, d_.num_ages));
    }
    search("SELECTIVITY BY AGE FOR SURVEY", unable("Survey Selectivity by Age"));
    // The first survey's values are two lines below the heading, and each further survey's values
    // three lines below the previous ones.
    for (int k = 1; k <= d_.num_surveys(); ++k) {
      read();
      read();
      keep("survey " + std::to_string(k) + " selectivity", take(line_, 1, d_.num_ages));
      if (k < d_.num_surveys()) read();
    }
    search("OBJECTIVE FUNCTION", unable("Objective Function Value"));
    // The value is the found line's fourth word.
    keep("objective function value", take(line_, 4, 1));

    search("LIKELIHOOD COMPONENTS", unable("Likelihood Components"));
    read();
    // The components are on consecutive lines, each with its value at a fixed word position.
    keep("recruitment likelihood", take(line_, 3, 1));
    read();
    keep("fishery age composition likelihood", take(line_, 4, 1));
    for (int k = 1; k <= d_.num_surveys(); ++k) {
      read();
      keep("survey " + std::to_string(k) + " age composition likelihood", take(line_, 5, 1));
    }
    read();
    keep("fishery selectivity likelihood", take(line_, 3, 1));
    read();
    keep("catch biomass likelihood", take(line_, 3, 1));
    read();
    cpue_line("CPUE likelihood");
    for (int k = 1; k <= d_.num_surveys(); ++k) {
      // After cpue_line the current line is the first survey's line, whether or not a CPUE line
      // was present.
      keep("survey " + std::to_string(k) + " index likelihood", take(line_, 5, 1));
      if (k < d_.num_surveys()) read();
    }
    read();
    keep("fishing mortality likelihood", take(line_, 5, 1));

    search("ROOT MEAN SQUARE", unable("Root Mean Square Errors"));
    read();
    keep("recruitment error", take(line_, 3, 1));
    read();
    keep("catch biomass error", take(line_, 3, 1));
    read();
    cpue_line("CPUE error");
    for (int k = 1; k <= d_.num_surveys(); ++k) {
      keep("survey " + std::to_string(k) + " index error", take(line_, 4, 1));
      if (k < d_.num_surveys()) read();
    }
    read();
    keep("fishing mortality error", take(line_, 4, 1));
  }

  // A line whose first word is "CPUE": its caption and value, then the next
  // line; otherwise "N/A" and the line stays current.
  void cpue_line(const std::string& what) {
    // For the words CPUE, Biomass, Index: and 12.3, this keeps "CPUE Biomass Index" and "12.3";
    // the third word is not used.
    const std::vector<std::string> w = take(line_, 1, 4);
    if (upper(w[0]) == "CPUE") {
      keep(what, {"CPUE " + w[1] + " Index", w[3]});
      read();
    } else {
      keep(what, {"N/A"});
    }
  }

  void errors_by_year_to_biomass_at_age() {
    const int ny = d_.num_years();
    const int na = d_.num_ages;
    const int nf = d_.num_fishery_age_years;
    const std::string errors = unable("Root Mean Square Errors");
    search("FISHERY YEARS:", errors);
    // The years start at word 3 of the found line, and the errors at word 4 of the next line.
    keep("fishery composition error years", take(line_, 3, nf));
    read();
    keep("fishery composition errors", take(line_, 4, nf));
    search("SURVEY 1 YEARS:", errors);
    // Each survey takes two lines, its years and then its errors; only the errors are kept.
    for (int k = 1; k <= d_.num_surveys(); ++k) {
      read();
      keep("survey " + std::to_string(k) + " composition errors",
           take(line_, 4, d_.survey_num_years[std::size_t(k - 1)]));
      if (k < d_.num_surveys()) read();
    }
    search("FISHERY SELECTIVITY", unable("Fishery Selectivity at Age by Year"));
    // The found line is the first year's row. Values start at word 5, and each later year is on
    // the next line.
    for (int i = 1; i <= ny; ++i) {
      keep("fishery selectivity, year " + std::to_string(i), take(line_, 5, na));
      if (i < ny) read();
    }

    // The M lines are optional, but when present they must come in this order; each one consumed
    // moves the cursor on.
    read();
    if (current_holds("M SCALAR")) {
      keep("M scalar", {trimmed(after_equals(line_))});
      read();
    }
    if (current_holds("M MULT")) {
      keep("M multiplier", take(after_equals(line_), 1, na));
      read();
    }
    if (current_holds("M AT AGE")) {
      keep("M at age", take(after_equals(line_), 1, na));
      read();
    }
    // The mean recruitment line is tested but not consumed; the lower-case searches start after
    // it.
    if (current_holds("UNFISHED MEAN REC")) keep("unfished mean recruitment", {trimmed(after_equals(line_))});

    // Both the labels and the searched lines are lower case, so matching ignores letter case.
    search_lower("unfished mean spawn", unable("Unfished Mean Spawning Weight at Age"));
    keep("unfished mean spawning weight", take(after_equals(line_), 1, na));
    search_lower("unfished expected spawn", unable("Unfished Expected Spawning Weight at Age"));
    keep("unfished expected spawnings", take(after_equals(line_), 1, na));
    // The per-recruit label is searched before "unfished spawning bio", which would match it too;
    // that later search then starts past it.
    search_lower("unfished spawning biomass per", unable("Unfished Spawning Biomass Per Recruit"));
    keep("unfished spawning biomass per recruit", {trimmed(after_equals(line_))});
    search_lower("unfished spawning bio", unable("Unfished Spawning Biomass"));
    keep("unfished spawning biomass", {trimmed(after_equals(line_))});
    search_lower("fraction of unfished", unable("Fraction of Unfished Spawning Biomass by Year"));
    for (int i = 1; i <= ny; ++i) {
      // Each year row gives the second word after its '=', and the first row is the found line.
      keep("fraction of unfished spawning biomass, year " + std::to_string(i), take(after_equals(line_), 2, 1));
      if (i < ny) read();
    }
    struct Member {
      const char* label;
      const char* message;
    };
    for (const Member& m : {Member{"catch biomass at age", "Catch Biomass at Age by Year"},
                            Member{"population biomass at age", "Population Biomass at Age by Year"},
                            Member{"spawning biomass at age", "Spawning Biomass at Age by Year"},
                            Member{"exploitable biomass at age", "Exploitable Biomass at Age by Year"}}) {
      search_lower(m.label, unable(m.message));
      for (int i = 1; i <= ny; ++i) {
        // Values start at the second word after '=' and run for na words.
        keep(std::string(m.label) + ", year " + std::to_string(i), take(after_equals(line_), 2, na));
        if (i < ny) read();
      }
    }
  }

  CaseDims d_;
  std::vector<std::string> lines_;
  // Index of the line the next read returns; every line before it has been consumed.
  std::size_t next_ = 0;
  // The line last read, from which values are taken and which the current-line tests check.
  std::string line_;
  std::vector<Taken> taken_;
};

}  // namespace

// One Scan per call, since run moves its result out.
std::vector<Taken> read_report(const std::string& text, const CaseDims& dims) { return Scan(text, dims).run(); }

}  // namespace report_reading
