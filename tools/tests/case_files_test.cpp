// The converter's case files for cases other than the small stock.
#include "textio/text.h"
#include "tools/caseconvert/case_files.h"
#include "tools/common/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tools {
namespace {

struct Converted {
  VpaInput vpa;
  CatchData catchData;
  SurveySelection selection;
  std::vector<SurveyData> surveys;

  explicit Converted(const std::string& vpaText, std::vector<int> members = {}) {
    vpa = ReadVpaInputFile(textio::splitLines(vpaText), "t.dat");
    catchData = ComputeCatchBiomass(vpa, "t.dat");
    selection.names = {"Only"};
    selection.members = {std::move(members)};
    surveys = ComputeSurveyIndices(vpa, selection, "t.dat");
  }
  ConvertedCase view() const { return {vpa, catchData, selection, surveys}; }
};

const CaseFileNames kNames{"/c/x_tervane.ctl", "/c/x_tervane.dat", "/c/x_tervane.pin"};

// The line that follows the given comment line.
std::string after(const std::string& text, const std::string& comment) {
  const auto lines = textio::splitLines(text);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] == comment) return lines[i + 1];
  }
  return "<no line " + comment + ">";
}

TEST(CaseFiles, ThreeYearsFiveAgesFrom1990) {
  const Converted c("VPA/ADAPT V 2.1\nPARAM\n3 5 0 0 0 1990\nCATCH AT AGE\n1 1 1 1 1\n1 1 1 1 1\n1 1 1 1 1\n");
  const std::string data = dataFileText(c.view());
  EXPECT_EQ(after(data, "# styr endyr recyr depyr"), "1990  1992  1990  1990");
  EXPECT_EQ(after(data, "# Years of Fishery CPUE Data"), "1990  1991  1992  ");
  EXPECT_EQ(after(data, "# Number of Years of Survey Data (Only)"), "3     ");
  const std::string parameters = parameterFileText(c.view(), kNames);
  EXPECT_EQ(after(parameters, "# Recruitment Deviations"), "0.0 0.0 0.0 0.0 0.0 0.0 0.0 ");
}

TEST(CaseFiles, EmptyModelDescriptionKeepsItsLines) {
  const Converted c("VPA/ADAPT V 2.1\nPARAM\n1 1 0 0 0 1990\nCATCH AT AGE\n1\n");
  EXPECT_EQ(controlFileText(c.view(), kNames),
            "# Model Description\r\n\r\n# Parameter Input File\r\n/c/x_tervane.pin\r\n"
            "# Input Data File\r\n/c/x_tervane.dat\r\n");
  EXPECT_EQ(textio::splitLines(dataFileText(c.view())).at(1), "# Model Description: ");
}

TEST(CaseFiles, WideValuesStayApart) {
  const Converted c(
      "VPA/ADAPT V 2.1\nPARAM\n2 1 0 0 0 1990\nCATCH AT AGE\n1e12\n2e12\nWEIGHT AT AGE\n1\n1\n"
      "BIOMASS\n123456789.5\n1\n");
  const std::string data = dataFileText(c.view());
  EXPECT_EQ(after(data, "# Catch Biomass"), "1000000000000.00 2000000000000.00");
  EXPECT_EQ(after(data, "# Stock Weight at Age"), "123456789.5000 ");
}

// An index observed as 0 in a year of its survey is a share of 0 at its
// age, not a missing value: the survey's ages in that year still hold the
// whole composition. Ages of no member stay missing.
TEST(CaseFiles, AnIndexObservedAsZeroIsAZeroShareOfItsSurvey) {
  const Converted c(
      "VPA/ADAPT V 2.1\nPARAM\n1 3 2 0 0 1990\nCATCH AT AGE\n1 1 1\nBIOMASS\n1 1 1\n"
      "SURVEY INDEX\nA B\n1 2\n1-JAN 1-JAN\nNUMBER NUMBER\n4 0\n",
      {1, 2});
  const std::string data = dataFileText(c.view());
  EXPECT_EQ(after(data, "# Composition Data for Only"), "1.0000      0.0000      -99         ");
  EXPECT_EQ(after(data, "# Untransformed Biomass Index for Only"), "4.0000      ");
}

}  // namespace
}  // namespace tools
