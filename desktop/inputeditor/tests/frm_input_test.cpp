/*
 * Tests of the input-data window FrmInput, of how it sits beside the parameter window FrmPin, and
 * of the case state in app.state. Each InputEditorTest starts the program on scripted services, so
 * the default case is already loaded: 1900 to 2008, one age, one survey and one period. The tests
 * read list lengths, grid sizes, label captions and colours and compare them with app.state.
 * SettingsTest decides for itself what happens before the windows load. CloseTest marks a full
 * case loaded, then unloads windows in several ways and checks which state, names and menu items
 * remain.
 */
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "desktop/inputeditor/tests/input_editor_test.h"
#include "desktop/shell/frm_main.h"
#include "platform/control_geometry.h"
#include "platform/olecolor.h"

namespace inputeditor {
namespace {

using cellworks::CellSheet;
using desktop::testing::DesktopTest;
using platform::visible;
using testing::InputEditorTest;

// Expected fore colours of the file labels, compared with the OleColor values that foreColor()
// returns: blue for a named file, red for "None Selected".
constexpr platform::OleColor Blue = 0xFF0000;
constexpr platform::OleColor Red = 0x0000FF;

TEST_F(InputEditorTest, FirstStartShowsTheWholeYearRangeOneAgeOneSurveyAndTheDefaultNames) {
  const shell::CaseState& s = app.state;
  FrmInput& in = input();
  EXPECT_EQ(in.windowTitle(), "Input Data");
  EXPECT_FALSE(s.InputLoading);
  EXPECT_FALSE(s.InputValid);
  EXPECT_EQ(in.SSTab1->Tab(), 0);

  // 1900 to 2008 inclusive is 109 years, so the year lists hold 109 entries and index 108 is 2008.
  EXPECT_EQ(in.cmbNFYear->ListCount(), 109);
  EXPECT_EQ(in.cmbNFYear->List(0), "1900");
  EXPECT_EQ(in.cmbNXYear->List(108), "2008");
  EXPECT_EQ(in.cmbNFYear->Text(), "1900");
  EXPECT_EQ(in.cmbNXYear->Text(), "2008");
  // The age list offers 60 entries and the survey list 50, while the case starts with one of each.
  EXPECT_EQ(in.cmbNAges->ListCount(), 60);
  EXPECT_EQ(in.cmbNAges->Text(), "1");
  EXPECT_EQ(in.cmbNIndex->ListCount(), 50);
  EXPECT_EQ(in.cmbNIndex->Text(), "1");
  EXPECT_EQ(in.cmbRecYr->Text(), "1900");
  EXPECT_EQ(in.cmbRefYr->Text(), "1900");
  // The period list has one entry per case year, 109, and starts at one period.
  EXPECT_EQ(in.cmbSelPer->ListCount(), 109);
  EXPECT_EQ(in.cmbSelPer->Text(), "1");
  // The working dimensions and their Case copies must agree at start; the fishery-age and CPUE
  // year counts both span all 109 years.
  EXPECT_EQ((std::vector<int>{s.FirstYear, s.LastYear, s.NumYears, s.NumAges, s.NumSurveys, s.NumSelPeriods,
                              s.FirstRecDevYear}),
            (std::vector<int>{1900, 2008, 109, 1, 1, 1, 1900}));
  EXPECT_EQ((std::vector<int>{s.CaseFirstYear, s.CaseLastYear, s.CaseNumYears, s.CaseNumAges, s.CaseNumSurveys,
                              s.CaseNumSelPeriods, s.CaseFirstRecDevYear, s.NumFisheryAgeYears, s.NumCpueYears}),
            (std::vector<int>{1900, 2008, 109, 1, 1, 1, 1900, 109, 109}));

  // Grid 16 shows every case year of the one survey.
  const CellSheet& index = in.CellSheet(16);
  // One header row plus 109 year rows gives 110; row 1 holds 1900 and row 109 holds 2008.
  EXPECT_EQ(index.Rows(), 110);
  EXPECT_EQ(index.TextMatrix(1, 0), "1900");
  EXPECT_EQ(index.TextMatrix(109, 0), "2008");
  EXPECT_EQ(comboItems(*in.cmbiSurv), QStringList({"Survey 1"}));
  EXPECT_EQ(in.cmbiSurv->ListIndex(), 0);
  EXPECT_EQ(in.cmbSurvFYear->Text(), "1900");
  EXPECT_EQ(in.cmbSurvXYear->Text(), "2008");
  EXPECT_EQ(listItems(*in.lstCPUEages), QStringList({"Age 1"}));
  EXPECT_EQ(checkMarks(*in.lstCPUEages), QList<bool>({true}));
  EXPECT_EQ(in.lstCPUEages->ListIndex(), -1);
  EXPECT_EQ(listItems(*in.listSurvFit), QStringList({"Survey 1"}));
  EXPECT_EQ(checkMarks(*in.listSurvSample), QList<bool>({false}));

  // The names the start-up gave, in blue.
  EXPECT_EQ(in.lblCTL->Caption(), path("TERVANE0305081407.ctl"));
  // Index order differs from the menu order: lblFile(0) holds the .pin file and lblFile(1) the
  // .dat file.
  EXPECT_EQ(in.lblFile(0).Caption(), path("TERVANE0305081407.pin"));
  EXPECT_EQ(in.lblFile(1).Caption(), path("TERVANE0305081407.dat"));
  for (platform::Label* label : {in.lblCTL, &in.lblFile(0), &in.lblFile(1)}) EXPECT_EQ(label->foreColor(), Blue);
  EXPECT_TRUE(in.cmdBrowse1->isEnabled());
  EXPECT_TRUE(in.cmdBrowse2->isEnabled());

  // The prior list, hidden until M is estimated; the fields of the unticked boxes.
  EXPECT_EQ(comboItems(*in.cmbMType), QStringList({"Use Lognormal Prior", "Use Normal Prior", "Use Gamma Prior"}));
  EXPECT_EQ(in.cmbMType->ListIndex(), 0);
  EXPECT_FALSE(visible(*in.cmbMType));
  // Each field in this list starts disabled and hidden, while field 10 starts enabled and shown.
  for (int i : {0, 1, 2, 3, 4, 5, 11, 12, 13, 14, 15}) {
    EXPECT_FALSE(platform::enabled(in.lblEstimate(i))) << i;
    EXPECT_FALSE(visible(in.txtEstimate(i))) << i;
  }
  EXPECT_TRUE(platform::enabled(in.lblEstimate(10)));
  EXPECT_TRUE(visible(in.txtEstimate(10)));
  // The annual ages box waits over grid 11.
  EXPECT_EQ(platform::topTwips(*in.txtFishSelAge), platform::topTwips(in.CellSheet(11)));
  EXPECT_EQ(platform::leftTwips(*in.txtFishSelAge), platform::leftTwips(in.CellSheet(11)));

  // The parameter window came with it, shaped for the same case.
  ASSERT_TRUE(app.isLoaded<FrmPin>());
  // The parameter grids 1 and 7 also have a header plus 109 year rows.
  EXPECT_EQ(pin().CellSheet1(1).Rows(), 110);
  EXPECT_EQ(pin().CellSheet1(7).Rows(), 110);
  // Start-up must not have raised any message box.
  EXPECT_TRUE(services.boxes().isEmpty());
  // The input-data window is the one in front.
  EXPECT_EQ(app.get<shell::FrmMain>().mdiArea->activeSubWindow()->widget(), &in);
}

// A case kept deep in a scientist's folders: each file label shows the
// path's start and its file name, so that the three files can be told
// apart, and holds the whole path for the writers and its tool tip.
TEST_F(InputEditorTest, ACaseInADeepFolderShowsEachFilesNameOnItsLabel) {
  // The folder is deep enough that the full path cannot fit on a label.
  const QString deep = path(
      "Documents/Assessments/Northern Cod 2J3KL/2024 benchmark/sensitivity runs/run07 high natural mortality/final");
  ASSERT_TRUE(QDir().mkpath(deep));
  for (const char* kind : {"ctl", "dat", "pin"}) {
    // The example control, data and pin files are copied into that folder with their file times
    // kept.
    platform::copyFileKeepTime(QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod/ns_cod.") + QLatin1String(kind),
                               deep + QStringLiteral("/ns_cod.") + QLatin1String(kind));
  }
  // The scripted dialog returns the copied control file when File Open asks for one.
  services.chooseFile(deep + QStringLiteral("/ns_cod.ctl"));
  app.get<shell::FrmMain>().mnuFileOpen->trigger();
  // If the case fails to load, the message texts shown are printed to explain why.
  ASSERT_TRUE(app.state.DataFileLoaded && app.state.ParamFileLoaded) << services.boxTexts().join(u'\n').toStdString();

  FrmInput& in = input();
  // Same label order as at start-up: control file, then pin as file 0, then data as file 1.
  for (const auto& [label, name] : {std::pair{in.lblCTL, "ns_cod.ctl"}, std::pair{&in.lblFile(0), "ns_cod.pin"},
                                    std::pair{&in.lblFile(1), "ns_cod.dat"}}) {
    SCOPED_TRACE(name);
    const QString whole = deep + u'/' + QLatin1String(name);
    EXPECT_EQ(label->Caption(), whole);
    EXPECT_EQ(label->toolTip(), whole);
    // text() is the shortened form on screen, while Caption() and the tool tip keep the full path.
    const QString shown = label->text();
    EXPECT_TRUE(shown.startsWith(path("Doc"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(u'/' + QLatin1String(name))) << shown.toStdString();
    // The shortened text must fit the label's content width in pixels.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width()) << shown.toStdString();
  }
}

// Has no start() in its set-up, so each test chooses between writing a settings file first and
// never starting the program.
class SettingsTest : public DesktopTest {};

TEST_F(SettingsTest, OtherRangesInTheSettingsFileShapeTheListsAndTheStore) {
  // Years 1950 to 2000 gives 51 entries; Ages and Surveys set their lists to 20 and 5 entries.
  platform::writeFileBytes(path("TERVANE.CFG"),
                           "[General Parameter Ranges]\r\nYears: 1950 2000\r\nAges: 20\r\nSurveys: 5\r\n");
  start();
  FrmInput& in = app.get<FrmInput>();
  const shell::CaseState& s = app.state;
  EXPECT_EQ(in.cmbNFYear->ListCount(), 51);
  EXPECT_EQ(in.cmbNFYear->Text(), "1950");
  EXPECT_EQ(in.cmbNXYear->Text(), "2000");
  EXPECT_EQ(in.cmbNAges->ListCount(), 20);
  EXPECT_EQ(in.cmbNIndex->ListCount(), 5);
  EXPECT_EQ(s.CaseNumYears, 51);
  // The survey index store follows the case: 51 rows, with row 51 holding 2000, while grid 0 adds
  // a header row for 52.
  EXPECT_EQ(s.SurveyIndexData.rowCount(), 51);
  EXPECT_EQ(s.SurveyIndexData(51, 0, 1), "2000");
  EXPECT_EQ(in.CellSheet(0).Rows(), 52);
  EXPECT_EQ(in.CellSheet(0).TextMatrix(1, 0), "1950");
}

TEST_F(SettingsTest, TheWindowsLoadWithTheFilesStillUnnamed) {
  // What the start-up's first reference finds, before it names the files:
  // "None Selected" in red.
  app.state.YearListMax = 2008;
  FrmInput& in = app.get<FrmInput>();
  for (platform::Label* label : {in.lblCTL, &in.lblFile(0), &in.lblFile(1)}) {
    EXPECT_EQ(label->Caption(), "None Selected");
    EXPECT_EQ(label->foreColor(), Red);
  }
}

class CloseTest : public InputEditorTest {
 protected:
  // Marks the data and parameter files loaded and the input valid, names the report, std and par
  // files, and enables each case menu item, so each test sees exactly what a close takes away.
  void SetUp() override {
    InputEditorTest::SetUp();
    shell::CaseState& s = app.state;
    s.DataFileLoaded = s.ParamFileLoaded = s.InputValid = true;
    s.ReportFileName = path("case.rep");
    s.StdFileName = path("case.std");
    s.ParFileName = path("case.par");
    for (platform::MenuItem* item : caseItems()) item->setEnabled(true);
  }
  // The twelve menu items that need a loaded case; enabledItems() gives the object names of those
  // still enabled.
  QList<platform::MenuItem*> caseItems() {
    shell::FrmMain& m = app.get<shell::FrmMain>();
    return {m.mnuFileSaveAll, m.mnuFileSaveAllAs, m.mnuFileSaveControlAs, m.mnuFileSaveDataAs, m.mnuFileSavePinAs,
            m.mnuModelRun,    m.mnuModelScan,     m.mnuViewReport,        m.mnuViewStdDev,     m.mnuViewOutPar,
            m.mnuViewPlotCollect, m.mnuDataPlotInput};
  }
  QStringList enabledItems() {
    QStringList names;
    for (platform::MenuItem* item : caseItems()) {
      if (item->isEnabled()) names << item->objectName();
    }
    return names;
  }
};

// With the exit prompt off nothing is asked and the parameter window stays
// open (with the prompt on, a No asks the parameter window in turn).
TEST_F(CloseTest, ClosingTheInputWindowDropsTheDataFileAndTheDimensions) {
  // Kept so the test can show that closing the input window leaves these two names as they were.
  const QString control = app.state.ControlFileName;
  const QString parameters = app.state.ParamFileName;
  // With the prompt off, no answer has to be scripted.
  app.state.PromptSaveOnExit = false;
  ASSERT_TRUE(app.unload<FrmInput>(platform::CloseReason::User));
  const shell::CaseState& s = app.state;
  EXPECT_FALSE(app.isLoaded<FrmInput>());
  EXPECT_TRUE(app.isLoaded<FrmPin>());
  // All seven dimensions drop to zero.
  EXPECT_EQ((std::vector<int>{s.FirstYear, s.LastYear, s.NumYears, s.NumAges, s.NumSurveys, s.NumSelPeriods,
                              s.FirstRecDevYear}),
            std::vector<int>(7, 0));
  // Only Save Pin As stays enabled, because the parameter file is still loaded.
  EXPECT_EQ(enabledItems(), QStringList({"mnuFileSavePinAs"}));
  EXPECT_FALSE(s.DataFileLoaded);
  EXPECT_FALSE(s.InputValid);
  EXPECT_TRUE(s.ParamFileLoaded);
  for (const QString* name : {&s.DataFileName, &s.ReportFileName, &s.StdFileName, &s.ParFileName}) {
    EXPECT_EQ(*name, "");
  }
  EXPECT_EQ(s.ControlFileName, control);
  EXPECT_EQ(s.ParamFileName, parameters);
  EXPECT_TRUE(services.boxes().isEmpty());

  // Opened again, it shows the names kept and no data file.
  FrmInput& again = app.get<FrmInput>();
  EXPECT_EQ(again.lblCTL->Caption(), control);
  EXPECT_EQ(again.lblCTL->foreColor(), Blue);
  EXPECT_EQ(again.lblFile(0).Caption(), parameters);
  EXPECT_EQ(again.lblFile(1).Caption(), "None Selected");
  EXPECT_EQ(again.lblFile(1).foreColor(), Red);
}

TEST_F(CloseTest, ClosingTheParameterWindowReleasesTheParameterFile) {
  const QString control = app.state.ControlFileName;
  const QString data = app.state.DataFileName;
  // The save prompt for the pin file is answered No, so nothing is written.
  services.answerNext(QStringLiteral("Save Parameter Input File Now?"), platform::answer::No);
  ASSERT_TRUE(app.unload<FrmPin>(platform::CloseReason::User));
  const shell::CaseState& s = app.state;
  EXPECT_FALSE(app.isLoaded<FrmPin>());
  EXPECT_FALSE(s.ParamFileLoaded);
  EXPECT_TRUE(s.DataFileLoaded);
  EXPECT_TRUE(s.InputValid);
  // Only Save Data As stays enabled, because the data file is still loaded.
  EXPECT_EQ(enabledItems(), QStringList({"mnuFileSaveDataAs"}));
  for (const QString* name : {&s.ParamFileName, &s.ReportFileName, &s.StdFileName, &s.ParFileName}) {
    EXPECT_EQ(*name, "");
  }
  EXPECT_EQ(s.ControlFileName, control);
  EXPECT_EQ(s.DataFileName, data);
  EXPECT_EQ(input().lblFile(0).Caption(), "None Selected");
  EXPECT_EQ(input().lblFile(0).foreColor(), Red);
  EXPECT_EQ(s.FirstYear, 1900);  // the input data stay
}

TEST_F(CloseTest, ClosingFromCodeAsksNothingAndReleasesTheSame) {
  // An unload with no CloseReason must pass without any scripted answers and leave every case item
  // disabled.
  ASSERT_TRUE(app.unload<FrmPin>());
  ASSERT_TRUE(app.unload<FrmInput>());
  EXPECT_TRUE(enabledItems().isEmpty());
  EXPECT_EQ(app.state.ParamFileName, "");
  EXPECT_EQ(app.state.DataFileName, "");
  EXPECT_TRUE(services.boxes().isEmpty());
}

TEST_F(CloseTest, TheProgramsEndKeepsTheCaseState) {
  // A full copy of the state, taken so the values after exit can be compared with it.
  const shell::CaseState before = app.state;
  // Exit raises both save prompts; answering No to each lets the close go on without writing
  // files.
  services.answerNext(QStringLiteral("Save Input Files Now?"), platform::answer::No);
  services.answerNext(QStringLiteral("Save Parameter Input File Now?"), platform::answer::No);
  app.get<shell::FrmMain>().mnuFileExit->trigger();
  EXPECT_FALSE(app.isLoaded<FrmInput>());
  const shell::CaseState& s = app.state;
  EXPECT_EQ(s.FirstYear, before.FirstYear);
  EXPECT_EQ(s.DataFileName, before.DataFileName);
  EXPECT_EQ(s.ParamFileName, before.ParamFileName);
  EXPECT_TRUE(s.DataFileLoaded);
  EXPECT_TRUE(s.ParamFileLoaded);
}

// A window standing for the result-chart window of another subsystem.
struct FrmOutput : QWidget, platform::Form, shell::CaseDocument {
  // The ResultCharts kind ties this window to the case, so unloading the input window also unloads
  // it once ResultsLoaded is set.
  FrmOutput() : Form(Kind::MdiChild), CaseDocument(shell::DocumentWindow::ResultCharts) {
    setObjectName(QStringLiteral("frmOutput"));
  }
};

TEST_F(CloseTest, TheResultWindowsCloseWithTheCaseWhenResultsAreLoaded) {
  app.get<FrmOutput>();
  ASSERT_TRUE(app.unload<FrmPin>());
  EXPECT_TRUE(app.isLoaded<FrmOutput>());  // no results loaded: it stays
  // Only once results are marked loaded does closing the case take the result window with it.
  app.state.ResultsLoaded = true;
  ASSERT_TRUE(app.unload<FrmInput>());
  EXPECT_FALSE(app.isLoaded<FrmOutput>());
}

}  // namespace
}  // namespace inputeditor
