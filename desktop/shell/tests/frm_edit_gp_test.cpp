/*
 * Tests the General Parameter Ranges dialog the way a user drives it. Each test opens the dialog
 * from the main window's menu item, types into its boxes and presses OK or Cancel. It then checks
 * the message boxes the test services recorded, the case state and the settings file. The start-up
 * case gives 1900 to 2008 with the last year following the current year, 60 ages and 50 surveys.
 * Parameterised suites cover each refusal message and each new range that conflicts with a loaded
 * case.
 */
#include <functional>
#include <optional>

#include "desktop/inputeditor/frm_input.h"
#include "desktop/shell/frm_edit_gp.h"
#include "desktop/testing/desktop_test.h"
#include "desktop/testing/input_case.h"
#include "platform/numbers.h"
#include "platform/olecolor.h"

namespace shell {
namespace {

using desktop::testing::DesktopTest;

// What the user types into the ranges dialog before pressing OK.
struct Ranges {
  // The texts are typed into the boxes exactly as given, so they may be empty, fractional or not
  // numbers at all.
  const char* firstYear;
  const char* lastYear;  // ignored while the box follows the current year
  bool followsCurrent;
  const char* maxAges;
  const char* maxSurveys;
};

// SetUp starts the program before any test runs, so main points at the main window whose menu
// opens the dialog.
class FrmEditGPTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    main = &start();
  }
  // Opens the dialog from its menu item and runs `action` in it.
  void inDialog(std::function<void(FrmEditGP&)> action) {
    // The action is handed over before the menu item fires, because trigger opens the dialog and
    // the action runs inside it.
    inModal<FrmEditGP>(std::move(action));
    main->mnuOptionsGPEdit->trigger();
  }
  static void type(FrmEditGP& gp, const Ranges& r) {
    gp.txtYr(0).setText(QString::fromLatin1(r.firstYear));
    // chkAuto is set before the last year is typed, because changing the tick replaces that box's
    // text. Unticking brings back the stored year, which the typed text then overwrites.
    gp.chkAuto->setValue(r.followsCurrent ? 1 : 0);
    if (!r.followsCurrent) gp.txtYr(1).setText(QString::fromLatin1(r.lastYear));
    gp.txtAges->setText(QString::fromLatin1(r.maxAges));
    gp.txtSurveys->setText(QString::fromLatin1(r.maxSurveys));
  }
  // Types the ranges and presses OK, answering a box with `answer`; the
  // dialog is cancelled if it is still open.
  void pressOK(const Ranges& r, std::optional<int> answer = std::nullopt) {
    // The answer is queued before the dialog opens, since the box it answers appears during the OK
    // click.
    if (answer) services.answerNext(*answer);
    inDialog([&](FrmEditGP& gp) {
      type(gp, r);
      gp.cmdOK->click();
      // A refused OK leaves the dialog visible, and cancelling it then ensures no test leaves it
      // open.
      if (gp.isVisible()) gp.cmdCancel->click();
    });
  }
  // This is the file the program writes on OK. It reads as empty in every test where nothing was
  // saved.
  QByteArray settingsFile() const { return readBytes(path("TERVANE.CFG")); }

  FrmMain* main = nullptr;
};

TEST_F(FrmEditGPTest, OpensWithTheRangesAndTheLastYearFollowingTheCurrentYear) {
  inDialog([&](FrmEditGP& gp) {
    EXPECT_EQ(gp.windowTitle(), "Edit General Parameter Ranges");
    EXPECT_EQ(gp.txtYr(0).Text(), "1900");
    // While chkAuto is ticked the last year shows 2008 as the current year, and the box is
    // disabled and greyed.
    EXPECT_EQ(gp.txtYr(1).Text(), "2008");
    EXPECT_FALSE(gp.txtYr(1).isEnabled());
    EXPECT_EQ(gp.txtYr(1).backColor(), platform::color::ButtonFace);
    EXPECT_EQ(gp.chkAuto->Value(), 1);
    EXPECT_EQ(gp.txtAges->Text(), "60");
    EXPECT_EQ(gp.txtSurveys->Text(), "50");
    gp.cmdCancel->click();
  });
  EXPECT_FALSE(app.isLoaded<FrmEditGP>());
}

TEST_F(FrmEditGPTest, AFixedLastYearOpensEditableAndTheCheckBoxSwitchesBetweenTheTwo) {
  // The state is changed before the dialog opens, so Form_Load shows a fixed last year.
  app.state.YearListMax = 1999;
  app.state.YearListMaxIsCurrent = false;
  inDialog([&](FrmEditGP& gp) {
    EXPECT_EQ(gp.txtYr(1).Text(), "1999");
    EXPECT_TRUE(gp.txtYr(1).isEnabled());
    EXPECT_EQ(gp.txtYr(1).backColor(), platform::color::WindowBackground);
    EXPECT_EQ(gp.chkAuto->Value(), 0);
    gp.chkAuto->setValue(1);
    EXPECT_EQ(gp.txtYr(1).Text(), "2008");
    EXPECT_FALSE(gp.txtYr(1).isEnabled());
    gp.chkAuto->setValue(0);
    EXPECT_EQ(gp.txtYr(1).Text(), "1999");  // the stored last year again
    EXPECT_TRUE(gp.txtYr(1).isEnabled());
    gp.cmdCancel->click();
  });
}

// A last year beyond any number, typed before the box is made to follow
// the current year, is replaced like any other text.
TEST_F(FrmEditGPTest, TickingTheCurrentYearReplacesALastYearBeyondAnyNumber) {
  inDialog([&](FrmEditGP& gp) {
    gp.chkAuto->setValue(0);
    // The text 1e999 overflows any number. Ticking the box must still replace it, and OK must then
    // accept the ranges without showing a box.
    gp.txtYr(1).setText(QStringLiteral("1e999"));
    gp.chkAuto->setValue(1);
    EXPECT_EQ(gp.txtYr(1).Text(), "2008");
    EXPECT_FALSE(gp.txtYr(1).isEnabled());
    gp.cmdOK->click();
  });
  EXPECT_TRUE(services.boxes().empty());
  EXPECT_FALSE(app.isLoaded<FrmEditGP>());
  EXPECT_TRUE(app.state.YearListMaxIsCurrent);
  EXPECT_EQ(app.state.YearListMax, 2008);
}

// Each row holds one refused entry and the text of the single box it must raise.
struct CheckRow {
  const char* name;
  Ranges ranges;
  const char* message;
};

// Gives each row its name in gtest's output.
void PrintTo(const CheckRow& row, std::ostream* os) { *os << row.name; }

class RangeChecks : public FrmEditGPTest, public ::testing::WithParamInterface<CheckRow> {};

TEST_P(RangeChecks, RefuseWithTheFirstFaultsMessageAndKeepTheDialogOpen) {
  const CheckRow& row = GetParam();
  // The refusal box is answered with OK, and only the first failing check's box may appear.
  services.answerNext(platform::answer::OK);
  inDialog([&](FrmEditGP& gp) {
    type(gp, row.ranges);
    gp.cmdOK->click();
    EXPECT_TRUE(gp.isVisible());
    gp.cmdCancel->click();
  });
  ASSERT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(services.boxes()[0].text, QString::fromLatin1(row.message));
  EXPECT_EQ(services.boxes()[0].icon(), platform::mb::Exclamation);
  EXPECT_EQ(services.boxes()[0].title, "Tervane");
  // A refusal leaves the start-up ranges in the state and writes no settings file.
  EXPECT_EQ(app.state.YearListMin, 1900);
  EXPECT_EQ(app.state.MaxAges, 60);
  EXPECT_TRUE(settingsFile().isEmpty());
}

// Values are rounded half to even before the 16-bit check. That makes 40000 and 32767.5 (which
// rounds to 32768) too large, and 0.5 ages round down to 0. The years 1991.5 and 1991.6 both round
// to 1992 and so are equal. With the current year ticked, a first year of 2010 lies after 2008.
INSTANTIATE_TEST_SUITE_P(
    Boxes, RangeChecks,
    ::testing::Values(
        CheckRow{"empty_first_year", {"", "2000", false, "60", "50"}, "Please Enter a Minimum Value for the Year Range"},
        CheckRow{"zero_first_year", {"0", "2000", false, "60", "50"}, "Invalid Value for the Year Range Minimum Value"},
        CheckRow{"first_year_beyond_16_bits",
                 {"40000", "2000", false, "60", "50"},
                 "Invalid Value for the Year Range Minimum Value"},
        CheckRow{"empty_last_year", {"1900", "", false, "60", "50"}, "Please Enter a Maximum Value for the Year Range"},
        CheckRow{"negative_last_year",
                 {"1900", "-5", false, "60", "50"},
                 "Invalid Value for the Year Range Maximum Value"},
        CheckRow{"last_year_rounding_beyond_16_bits",
                 {"1900", "32767.5", false, "60", "50"},
                 "Invalid Value for the Year Range Maximum Value"},
        CheckRow{"equal_years",
                 {"1990", "1990", false, "60", "50"},
                 "Year Range Minimum Must Be Less Than Year Range Maximum"},
        CheckRow{"years_equal_once_rounded",
                 {"1991.5", "1991.6", false, "60", "50"},
                 "Year Range Minimum Must Be Less Than Year Range Maximum"},
        CheckRow{"reversed_years",
                 {"2000", "1990", false, "60", "50"},
                 "Year Range Minimum Must Be Less Than Year Range Maximum"},
        CheckRow{"first_year_after_the_current_year",
                 {"2010", "", true, "60", "50"},
                 "Year Range Minimum Must Be Less Than Year Range Maximum"},
        CheckRow{"empty_ages", {"1900", "", true, "", "50"}, "Please Enter a Maximum Value for the Age Range"},
        CheckRow{"ages_below_one", {"1900", "", true, "0.5", "50"}, "Invalid Value for the Age Range Maximum Value"},
        CheckRow{"ages_not_a_number", {"1900", "", true, "many", "50"}, "Invalid Value for the Age Range Maximum Value"},
        CheckRow{"ages_beyond_16_bits",
                 {"1900", "", true, "99999", "50"},
                 "Invalid Value for the Age Range Maximum Value"},
        CheckRow{"empty_surveys", {"1900", "", true, "60", ""}, "Please Enter a Maximum Value for the Number of Surveys"},
        CheckRow{"zero_surveys",
                 {"1900", "", true, "60", "0"},
                 "Invalid Value for the Number of Surveys Maximum Value"},
        CheckRow{"surveys_beyond_any_number",
                 {"1900", "", true, "60", "1e999"},
                 "Invalid Value for the Number of Surveys Maximum Value"}),
    [](const auto& info) { return std::string(info.param.name); });

// Rounding half to even turns 1950.5 into 1950 and 20.5 into 20.
TEST_F(FrmEditGPTest, OKStoresTheRangesRoundedHalfToEvenAndRewritesTheFile) {
  // The start-up's case spans 1900 to 2008: the narrower years ask first.
  pressOK({"1950.5", "2000", false, "20.5", "7"}, platform::answer::OK);
  EXPECT_FALSE(app.isLoaded<FrmEditGP>());
  const CaseState& s = app.state;
  EXPECT_EQ(s.YearListMin, 1950);
  EXPECT_EQ(s.YearListMax, 2000);
  EXPECT_FALSE(s.YearListMaxIsCurrent);
  EXPECT_EQ(s.MaxAges, 20);
  EXPECT_EQ(s.MaxSurveys, 7);
  // No viewer program is stored, so its section holds NoneSelected. Every line ends in CR LF.
  EXPECT_EQ(settingsFile(),
            "[General Parameter Ranges]\r\nYears: 1950 2000\r\nAges: 20\r\nSurveys: 7\r\n"
            "[File Viewer]\r\nNone Selected\r\n[Save on Exit]\r\nT\r\n");

  // The input-data window's lists follow the new ranges; the choices
  // outside them move to the nearest end.
  const inputeditor::FrmInput& input = app.get<inputeditor::FrmInput>();
  // The year list runs from 1950 to 2000 inclusive, which is 51 entries, and the age and survey
  // lists hold 20 and 7 entries.
  EXPECT_EQ(input.cmbNFYear->ListCount(), 51);
  EXPECT_EQ(input.cmbNFYear->Text(), "1950");
  EXPECT_EQ(input.cmbNXYear->Text(), "2000");
  EXPECT_EQ(input.cmbNAges->ListCount(), 20);
  EXPECT_EQ(input.cmbNAges->Text(), "1");
  EXPECT_EQ(input.cmbNIndex->ListCount(), 7);
  EXPECT_EQ(input.cmbNIndex->Text(), "1");
  EXPECT_EQ(s.FirstYear, 1950);
  EXPECT_EQ(s.LastYear, 2000);
  // NumYears is 2000 - 1950 + 1 = 51.
  EXPECT_EQ(s.NumYears, 51);
  EXPECT_EQ(input.cmbRecYr->List(0), "1950");
}

TEST_F(FrmEditGPTest, OKWithTheCurrentYearTickedWritesZero) {
  app.state.YearListMaxIsCurrent = false;
  app.state.YearListMax = 1999;
  // With the box ticked, the last year is written to the file as 0, while the state holds the
  // current year 2008.
  pressOK({"1960", "", true, "60", "50"}, platform::answer::OK);
  EXPECT_TRUE(app.state.YearListMaxIsCurrent);
  EXPECT_EQ(app.state.YearListMax, 2008);
  EXPECT_TRUE(settingsFile().startsWith("[General Parameter Ranges]\r\nYears: 1960 0\r\n"));
}

TEST_F(FrmEditGPTest, CancelChangesNothing) {
  inDialog([&](FrmEditGP& gp) {
    type(gp, {"1950", "2000", false, "20", "7"});
    gp.cmdCancel->click();
  });
  EXPECT_EQ(app.state.YearListMin, 1900);
  EXPECT_TRUE(app.state.YearListMaxIsCurrent);
  EXPECT_TRUE(settingsFile().isEmpty());
}

// A case of 1970 to 2005 with 10 ages and 3 surveys is loaded.
struct ConflictRow {
  const char* name;
  Ranges ranges;
  // The flag says whether OK must first raise the conflict question.
  bool asks;
};

void PrintTo(const ConflictRow& row, std::ostream* os) { *os << row.name; }

class Conflicts : public FrmEditGPTest, public ::testing::WithParamInterface<ConflictRow> {
 protected:
  void SetUp() override {
    FrmEditGPTest::SetUp();
    // Sized as a case read sizes it, as the lists' handlers re-shape it to
    // the new ranges after OK; each selectivity estimated for one age, so
    // that fewer ages need no other message.
    desktop::testing::chooseCase(app, 1970, 2005, 10, 3, 1);
    inputeditor::FrmInput& input = app.get<inputeditor::FrmInput>();
    // Sheets 11 and 12 get a 1 in their first column, one row on sheet 11 and rows 1 to 3 on sheet
    // 12, matching the case's three surveys.
    input.CellSheet(11).setTextMatrix(1, 1, QStringLiteral("1"));
    for (int survey = 1; survey <= 3; ++survey) input.CellSheet(12).setTextMatrix(survey, 1, QStringLiteral("1"));
  }
};

TEST_P(Conflicts, NewRangesThatCutTheCaseAskFirst) {
  const ConflictRow& row = GetParam();
  // Only a conflicting row queues an OK, so a row that does not conflict must raise no box at all.
  pressOK(row.ranges, row.asks ? std::optional<int>(platform::answer::OK) : std::nullopt);
  EXPECT_EQ(services.boxes().size(), row.asks ? 1 : 0);
  if (row.asks) {
    const auto& box = services.boxes()[0];
    EXPECT_EQ(box.text,
              "Warning! The New General Parameter Ranges Conflict\r\nwith the General Parameters of the Current "
              "Input Data.\r\nSome Data May Be Deleted.\r\n\r\nDo You Wish to Continue?");
    EXPECT_EQ(box.buttons(), platform::mb::OKCancel);
    EXPECT_EQ(box.icon(), platform::mb::Exclamation);
  }
  // OK ends in a save either way, so the stored first year is the typed text's leading number
  // converted to 16 bits.
  EXPECT_EQ(app.state.YearListMin, platform::toInt16(platform::leadingNumber(row.ranges.firstYear)));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, Conflicts,
    ::testing::Values(ConflictRow{"years_1980_to_2010_cut_the_first_years", {"1980", "2010", false, "60", "50"}, true},
                      ConflictRow{"years_1960_to_2010_cover_the_case", {"1960", "2010", false, "60", "50"}, false},
                      ConflictRow{"years_1960_to_2000_cut_the_last_years", {"1960", "2000", false, "60", "50"}, true},
                      ConflictRow{"fewer_ages_than_the_case", {"1960", "2010", false, "9", "50"}, true},
                      ConflictRow{"as_many_ages_as_the_case", {"1960", "2010", false, "10", "3"}, false},
                      ConflictRow{"fewer_surveys_than_the_case", {"1960", "", true, "60", "2"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrmEditGPTest, CancelOnTheConflictQuestionKeepsTheDialogOpenAndTheRanges) {
  // Only the case years are set, without choosing a case as Conflicts does, and that is enough for
  // a first year of 1980 to conflict.
  app.state.CaseFirstYear = 1970;
  app.state.CaseLastYear = 2005;
  // Cancel on the question returns to the dialog, so nothing is stored or written until the
  // dialog's own Cancel closes it.
  services.answerNext(platform::answer::Cancel);
  inDialog([&](FrmEditGP& gp) {
    type(gp, {"1980", "2010", false, "60", "50"});
    gp.cmdOK->click();
    EXPECT_TRUE(gp.isVisible());
    gp.cmdCancel->click();
  });
  EXPECT_EQ(app.state.YearListMin, 1900);
  EXPECT_TRUE(settingsFile().isEmpty());
}

}  // namespace
}  // namespace shell
