// The output parameter reader, which follows when a run left no usable
// standard deviations: the estimates of each fixture set with "N/A" in every
// standard-deviation place and the band controls switched off, the file
// missing at the control file's root, a file without its first block, a
// file ending after a name line, a short selectivity line; and the flags and
// boxes of each fixture set scanned from the menu.
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "desktop/app/utils.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/results/tests/results_test.h"
#include "platform/services.h"

namespace results::testing {
namespace {

using platform::mb::Exclamation;

const QString NA = QStringLiteral("N/A");
const QString NoHessian = QStringLiteral("Hessian matrix does not appear to be positive definite");
const QString Warning = QStringLiteral(
    "WARNING -- Standard Deviation File Contains No Data -- \r\nHessian matrix may not be positive definite");

// The notices of the sixteen blocks, in the order they are searched.
const QStringList Notices = {
    "Unable to Retrieve M from Output Parameter File",
    "Unable to Retrieve Mean Log Recruitment from Output Parameter File",
    "Unable to Retrieve Recruitment Deviations from Output Parameter File",
    "Unable to Retrieve Log of Average F from Output Parameter File",
    "Unable to Retrieve Fishing Mortality Deviations from Output Parameter File",
    "Unable to Retrieve CPUE q from Output Parameter File",
    "Unable to Retrieve CPUE Exponent from Output Parameter File",
    "Unable to Retrieve the Fishery Selectivity Log Gamma from Output Parameter File",
    "Unable to Retrieve Fishery Selectivity Log Beta from Output Parameter File",
    "Unable to Retrieve Fishery Selectivity Log a50 from Output Parameter File",
    "Unable to Retrieve Log of Fishery Selectivity Parameters from Output Parameter File",
    "Unable to Retrieve Survey q from Output Parameter File",
    "Unable to Retrieve Survey Exponent from Output Parameter File",
    "Unable to Retrieve Survey Log Gamma from Output Parameter File",
    "Unable to Retrieve Survey Log Beta from Output Parameter File",
    "Unable to Retrieve Survey Log a50 from Output Parameter File",
};

class ParReading : public ResultsTest {
 protected:
  // The case opened with the one line a run stores without a Hessian in
  // place of its standard deviations.
  void openWithoutStdDevs(const QString& fixture) {
    openCase(fixture);
    writeLines(app.state.StdFileName, {NoHessian});
  }

  // Every standard-deviation place of "Output Data" that the reader marks.
  void expectOutputDataStdDevsMissing() {
    const int years = app.state.CaseNumYears;
    const platform::FlexGrid& numbers = data().MSFlexGrid(0);
    EXPECT_EQ(row(numbers, numbers.Rows() - 1).mid(1), QStringList(app.state.CaseNumAges, NA));
    EXPECT_EQ(row(numbers, numbers.Rows() - 2).mid(1), QStringList(app.state.CaseNumAges, QString()));
    for (int c : {2, 4, 6}) EXPECT_EQ(column(5, c, 1, years), QStringList(years, NA)) << c;
    for (int grid : {6, 8, 9}) {
      const int rows = data().MSFlexGrid(grid).Rows() - 1;
      EXPECT_EQ(column(grid, 2, 1, rows), QStringList(rows, NA)) << grid;
    }
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(data().lblRatioStdDev(i).Caption(), NA) << i;
  }

  // The band levels empty, grey and disabled, the Update Plot buttons
  // disabled, on "Output Data Plots" and on "Output Parameters".
  void expectBandsSwitchedOff(bool parametersToo) {
    auto off = [](const platform::TextBox& box) {
      EXPECT_EQ(box.Text(), "") << box.objectName().toStdString();
      EXPECT_FALSE(platform::enabled(box)) << box.objectName().toStdString();
      EXPECT_EQ(box.backColor(), platform::color::ButtonFace) << box.objectName().toStdString();
    };
    EXPECT_EQ(charts().txtSTDplus.indexes(), std::vector<int>({0, 3, 4, 5, 6, 7, 8}));
    for (int i : charts().txtSTDplus.indexes()) {
      off(charts().txtSTDplus(i));
      off(charts().txtSTDminus(i));
    }
    for (const platform::CommandButton* button : {charts().cmdPlot6, charts().cmdPlot9, charts().cmdPlot11,
                                                  charts().cmdPlot12, charts().cmdPlot23, charts().cmdPlot25,
                                                  charts().cmdPlot26})
      EXPECT_FALSE(platform::enabled(*button)) << button->objectName().toStdString();
    if (!parametersToo) return;
    for (int i : {6, 7}) {
      off(parameters().txtSTDplus(i));
      off(parameters().txtSTDminus(i));
    }
    EXPECT_FALSE(platform::enabled(*parameters().cmdPlot19));
    EXPECT_FALSE(platform::enabled(*parameters().cmdPlot20));
  }

  platform::FlexGrid& selectivity() { return parameters().MSFlexGrid(2); }
};

// Each fixture set, its stored files scanned as they are, with the one
// line of a run without a Hessian, and with an empty standard-deviation
// file: the flags and exactly the boxes each gives.
TEST_F(ParReading, EachFixtureSetScannedEndsWithItsFlagAndItsBoxes) {
  enum class StdFile { Stored, NoHessianLine, Empty };
  for (const char* fixture : {"full", "plain", "biomass", "surveys", "catchability", "nonparametric"}) {
    for (StdFile variant : {StdFile::Stored, StdFile::NoHessianLine, StdFile::Empty}) {
      SCOPED_TRACE(QStringLiteral("%1, variant %2").arg(fixture).arg(static_cast<int>(variant)).toStdString());
      app.unload<FrmSTD>();
      openCase(QString::fromLatin1(fixture));
      QStringList expected;
      if (variant == StdFile::NoHessianLine) {
        writeLines(app.state.StdFileName, {NoHessian});
        expected << box(Exclamation, Warning);
      } else if (variant == StdFile::Empty) {
        platform::writeFileBytes(app.state.StdFileName, QByteArray());
        expected << box(Exclamation, QStringLiteral("Error Scanning in Standard Deviations File\r\n") +
                                         app.state.StdFileName + QStringLiteral("\r\nInput past end of file"));
      }
      const qsizetype before = services.boxes().size();
      for (const QString& text : expected) services.answerNext(text.section(u'|', 2), platform::answer::OK);
      scan();
      EXPECT_EQ(shown().mid(before), expected);
      for (const auto& b : services.boxes().mid(before)) EXPECT_EQ(b.title, "Tervane");
      EXPECT_TRUE(app.state.ResultsLoaded);
      EXPECT_EQ(app.state.StdDevAvailable, variant == StdFile::Stored);
      EXPECT_EQ(app.state.ParEstimatesAvailable, variant != StdFile::Stored);
      EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);
    }
  }
}

// Every block found: the estimates in "Output Parameters", "N/A" in every
// standard-deviation place, the band controls switched off.
TEST_F(ParReading, EveryBlockFoundGivesTheEstimatesWithNAForEveryStandardDeviation) {
  for (const char* fixture : {"full", "catchability", "nonparametric", "surveys"}) {
    SCOPED_TRACE(fixture);
    app.unload<FrmSTD>();
    openWithoutStdDevs(QString::fromLatin1(fixture));
    const qsizetype before = services.boxes().size();
    scanAnswering({Warning});
    EXPECT_EQ(services.boxes().size(), before + 1);
    EXPECT_TRUE(app.state.ParEstimatesAvailable);
    EXPECT_FALSE(app.state.StdDevAvailable);
    const shell::CaseState& s = app.state;

    const char* const scalars[] = {"M", "mean_log_rec", "log_avg_fmort", "qCPUE", "exp_CPUE"};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(parameters().lblEst(i).Caption(), parValues(QString::fromLatin1(scalars[i])).value(0).value(0))
          << scalars[i];
      EXPECT_EQ(parameters().lblStd(i).Caption(), NA) << scalars[i];
    }
    // Mean R is not in the file: untouched.
    EXPECT_EQ(parameters().lblEst(5).Caption(), "");
    EXPECT_EQ(parameters().lblStd(5).Caption(), "");

    const int recruitmentYears = s.CaseLastYear - s.CaseFirstRecDevYear + 1;
    const platform::FlexGrid& recDevs = parameters().MSFlexGrid(0);
    ASSERT_EQ(recDevs.Rows(), recruitmentYears + 1);
    EXPECT_EQ(cells(recDevs, 1, 1, recruitmentYears), parValues(QStringLiteral("rec_dev")).value(0));
    EXPECT_EQ(cells(recDevs, 2, 1, recruitmentYears), QStringList(recruitmentYears, NA));
    const platform::FlexGrid& fDevs = parameters().MSFlexGrid(1);
    EXPECT_EQ(cells(fDevs, 1, 1, s.CaseNumYears), parValues(QStringLiteral("fmort_dev")).value(0));
    EXPECT_EQ(cells(fDevs, 2, 1, s.CaseNumYears), QStringList(s.CaseNumYears, NA));

    // The selectivity: the curve's three rows, then each period's line by
    // age (the ages a period does not estimate keep "N/A").
    const int periods = s.CaseNumSelPeriods;
    const char* const curve[] = {"log_gamma_FISH", "log_beta_FISH", "log_a50_FISH"};
    for (int r = 1; r <= 3; ++r) {
      const QStringList values = parValues(QString::fromLatin1(curve[r - 1])).value(0);
      for (int p = 1; p <= periods; ++p) EXPECT_EQ(selectivity().TextMatrix(r, 2 * p - 1), values.value(p - 1));
    }
    const QList<QStringList> byPeriod = parValues(QStringLiteral("log_sel_period_FISH"), periods);
    for (int p = 1; p <= periods; ++p) {
      for (int a = 1; a <= s.CaseNumAges; ++a)
        EXPECT_EQ(selectivity().TextMatrix(a + 3, 2 * p - 1), byPeriod[p - 1].value(a - 1, NA)) << p << " " << a;
      EXPECT_EQ(cells(selectivity(), 2 * p, 1, s.CaseNumAges + 3), QStringList(s.CaseNumAges + 3, NA));
    }
    const char* const surveyNames[] = {"qSURVEY", "exp_SURVEY", "log_gamma_SURVEY", "log_beta_SURVEY",
                                       "log_a50_SURVEY"};
    const platform::FlexGrid& surveys = parameters().MSFlexGrid(3);
    for (int r = 1; r <= 5; ++r) {
      const QStringList values = parValues(QString::fromLatin1(surveyNames[r - 1])).value(0);
      for (int k = 1; k <= s.CaseNumSurveys; ++k) {
        EXPECT_EQ(surveys.TextMatrix(r, 2 * k - 1), values.value(k - 1)) << surveyNames[r - 1];
        EXPECT_EQ(surveys.TextMatrix(r, 2 * k), NA) << surveyNames[r - 1];
      }
    }
    expectOutputDataStdDevsMissing();
    expectBandsSwitchedOff(true);
    // The status ratios keep the report's "N/A".
    EXPECT_EQ(column(10, 2, 1, s.CaseNumYears), QStringList(s.CaseNumYears, NA));
  }
}

// The file is looked for under the root of the control file the input
// window shows: none there, and the estimates are missing; a dotted folder
// never cuts the root.
TEST_F(ParReading, TheFileIsLookedForUnderTheControlFilesRoot) {
  const struct {
    const char* name;
    const char* controlFile;  // in the program folder
    bool parThere;            // a copy of the case's output parameter file at its root
  } cases[] = {
      {"another case without outputs", "elsewhere/other.ctl", false},
      {"a dotted folder and no extension", "run.2/cod", true},
      {"a dotted folder, no extension and no file", "run.3/cod", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app.unload<FrmSTD>();
    openWithoutStdDevs(QStringLiteral("full"));
    const QString control = path(QString::fromLatin1(c.controlFile));
    const QString root = shell::caseRoot(control);
    QDir().mkpath(platform::folderOf(control));
    if (c.parThere) platform::copyFileKeepTime(app.state.ParFileName, root + QStringLiteral("par"));
    inputeditor::showFileName(*app.get<inputeditor::FrmInput>().lblCTL, control);

    const qsizetype before = services.boxes().size();
    if (c.parThere) {
      scanAnswering({Warning});
      EXPECT_EQ(shown().mid(before), QStringList{box(Exclamation, Warning)});
      EXPECT_TRUE(app.state.ParEstimatesAvailable);
      EXPECT_EQ(parameters().lblEst(1).Caption(), parValues(QStringLiteral("mean_log_rec")).value(0).value(0));
      continue;
    }
    const QString missing = QStringLiteral("Output Parameter File Missing");
    scanAnswering({Warning, missing});
    EXPECT_EQ(shown().mid(before), QStringList({box(Exclamation, Warning), box(Exclamation, missing)}));
    EXPECT_FALSE(app.isLoaded<FrmSTD>());
    EXPECT_FALSE(app.state.ParEstimatesAvailable);
    EXPECT_FALSE(app.state.StdDevAvailable);
    EXPECT_TRUE(app.state.ResultsLoaded);
    expectOutputDataStdDevsMissing();
    expectBandsSwitchedOff(false);
    EXPECT_EQ(start().mdiArea->activeSubWindow()->widget(), &data());
    EXPECT_EQ(data().SSTab1->Tab(), 0);
    EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);
  }
}

// Without the line "# M:" the search for M reads the whole file, so every
// later search fails too: the sixteen notices in order, every place marked,
// and no estimates counted as read.
TEST_F(ParReading, AFileWithoutTheMLineGivesSixteenNoticesAndNoEstimates) {
  openWithoutStdDevs(QStringLiteral("full"));
  QStringList lines = linesOf(app.state.ParFileName);
  const qsizetype at = lines.indexOf(QStringLiteral("# M:"));
  ASSERT_GE(at, 0);
  lines.remove(at, 2);
  writeLines(app.state.ParFileName, lines);
  scanAnswering(QStringList{Warning} + Notices);
  QStringList expected{box(Exclamation, Warning)};
  for (const QString& notice : Notices) expected << box(Exclamation, notice);
  EXPECT_EQ(shown(), expected);
  EXPECT_FALSE(app.state.ParEstimatesAvailable);
  EXPECT_TRUE(app.isLoaded<FrmSTD>());
  for (int i = 0; i <= 4; ++i) {
    EXPECT_EQ(parameters().lblEst(i).Caption(), NA) << i;
    EXPECT_EQ(parameters().lblStd(i).Caption(), NA) << i;
  }
  const platform::FlexGrid& recDevs = parameters().MSFlexGrid(0);
  EXPECT_EQ(cells(recDevs, 1, 1, recDevs.Rows() - 1), QStringList(recDevs.Rows() - 1, NA));
  const platform::FlexGrid& fDevs = parameters().MSFlexGrid(1);
  EXPECT_EQ(cells(fDevs, 1, 1, 10), QStringList(10, NA));
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(cells(selectivity(), c, 1, 8), QStringList(8, NA)) << c;
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(cells(parameters().MSFlexGrid(3), c, 1, 5), QStringList(5, NA)) << c;
}

// A file that ends right after a name line fails the read: what was read
// goes with "Output Parameters".
TEST_F(ParReading, AFileEndingAfterANameLineFailsTheRead) {
  openWithoutStdDevs(QStringLiteral("full"));
  QStringList lines = linesOf(app.state.ParFileName);
  const qsizetype at = lines.indexOf(QStringLiteral("# mean_log_rec:"));
  ASSERT_GE(at, 0);
  writeLines(app.state.ParFileName, lines.mid(0, at + 1));
  const QString failure = QStringLiteral("Error Scanning in Output Parameters\r\nInput past end of file");
  scanAnswering({Warning, failure});
  EXPECT_EQ(shown(), QStringList({box(Exclamation, Warning), box(Exclamation, failure)}));
  EXPECT_FALSE(app.state.ParEstimatesAvailable);
  EXPECT_FALSE(app.isLoaded<FrmSTD>());
  EXPECT_TRUE(app.state.ResultsLoaded);
  expectOutputDataStdDevsMissing();
  expectBandsSwitchedOff(false);
  EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);
}

// The band levels of "Output Data Plots" go off as the reader starts: on
// while the standard-deviation file's warning is up, off at its first
// notice. The next scan, with standard deviations, has them back.
TEST_F(ParReading, TheChartsBandLevelsGoOffAsTheReaderStartsAndComeBackWithStandardDeviations) {
  openCase(QStringLiteral("full"));
  const QByteArray stdDevs = readBytes(app.state.StdFileName);
  writeLines(app.state.StdFileName, {NoHessian});
  QStringList lines = linesOf(app.state.ParFileName);
  const qsizetype at = lines.indexOf(QStringLiteral("# M:"));
  ASSERT_GE(at, 0);
  lines.remove(at, 2);
  writeLines(app.state.ParFileName, lines);
  auto levelsOn = [&] {
    const resultcharts::FrmOutput* charts = app.find<resultcharts::FrmOutput>();
    if (!charts) return false;
    for (int i : charts->txtSTDplus.indexes()) {
      if (!platform::enabled(charts->txtSTDplus(i)) || charts->txtSTDplus(i).Text() != "2") return false;
    }
    return platform::enabled(*charts->cmdPlot6);
  };
  services.answerNext(Warning, platform::answer::OK, [&] { EXPECT_TRUE(levelsOn()); });
  services.answerNext(Notices.first(), platform::answer::OK, [&] { expectBandsSwitchedOff(false); });
  for (const QString& notice : Notices.mid(1)) services.answerNext(notice, platform::answer::OK);
  scan();
  expectBandsSwitchedOff(true);

  platform::writeFileBytes(app.state.StdFileName, stdDevs);
  const qsizetype before = services.boxes().size();
  scan();
  EXPECT_EQ(services.boxes().size(), before);
  EXPECT_TRUE(app.state.StdDevAvailable);
  EXPECT_TRUE(levelsOn());
}

// "Output Parameters" lives on when the user closes "Output Data"; the next
// scan, with standard deviations, must not leave its band levels switched
// off from the scan before.
TEST_F(ParReading, AScanAfterOutputDataClosedHasTheDeviationBandsBack) {
  openCase(QStringLiteral("plain"));
  const QByteArray stdDevs = readBytes(app.state.StdFileName);
  writeLines(app.state.StdFileName, {NoHessian});
  services.answerNext(Warning, platform::answer::OK);
  scan();
  ASSERT_TRUE(app.state.ParEstimatesAvailable);
  app.unload<FrmOutputData>();
  ASSERT_TRUE(app.isLoaded<FrmSTD>());

  platform::writeFileBytes(app.state.StdFileName, stdDevs);
  scan();
  ASSERT_TRUE(app.state.StdDevAvailable);
  for (int i : {6, 7}) {
    for (const platform::TextBox* box : {&parameters().txtSTDplus(i), &parameters().txtSTDminus(i)}) {
      EXPECT_EQ(box->Text(), "2") << i;
      EXPECT_TRUE(platform::enabled(*box)) << i;
    }
  }
  EXPECT_TRUE(platform::enabled(*parameters().cmdPlot19));
  EXPECT_TRUE(platform::enabled(*parameters().cmdPlot20));
}

// A selectivity line shorter than the ages: age 1 takes the line's first
// word even when the line is empty; a later age only a word the line has.
TEST_F(ParReading, ASelectivityLineShorterThanTheAgesLeavesTheOthersNA) {
  openWithoutStdDevs(QStringLiteral("nonparametric"));  // five ages, three periods
  QStringList lines = linesOf(app.state.ParFileName);
  const qsizetype at = lines.indexOf(QStringLiteral("# log_sel_period_FISH:"));
  ASSERT_GE(at, 0);
  lines[at + 1] = QStringLiteral(" 0.5 0.0000");
  lines[at + 2] = QString();
  lines[at + 3] = QStringLiteral("-1.25");
  writeLines(app.state.ParFileName, lines);
  scanAnswering({Warning});
  EXPECT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(cells(selectivity(), 1, 4, 8), QStringList({"0.5", "0.0000", NA, NA, NA}));
  EXPECT_EQ(cells(selectivity(), 3, 4, 8), QStringList({"", NA, NA, NA, NA}));
  EXPECT_EQ(cells(selectivity(), 5, 4, 8), QStringList({"-1.25", NA, NA, NA, NA}));
  EXPECT_TRUE(app.state.ParEstimatesAvailable);
}

}  // namespace
}  // namespace results::testing
