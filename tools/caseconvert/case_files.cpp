/*
 * Builds the texts of the new case's three files (control, input data and parameter) from one
 * converted case and writes each through saveTextFile. Each text is put together in a CrLfText,
 * line by line, in the fixed order the case is read back in. dataFileText writes its header, then
 * catchAndCpue, fisheryAges and survey, then the weight and maturity tables, and last the table of
 * defaults. DefaultItem tables hold fixed comment and value pairs, and defaultItems repeats the
 * ones marked perSurvey once for each survey. The control file names the other two files by the
 * names caseFileNames derives from the VPA path, so they must be written under exactly those
 * names.
 */
#include "tools/caseconvert/case_files.h"

#include "tools/common/text.h"
#include "tools/common/textfile.h"
#include "tools/common/tool_error.h"

#include <cmath>
#include <vector>

namespace tools {

namespace {

// The opening line of both the data and the parameter file.
constexpr const char* kVersionLine = "# Tervane Model: Tervane Version 1.3.1";
// Written wherever a value has no data: index and composition entries of years not fitted, ages
// outside a survey, and every fishery CPUE year.
constexpr int kMissing = -99;

// Turns saveTextFile's result into a ToolError: CannotCreate gives the "Unable to Open" message
// and CannotWrite the "Unable to Write" one, with `what` naming the file.
void save(const std::string& path, const std::string& text, const char* what) {
  switch (saveTextFile(path, text)) {
    case SaveResult::Saved:
      return;
    case SaveResult::CannotCreate:
      throw ToolError(std::string("Unable to Open Tervane ") + what + ": " + path);
    case SaveResult::CannotWrite:
      throw ToolError(std::string("Unable to Write Tervane ") + what + ": " + path);
  }
}

// An item of the new case that takes a default: a comment line (more than
// one when the text holds line ends) and a value line that is either fixed or
// one entry for each survey.
struct DefaultItem {
  // Passed to out.line whole, so a "\r\n" inside it ends one comment line and starts the next, as
  // in the parameter defaults.
  const char* comment;
  // For a perSurvey item its trailing spaces are what separate the repeated entries on the line.
  const char* value;
  bool perSurvey = false;
};

// A perSurvey value is repeated once per survey on a single line: "1  " with 3 surveys gives "1  1
// 1  " and then the line end.
void defaultItems(CrLfText& out, const std::vector<DefaultItem>& items, long long numSurveys) {
  for (const DefaultItem& item : items) {
    out.line(item.comment);
    if (item.perSurvey) {
      out.repeat(item.value, numSurveys);
      out.endLine();
    } else {
      out.line(item.value);
    }
  }
}

// Written in this order after the maturity table, each item as its comment line followed by its
// value line.
const std::vector<DefaultItem> kDataFileDefaults{
    {"# Coefficient of variation for recruitment deviations", "0.5"},
    {"# Coefficient of variation for catch biomass deviations", "0.1"},
    {"# Coefficient of variation for fishing mortality deviations", "1.0"},
    {"# Likelihood Emphasis: recruitment", "10.0"},
    {"# Likelihood Emphasis: Fishery CPUE", "1.0"},
    {"# Likelihood Emphasis: Fishery age Composition", "1.0"},
    {"# Likelihood Emphasis: Survey Age Composition", "1  ", true},
    {"# Likelihood Emphasis: Survey Biomass Index", "10  ", true},
    {"# Likelihood Emphasis: Catch Biomass", "10.0"},
    {"# Likelihood Emphasis: Fishery Selectivity", "1.0"},
    {"# Likelihood Emphasis: F Penalty", "1.0"},
    {"# Logical Flag: Estimate_M", "-1"},
    {"# Logical Flag: Fit Fishery CPUE", "-1"},
    {"# Logical Flag: Fit CPUE Index", "-1"},
    {"# Logical Flag: Estimate_CPUE_q", "-1"},
    {"# Logical Flag: Estimate_CPUE_EXP", "-1"},
    {"# Logical Flag: Fit Survey Index Number per Tow", "0  ", true},
    {"# Logical Flag: Estimate_survey_q", "6"},
    {"# Logical Flag: Estimate_Survey_exp", "-1"},
    {"# Logical Flag: Use flattop_fishery_sel", "0"},
    {"# Logical Flag: Use flattop_survey_sel", "0  ", true},
    {"# Logical Flag: Esitiamte effective sample size fish", "0"},
    {"# Logical Flag: Esitiamte effective sample size survey", "0  ", true},
    {"# Logical Flag: Estimate Initial Equilibrium F", "0"},
    {"# Initial Equilibrum Catch Biomass", "0.0"},
    {"# Logical Flag: Estimate Status Determination Criteria", "0"},
    {"# Target F", "0.2"},
    {"# Limit F", "0.2"},
    {"# Target Spawning Biomass", "10000"},
    {"# Limit Spawning Biomass", "10000"},
};

// Written between the fishing mortality deviations and log_selpar_fish.
const std::vector<DefaultItem> kFisheryParameterDefaults{
    {"# Fishery CPUE Parameters\r\n# qCPUE", "1.0"},
    {"# exp_CPUE", "1.0"},
    {"# Fishery Selectivity Parameter\r\n# log_gamma_fish", "-2.0"},
    {"# log_beta_fish", "0.0"},
    {"# log_a50_fish", "1.5"},
};

// Written after log_selpar_fish, and every value here is repeated once per survey.
const std::vector<DefaultItem> kSurveyParameterDefaults{
    {"# Survey Index Parameters\r\n# qsurvey", "10.0 ", true},
    {"# exp_survey", "1.0 ", true},
    {"# log_gamma_survey", "-2.0 ", true},
    {"# log_beta_survey", "0.0 ", true},
    {"# log_a50_survey", "1.5 ", true},
};

// The years of the case, one value each.
void yearList(CrLfText& out, const VpaInput& vpa, const char* format) {
  // For example, firstYear 1990 and 3 years with "%-6d" give "1990  1991  1992  ".
  for (int y = 0; y < vpa.numYears; ++y) out.value(format, vpa.firstYear + y);
  out.endLine();
}

// One line per year of the A values of a table.
void yearsByAges(CrLfText& out, const VpaInput& vpa, const Matrix& table) {
  for (int y = 0; y < vpa.numYears; ++y) {
    // The table is indexed (year, age) from 0, so each row of the output is one year with one
    // entry per age.
    for (int a = 0; a < vpa.numAges; ++a) out.value("%-12.4f ", table(y, a));
    out.endLine();
  }
}

// Compositions are shares, or all zero in a year whose members' total was not positive. A sum
// above 0 therefore means the year has a composition.
double compositionSum(const SurveyData& survey, int year, int numAges) {
  double sum = 0.0;
  for (int a = 0; a < numAges; ++a) sum += survey.composition(year, a);
  return sum;
}

// For each survey, one comment line naming it, then what body writes.
template <typename Body>
void perSurvey(CrLfText& out, const ConvertedCase& c, const char* before, const char* after,
               Body body) {
  // Names come from selection.names and data from c.surveys at the same position. This relies on
  // ComputeSurveyIndices making one SurveyData per selected survey, in list order.
  for (std::size_t s = 0; s < c.surveys.size(); ++s) {
    out.line(std::string(before) + c.selection.names[s] + after);
    body(c.surveys[s]);
  }
}

void survey(CrLfText& out, const ConvertedCase& c) {
  const VpaInput& vpa = c.vpa;
  const int years = vpa.numYears;
  const int ages = vpa.numAges;

  // Every survey name goes into the header, separated by commas, for example "(Spring,Fall)".
  std::string header = "# Number of Years of Survey Data (";
  for (std::size_t s = 0; s < c.selection.names.size(); ++s) {
    if (s > 0) header += ",";
    header += c.selection.names[s];
  }
  out.line(header + ")");
  // Each survey is given the full number of years; which years count is left to the flags and
  // missing values that follow.
  for (std::size_t s = 0; s < c.surveys.size(); ++s) out.value("%-6d", years);
  out.endLine();

  perSurvey(out, c, "# Ages in ", " Index", [&](const SurveyData& sv) {
    // One flag per age, set to 1 for each age at which some member of the survey starts.
    for (const int flag : sv.ageFlags) out.value("%-6d", flag);
    out.endLine();
  });
  perSurvey(out, c, "# Years to Fit ", " Index Values", [&](const SurveyData& sv) {
    // This flag looks only at the index; the values below also require a composition (fitted).
    for (const double index : sv.index) out.put(index > 0.0 ? "1   " : "0   ");
    out.endLine();
  });
  perSurvey(out, c, "# Years to Fit ", " Age Composition", [&](const SurveyData& sv) {
    for (int y = 0; y < years; ++y) out.put(compositionSum(sv, y, ages) > 0.0 ? "1   " : "0   ");
    out.endLine();
  });

  // A survey year is fitted when it has both an index and a composition.
  auto fitted = [&](const SurveyData& sv, int y) {
    return sv.index[static_cast<std::size_t>(y)] > 0.0 && compositionSum(sv, y, ages) > 0.0;
  };

  // The body ignores its survey, so every survey lists all the case's years.
  perSurvey(out, c, "# Years of ", " data", [&](const SurveyData&) { yearList(out, vpa, "%-6d"); });
  out.line("# Fraction of Z Prior to Survey");
  // The VPA's spawning fraction is written as every survey's fraction of Z.
  for (std::size_t s = 0; s < c.surveys.size(); ++s) out.value("%-10.4f", vpa.spawningFraction);
  out.endLine();
  perSurvey(out, c, "# Untransformed Biomass Index for ", "", [&](const SurveyData& sv) {
    for (int y = 0; y < years; ++y) {
      if (fitted(sv, y)) {
        out.value("%-12.4f", sv.index[static_cast<std::size_t>(y)]);
      } else {
        out.value("%-12d", kMissing);
      }
    }
    out.endLine();
  });
  perSurvey(out, c, "# Number of Samples for ", "", [&](const SurveyData& sv) {
    for (int y = 0; y < years; ++y) {
      if (fitted(sv, y)) {
        // A fitted year gets a fixed 100 samples; any other year gets "  0  ".
        out.value("%-6d", 100);
      } else {
        out.put("  0  ");
      }
    }
    out.endLine();
  });
  // In a fitted year every age of the survey's members holds its share, a
  // member observed as 0 too; the other ages are missing.
  perSurvey(out, c, "# Composition Data for ", "", [&](const SurveyData& sv) {
    for (int y = 0; y < years; ++y) {
      for (int a = 0; a < ages; ++a) {
        // For example, with 4 ages, ageFlags 0 1 0 1 and a fitted year, the row is -99, share,
        // -99, share; in a year not fitted it is four -99s.
        if (fitted(sv, y) && sv.ageFlags[static_cast<std::size_t>(a)] == 1) {
          out.value("%-12.4f", sv.composition(y, a));
        } else {
          out.value("%-12d", kMissing);
        }
      }
      out.endLine();
    }
  });
}

// The catch biomass, and the fishery CPUE: every year missing, none fitted.
void catchAndCpue(CrLfText& out, const ConvertedCase& c) {
  const VpaInput& vpa = c.vpa;
  const int years = vpa.numYears;
  const int ages = vpa.numAges;

  out.line("# Catch Biomass");
  // One catch biomass per year, in year order, as ComputeCatchBiomass produced it.
  for (const double biomass : c.catchData.biomass) out.value("%-12.2f", biomass);
  out.endLine();
  out.line("# Number of years of Fishery CPUE Data");
  // The CPUE section still lists every year, although each year is excluded from the fit and its
  // value is missing.
  out.value("%-d", years);
  out.endLine();
  out.line("# Ages in CPUE 1=Include, 0 = exclude");
  // Every age is marked 0, so no age of the CPUE is included.
  out.repeat("0  ", ages);
  out.endLine();
  out.line("# Years to Fit CPUE Data 1=Fit, 0 = No Fit");
  out.repeat("0  ", years);
  out.endLine();
  out.line("# Years of Fishery CPUE Data");
  yearList(out, vpa, "%-d  ");
  out.line("# Observed Fishery CPUE Data");
  for (int y = 0; y < years; ++y) out.value("%-d  ", kMissing);
  out.endLine();
  out.line("# Fraction of Z Prior to CPUE Data");
  // A fixed fraction, since no CPUE year is fitted.
  out.line("0.5");
}

// The fishery's age compositions: every year fitted, 200 samples each, a
// proportion of 0 written as 0.000001.
void fisheryAges(CrLfText& out, const ConvertedCase& c) {
  const VpaInput& vpa = c.vpa;
  const int years = vpa.numYears;
  const int ages = vpa.numAges;

  out.line("# Number years of fishery age data");
  out.value("%-d", years);
  out.endLine();
  out.line("# Years to Fit Fishery Age Composition Data");
  out.repeat("1  ", years);
  out.endLine();
  out.line("# Years of age fishery data");
  yearList(out, vpa, "%-6d");
  out.line("# Number of age samples in fishery");
  for (int y = 0; y < years; ++y) out.value("%-6d", 200);
  out.endLine();
  out.line("# Fishery Age Composition Data");
  for (int y = 0; y < years; ++y) {
    for (int a = 0; a < ages; ++a) {
      const double p = c.catchData.proportions(y, a);
      // A year whose total catch was 0 has an all-zero row of proportions, so every age of it is
      // written as 0.000001; a share of 0.25 is written as 0.250000.
      out.value("%-12.6f ", p > 0.0 ? p : 0.000001);
    }
    out.endLine();
  }
}

}  // namespace

// For example, "Run/Cod.DAT" gives the base "Run/Cod", followed by the three endings.
std::optional<CaseFileNames> caseFileNames(const std::string& vpaPath) {
  if (!endsWithNoCase(vpaPath, ".dat")) return std::nullopt;
  // Drops the four characters of ".dat" in whatever letter case they were written.
  const std::string base = vpaPath.substr(0, vpaPath.size() - 4);
  return CaseFileNames{base + "_tervane.ctl", base + "_tervane.dat", base + "_tervane.pin"};
}

// The reader finds the parameter and data files through these two lines, which is why a line break
// in the VPA path, and so in these names, is refused before any conversion.
std::string controlFileText(const ConvertedCase& c, const CaseFileNames& names) {
  CrLfText out;
  out.line("# Model Description");
  out.line(c.vpa.modelDescription);
  out.line("# Parameter Input File");
  out.line(names.parameter);
  out.line("# Input Data File");
  out.line(names.data);
  return out.text();
}

std::string dataFileText(const ConvertedCase& c) {
  const VpaInput& vpa = c.vpa;
  const int years = vpa.numYears;
  const int ages = vpa.numAges;
  const auto numSurveys = static_cast<long long>(c.surveys.size());
  CrLfText out;

  out.line(kVersionLine);
  out.line("# Model Description: " + vpa.modelDescription);
  out.line("# styr endyr recyr depyr");
  // styr, endyr, recyr, depyr: for example, 30 years from 1990 give "1990  2019  1990  1990".
  out.value("%4d  %4d  %4d  %4d", vpa.firstYear, vpa.firstYear + years - 1, vpa.firstYear,
            vpa.firstYear);
  out.endLine();
  out.line("# Number of Age Classes");
  out.value("%d", ages);
  out.endLine();
  out.line("# Number of Surveys");
  // The survey count is cast back to int to match %d; it never exceeds the count that
  // ReadSurveyListFile accepted.
  out.value("%d", static_cast<int>(numSurveys));
  out.endLine();
  out.line("# Number of fishery selectivity periods");
  out.line("1");
  out.line("# Starting years of fishery selectivity periods");
  out.value("%d", vpa.firstYear);
  out.endLine();
  out.line("# Number of Ages to Estimate Fishery Selectivity");
  out.value("%d", ages);
  out.endLine();
  out.line("# Fishery Selectivity Model");
  out.line("#");
  out.line("#");
  // A fixed line of the selectivity model, written the same for every case.
  out.line("4 -1");

  // The sections follow one another in the order the case is read back in, so moving a call
  // changes what the reader takes each line to be.
  catchAndCpue(out, c);
  fisheryAges(out, c);

  survey(out, c);

  out.line("# Catch Weight at Age");
  yearsByAges(out, vpa, vpa.catchWeight);
  out.line("# Stock Weight at Age");
  yearsByAges(out, vpa, vpa.stockWeight);
  out.line("# Fraction of Z Prior to Spawning");
  out.value("%-10.4f", vpa.spawningFraction);
  out.endLine();
  out.line("# Maturity at Age");
  yearsByAges(out, vpa, vpa.maturity);

  // The defaults close the file, with their per-survey entries sized to the number of surveys.
  defaultItems(out, kDataFileDefaults, numSurveys);
  return out.text();
}

std::string parameterFileText(const ConvertedCase& c, const CaseFileNames& names) {
  const VpaInput& vpa = c.vpa;
  const auto numSurveys = static_cast<long long>(c.surveys.size());
  CrLfText out;
  out.line(kVersionLine);
  out.line("# Model Description: " + vpa.modelDescription);
  out.line("# File  " + names.parameter);
  out.line("# Natural Mortality");
  // Only the first natural mortality value is written, so the list must not be empty.
  out.value("%-10.4f", vpa.naturalMortality.front());
  out.endLine();
  out.line("# Mean Log Recruitment");
  out.line("9.5");
  out.line("# Recruitment Deviations");
  // One deviation per year plus one per age after the first: 30 years and 8 ages give 37 entries.
  // The sum is taken in long long.
  out.repeat("0.0 ", static_cast<long long>(vpa.numYears) + vpa.numAges - 1);
  out.endLine();
  out.line("# Log of Mean Fishing Mortality");
  out.line("-0.5");
  out.line("# Fishing Mortality Deviations");
  // One deviation for each year.
  out.repeat("0.0 ", vpa.numYears);
  out.endLine();
  defaultItems(out, kFisheryParameterDefaults, numSurveys);
  // The line below holds the logarithm of each partial recruitment: 0.5 gives -0.6931, and 0 gives
  // log 0.001, which is -6.9078.
  out.line("# log_selpar_fish");
  // A partial recruitment of 0 or less has no logarithm: it stands in as 0.001.
  for (const double pr : vpa.partialRecruitment) out.value("%8.4f ", std::log(pr > 0.0 ? pr : 0.001));
  out.endLine();
  defaultItems(out, kSurveyParameterDefaults, numSurveys);
  return out.text();
}

// Each file is written on its own: when a later one fails, the files already written stay.
void WriteControlFile(const ConvertedCase& c, const CaseFileNames& names) {
  save(names.control, controlFileText(c, names), "Control File");
}

void WriteDataFile(const ConvertedCase& c, const CaseFileNames& names) {
  save(names.data, dataFileText(c), "Input Data File");
}

void WriteParameterFile(const ConvertedCase& c, const CaseFileNames& names) {
  save(names.parameter, parameterFileText(c, names), "Parameter File");
}

}  // namespace tools
