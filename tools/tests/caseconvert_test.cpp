// caseconvert run as the desktop program runs it: on a VPA/ADAPT file in a
// folder of its own, with the survey selection file beside it.
#include "tools/tests/tool_run.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "textio/testing/superuser.h"

namespace tools::test {
namespace {

// The table rows below are looked up for printing in this namespace only:
// the printer that shows a row by its name must be declared here too.
using tools::test::PrintTo;

namespace fs = std::filesystem;

// The listing a successful run must leave, in the order dir.entries() is compared against: the VPA
// file, the three case files named from it by "_tervane" plus an ending, and the selection file.
// The names are in byte order of their text, since '.' sorts before '_'.
const std::vector<std::string> kCaseFiles{"small.dat", "small_tervane.ctl", "small_tervane.dat",
                                          "small_tervane.pin", "tervane_survey_list.txt"};
// The default listing of a Failure row: only the two inputs the test wrote. A failing run that
// creates no case file therefore needs no entries of its own.
const std::vector<std::string> kInputsOnly{"small.dat", "tervane_survey_list.txt"};

// The selection fixture is read under one name and written under "tervane_survey_list.txt", the
// name the converter looks for beside the VPA file.
std::string smallVpa() { return fixture("small.dat"); }
std::string smallSelection() { return fixture("small_survey_list.txt"); }

// The small fixture with one piece of text replaced; the piece must be there.
std::string edited(std::string text, const std::string& from, const std::string& to) {
  // Only the first occurrence is replaced. A piece the fixture lacks is reported through
  // EXPECT_NE, and the text is returned unchanged, so a row whose edit no longer matches shows the
  // missing piece instead of quietly running on the whole fixture.
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "fixture lacks: " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Expected files carry "@DIR@" where the converter writes the folder part of the VPA path. For
// example, with folder "" a run given a bare file name expects bare names in the case files.
std::string golden(const std::string& name, const std::string& folder) {
  return replaceAll(fixture("expected/" + name), "@DIR@", folder);
}

// All three case files are compared byte for byte. folderInFiles is dir.prefix() when the VPA path
// was given with its folder, and "" when it was bare.
void expectCase(const TempFolder& dir, const std::string& folderInFiles) {
  EXPECT_EQ(readFile(dir.path() / "small_tervane.ctl"), golden("small_tervane.ctl", folderInFiles));
  EXPECT_EQ(readFile(dir.path() / "small_tervane.dat"), golden("small_tervane.dat", folderInFiles));
  EXPECT_EQ(readFile(dir.path() / "small_tervane.pin"), golden("small_tervane.pin", folderInFiles));
}

// Each LineEndVariant holds a name and a text of the small stock. They are taken from
// smallStockLineEnds(), so every line-end form must give the same case files.
class CaseConvertLineEnds : public testing::TestWithParam<LineEndVariant> {};

TEST_P(CaseConvertLineEnds, WritesTheThreeCaseFilesOfTheSmallStock) {
  TempFolder dir;
  // The VPA text differs by line ends only; the goldens do not, so the case files must not depend
  // on them.
  writeFile(dir.path() / "small.dat", GetParam().text);
  writeFile(dir.path() / "tervane_survey_list.txt", smallSelection());
  // Files of an earlier import are replaced whole.
  writeFile(dir.path() / "small_tervane.dat", std::string(50000, 'x'));

  // The only argument is the VPA path with its folder, and the working folder is the case folder.
  // Status 0 with empty out and err is the whole contract of a successful run.
  const ToolRun run = runTool("caseconvert", {dir.prefix() + "small.dat"}, dir.path());

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  // Comparing the whole listing also proves that no other file, such as a leftover or temporary
  // one, was created beside the case files.
  EXPECT_EQ(dir.entries(), kCaseFiles);
  expectCase(dir, dir.prefix());
}

// Each instance is named after its variant's name field, so a failing line-end form shows by name
// in the test output.
INSTANTIATE_TEST_SUITE_P(
    VpaFiles, CaseConvertLineEnds,
    testing::ValuesIn(smallStockLineEnds()),
    [](const auto& info) { return std::string(info.param.name); });

// The bare name is resolved against the working folder. The paths the control file holds are then
// bare too, which is why the goldens are expanded with "".
TEST(CaseConvert, BareFileNameWritesIntoTheWorkingFolderAndNamesFilesBare) {
  TempFolder dir;
  writeFile(dir.path() / "small.dat", smallVpa());
  writeFile(dir.path() / "tervane_survey_list.txt", smallSelection());

  const ToolRun run = runTool("caseconvert", {"small.dat"}, dir.path());

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  expectCase(dir, "");
}

// The folder's own ".dat" stays, and the upper-case ".DAT" ending is still recognised and cut. The
// cases of "Survey.Data.dat" and "Run1" are kept as written.
TEST(CaseConvert, KeepsTheCaseOfThePathAndCutsOnlyTheFinalDatOfTheFileName) {
  TempFolder dir;
  const fs::path folder = dir.path() / "Survey.Data.dat";
  fs::create_directory(folder);
  writeFile(folder / "Run1.DAT", smallVpa());
  writeFile(folder / "tervane_survey_list.txt", smallSelection());
  const std::string base = folder.string() + "/Run1";

  // The full path is given, so the case files carry that folder followed by "/".
  const ToolRun run = runTool("caseconvert", {folder.string() + "/Run1.DAT"}, folder);

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // The control file names the other two case files, so its golden has "small_" renamed to
  // "Run1_". The data file is compared with no folder and no renaming, so its text does not depend
  // on the VPA path.
  EXPECT_EQ(readFile(base + "_tervane.ctl"),
            replaceAll(golden("small_tervane.ctl", folder.string() + "/"), "small_", "Run1_"));
  EXPECT_EQ(readFile(base + "_tervane.dat"), golden("small_tervane.dat", ""));
  EXPECT_TRUE(fs::exists(base + "_tervane.pin"));
  // Only the case folder is in dir: every output lands beside the VPA file inside it, not in the
  // parent.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"Survey.Data.dat"});
}

// A case file marked read-only (no write bit, which stops the superuser
// too) is not replaced: the converter stops at it with the message of that
// file, and the file keeps what it held.
TEST(CaseConvert, ACaseFileMarkedReadOnlyIsNotReplaced) {
  // Each case file is paired with the message the converter gives when that file cannot be opened
  // for writing. Each row gets a fresh TempFolder, so no row sees files left by an earlier one.
  const struct {
    const char* file;
    const char* message;
  } rows[] = {
      {"small_tervane.ctl", "Unable to Open Tervane Control File: "},
      {"small_tervane.dat", "Unable to Open Tervane Input Data File: "},
      {"small_tervane.pin", "Unable to Open Tervane Parameter File: "},
  };
  // The mode has no write bit for anyone, and it is compared again after the run.
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    TempFolder dir;
    writeFile(dir.path() / "small.dat", smallVpa());
    writeFile(dir.path() / "tervane_survey_list.txt", smallSelection());
    const fs::path locked = dir.path() / row.file;
    writeFile(locked, "an earlier import\r\n");
    fs::permissions(locked, readOnly);

    // The run is otherwise like the successful one, so the locked file is the only cause of
    // failure.
    const ToolRun run = runTool("caseconvert", {dir.prefix() + "small.dat"}, dir.path());

    EXPECT_EQ(run.status, 1);
    // The message names the locked file by the VPA path's folder plus its own name, ending in a
    // single "\n".
    EXPECT_EQ(run.err, row.message + dir.prefix() + row.file + "\n");
    EXPECT_EQ(readFile(locked), "an earlier import\r\n");
    // Masking with perms::all compares only the permission bits, so the converter must not have
    // changed the file's mode.
    EXPECT_EQ(fs::status(locked).permissions() & fs::perms::all, readOnly);
  }
}

// A VPA file reached through another user's link in a shared, sticky
// folder (as /tmp is), on the file or on its folder, is one the converter
// cannot open: that user could have put it there to have a run of the
// superuser's read a file of the superuser's own and write its content
// where that user reads it. Nothing is written.
TEST(CaseConvert, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  // Handing the link to another owner with lchown needs the superuser, so the test is skipped
  // under other users.
  TERVANE_SKIP_UNLESS_SUPERUSER("handing a link to another user");
  // In the first row, shared/small.dat is a link to own/small.dat. In the second, shared/case is a
  // link to own itself (its target is ""), and the VPA path runs through it.
  const struct {
    const char* name;
    const char* link;     // in the shared folder
    const char* target;   // in the private folder
    const char* vpaPath;  // from the shared folder
  } rows[] = {
      {"the VPA file a link", "small.dat", "small.dat", "small.dat"},
      {"the VPA file's folder a link", "case", "", "case/small.dat"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder dir;
    const fs::path shared = dir.path() / "shared";
    const fs::path own = dir.path() / "own";
    fs::create_directory(shared);
    fs::create_directory(own);
    // "own" is left accessible to its owner alone, as a private folder.
    fs::permissions(own, fs::perms::owner_all);
    writeFile(own / "small.dat", smallVpa());
    writeFile(own / "tervane_survey_list.txt", smallSelection());
    // A selection file beside the shared VPA path means a run would find one there. The link is
    // then the only reason left for the refusal.
    writeFile(shared / "tervane_survey_list.txt", smallSelection());
    fs::create_symlink(own / row.target, shared / row.link);
    // lchown changes the owner of the link itself, not of its target, to a uid other than the
    // superuser's 0. The assertion stops the row if that fails, since the case would not be built.
    ASSERT_EQ(::lchown((shared / row.link).c_str(), 65534, 65534), 0);
    // Full access for all plus the sticky bit is the mode of a shared folder such as /tmp. It is
    // set after the link and files are in place.
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const std::string vpa = (shared / row.vpaPath).string();

    const ToolRun run = runTool("caseconvert", {vpa}, shared);

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Unable to Open VPA Input File: " + vpa + "\n");
    // Neither folder gains a file: "shared" holds only the link and its selection file, and "own"
    // still holds only its two inputs.
    EXPECT_EQ(TempFolder::entriesOf(shared), (std::vector<std::string>{row.link, "tervane_survey_list.txt"}));
    EXPECT_EQ(TempFolder::entriesOf(own), (std::vector<std::string>{"small.dat", "tervane_survey_list.txt"}));
  }
}

// One row of the table of runs that end in a message.
struct Failure {
  // The row's name, which also names its test instance.
  const char* name;
  // std::nullopt writes no VPA file. The default member initialisers read the fixtures each time a
  // row is built.
  std::optional<std::string> vpa = smallVpa();  // written as vpaName
  // Written into the folder of vpaName (see the test body). std::nullopt leaves the selection file
  // out.
  std::optional<std::string> selection = smallSelection();
  // "@DIR@" is replaced by the test folder's prefix before the run. An empty vector runs the tool
  // with no argument.
  std::vector<std::string> args{"@DIR@small.dat"};
  std::string err;
  int status = 1;
  // Compared with the whole listing of the test folder after the run, so any file a failing run
  // leaves must be named here.
  std::vector<std::string> entries = kInputsOnly;  // the folder afterwards
  // Folders put where a file is expected make opening that file fail. They can also hold the VPA
  // file, as vpaName may name a path inside one.
  std::vector<std::string> folders = {};           // made before the run
  std::string vpaName = "small.dat";
  // -1 is the default for rows that set no limit. A positive value is handed to runTool, and in
  // these rows it makes writing a case file fail partway.
  long sizeLimit = -1;
};

class CaseConvertFailures : public testing::TestWithParam<Failure> {};

TEST_P(CaseConvertFailures, EndWithTheirMessageAndStatus) {
  const Failure& f = GetParam();
  TempFolder dir;
  // Folders are made first, so a vpaName inside one of them can be written.
  for (const auto& folder : f.folders) fs::create_directory(dir.path() / folder);
  if (f.vpa) writeFile(dir.path() / f.vpaName, *f.vpa);
  if (f.selection) {
    // The selection goes beside the VPA file wherever vpaName puts it, matching where the
    // converter looks for it.
    writeFile((dir.path() / f.vpaName).parent_path() / "tervane_survey_list.txt", *f.selection);
  }
  std::vector<std::string> args;
  for (const auto& a : f.args) args.push_back(replaceAll(a, "@DIR@", dir.prefix()));

  const ToolRun run = runTool("caseconvert", args, dir.path(), f.sizeLimit);

  // Messages are compared after the same expansion, so they show the path exactly as it was given.
  // The status is checked too, since two rows expect success.
  EXPECT_EQ(run.err, replaceAll(f.err, "@DIR@", dir.prefix()));
  EXPECT_EQ(run.status, f.status);
  // Every row, including the two that succeed, must print nothing on stdout.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir.entries(), f.entries);
}

const std::string kVpaFile = " of VPA Input File: @DIR@small.dat\n";
// The same tail for the selection file, whose messages count lines of that file.
const std::string kListFile = " of Tervane Survey List File: @DIR@tervane_survey_list.txt\n";

// The listings reveal the writing order: a folder at the control file's name leaves no other case
// file, and a folder at the parameter file's name leaves control and data files. So control, data
// and parameter files are written in that order, and a failed data write leaves no data file.
// ZeroCatchInEveryYear and SurveyWithoutMembers are rows that must succeed with all case files
// written.
INSTANTIATE_TEST_SUITE_P(
    Table, CaseConvertFailures,
    testing::Values(
        Failure{.name = "NoArgument", .args = {}, .err = "usage caseconvert  filename\n"},
        Failure{.name = "VpaFileMissing",
                .args = {"@DIR@missing.dat"},
                .err = "Unable to Open VPA Input File: @DIR@missing.dat\n"},
        Failure{.name = "VpaPathIsAFolder",
                .args = {"@DIR@stock.dat"},
                .err = "Unable to Open VPA Input File: @DIR@stock.dat\n",
                .entries = {"small.dat", "stock.dat", "tervane_survey_list.txt"},
                .folders = {"stock.dat"}},
        Failure{.name = "VersionLineInLowerCase",
                .vpa = edited(smallVpa(), "VPA/ADAPT V 2.1", "vpa/adapt v 2.1"),
                .err = "File is Not a  Current VPA Input File: @DIR@small.dat\n"},
        Failure{.name = "EmptyVpaFile", .vpa = "", .err = "File is Not a  Current VPA Input File: @DIR@small.dat\n"},
        Failure{.name = "SurveySelectionFileMissing",
                .selection = std::nullopt,
                .err = "Unable to Open Tervane Survey List File: @DIR@tervane_survey_list.txt\n",
                .entries = {"small.dat"}},
        Failure{.name = "PathWithoutDat",
                .args = {"@DIR@small.vpa"},
                .err = "Invalid VPA Input File: @DIR@small.vpa\n",
                .entries = {"small.vpa", "tervane_survey_list.txt"},
                .vpaName = "small.vpa"},
        Failure{.name = "DatOnlyInTheFolderName",
                .args = {"@DIR@my.data/small.vpa"},
                .err = "Invalid VPA Input File: @DIR@my.data/small.vpa\n",
                .entries = {"my.data"},
                .folders = {"my.data"},
                .vpaName = "my.data/small.vpa"},
        // Every path the case files hold is the VPA path with an ending: a
        // line break in it is refused before anything is read or written.
        Failure{.name = "LineFeedInTheFileName",
                .args = {"@DIR@sm\nall.dat"},
                .err = "Line Break in VPA Input File Name: @DIR@sm\\nall.dat\n",
                .entries = {"sm\nall.dat", "tervane_survey_list.txt"},
                .vpaName = "sm\nall.dat"},
        Failure{.name = "CarriageReturnInTheFileName",
                .args = {"@DIR@small\r.dat"},
                .err = "Line Break in VPA Input File Name: @DIR@small\\r.dat\n",
                .entries = {"small\r.dat", "tervane_survey_list.txt"},
                .vpaName = "small\r.dat"},
        Failure{.name = "LineFeedInTheFolderName",
                .args = {"@DIR@run\n1/small.dat"},
                .err = "Line Break in VPA Input File Name: @DIR@run\\n1/small.dat\n",
                .entries = {"run\n1"},
                .folders = {"run\n1"},
                .vpaName = "run\n1/small.dat"},
        Failure{.name = "NoParamSection",
                .vpa = "VPA/ADAPT V 2.1\nMODEL ID\nno data yet\nMFSPAWN\n0 0.25\n",
                .err = "Missing PARAM Section in VPA Input File: @DIR@small.dat\n"},
        Failure{.name = "SectionBeforeParam",
                .vpa = edited(smallVpa(), "PARAM\n4 5 2 1 9 1990\n", ""),
                .err = "PARTIAL RECRUIT Section Before PARAM Section at Line 7" + kVpaFile},
        Failure{.name = "NoCatchAtAgeSection",
                .vpa = edited(smallVpa(), "catch at age (numbers in thousands)\n", "no catch\n"),
                .err = "Missing CATCH AT AGE Section in VPA Input File: @DIR@small.dat\n"},
        Failure{.name = "NegativeNumberOfYears",
                .vpa = edited(smallVpa(), "4 5 2 1 9 1990", "-4 5 2 1 9 1990"),
                .err = "Invalid Number of Years at Line 7" + kVpaFile},
        Failure{.name = "NumberOfAgesBeyond16Bits",
                .vpa = edited(smallVpa(), "4 5 2 1 9 1990", "4 40000 2 1 9 1990"),
                .err = "Invalid Number of Ages at Line 7" + kVpaFile},
        Failure{.name = "NegativeNumberOfIndices",
                .vpa = edited(smallVpa(), "4 5 2 1 9 1990", "4 5 -2 1 9 1990"),
                .err = "Invalid Number of Survey Indices at Line 7" + kVpaFile},
        Failure{.name = "ParamLineWithoutFirstYear",
                .vpa = edited(smallVpa(), "4 5 2 1 9 1990", "4 5 2 1 9"),
                .err = "Too Few Values at Line 7" + kVpaFile},
        Failure{.name = "ShortCatchLine",
                .vpa = edited(smallVpa(), "0 0 0 0 0\n", "0 0 0 0\n"),
                .err = "Too Few Values at Line 13" + kVpaFile},
        Failure{.name = "NumberBeyondADouble",
                .vpa = edited(smallVpa(), "0.6 1.1 1.6", "0.6 1e999 1.6"),
                .err = "Number Out of Range at Line 18" + kVpaFile},
        Failure{.name = "ShortSurveyHeaderLine",
                .vpa = edited(smallVpa(), "1-jan Mean", "1-jan"),
                .err = "Too Few Values at Line 41" + kVpaFile},
        Failure{.name = "FileEndsInsideSurveyIndex",
                .vpa = edited(smallVpa(), "7.5 0\n", ""),
                .err = "Unexpected End of File in SURVEY INDEX Section of VPA Input File: @DIR@small.dat\n"},
        Failure{.name = "FirstAgeAboveTheAges",
                .vpa = edited(smallVpa(), "1:4 2", "1:4 6"),
                .err = "First Age of VPA Index 2 Outside Ages 1 to 5 in VPA Input File: @DIR@small.dat\n"},
        Failure{.name = "FirstAgeZero",
                .vpa = edited(smallVpa(), "1:4 2", "0:4 2"),
                .err = "First Age of VPA Index 1 Outside Ages 1 to 5 in VPA Input File: @DIR@small.dat\n"},
        Failure{.name = "NoSurveyIndexSection",
                .vpa = edited(smallVpa(), "SURVEY INDEX\n", "NO SURVEY\n"),
                .err = "Missing SURVEY INDEX Section in VPA Input File: @DIR@small.dat\n"},
        Failure{.name = "MemberBeyondTheIndices",
                .selection = edited(smallSelection(), "1  2  ", "1  3  "),
                .err = "Invalid VPA Index Number at Line 4" + kListFile},
        Failure{.name = "MemberZero",
                .selection = edited(smallSelection(), "Fall\r\n1\r\n2  ", "Fall\r\n1\r\n0  "),
                .err = "Invalid VPA Index Number at Line 7" + kListFile},
        Failure{.name = "MemberCountAboveTheIndices",
                .selection = edited(smallSelection(), "2\r\n1  2  ", "3\r\n1  2  2  "),
                .err = "Invalid Number of Members at Line 3" + kListFile},
        Failure{.name = "ShortMembersLine",
                .selection = edited(smallSelection(), "1  2  ", "1  "),
                .err = "Too Few Values at Line 4" + kListFile},
        Failure{.name = "NoSurvey",
                .selection = edited(smallSelection(), "2\r\nSpring", "0\r\nSpring"),
                .err = "Invalid Number of Surveys at Line 1" + kListFile},
        Failure{.name = "SurveySelectionEndsEarly",
                .selection = edited(smallSelection(), "Fall\r\n1\r\n2  \r\n", "Fall\r\n1\r\n"),
                .err = "Unexpected End of Tervane Survey List File: @DIR@tervane_survey_list.txt\n"},
        Failure{.name = "ControlFileCannotBeCreated",
                .err = "Unable to Open Tervane Control File: @DIR@small_tervane.ctl\n",
                .entries = {"small.dat", "small_tervane.ctl", "tervane_survey_list.txt"},
                .folders = {"small_tervane.ctl"}},
        Failure{.name = "ParameterFileCannotBeCreated",
                .err = "Unable to Open Tervane Parameter File: @DIR@small_tervane.pin\n",
                .entries = kCaseFiles,
                .folders = {"small_tervane.pin"}},
        Failure{.name = "DataFileWriteFails",
                .err = "Unable to Write Tervane Input Data File: @DIR@small_tervane.dat\n",
                .entries = {"small.dat", "small_tervane.ctl", "tervane_survey_list.txt"},
                .sizeLimit = 1000},
        Failure{.name = "CatchBiomassBeyondADouble",
                .vpa = edited(edited(smallVpa(), "100 200 300", "1e300 200 300"), "0.5 1.0 1.5 2.0 2.5\n",
                              "1e300 1.0 1.5 2.0 2.5\n"),
                .err = "Catch Out of Range in Year 1990" + kVpaFile},
        Failure{.name = "SurveyTotalBeyondADouble",
                .vpa = edited(smallVpa(), "10 4\n", "1e308 1e308\n"),
                .err = "Survey Spring Survey Out of Range in Year 1990" + kVpaFile},
        Failure{.name = "ZeroCatchInEveryYear",
                .vpa = replaceAll(edited(smallVpa(), "100 200 300 150 50\n", "0 0 0 0 0\n"),
                                  "120 250 310 160 60\n80  160\t240 120 0\n", "0 0 0 0 0\n0 0 0 0 0\n"),
                .err = "",
                .status = 0,
                .entries = kCaseFiles},
        Failure{.name = "SurveyWithoutMembers",
                .selection = edited(smallSelection(), "Fall\r\n1\r\n2  ", "Fall\r\n0\r\n"),
                .err = "",
                .status = 0,
                .entries = kCaseFiles}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tools::test
