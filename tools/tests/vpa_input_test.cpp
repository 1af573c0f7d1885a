// The converter's reading of VPA/ADAPT sections beyond what the small stock
// shows.
#include "textio/text.h"
#include "tools/common/text.h"
#include "tools/caseconvert/vpa_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tools {
namespace {

// Splits the text into lines and reads them as a VPA file named "t.dat".
VpaInput read(const std::string& text) { return ReadVpaInputFile(textio::splitLines(text), "t.dat"); }

// Row r of a row-major matrix: cols values starting at r * cols.
std::vector<double> row(const Matrix& m, int r) {
  return {m.values.begin() + r * m.cols, m.values.begin() + (r + 1) * m.cols};
}

TEST(ReadVpaInputFile, SectionsTheFileLacksAreZero) {
  // PARAM "2 3 1 0 0 2001" gives 2 years and 3 ages, as the catch rows show.
  const VpaInput vpa = read("VPA/ADAPT V 2.1\nPARAM\n2 3 1 0 0 2001\nCATCH AT AGE\n1 2 3\n4 5 6\n");

  EXPECT_EQ(vpa.modelDescription, "");
  EXPECT_EQ(row(vpa.catchAtAge, 1), (std::vector<double>{4, 5, 6}));
  // A section that is absent is a 2-by-3 table of zeros, sized by PARAM.
  for (const Matrix* m : {&vpa.catchWeight, &vpa.stockWeight, &vpa.maturity}) {
    EXPECT_EQ(m->values, std::vector<double>(6, 0.0));
  }
  EXPECT_EQ(vpa.naturalMortality, std::vector<double>(3, 0.0));
  EXPECT_EQ(vpa.partialRecruitment, std::vector<double>(3, 0.0));
  EXPECT_EQ(vpa.spawningFraction, 0.0);
  EXPECT_FALSE(vpa.haveSurveyIndices);
}

TEST(ReadVpaInputFile, AFurtherParamSectionStartsTheTablesAnew) {
  // A PARAMETERS heading counts as a new PARAM section, and "CATCH AT AGE (NUMBERS)" counts as
  // catch at age.
  const VpaInput vpa = read(
      "VPA/ADAPT V 2.1\nMFSPAWN\nx 0.4\nPARAM\n1 2 0 0 0 1990\nMATURITY\n0.5 1\nCATCH AT AGE\n9 9\n"
      "PARAMETERS\n2 1 0 0 0 1995\nCATCH AT AGE (NUMBERS)\n7\n8\n");

  EXPECT_EQ(vpa.numYears, 2);
  EXPECT_EQ(vpa.numAges, 1);
  EXPECT_EQ(vpa.firstYear, 1995);
  EXPECT_EQ(vpa.catchAtAge.values, (std::vector<double>{7, 8}));
  // The maturity given under the first PARAM is dropped; the table holds zeros at the new size of
  // 2 by 1.
  EXPECT_EQ(vpa.maturity.values, (std::vector<double>{0, 0}));
  EXPECT_EQ(vpa.spawningFraction, 0.4);  // not dimensioned by PARAM: kept
}

TEST(ReadVpaInputFile, OneAgeTakesNoPartialRecruitmentValue) {
  const VpaInput vpa =
      read("VPA/ADAPT V 2.1\nPARAM\n1 1 0 0 0 1990\nPARTIAL RECRUIT\n\nCATCH AT AGE\n5\n");
  // With a single age, the empty line yields 1.0.
  EXPECT_EQ(vpa.partialRecruitment, std::vector<double>{1.0});
}

TEST(ReadVpaInputFile, NoIndicesGiveAnEmptySurveyIndexSection) {
  const VpaInput vpa =
      read("VPA/ADAPT V 2.1\nPARAM\n2 1 0 0 0 1990\nCATCH AT AGE\n5\n6\nSURVEY INDEX\n\n\n\n\n\n\n");
  // The section counts as present even though its blank lines describe no index.
  EXPECT_TRUE(vpa.haveSurveyIndices);
  EXPECT_TRUE(vpa.indices.empty());
}

TEST(ReadVpaInputFile, LinesOfASectionAreDataEvenWhenTheyReadLikeKeywords) {
  const VpaInput vpa = read(
      "VPA/ADAPT V 2.1\nPARAM\n1 1 1 0 0 1990\nCATCH AT AGE\n5\nSURVEY INDEX\nPARAM\n1\nMATURITY\nNUMBER\n3\n");
  // The lines after SURVEY INDEX are taken by position as name, age range, date, unit and value,
  // so "PARAM", "MATURITY" and "NUMBER" are read as data here.
  EXPECT_EQ(vpa.indices.at(0).name, "PARAM");
  EXPECT_TRUE(vpa.indices.at(0).inNumbers);
  EXPECT_EQ(vpa.indexValues.values, std::vector<double>{3});
}

}  // namespace
}  // namespace tools
