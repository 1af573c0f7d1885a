/*
 * Reads a VPA/ADAPT file's lines into a VpaInput through one VpaReader per call. read checks the
 * version line, then walks the keyword lines and hands each known section to a helper. Each helper
 * pulls the section's lines through take, which advances the shared cursor next_ and throws when
 * the file ends inside the section. Sections sized by year, age or index need the counts that
 * PARAM sets, and a later PARAM clears the tables. completeTables then zero-fills absent sections.
 */
#include "tools/caseconvert/vpa_input.h"

#include "tools/common/text.h"
#include "tools/common/tool_error.h"

#include <array>
#include <string_view>

namespace tools {

Matrix Matrix::zero(int rows, int cols) {
  Matrix m;
  m.rows = rows;
  m.cols = cols;
  m.values.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0.0);
  return m;
}

namespace {

// The sections of one line per year with a value for each age, and the table
// each fills.
struct YearByAgeSection {
  const char* keyword;
  // A pointer to the VpaInput member, so read fills any of the four tables through one branch with
  // vpa_.*(table->table).
  Matrix VpaInput::*table;
};

constexpr YearByAgeSection kYearByAgeSections[] = {
    {"CATCH AT AGE", &VpaInput::catchAtAge},
    {"WEIGHT AT AGE", &VpaInput::catchWeight},
    {"BIOMASS", &VpaInput::stockWeight},
    {"MATURITY", &VpaInput::maturity},
};

// Matches by prefix against the uppercased keyword line, so words after a keyword are allowed;
// null means no year-by-age section.
const YearByAgeSection* yearByAgeSection(std::string_view keywordLine) {
  for (const auto& section : kYearByAgeSections) {
    if (startsWith(keywordLine, section.keyword)) return &section;
  }
  return nullptr;
}

// Reads the sections of one VPA/ADAPT file line by line.
class VpaReader {
 public:
  VpaReader(const std::vector<std::string>& lines, const std::string& path)
      : lines_(lines), path_(path) {}

  VpaInput read();

 private:
  [[noreturn]] void fail(const std::string& what, std::size_t lineNumber) const {
    throw ToolError(what + " at Line " + std::to_string(lineNumber) + " of VPA Input File: " + path_);
  }

  // The next line of the section; the file must not end inside it.
  std::string_view take(const char* section) {
    if (next_ >= lines_.size()) {
      throw ToolError(std::string("Unexpected End of File in ") + section +
                      " Section of VPA Input File: " + path_);
    }
    return lines_[next_++];
  }
  std::size_t lastLineNumber() const { return next_; }

  void requireParam(const char* section, std::size_t keywordLine) const {
    if (!haveParam_) fail(std::string(section) + " Section Before PARAM Section", keywordLine);
  }

  // The first n words of the line just taken, or a message when it has fewer.
  std::vector<std::string_view> words(std::string_view line, int n) const {
    auto w = tokens(line);
    if (w.size() < static_cast<std::size_t>(n)) fail("Too Few Values", lastLineNumber());
    w.resize(static_cast<std::size_t>(n));
    return w;
  }
  double number(std::string_view word) const {
    const RealValue v = leadingReal(word);
    // leadingReal reads only a leading number, so a word without one counts as 0; only a number
    // that overflows a double fails.
    if (!v.inRange) fail("Number Out of Range", lastLineNumber());
    return v.value;
  }
  std::vector<double> numbers(const char* section, int n) {
    std::vector<double> values;
    for (const auto word : words(take(section), n)) values.push_back(number(word));
    return values;
  }
  // One line per year of n values each. The table grows line by line, so its
  // size never runs ahead of what the file holds.
  Matrix yearRows(const char* section, int n) {
    Matrix m;
    m.cols = n;
    for (int y = 0; y < vpa_.numYears; ++y) {
      const auto row = numbers(section, n);
      m.values.insert(m.values.end(), row.begin(), row.end());
      ++m.rows;
    }
    return m;
  }
  int count(std::string_view word, long long lowest, const char* what) const {
    // leadingInteger holds huge values at 1e15, so they still exceed kMaxCount; "40000" fails, as
    // does 0 when lowest is 1.
    const long long n = leadingInteger(word);
    if (n < lowest || n > kMaxCount) fail(std::string("Invalid ") + what, lastLineNumber());
    return static_cast<int>(n);
  }

  void readParam();
  void readSurveyIndex();
  void completeTables();

  const std::vector<std::string>& lines_;
  const std::string& path_;
  std::size_t next_ = 0;
  bool haveParam_ = false;
  VpaInput vpa_;
};

VpaInput VpaReader::read() {
  // The version test is on the raw first line, so unlike keywords it is case-sensitive; an empty
  // file fails here too.
  if (lines_.empty() || !startsWith(lines_[0], "VPA/ADAPT V 2.1")) {
    throw ToolError("File is Not a  Current VPA Input File: " + path_);
  }
  next_ = 1;
  while (next_ < lines_.size()) {
    const std::size_t keywordLine = next_ + 1;
    // Uppercased so keywords match in any letter case; a line matching no keyword, such as a data
    // line of an unknown section, is skipped on its own.
    const std::string keyword = upperCopy(lines_[next_++]);
    auto is = [&keyword](const char* name) { return startsWith(keyword, name); };
    if (is("MODEL ID")) {
      vpa_.modelDescription = std::string(take("MODEL ID"));
    } else if (is("PARAM")) {
      readParam();
    } else if (is("PARTIAL RECRUIT")) {
      requireParam("PARTIAL RECRUIT", keywordLine);
      // Only A-1 values are read and the oldest age gets 1.0: with A = 5, four values are read and
      // a fifth is appended.
      auto pr = numbers("PARTIAL RECRUIT", vpa_.numAges - 1);
      pr.push_back(1.0);
      vpa_.partialRecruitment = std::move(pr);
    } else if (const auto table = yearByAgeSection(keyword)) {
      requireParam(table->keyword, keywordLine);
      vpa_.*(table->table) = yearRows(table->keyword, vpa_.numAges);
    } else if (is("MFSPAWN")) {
      // Only the second word of the next line is used; no counts are needed, so this section may
      // come before PARAM.
      vpa_.spawningFraction = number(words(take("MFSPAWN"), 2)[1]);
    } else if (is("M MATRIX")) {
      requireParam("M MATRIX", keywordLine);
      vpa_.naturalMortality = numbers("M MATRIX", vpa_.numAges);
    } else if (is("SURVEY INDEX")) {
      requireParam("SURVEY INDEX", keywordLine);
      readSurveyIndex();
    }
  }
  if (!haveParam_) throw ToolError("Missing PARAM Section in VPA Input File: " + path_);
  // A read CATCH AT AGE table is never empty, since Y and A are at least 1; one that comes before
  // a later PARAM is cleared by it and counts as missing.
  if (vpa_.catchAtAge.empty()) throw ToolError("Missing CATCH AT AGE Section in VPA Input File: " + path_);
  completeTables();
  return std::move(vpa_);
}

// Y, A, I and the first year; a further PARAM section starts the tables anew.
void VpaReader::readParam() {
  const auto w = words(take("PARAM"), 6);
  vpa_.numYears = count(w[0], 1, "Number of Years");
  vpa_.numAges = count(w[1], 1, "Number of Ages");
  vpa_.numIndices = count(w[2], 0, "Number of Survey Indices");
  const long long firstYear = leadingInteger(w[5]);
  // Both the first year and the last, firstYear + Y - 1, must fit 16 bits signed: with Y = 10, a
  // first year of 32760 gives 32769 and fails.
  if (firstYear < -kMaxCount - 1 || firstYear + vpa_.numYears - 1 > kMaxCount) {
    fail("Invalid First Year", lastLineNumber());
  }
  vpa_.firstYear = static_cast<int>(firstYear);
  vpa_.catchAtAge = vpa_.catchWeight = vpa_.stockWeight = vpa_.maturity = Matrix{};
  vpa_.naturalMortality.clear();
  vpa_.partialRecruitment.clear();
  vpa_.haveSurveyIndices = false;
  vpa_.indices.clear();
  vpa_.indexValues = Matrix{};
  haveParam_ = true;
}

// Four header lines of I entries, then one line of I index values per year.
void VpaReader::readSurveyIndex() {
  std::array<std::string_view, 4> header;
  const std::size_t firstHeaderLine = next_ + 1;
  // All four lines are taken before parsing, so a file ending inside the header fails as an end of
  // file, not as a short line.
  for (auto& line : header) line = take("SURVEY INDEX");
  std::vector<SurveyIndexInfo> records(static_cast<std::size_t>(vpa_.numIndices));
  const HeaderResult result = parseSurveyIndexHeader(header, records);
  if (result.status != HeaderResult::Complete) {
    fail(result.status == HeaderResult::ShortLine ? "Too Few Values" : "Number Out of Range",
         firstHeaderLine + static_cast<std::size_t>(result.line));
  }
  Matrix values = yearRows("SURVEY INDEX", vpa_.numIndices);
  vpa_.indices = std::move(records);
  vpa_.indexValues = std::move(values);
  vpa_.haveSurveyIndices = true;
}

// Sections the file lacks are written as zeros.
void VpaReader::completeTables() {
  // catchAtAge is not listed because read requires it; the survey index tables are never filled,
  // so haveSurveyIndices tells whether they exist.
  for (Matrix* m : {&vpa_.catchWeight, &vpa_.stockWeight, &vpa_.maturity}) {
    if (m->empty()) *m = Matrix::zero(vpa_.numYears, vpa_.numAges);
  }
  const auto ages = static_cast<std::size_t>(vpa_.numAges);
  if (vpa_.naturalMortality.empty()) vpa_.naturalMortality.assign(ages, 0.0);
  if (vpa_.partialRecruitment.empty()) vpa_.partialRecruitment.assign(ages, 0.0);
}

}  // namespace

VpaInput ReadVpaInputFile(const std::vector<std::string>& lines, const std::string& path) {
  return VpaReader(lines, path).read();
}

}  // namespace tools
