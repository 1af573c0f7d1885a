// Scans that cannot be completed: missing files, a report of another
// version, an empty report, each block's label missing, a report that ends
// inside a block, a year outside the case, a changed reference year. Every
// box is checked (title, icon, text); after a failure no result window
// stays and the result flags are clear.
#include "desktop/inputeditor/frm_input.h"
#include "desktop/results/tests/results_test.h"
#include "platform/services.h"

namespace results::testing {
namespace {

using platform::mb::Exclamation;
using platform::mb::Information;

// Each test starts from the committed "full" case, whose outputs scan without a box, and spoils
// one thing in it before scanning, so a failure can only come from the spoiled part.
class ScanFailure : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    // The case is copied into the program's folder, so the report, standard-deviation and
    // parameter files the tests rewrite are copies and each test gets fresh ones.
    openCase(QStringLiteral("full"));
  }

  // The report without its lines from the first that starts with `start` on.
  void cutBefore(const QString& start) {
    QStringList lines = reportLines();
    const qsizetype at = firstStarting(lines, start);
    // An ASSERT in a helper ends only the helper; the test goes on and scans an unchanged report,
    // but the failure is recorded with the label that was not found.
    ASSERT_GE(at, 0) << start.toStdString();
    writeReport(lines.mid(0, at));
  }
  // The report without its lines after the first that starts with `start`
  // and the `more` lines after it.
  void cutAfter(const QString& start, int more) {
    QStringList lines = reportLines();
    const qsizetype at = firstStarting(lines, start);
    ASSERT_GE(at, 0) << start.toStdString();
    writeReport(lines.mid(0, at + 1 + more));
  }
  // Changes only the first line that starts with `start` and keeps the report's length, so later
  // blocks stay where they were.
  void replaceLine(const QString& start, const QString& line) {
    QStringList lines = reportLines();
    const qsizetype at = firstStarting(lines, start);
    ASSERT_GE(at, 0) << start.toStdString();
    lines[at] = line;
    writeReport(lines);
  }
  // Matches by prefix in file order and gives -1 when no line matches, which the callers'
  // ASSERT_GE turns into a failure.
  static qsizetype firstStarting(const QStringList& lines, const QString& start) {
    for (qsizetype i = 0; i < lines.size(); ++i)
      if (lines[i].startsWith(start)) return i;
    return -1;
  }

  // The text of the scan's error-handler box: its heading, the report's path and the error, joined
  // by "\r\n", as the box shows them.
  QString handlerText(const QString& error) const {
    return QStringLiteral("Error Scanning in Report File\r\n") + app.state.ReportFileName + QStringLiteral("\r\n") +
           error;
  }


  // After a failed read nothing of it stays.
  void expectNothingLoaded() {
    // A failed scan must unload Output Data, Output Parameters and the chart window, clear all
    // three result flags and set the mouse pointer back to the default.
    EXPECT_FALSE(anyResultWindow());
    EXPECT_FALSE(app.state.ResultsLoaded);
    EXPECT_FALSE(app.state.StdDevAvailable);
    EXPECT_FALSE(app.state.ParEstimatesAvailable);
    EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);
  }

};

// Each file name is blanked and then pointed at a file that does not exist; either way the scan
// stops with that file's own message.
TEST_F(ScanFailure, EachMissingFileIsNamedAndNothingIsRead) {
  struct Case {
    QString* file;
    const char* message;
  };
  // Pointers to the App state's members let one loop change each file name in turn.
  const Case cases[] = {{&app.state.ReportFileName, "Report File Missing"},
                        {&app.state.StdFileName, "Standard Deviation File Missing"},
                        {&app.state.ParFileName, "Output Parameter File Missing"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The real name is restored after both tries, so the next case fails only on its own file and
    // not on one left broken.
    const QString kept = *c.file;
    // An empty name and a name with ".gone" added are both taken as missing.
    for (const QString& missing : {QString(), kept + QStringLiteral(".gone")}) {
      *c.file = missing;
      scanAnswering({QString::fromLatin1(c.message)});
      EXPECT_EQ(shown().last(), box(Exclamation, QString::fromLatin1(c.message)));
      expectNothingLoaded();
    }
    *c.file = kept;
  }
  // Three files, two names each: six scans, six boxes in all.
  EXPECT_EQ(services.boxes().size(), 6);
}

// The version is checked on the report's first line; an older version gives an Information notice,
// not an Exclamation, and no result is read.
TEST_F(ScanFailure, AReportOfAnotherVersionIsRefusedWithANotice) {
  replaceLine(QStringLiteral("TERVANE Model"), QStringLiteral("TERVANE Model: TERVANE Version 1.3"));
  const QString notice = QStringLiteral("Output Files Not Current.\r\nPlease Run Model Before Proceeding.");
  scanAnswering({notice});
  // Only the notice: the handler's box does not follow a refused version.
  EXPECT_EQ(shown(), QStringList({box(Information, notice)}));
  expectNothingLoaded();

  // Any first line that holds the version passes, in any letter case.
  replaceLine(QStringLiteral("TERVANE Model"), QStringLiteral("written by tervane version 1.4.2, 2016"));
  // No answer is queued, so the count of one below means this scan showed no box and the results
  // were read.
  scan();
  EXPECT_EQ(services.boxes().size(), 1);
  EXPECT_TRUE(app.state.ResultsLoaded);
}

TEST_F(ScanFailure, AnEmptyReportEndsInTheHandlersBox) {
  // writeReport writes a lone newline even for no lines, so the file is then truncated to zero
  // bytes to make the report truly empty.
  writeReport({});
  platform::writeFileBytes(app.state.ReportFileName, QByteArray());
  const QString text = handlerText(QStringLiteral("Input past end of file"));
  scanAnswering({text});
  EXPECT_EQ(shown(), QStringList({box(Exclamation, text)}));
  expectNothingLoaded();
}

// Each block's label cut from the report (the report ends before it, or,
// for a label tested only on the line where it stands, the line changed):
// the block's message, then the handler's, and nothing stays.
TEST_F(ScanFailure, EachBlocksMissingLabelNamesTheBlock) {
  struct Case {
    const char* label;      // the report's line that starts so
    const char* message;    // the block's message
    const char* insteadOf = nullptr;  // for a label tested where it stands: the line it becomes
  };
  const Case cases[] = {
      {"Estimated Numbers (000s) of Fish at Age", "Unable to Retrieve Estimated Numbers of Fish at Age from Report File"},
      {"Estimated Fishing Mortality", "Unable to Retrieve Estimated Fishing Mortality from Report File"},
      {"Observed Numbers Index (year) for Survey: 1",
       "Unable to Retrieve Observed Biomass Index for Survey 1 from Report File"},
      {"Predicted Numbers Index (year) for Survey: 1",
       "Unable to Retrieve Predicted Biomass Index for Survey 1 from Report File"},
      {"Numbers Index Residuals (year) for Survey: 1",
       "Unable to Retrieve Biomass Index Residuals for Survey 1 from Report File"},
      {"Log-Scale Numbers Index Residuals (year) for Survey: 1",
       "Unable to Retrieve Standardized Log-Scale Biomass Index Residuals for Survey 1 from Report File"},
      {"Standardized Log-Scale Numbers Index Residuals (year) for Survey: 1",
       "Unable to Retrieve Standardized Log-Scale Biomass Index Residuals for Survey 1 from Report File"},
      {"Observed Numbers Index (year) for Survey: 2",
       "Unable to Retrieve Observed Biomass Index for Survey 2 from Report File"},
      {"Standardized Log-Scale Numbers Index Residuals (year) for Survey: 2",
       "Unable to Retrieve Standardized Log-Scale Biomass Index Residuals for Survey 2 from Report File"},
      {"Fishery age composition input sample size",
       "Unable to Retrieve Fishery Age Composition Input Sample Size from Report File"},
      {"Fishery age composition estimated effective sample size",
       "Unable to Retrieve Fishery Age Composition Estimated Effective Sample Size from Report File"},
      {"Observed Fishery Proportion at Age", "Unable to Retrieve Observed Fishery Proportion at Age from Report File"},
      {"Predicted Fishery Proportion at Age", "Unable to Retrieve Predicted Fishery Proportion at Age from Report File"},
      {"Fishery Proportion Residuals at Age", "Unable to Retrieve Fishery Proportion Residuals at Age from Report File"},
      {"Standardized Fishery Proportion Residuals at Age",
       "Unable to Retrieve Standardized Fishery Proportion Residuals at Age from Report File"},
      {"Age composition input sample size (year) for Survey: 1",
       "Unable to Retrieve Age Composition Input Sample Size for Survey 1 from Report File"},
      {"Age composition estimated effective sample size (year) for Survey: 1",
       "Unable to Retrieve Age Composition Estimated Effective Sample Size for Survey 1 from Report File"},
      {"Observed Proportion at Age (year,age) for Survey: 1",
       "Unable to Retrieve Observed Survey Proportion at Age for Survey 1 from Report File"},
      {"Predicted Proportion at Age (year,age) for Survey: 1",
       "Unable to Retrieve Predicted Survey Proportion at Age for Survey 1 from Report File"},
      {"Proportion Residuals at Age (year,age) for Survey: 1",
       "Unable to Retrieve Proportion Residuals at Age for Survey 1 from Report File"},
      {"Standardized Proportion Residuals at Age (year,age) for Survey: 1",
       "Unable to Retrieve Standardized Proportion Residuals at Age for Survey 1 from Report File"},
      {"Age composition input sample size (year) for Survey: 2",
       "Unable to Retrieve Age Composition Input Sample Size for Survey 2 from Report File"},
      {"Standardized Proportion Residuals at Age (year,age) for Survey: 2",
       "Unable to Retrieve Standardized Proportion Residuals at Age for Survey 2 from Report File"},
      {"Population Biomass (mt) by Year", "Unable to Retrieve Population Biomass from Report File"},
      {"Depletion ratio in 1999 for population biomass",
       "Unable to Retrieve Population Biomass in the Last Year from Report File"},
      {"Depletion ratio in 1999 relative to 1994 population biomass",
       "Unable to Retrieve Population Biomass in the Last Year Relative to the Reference Year from Report File"},
      {"Spawning Biomass (mt) by Year", "Unable to Retrieve Spawning Biomass from Report File"},
      {"Depletion ratio in 1999 for spawning biomass",
       "Unable to Retrieve Spawning Biomass in the Last Year from Report File"},
      {"Depletion ratio in 1999 relative to 1994 spawning biomass",
       "Unable to Retrieve Spawning Biomass in the Last Year Relative to the Reference Year from Report File"},
      {"Exploitable Biomass (mt) by Year", "Unable to Retrieve Exploitable Biomass from Report File"},
      {"Population numbers at age (thousands) at the start of terminal year plus one",
       "Unable to Retrieve Population Numbers at Age at the Start of the Terminal Year Plus One from Report File"},
      {"Mean Recruitment", "Unable to Retrieve Mean Recruitment from Report File"},
      {"Recruitment (thousands of age-1 recruits) by Year", "Unable to Retrieve Recruitment by Year from Report File"},
      {"Standardized Log-Scale Residuals for Recruitment",
       "Unable to Retrieve Standardized Log-Scale Residuals for Recruitment from Report File"},
      {"Observed Catch Biomass", "Unable to Retrieve Observed Catch Biomass from Report File"},
      {"Predicted Catch Biomass", "Unable to Retrieve Predicted Catch Biomass from Report File"},
      {"Residuals for Catch Biomass", "Unable to Retrieve Residuals for Catch Biomass from Report File"},
      {"Standardized Log-Scale Residuals for Catch Biomass",
       "Unable to Retrieve Standardized Log-Scale Residuals for Catch Biomass from Report File"},
      {"Annual Surplus Production", "Unable to Retrieve Annual Surplus Production from Report File"},
      {"Estimated Average Annual Fishing Mortality",
       "Unable to Retrieve Estimated Average Annual Fishing Mortality by Year from Report File"},
      {"Standardized Log-Scale Residuals for Fishing Mortality",
       "Unable to Retrieve Standardized Log-Scale Residuals for Fishing Mortality from Report File"},
      {"Ratio of F in 1999 to F in 1990",
       "Unable to Retrieve Ratio of F in the Last Year to F in the First Year from Report File"},
      {"Ratio of F in 1999 to F in 1994",
       "Unable to Retrieve Ratio of F in the Last Year to F in the Reference Year from Report File"},
      {"Fishery Selectivity by Age", "Unable to Retrieve Fishery Selectivity by Age from Report File",
       "Selectivity of the fishery"},
      {"Selectivity by Age for Survey: 1", "Unable to Retrieve Survey Selectivity by Age from Report File"},
      {"OBJECTIVE FUNCTION VALUE", "Unable to Retrieve Objective Function Value from Report File"},
      {"LIKELIHOOD COMPONENTS", "Unable to Retrieve Likelihood Components from Report File"},
      {"ROOT MEAN SQUARE ERRORS", "Unable to Retrieve Root Mean Square Errors from Report File"},
      {"Fishery Years:", "Unable to Retrieve Root Mean Square Errors from Report File"},
      {"Survey 1 Years:", "Unable to Retrieve Root Mean Square Errors from Report File"},
      {"Fishery selectivity for year=", "Unable to Retrieve Fishery Selectivity at Age by Year from Report File"},
      {"Unfished mean spawning weight", "Unable to Retrieve Unfished Mean Spawning Weight at Age from Report File"},
      {"Unfished expected spawnings", "Unable to Retrieve Unfished Expected Spawning Weight at Age from Report File"},
      {"Unfished spawning biomass per recruit",
       "Unable to Retrieve Unfished Spawning Biomass Per Recruit from Report File"},
      {"Unfished spawning biomass =", "Unable to Retrieve Unfished Spawning Biomass from Report File"},
      {"Fraction of unfished spawning biomass",
       "Unable to Retrieve Fraction of Unfished Spawning Biomass by Year from Report File"},
      {"Catch biomass at age", "Unable to Retrieve Catch Biomass at Age by Year from Report File"},
      {"Population biomass at age", "Unable to Retrieve Population Biomass at Age by Year from Report File"},
      {"Spawning biomass at age", "Unable to Retrieve Spawning Biomass at Age by Year from Report File"},
      {"Exploitable biomass at age", "Unable to Retrieve Exploitable Biomass at Age by Year from Report File"},
  };
  // The untouched report, written back at the start of each case so every case spoils a whole
  // report.
  const QStringList whole = reportLines();
  // Every missing block label ends in this handler error after the block's own message.
  const QString handler = handlerText(QStringLiteral("Application-defined or object-defined error"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    writeReport(whole);
    // A label the reader tests only on the line where it stands is changed in place, since cutting
    // the report there would test a report that ends early instead.
    if (c.insteadOf) {
      replaceLine(QString::fromLatin1(c.label), QString::fromLatin1(c.insteadOf));
    } else {
      cutBefore(QString::fromLatin1(c.label));
    }
    // Boxes pile up over the cases, so only those shown by this scan, from index `before` on, are
    // compared.
    const qsizetype before = services.boxes().size();
    const QString message = QString::fromLatin1(c.message);
    // Both boxes are answered in order: the block's message first, then the handler's.
    scanAnswering({message, handler});
    EXPECT_EQ(shown().mid(before), QStringList({box(Exclamation, message), box(Exclamation, handler)}));
    expectNothingLoaded();
  }
}

// A report that stops partway through a block is a different failure from a missing label: only
// the handler's "Input past end of file" box appears, with no block message before it.
TEST_F(ScanFailure, AReportEndingInsideABlockEndsInTheHandlersBoxAlone) {
  struct Case {
    const char* name;
    const char* label;
    int linesKept;  // after the label line
  };
  const Case cases[] = {
      {"inside the numbers at age", "Estimated Numbers (000s) of Fish at Age", 3},
      {"after the observed CPUE years", "Observed CPUE Numbers Index", 1},
      {"before the line tested for the initial equilibrium F", "Ratio of F in 1999 to F in 1994", 1},
      {"inside a status ratio", "Ratio of Annual Spawning Biomass to Limit SB=", 0},
      {"inside the fishery selectivity periods", "Fishery Selectivity by Age", 4},
      {"before the line tested for M", "Fishery selectivity for year=1999", 0},
      {"inside the fractions of unfished biomass", "Fraction of unfished spawning biomass for year=1990", 4},
      {"inside the last biomass at age", "Exploitable biomass at age (1..nages) for year=1990", 8},
  };
  // Each case is cut from this whole copy, so the cuts of earlier cases do not add up.
  const QStringList whole = reportLines();
  const QString handler = handlerText(QStringLiteral("Input past end of file"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeReport(whole);
    // The label line and `linesKept` lines after it stay; for "inside the numbers at age", the
    // label and three rows of the table.
    cutAfter(QString::fromLatin1(c.label), c.linesKept);
    const qsizetype before = services.boxes().size();
    // Only the handler's answer is queued, and the comparison below checks that no block message
    // came before it.
    scanAnswering({handler});
    EXPECT_EQ(shown().mid(before), QStringList({box(Exclamation, handler)}));
    expectNothingLoaded();
  }
}

// The chart window opens where the reader first reaches it, the CPUE step,
// and shows what the step has found at once: while the handler's box of a
// report that ends before the step is up, the window is not open; of one
// that ends inside it, it shows the index's kind on a disabled tab; of one
// that ends after it, the tab is enabled and its first view chosen.
TEST_F(ScanFailure, TheChartWindowShowsTheCpueIndexAsSoonAsTheReaderFindsIt) {
  struct Case {
    const char* name;
    const char* label;
    int linesKept;  // after the label line
    bool open;
    const char* caption;  // of the CPUE tab and, with " -- Observed and Predicted", of its first view
    bool enabled;         // the CPUE tab, and its first view chosen
  };
  const Case cases[] = {
      {"before the CPUE step", "Estimated Numbers (000s) of Fish at Age", 3, false, "", false},
      {"inside the CPUE step", "Observed CPUE Numbers Index", 1, true, "CPUE Numbers Index", false},
      {"after the CPUE step", "Observed Numbers Index (year) for Survey: 1", 0, true, "CPUE Numbers Index", true},
  };
  // The report is cut straight from this copy, so each case's length depends only on its own label
  // and count.
  const QStringList whole = reportLines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qsizetype at = firstStarting(whole, QString::fromLatin1(c.label));
    ASSERT_GE(at, 0);
    // The label line and `linesKept` lines after it are written; for "before the CPUE step" the
    // report ends three rows into the numbers at age.
    writeReport(whole.mid(0, at + 1 + c.linesKept));
    bool seen = false;
    // The callback runs while the handler's box is up, so it sees the chart window as the reader
    // left it, before the failure unloads it.
    services.answerNext(handlerText(QStringLiteral("Input past end of file")), platform::answer::OK, [&] {
      seen = true;
      const resultcharts::FrmOutput* charts = app.find<resultcharts::FrmOutput>();
      // An ASSERT here ends only the callback; when the window is rightly absent, the checks after
      // it are skipped.
      ASSERT_EQ(charts != nullptr, c.open);
      if (!charts) return;
      const QString caption = QString::fromLatin1(c.caption);
      EXPECT_EQ(charts->SSTab1->TabCaption(resultcharts::FrmOutput::CpueTab), caption);
      // The first view's caption is the tab's caption followed by " -- Observed and Predicted".
      EXPECT_EQ(charts->Option27(0).Caption(), caption + QStringLiteral(" -- Observed and Predicted"));
      EXPECT_EQ(charts->SSTab1->TabEnabled(resultcharts::FrmOutput::CpueTab), c.enabled);
      EXPECT_EQ(charts->Option27(0).Value(), c.enabled);
    });
    scan();
    // The callback ran, so the handler's box really appeared.
    EXPECT_TRUE(seen);
    // Whatever the chart window showed during the box, it is gone once the failure has been
    // handled.
    expectNothingLoaded();
  }
}

// A listed year outside the case's years ends the read, also where its row
// would still lie inside the table (in another survey's band or another
// section).
TEST_F(ScanFailure, AListedYearOutsideTheCaseEndsTheReadNamingTheYear) {
  // `years` replaces the line after the label, which holds the block's list of years; `error` is
  // the handler error that names the year outside the case.
  struct Case {
    const char* name;
    const char* label;
    const char* years;
    const char* error;
  };
  // With survey 1 in rows 1..10 and survey 2 in rows 11..20, survey 1's year 2000 maps to row 11,
  // inside survey 2's band; the reader must refuse it by the year, not by the row. Survey 2 is
  // listed from 1993 to 1999, seven years, so the case with six years finds no year for its last
  // row and names it "(none)".
  const Case cases[] = {
      {"survey 1 a year late, into survey 2's band", "Observed Numbers Index (year) for Survey: 1",
       " 1991 1992 1993 1994 1995 1996 1997 1998 1999 2000",
       "The Year 2000 Listed for Survey 1 Lies Outside the Case Years 1990 to 1999"},
      {"survey 2 a year early", "Observed Numbers Index (year) for Survey: 2", " 1989 1994 1995 1996 1997 1998 1999",
       "The Year 1989 Listed for Survey 2 Lies Outside the Case Years 1990 to 1999"},
      {"survey 2 one year short", "Observed Numbers Index (year) for Survey: 2", " 1993 1994 1995 1996 1997 1998",
       "The Year (none) Listed for Survey 2 Lies Outside the Case Years 1990 to 1999"},
      {"fishery a year late, into the next section", "Fishery age composition input sample size",
       " 1990 1992 1993 1995 1996 1998 2000",
       "The Year 2000 Listed for the Fishery Age Compositions Lies Outside the Case Years 1990 to 1999"},
      {"CPUE a year late", "Observed CPUE Numbers Index", " 1997 1998 1999 2000",
       "The Year 2000 Listed for the CPUE Index Lies Outside the Case Years 1990 to 1999"},
  };
  const QStringList whole = reportLines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList lines = whole;
    const qsizetype at = firstStarting(lines, QString::fromLatin1(c.label));
    ASSERT_GE(at, 0);
    // Only the years line changes; the values under it stay as the estimator wrote them.
    lines[at + 1] = QString::fromLatin1(c.years);
    writeReport(lines);
    const QString handler = handlerText(QString::fromLatin1(c.error));
    const qsizetype before = services.boxes().size();
    scanAnswering({handler});
    EXPECT_EQ(shown().mid(before), QStringList({box(Exclamation, handler)}));
    expectNothingLoaded();
  }
}

// The report was written with 1994 as the reference year ("Ratio of F in 1999 to F in 1994"); with
// 1993 in the input editor, the reader looks for a label the report does not hold.
TEST_F(ScanFailure, AReferenceYearChangedSinceTheRunFailsTheRatioToIt) {
  app.get<inputeditor::FrmInput>().cmbRefYr->setText(QStringLiteral("1993"));
  const QString message =
      QStringLiteral("Unable to Retrieve Ratio of F in the Last Year to F in the Reference Year from Report File");
  const QString handler = handlerText(QStringLiteral("Application-defined or object-defined error"));
  // The ratio's own message comes first, then the handler's box, as for any missing label.
  scanAnswering({message, handler});
  EXPECT_EQ(shown(), QStringList({box(Exclamation, message), box(Exclamation, handler)}));
  expectNothingLoaded();
}

// A scan that fails at the mean recruitment leaves nothing behind that the next scan of the whole
// report would show.
TEST_F(ScanFailure, AfterAFailedReadTheNextScanFillsFreshWindows) {
  const QStringList whole = reportLines();
  cutBefore(QStringLiteral("Mean Recruitment"));
  scanAnswering({QStringLiteral("Mean Recruitment"), QStringLiteral("Error Scanning")});
  // The whole report is written back, so the second scan has everything it needs.
  writeReport(whole);
  scan();
  // Both boxes came from the failed scan; the second scan added none.
  EXPECT_EQ(services.boxes().size(), 2);
  EXPECT_TRUE(app.state.ResultsLoaded);
  // A cell read late in the report holds its value from the fixture, so the windows were filled
  // again by the second scan.
  EXPECT_EQ(data().lblRatio(11).Caption(), "189793");
}

}  // namespace
}  // namespace results::testing
