/*
 * Checks how the start-up reads TERVANE.CFG and how later option changes write it. The file has
 * three bracketed sections: parameter ranges, file viewer and save on exit. Each test writes a
 * file, runs start(), and compares a Settings value with the expected one; Settings is built from
 * app.state and the two prompt menu ticks. Triggering either prompt item rewrites the whole file,
 * which lets tests read back the written bytes. Bad files keep the defaults for the values they
 * get wrong and show no box.
 */
#include <QDir>
#include <QFile>

#include "desktop/app/settings.h"
#include "desktop/testing/desktop_test.h"

namespace shell {
namespace {

using desktop::testing::DesktopTest;

// The exact bytes a rewrite produces from the defaults: CRLF line ends, a last year of 0 that
// follows the current year, and None Selected for no viewer.
const QByteArray DefaultSettings =
    "[General Parameter Ranges]\r\nYears: 1900 0\r\nAges: 60\r\nSurveys: 50\r\n"
    "[File Viewer]\r\nNone Selected\r\n[Save on Exit]\r\nT\r\n";

// The settings a start-up ends with.
struct Settings {
  // yearMax is the effective last year; followsCurrent records whether the file gave 0.
  int yearMin, yearMax;
  bool followsCurrent;
  int maxAges, maxSurveys;
  QString viewer;
  bool prompt, enableTicked, disableTicked;
  // The defaulted comparison lets a whole start-up result be checked in one EXPECT_EQ.
  bool operator==(const Settings&) const = default;
};

// Lets gtest print a Settings on failure. The two tick flags print as digits side by side, Enable
// first.
void PrintTo(const Settings& s, std::ostream* os) {
  *os << "years " << s.yearMin << "-" << s.yearMax << (s.followsCurrent ? " (current)" : "") << ", ages "
      << s.maxAges << ", surveys " << s.maxSurveys << ", viewer '" << s.viewer.toStdString() << "', prompt "
      << s.prompt << " (marks " << s.enableTicked << s.disableTicked << ")";
}

class SettingsTest : public DesktopTest {
 protected:
  QString settingsFile() const { return path("TERVANE.CFG"); }

  // Reads from the loaded main window, so it is valid only after start().
  Settings settings() {
    FrmMain& main = app.get<FrmMain>();
    const CaseState& s = app.state;
    return {s.YearListMin, s.YearListMax, s.YearListMaxIsCurrent, s.MaxAges, s.MaxSurveys, s.ViewerProgram,
            s.PromptSaveOnExit, main.mnuOptionsExitPromptEnable->Checked(),
            main.mnuOptionsExitPromptDisable->Checked()};
  }
  // The file is written before start() because the settings are read during the start-up.
  Settings startWith(const QByteArray& file) {
    platform::writeFileBytes(settingsFile(), file);
    start();
    return settings();
  }
  // A viewer program that exists.
  QString viewer() const { return executable(QStringLiteral("my viewer")); }
};

// What a start-up without a usable file gives: the last year is 2008 from the current year, and
// the prompt is on with Enable ticked.
const Settings Defaults{1900, 2008, true, 60, 50, QString(), true, true, false};

TEST_F(SettingsTest, DefaultsAreWrittenByteForByte) {
  FrmMain& main = start();
  EXPECT_EQ(settings(), Defaults);
  EXPECT_FALSE(QFile::exists(settingsFile()));  // start-up writes nothing
  // Triggering the already-ticked Enable still rewrites the file.
  main.mnuOptionsExitPromptEnable->trigger();
  EXPECT_EQ(readBytes(settingsFile()), DefaultSettings);
}

TEST_F(SettingsTest, SectionsInReverseOrderReadLikeTheWrittenOrder) {
  const QString program = viewer();
  const QByteArray ranges = "[General Parameter Ranges]\r\nYears: 1950 2000\r\nAges: 20\r\nSurveys: 5\r\n";
  const QByteArray view = "[File Viewer]\r\n" + program.toUtf8() + "\r\n";
  const QByteArray exitPrompt = "[Save on Exit]\r\nF\r\n";
  // Each section is found by its header, so both orders read the same.
  const Settings expected{1950, 2000, false, 20, 5, program, false, false, true};
  EXPECT_EQ(startWith(exitPrompt + view + ranges), expected);
  // Unloading the main window lets start() run again within the same test.
  app.unload<FrmMain>();
  EXPECT_EQ(startWith(ranges + view + exitPrompt), expected);
}

TEST_F(SettingsTest, TheKeysAreNotLookedAtAndLineEndsMayBeAnyForm) {
  // The words before the numbers are ignored, and 1950.4 and 1999.6 round to 1950 and 2000. Lines
  // may end in LF or CR alone, and the last line needs no line end; sections left out keep their
  // defaults.
  EXPECT_EQ(startWith("[General Parameter Ranges]\nFirst 1950.4 1999.6\rOldest 12\nFleets 3"),
            (Settings{1950, 2000, false, 12, 3, QString(), true, true, false}));
}

TEST_F(SettingsTest, LowerCaseTTurnsThePromptOff) {
  // Lower-case t reads as off, so only T turns the prompt on here.
  const Settings read = startWith("[Save on Exit]\r\nt\r\n");
  EXPECT_FALSE(read.prompt);
  EXPECT_FALSE(read.enableTicked);
  EXPECT_TRUE(read.disableTicked);
}

TEST_F(SettingsTest, ZeroKeepsFollowingTheCurrentYearThroughARewrite) {
  // A last year of 0 reads as the current year, 2008 in the fixture, and is written back as 0, not
  // as the year it stood for.
  const Settings read = startWith("[General Parameter Ranges]\r\nYears: 1950 0\r\nAges: 60\r\nSurveys: 50\r\n");
  EXPECT_EQ(read.yearMax, 2008);
  EXPECT_TRUE(read.followsCurrent);
  app.get<FrmMain>().mnuOptionsExitPromptDisable->trigger();
  EXPECT_EQ(readBytes(settingsFile()),
            "[General Parameter Ranges]\r\nYears: 1950 0\r\nAges: 60\r\nSurveys: 50\r\n"
            "[File Viewer]\r\nNone Selected\r\n[Save on Exit]\r\nF\r\n");
}

TEST_F(SettingsTest, AFixedLastYearStaysThroughARewrite) {
  // A non-zero last year is kept as given and written back unchanged.
  startWith("[General Parameter Ranges]\r\nYears: 1950 2001\r\nAges: 60\r\nSurveys: 50\r\n");
  app.get<FrmMain>().mnuOptionsExitPromptEnable->trigger();
  EXPECT_TRUE(readBytes(settingsFile()).startsWith("[General Parameter Ranges]\r\nYears: 1950 2001\r\n"));
}

TEST_F(SettingsTest, AMissingViewerIsDroppedAndWrittenBackAsNoneSelected) {
  // The viewer path must exist. A missing one is dropped and written back as None Selected, so the
  // rewritten file equals the defaults.
  const Settings read = startWith("[File Viewer]\r\n/no/such/viewer\r\n");
  EXPECT_EQ(read.viewer, "");
  app.get<FrmMain>().mnuOptionsExitPromptEnable->trigger();
  EXPECT_EQ(readBytes(settingsFile()), DefaultSettings);
}

TEST_F(SettingsTest, AViewerPathWithBlanksIsKeptAndWrittenUnquoted) {
  const QString program = viewer();
  // The whole line is the path, blanks included, and it is written back without quotes.
  EXPECT_EQ(startWith("[File Viewer]\r\n" + program.toUtf8() + "\r\n").viewer, program);
  app.get<FrmMain>().mnuOptionsExitPromptEnable->trigger();
  EXPECT_TRUE(readBytes(settingsFile()).contains("[File Viewer]\r\n" + program.toUtf8() + "\r\n"));
}

TEST_F(SettingsTest, ASectionGivenTwiceCountsTwiceTheLaterWinning) {
  // Each section counts every time it appears. The later T overrides F, and the later ranges 1960
  // 0, 8 and 7 override 1950 0, 9 and 9.
  const Settings read = startWith("[Save on Exit]\r\nF\r\n[General Parameter Ranges]\r\nYears: 1950 0\r\nAges: 9\r\n"
                                  "Surveys: 9\r\n[Save on Exit]\r\nT\r\n[General Parameter Ranges]\r\n"
                                  "Years: 1960 0\r\nAges: 8\r\nSurveys: 7\r\n");
  EXPECT_EQ(read, (Settings{1960, 2008, true, 8, 7, QString(), true, true, false}));
}

// Bad settings files: each keeps the defaults of what it gets wrong and
// never stops the start-up.
struct BadFileRow {
  const char* name;
  QByteArray file;
  // The settings the start-up must end with after reading file.
  Settings expected;
};

void PrintTo(const BadFileRow& row, std::ostream* os) { *os << row.name; }

// Builds expected settings that differ from the defaults only in the ranges.
Settings withRanges(int yearMin, int yearMax, bool current, int ages, int surveys) {
  return {yearMin, yearMax, current, ages, surveys, QString(), true, true, false};
}

class BadSettingsFiles : public SettingsTest, public ::testing::WithParamInterface<BadFileRow> {};

TEST_P(BadSettingsFiles, KeepTheDefaultsOfWhatTheyGetWrong) {
  EXPECT_EQ(startWith(GetParam().file), GetParam().expected);
  // A bad file is never reported with a message box.
  EXPECT_TRUE(services.boxes().isEmpty());
}

const QByteArray Ranges = "[General Parameter Ranges]\r\n";

// Traced from the rows: a first year out of range, or years that are reversed, equal or start
// after the current year, reset both years to 1900 and the current year and keep Ages and Surveys.
// A bad Ages or Surveys, including zero, negative, non-numeric and beyond any number, resets only
// that value to 60 or 50. A file that ends early keeps what it read so far. Each row's name
// becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSettingsFiles,
    ::testing::Values(
        BadFileRow{"huge_first_year", Ranges + "Years: 99999 0\r\nAges: 20\r\nSurveys: 5\r\n",
                   withRanges(1900, 2008, true, 20, 5)},
        BadFileRow{"huge_last_year", Ranges + "Years: 1950 32768\r\nAges: 20\r\nSurveys: 5\r\n",
                   withRanges(1900, 2008, true, 20, 5)},
        BadFileRow{"huge_ages", Ranges + "Years: 1950 0\r\nAges: 40000\r\nSurveys: 5\r\n",
                   withRanges(1950, 2008, true, 60, 5)},
        BadFileRow{"ages_beyond_any_number", Ranges + "Years: 1950 0\r\nAges: 1e999\r\nSurveys: 5\r\n",
                   withRanges(1950, 2008, true, 60, 5)},
        BadFileRow{"zero_ages", Ranges + "Years: 1950 0\r\nAges: 0\r\nSurveys: 5\r\n",
                   withRanges(1950, 2008, true, 60, 5)},
        BadFileRow{"negative_surveys", Ranges + "Years: 1950 0\r\nAges: 20\r\nSurveys: -3\r\n",
                   withRanges(1950, 2008, true, 20, 50)},
        BadFileRow{"surveys_without_a_number", Ranges + "Years: 1950 0\r\nAges: 20\r\nSurveys: many\r\n",
                   withRanges(1950, 2008, true, 20, 50)},
        BadFileRow{"reversed_years", Ranges + "Years: 2000 1990\r\nAges: 20\r\nSurveys: 5\r\n",
                   withRanges(1900, 2008, true, 20, 5)},
        BadFileRow{"equal_years", Ranges + "Years: 1990 1990\r\nAges: 20\r\nSurveys: 5\r\n",
                   withRanges(1900, 2008, true, 20, 5)},
        BadFileRow{"first_year_after_the_current_year", Ranges + "Years: 2010 0\r\nAges: 20\r\nSurveys: 5\r\n",
                   withRanges(1900, 2008, true, 20, 5)},
        BadFileRow{"ends_after_the_years", Ranges + "Years: 1950 2000\r\n", withRanges(1950, 2000, false, 60, 50)},
        BadFileRow{"ends_after_the_header", Ranges, withRanges(1900, 2008, true, 60, 50)},
        BadFileRow{"ends_inside_the_viewer_section", "[File Viewer]\r\n", withRanges(1900, 2008, true, 60, 50)},
        BadFileRow{"ends_inside_the_exit_section", "[Save on Exit]", withRanges(1900, 2008, true, 60, 50)},
        BadFileRow{"empty_file", "", withRanges(1900, 2008, true, 60, 50)},
        BadFileRow{"binary_junk", QByteArray("\x00\xff\xfe[\r\x01\n\x7f", 8), withRanges(1900, 2008, true, 60, 50)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AnUnwritableProgramFolderKeepsTheSettingsInTheConfigurationFolder) {
  // The program folder is pointed at a folder that does not exist. The settings are then read from
  // and written to the user configuration folder, and the default case file names move under the
  // home folder.
  services.setProgramFolder(path("not/there"));
  const QString configFile = services.userConfigFolder() + QStringLiteral("/TERVANE.CFG");
  platform::writeFileBytes(configFile, "[General Parameter Ranges]\r\nYears: 1950 0\r\nAges: 33\r\nSurveys: 5\r\n");
  FrmMain& main = start();
  EXPECT_EQ(app.state.MaxAges, 33);
  EXPECT_TRUE(app.state.ControlFileName.startsWith(QDir::homePath() + u'/'));
  main.mnuOptionsExitPromptDisable->trigger();
  EXPECT_TRUE(readBytes(configFile).endsWith("[Save on Exit]\r\nF\r\n"));
}

TEST_F(SettingsTest, AFailedWriteReportsNothingAndTheSettingsStayInEffect) {
  ASSERT_TRUE(QDir(folder.path()).mkdir("TERVANE.CFG"));  // a folder where the file would go
  FrmMain& main = start();
  // The write fails without a box, the new value still applies, and the folder is left where the
  // file would go.
  main.mnuOptionsExitPromptDisable->trigger();
  EXPECT_TRUE(services.boxes().isEmpty());
  EXPECT_FALSE(app.state.PromptSaveOnExit);
  EXPECT_TRUE(QFileInfo(settingsFile()).isDir());
}

}  // namespace
}  // namespace shell
