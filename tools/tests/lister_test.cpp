// indexlister: the index list of a VPA/ADAPT file, as a run of the built
// program and as the scan of its sections.
#include "textio/text.h"
#include "tools/indexlister/index_list.h"
#include "tools/common/text.h"
#include "tools/tests/tool_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tools::test {
namespace {

// The table rows below are looked up for printing in this namespace only:
// the printer that shows a row by its name must be declared here too.
using tools::test::PrintTo;

namespace fs = std::filesystem;

// The whole content of the list file when the scan finds no complete set of indices. Like every
// line of the list, it ends in "\r\n".
const std::string kUnavailable = "*** Index Data is Unavailable ***\r\n";

class IndexListerLineEnds : public testing::TestWithParam<LineEndVariant> {};

// An earlier list is present and must be replaced. Afterwards the folder holds only the VPA file
// and the new list, with no leftover.
TEST_P(IndexListerLineEnds, ListsTheTwoIndicesOfTheSmallStock) {
  TempFolder dir;
  writeFile(dir.path() / "small.dat", GetParam().text);
  writeFile(dir.path() / "vpa_survey_list.txt", "an earlier list that is replaced\r\n");

  // The list is always named vpa_survey_list.txt, whatever the VPA file is called, and is written
  // beside it.
  const ToolRun run = runTool("indexlister", {dir.prefix() + "small.dat"}, dir.path());

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFile(dir.path() / "vpa_survey_list.txt"), fixture("expected/vpa_survey_list.txt"));
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"small.dat", "vpa_survey_list.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    VpaFiles, IndexListerLineEnds,
    testing::ValuesIn(smallStockLineEnds()),
    [](const auto& info) { return std::string(info.param.name); });

// With a bare name, both the VPA file and the list are resolved against the working folder.
TEST(IndexLister, BareFileNameListsIntoTheWorkingFolder) {
  TempFolder dir;
  writeFile(dir.path() / "small.dat", fixture("small.dat"));

  const ToolRun run = runTool("indexlister", {"small.dat"}, dir.path());

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(readFile(dir.path() / "vpa_survey_list.txt"), fixture("expected/vpa_survey_list.txt"));
}

// The file has a PARAM section but no SURVEY INDEX section. That is not an error: the run ends
// with status 0 and writes the unavailable line as the whole list.
TEST(IndexLister, FileWithoutCompleteIndicesGetsTheUnavailableLine) {
  TempFolder dir;
  writeFile(dir.path() / "plain.dat", "VPA/ADAPT V 2.1\nPARAM\n4 5 2 1 9 1990\n");

  const ToolRun run = runTool("indexlister", {dir.prefix() + "plain.dat"}, dir.path());

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFile(dir.path() / "vpa_survey_list.txt"), kUnavailable);
}

// A VPA/ADAPT file of n indices, whose list is about 41 bytes an index.
std::string manyIndices(int n) {
  std::string names, ages, timing, units;
  for (int k = 1; k <= n; ++k) {
    names += "I" + std::to_string(k) + " ";
    ages += "1:5 ";
    timing += "1-JAN ";
    units += "NUMBER ";
  }
  // The third PARAM value is the index count. Each of the four header lines after SURVEY INDEX
  // then holds n tokens: names, age ranges, timings and units.
  return "VPA/ADAPT V 2.1\nPARAM\n4 5 " + std::to_string(n) + " 1 9 1990\nSURVEY INDEX\n" + names +
         "\n" + ages + "\n" + timing + "\n" + units + "\n";
}

struct ListerFailure {
  const char* name;
  std::vector<std::string> args;
  std::string err;
  std::vector<std::string> entries;
  // A folder in the list's place makes creating the list fail.
  bool listInTheWay = false;  // a folder named vpa_survey_list.txt
  // Handed to runTool as in the converter's table; -1 for rows that set none.
  long sizeLimit = -1;
};

class IndexListerFailures : public testing::TestWithParam<ListerFailure> {};

// Every row here fails, so the status is fixed at 1 and stdout must stay empty.
TEST_P(IndexListerFailures, EndWithTheirMessageAndStatus1) {
  const ListerFailure& f = GetParam();
  TempFolder dir;
  // Every row writes the same 100-index file, so the file-size limit can stop the list partway.
  writeFile(dir.path() / "many.dat", manyIndices(100));
  if (f.listInTheWay) fs::create_directory(dir.path() / "vpa_survey_list.txt");
  std::vector<std::string> args;
  for (const auto& a : f.args) args.push_back(replaceAll(a, "@DIR@", dir.prefix()));

  const ToolRun run = runTool("indexlister", args, dir.path(), f.sizeLimit);

  EXPECT_EQ(run.err, replaceAll(f.err, "@DIR@", dir.prefix()));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // In ListFileWriteFails only many.dat remains: a list whose write failed is not left behind.
  EXPECT_EQ(dir.entries(), f.entries);
}

// The rows use positional aggregate initialisation, so the values follow the field order of
// ListerFailure. Each message puts the path on a second line after a space.
INSTANTIATE_TEST_SUITE_P(
    Table, IndexListerFailures,
    testing::Values(
        ListerFailure{"NoArgument", {}, "Usage:  indexlister filename\n", {"many.dat"}},
        ListerFailure{"VpaFileMissing",
                      {"@DIR@missing.dat"},
                      "Unable to Open VPA Input File\n @DIR@missing.dat\n",
                      {"many.dat"}},
        ListerFailure{"ListFileCannotBeCreated",
                      {"@DIR@many.dat"},
                      "Unable to Survey List File\n @DIR@vpa_survey_list.txt\n",
                      {"many.dat", "vpa_survey_list.txt"},
                      true},
        ListerFailure{"ListFileWriteFails",
                      {"@DIR@many.dat"},
                      "Unable to Write Survey List File\n @DIR@vpa_survey_list.txt\n",
                      {"many.dat"},
                      false,
                      1000}),
    [](const auto& info) { return std::string(info.param.name); });

// The scan of a VPA/ADAPT text, and the list written from it.
struct Scan {
  const char* name;
  std::string vpa;
  std::string list;
};

class ScanSurveyIndicesCases : public testing::TestWithParam<Scan> {};

// The scan and the writer are called directly, without running the program. Each row gives a VPA
// text and the exact list text expected from it.
TEST_P(ScanSurveyIndicesCases, GiveTheirList) {
  EXPECT_EQ(WriteSurveyIndexList(ScanSurveyIndices(textio::splitLines(GetParam().vpa))), GetParam().list);
}

// A complete header for two indices. "1:8" is a range, and "2" is a single age whose first and
// last age are both 2.
const std::string kSpringFall =
    "SURVEY INDEX\nSPRING FALL\n1:8 2\n1-jan Mean\nnumber biomass\n";
// Each line holds the index number in 4 columns, three spaces, then the name left-aligned in 16
// characters. The first and last ages follow, then two flags, each in 4 columns. In these rows the
// flags are 0 for "1-jan" timing and "number" units, in any case, and 1 for any other word:
// "Mean", "JUL", "biomass", "KG", "x".
const std::string kSpringFallList =
    "2\r\n"
    "   1   SPRING             1   8   0   0\r\n"
    "   2   FALL               2   2   1   1\r\n";

// Only the last SURVEY INDEX section counts: a complete later one replaces an earlier list, and a
// short later one leaves none. In LongLineIsOneLine, "PARAM" ends the 1026-character line rather
// than starting a line, so it is no keyword and the list stands. Names longer than 16 characters
// push the rest of their line right instead of being cut.
INSTANTIATE_TEST_SUITE_P(
    Table, ScanSurveyIndicesCases,
    testing::Values(
        Scan{"TimingAndUnitsWordsInAnyCase", "PARAM\n40 10 2\n" + kSpringFall, kSpringFallList},
        Scan{"KeywordsInLowerCase", "param\n40 10 2\nsurvey index\nSPRING FALL\n1:8 2\n1-JAN MEAN\nNUMBER x\n",
             kSpringFallList},
        Scan{"ParametersLineCountsAsParam", "PARAMETERS OF THE RUN\n40 10 2\n" + kSpringFall,
             kSpringFallList},
        Scan{"TokensBeyondTheCountAreIgnored",
             "PARAM\n40 10 2\nSURVEY INDEX\nSPRING FALL X\n1:8 2 3\n1-jan Mean 1-jan\nnumber biomass w\n",
             kSpringFallList},
        Scan{"NamesLineHoldsOnlyOneName",
             "PARAM\n40 10 2\nSURVEY INDEX\nSPRING\n1:8 2\n1-jan Mean\nnumber biomass\n", kUnavailable},
        Scan{"NoSurveyIndexSection", "VPA/ADAPT V 2.1\nPARAM\n40 10 2\n", kUnavailable},
        Scan{"NoParamSection", kSpringFall, kUnavailable},
        Scan{"CountZero", "PARAM\n40 10 0\n" + kSpringFall, kUnavailable},
        Scan{"NegativeCount", "PARAM\n40 10 -2\n" + kSpringFall, kUnavailable},
        Scan{"CountBeyond16Bits", "PARAM\n40 10 65538\n" + kSpringFall, kUnavailable},
        Scan{"ParamLineWithTwoValues", "PARAM\n40 10\n" + kSpringFall, kUnavailable},
        Scan{"SurveyIndexBeforeParam", kSpringFall + "PARAM\n40 10 2\n", kUnavailable},
        Scan{"FileEndsInsideTheHeader", "PARAM\n40 10 2\nSURVEY INDEX\nSPRING FALL\n1:8 2\n",
             kUnavailable},
        Scan{"AgeBeyond16Bits",
             "PARAM\n40 10 2\nSURVEY INDEX\nSPRING FALL\n1:99999 2\n1-jan Mean\nnumber biomass\n",
             kUnavailable},
        Scan{"KeywordNotInColumnOne", " PARAM\n40 10 2\n" + kSpringFall, kUnavailable},
        // The model description is text, whatever its first word.
        Scan{"ModelDescriptionBeginningWithParam",
             "VPA/ADAPT V 2.1\nMODEL ID\nParametric selectivity, run 7\nPARAM\n40 10 2\n" + kSpringFall,
             kSpringFallList},
        Scan{"ModelDescriptionBeginningWithSurveyIndex",
             "VPA/ADAPT V 2.1\nMODEL ID\nSurvey index tuned run\nPARAM\n40 10 2\n" + kSpringFall,
             kSpringFallList},
        Scan{"LaterSectionListsAnew",
             "PARAM\n40 10 2\nSURVEY INDEX\nA B\n1 1\nx x\nx x\n" + kSpringFall, kSpringFallList},
        Scan{"ShortLaterSectionLeavesNoList",
             "PARAM\n40 10 2\n" + kSpringFall + "SURVEY INDEX\nA\n1 1\nx x\nx x\n", kUnavailable},
        Scan{"LongLineIsOneLine",
             "PARAM\n40 10 2\n" + kSpringFall + std::string(1026, 'x') + "PARAM\n1 1 5\n",
             kSpringFallList},
        Scan{"ThirteenCharacterName",
             "PARAM\n1 1 1\nSURVEY INDEX\nABCDEFGHIJKLM\n3\n1-JAN\nNUMBER\n",
             "1\r\n   1   ABCDEFGHIJKLM      3   3   0   0\r\n"},
        Scan{"LongNameShiftsTheLine",
             "PARAM\n1 1 1\nSURVEY INDEX\nAUTUMN_TRAWL_SURVEY\n2:6\nJUL\nKG\n",
             "1\r\n   1   AUTUMN_TRAWL_SURVEY   2   6   1   1\r\n"},
        // The name field counts characters, not the bytes of their UTF-8 form.
        Scan{"NameWithLettersBeyondAsciiFillsSixteenCharacters",
             "PARAM\n1 1 1\nSURVEY INDEX\nB\xC3\x98R_\xC3\x85S\n1\n1-JAN\nNUMBER\n",
             "1\r\n   1   B\xC3\x98R_\xC3\x85S             1   1   0   0\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tools::test
