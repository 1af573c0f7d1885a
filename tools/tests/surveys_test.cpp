// Catch quantities and the surveys built from VPA indices.
#include "textio/text.h"
#include "tools/caseconvert/surveys.h"
#include "tools/common/text.h"
#include "tools/tests/tool_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tools {
namespace {

// Table rows show in test names by their own name.
using tools::test::PrintTo;

// Two years, four ages; index 1 in numbers from age 2, index 2 in weight from
// age 3, index 3 in numbers from age 2 as well. Stock weight 0.5 at age 2.
VpaInput threeIndices(const std::string& values) {
  return ReadVpaInputFile(
      textio::splitLines("VPA/ADAPT V 2.1\nPARAM\n2 4 3 0 0 2000\nCATCH AT AGE\n1 1 1 1\n1 1 1 1\n"
                 "BIOMASS\n0.1 0.5 0.9 1.3\n0.1 0.5 0.9 1.3\n"
                 "SURVEY INDEX\nA B C\n2:4 3 2\n1-JAN 1-JAN 1-JAN\nNUMBER KG NUMBER\n" +
                 values),
      "t.dat");
}

SurveyData survey(const VpaInput& vpa, std::vector<int> members) {
  SurveySelection selection;
  selection.names = {"S"};
  selection.members = {std::move(members)};
  return ComputeSurveyIndices(vpa, selection, "t.dat").at(0);
}

std::vector<double> composition(const SurveyData& s, int year) {
  const auto& m = s.composition;
  return {m.values.begin() + year * m.cols, m.values.begin() + (year + 1) * m.cols};
}

TEST(ComputeSurveyIndices, WeighsIndicesInNumbersByStockWeight) {
  const SurveyData s = survey(threeIndices("10 4 0\n1 1 0\n"), {1, 2});
  EXPECT_DOUBLE_EQ(s.index[0], 10 * 0.5 + 4);
  const auto c = composition(s, 0);
  EXPECT_DOUBLE_EQ(c[1], 10.0 / 14);
  EXPECT_DOUBLE_EQ(c[2], 4.0 / 14);
  EXPECT_EQ(c[0] + c[3], 0.0);
  EXPECT_EQ(s.ageFlags, (std::vector<int>{0, 1, 1, 0}));
}

TEST(ComputeSurveyIndices, YearWhoseValuesSumToZeroHasNoComposition) {
  const SurveyData s = survey(threeIndices("0 0 0\n0 2 0\n"), {1, 2});
  EXPECT_DOUBLE_EQ(s.index[0], 0.0);
  EXPECT_EQ(composition(s, 0), std::vector<double>(4, 0.0));
  EXPECT_EQ(composition(s, 1), (std::vector<double>{0, 0, 1, 0}));
}

// A negative index value is the VPA file's code for a year without a value
// (-99, -1). A survey summed over its members has no value in a year where
// one of them is missing: neither its index nor its composition may take the
// code in as a number, nor stand for the members that were observed alone.
struct MissingValueCase {
  const char* name;
  const char* values;  // two years of the three indices
  std::vector<int> members;
  std::vector<double> index;            // both years
  std::vector<double> secondYearShares;  // ages 1 to 4
};

class ComputeSurveyIndicesMissing : public testing::TestWithParam<MissingValueCase> {};

TEST_P(ComputeSurveyIndicesMissing, YearWithAMissingMemberIsMissing) {
  const MissingValueCase& c = GetParam();
  const SurveyData s = survey(threeIndices(c.values), c.members);
  EXPECT_EQ(s.index, c.index);
  EXPECT_EQ(composition(s, 0), std::vector<double>(4, 0.0));
  EXPECT_EQ(composition(s, 1), c.secondYearShares);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ComputeSurveyIndicesMissing,
    testing::Values(
        MissingValueCase{"MinusNinetyNineInOneMember", "10 -99 0\n10 4 0\n", {1, 2}, {0, 9}, {0, 10.0 / 14, 4.0 / 14, 0}},
        MissingValueCase{"MinusOneInOneMember", "-1 4 0\n10 4 0\n", {1, 2}, {0, 9}, {0, 10.0 / 14, 4.0 / 14, 0}},
        MissingValueCase{"EveryMemberMissing", "-99 -99 -99\n2 0 2\n", {1, 3}, {0, 2}, {0, 1, 0, 0}},
        MissingValueCase{"MissingMemberAtTheSameAge", "3 0 -99\n3 0 1\n", {1, 3}, {0, 2}, {0, 1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComputeSurveyIndices, MembersOfOneFirstAgeAddUp) {
  const SurveyData s = survey(threeIndices("3 0 1\n0 0 0\n"), {1, 3});
  EXPECT_DOUBLE_EQ(composition(s, 0)[1], 1.0);
  EXPECT_EQ(s.ageFlags, (std::vector<int>{0, 1, 0, 0}));
}

TEST(ComputeSurveyIndices, KeepsTheLargestFiniteSums) {
  const SurveyData s = survey(threeIndices("0 1e308 0\n0 0 0\n"), {2});
  EXPECT_EQ(s.index[0], 1e308);
  EXPECT_EQ(composition(s, 0), (std::vector<double>{0, 0, 1, 0}));
}

TEST(ComputeSurveyIndices, SurveyWithoutMembersIsZero) {
  const SurveyData s = survey(threeIndices("3 4 5\n6 7 8\n"), {});
  EXPECT_EQ(s.index, (std::vector<double>{0, 0}));
  EXPECT_EQ(s.composition.values, std::vector<double>(8, 0.0));
  EXPECT_EQ(s.ageFlags, std::vector<int>(4, 0));
}

// A catch biomass and a catch total that are each a finite double are kept,
// even where the two together would not be one.
TEST(ComputeCatchBiomass, KeepsTheLargestFiniteSums) {
  const VpaInput vpa = ReadVpaInputFile(
      textio::splitLines("VPA/ADAPT V 2.1\nPARAM\n1 2 0 0 0 2000\nCATCH AT AGE\n1e308 0\n"
                 "WEIGHT AT AGE\n1 1\n"),
      "t.dat");
  const CatchData data = ComputeCatchBiomass(vpa, "t.dat");
  EXPECT_EQ(data.biomass, (std::vector<double>{1e308}));
  EXPECT_EQ(data.proportions.values, (std::vector<double>{1, 0}));
}

TEST(ComputeCatchBiomass, SumsCatchTimesWeightAndGivesZeroShareForAYearWithoutCatch) {
  const VpaInput vpa = ReadVpaInputFile(
      textio::splitLines("VPA/ADAPT V 2.1\nPARAM\n2 2 0 0 0 2000\nCATCH AT AGE\n30 10\n0 0\n"
                 "WEIGHT AT AGE\n2 4\n2 4\n"),
      "t.dat");
  const CatchData data = ComputeCatchBiomass(vpa, "t.dat");
  EXPECT_EQ(data.biomass, (std::vector<double>{100, 0}));
  EXPECT_EQ(data.proportions.values, (std::vector<double>{0.75, 0.25, 0, 0}));
}

}  // namespace
}  // namespace tools
