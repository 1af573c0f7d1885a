// Model > Scan Model Results on stored outputs of the estimator: every cell
// and caption against a reviewed copy for the case with every option, and
// the placements, captions and hand-overs the report's options change.
//
// After a deliberate change of the reader or of the fixtures, rewrite the
// reviewed copy with TERVANE_UPDATE_GOLDEN=1 and review the difference.
#include <cstdlib>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "desktop/results/tests/results_test.h"
#include "platform/services.h"

namespace results::testing {
namespace {

using platform::MousePointer;

// One dump of every table and caption after scanning "full", compared line by line with the
// committed copy.
TEST_F(ResultsTest, EveryTableAndCaptionOfTheCaseWithEveryOptionMatchesTheReviewedCopy) {
  openCase(QStringLiteral("full"));
  scan();
  // On failure the texts of the unexpected boxes are printed, to show which part of the scan
  // broke.
  EXPECT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
  const QString golden = fixture(QStringLiteral("full/full.golden.txt"));
  const QString dump = DumpResults(app);
  // With the variable set, the copy is rewritten from this dump before it is read, so the test
  // passes and the difference shows up in the fixture for review.
  if (std::getenv("TERVANE_UPDATE_GOLDEN")) platform::writeFileBytes(golden, dump.toUtf8());
  const QStringList expected = platform::splitLines(platform::decodeText(readBytes(golden)));
  const QStringList actual = platform::splitLines(dump);
  // An empty copy means the file is missing or unreadable, so there is nothing to compare.
  ASSERT_FALSE(expected.isEmpty()) << "no reviewed copy " << golden.toStdString();
  // Stops at the first differing line and prints its number counted from 1; a difference in length
  // alone is caught by the check after the loop.
  for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i)
    ASSERT_EQ(actual[i], expected[i]) << "line " << i + 1;
  EXPECT_EQ(actual.size(), expected.size());
}

TEST_F(ResultsTest, AScanLoadsTheResultsAndBringsOutputDataToTheFront) {
  openCase(QStringLiteral("full"));
  scan();
  ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
  EXPECT_TRUE(app.state.ResultsLoaded);
  EXPECT_TRUE(app.state.StdDevAvailable);
  // The scan reads the standard deviations but leaves this flag clear.
  EXPECT_FALSE(app.state.ParEstimatesAvailable);
  EXPECT_EQ(services.mousePointer(), MousePointer::Default);
  EXPECT_TRUE(app.isLoaded<FrmSTD>());
  // Output Data is the MDI area's active window after a scan, ahead of Output Parameters and the
  // charts.
  EXPECT_EQ(start().mdiArea->activeSubWindow()->widget(), &data());
  // Every tab set of the result windows starts on its first tab.
  EXPECT_EQ(data().SSTab1->Tab(), 0);
  EXPECT_EQ(data().SSTab2->Tab(), 0);
  EXPECT_EQ(data().SSTab3->Tab(), 0);
  EXPECT_EQ(charts().SSTab1->Tab(), 0);
  EXPECT_EQ(parameters().SSTab1->Tab(), 0);
}

TEST_F(ResultsTest, ValuesAreTheReportsWordsPlacedByTheYearsTheReportLists) {
  openCase(QStringLiteral("full"));  // 1990-1999
  scan();
  const QStringList na(6, QStringLiteral("N/A"));
  // Survey 2 (rows 11..20) is observed from 1993: its predicted index in
  // every row, its observed index and residuals only from 1993 on.
  EXPECT_EQ(column(2, 0, 11, 11), QStringList{"Survey 2"});
  // Grid 2's rows 11..13 are 1990..1992, before survey 2's first year, so the observed index and
  // residual columns hold "N/A" there and the report's values from row 14 (1993) on.
  for (int c : {2, 4, 5, 6}) {
    EXPECT_EQ(column(2, c, 11, 13), QStringList(3, QStringLiteral("N/A"))) << "column " << c;
    EXPECT_FALSE(column(2, c, 14, 20).contains(QStringLiteral("N/A"))) << "column " << c;
  }
  // Column 3, the predicted index, is filled in every year of survey 2.
  EXPECT_FALSE(column(2, 3, 11, 20).contains(QStringLiteral("N/A")));
  // The CPUE index is observed from 1992 to 1995 (rows 3..6); predicted every year.
  for (int c : {1, 3, 4, 5}) {
    EXPECT_EQ(column(18, c, 1, 2), QStringList(2, QStringLiteral("N/A")));
    EXPECT_EQ(column(18, c, 7, 10), QStringList(4, QStringLiteral("N/A")));
    EXPECT_FALSE(column(18, c, 3, 6).contains(QStringLiteral("N/A")));
  }
  // The predicted CPUE in column 2 is filled in every year.
  EXPECT_FALSE(column(18, 2, 1, 10).contains(QStringLiteral("N/A")));
  // Fishery age compositions without 1991, 1994 and 1997: "N/A" in those
  // rows of the observed and residual sections, the predicted section full;
  // one sample-size row per listed year.
  for (int section : {0, 2, 3}) {
    // Each section spans ten rows below the header: the observed section (0) in 1994 is row 0*10 +
    // 4 + 1 = 5; the residual section (3) in 1997 is row 38. Section 1, the predicted one, is
    // checked whole below.
    for (int year : {1991, 1994, 1997}) {
      const int r = section * 10 + year - 1990 + 1;
      // From column 2 on, all five cells are "N/A" in a year without a fishery age composition.
      EXPECT_EQ(row(data().MSFlexGrid(3), r).mid(2), QStringList(5, QStringLiteral("N/A"))) << "row " << r;
    }
  }
  EXPECT_FALSE(column(3, 2, 11, 20).contains(QStringLiteral("N/A")));
  // A header and one row for each of the seven listed years.
  EXPECT_EQ(data().MSFlexGrid(16).Rows(), 8);
  EXPECT_EQ(column(16, 0, 1, 7), QStringList({"1990", "1992", "1993", "1995", "1996", "1998", "1999"}));
  // Survey 2's sample sizes, proportions and errors likewise by its years.
  EXPECT_EQ(column(17, 3, 1, 3), QStringList(3, QStringLiteral("N/A")));
  EXPECT_FALSE(column(17, 3, 4, 10).contains(QStringLiteral("N/A")));
  // Grid 4's row 41 is survey 2's observed proportions in 1990, before its first year; row 44 is
  // 1993, the first year with values.
  EXPECT_EQ(row(data().MSFlexGrid(4), 41).mid(0, 4), QStringList({"Survey 2", "Observed", "1990", "N/A"}));
  EXPECT_NE(data().MSFlexGrid(4).TextMatrix(44, 3), "N/A");
  EXPECT_EQ(data().MSFlexGrid5->TextMatrix(3, 2), "N/A");
  EXPECT_NE(data().MSFlexGrid5->TextMatrix(4, 2), "N/A");
  // The recruitment starts before the first year (initial equilibrium F).
  EXPECT_EQ(column(6, 0, 1, 2), QStringList({"1986", "1987"}));
  EXPECT_EQ(data().MSFlexGrid(6).Rows(), 15);
}

TEST_F(ResultsTest, TheReportsTextCrossesUnconverted) {
  const QString root = openCase(QStringLiteral("plain"));
  QStringList lines = reportLines();
  const qsizetype label = lines.indexOf(QStringLiteral("Estimated Numbers (000s) of Fish at Age (year,age)"));
  ASSERT_GE(label, 0);
  lines[label + 1] = QStringLiteral("  1.5E+05   0.0000 -7 x12");       // blanks, exponents, zeros kept as written
  lines[label + 2] = QStringLiteral(" 1 2");                           // a short line: empty cells
  lines[label + 3] = QStringLiteral(" 1 2 3 4 5 6");                   // a long one: the rest ignored
  writeReport(lines);
  scan();
  ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
  const platform::FlexGrid& numbers = data().MSFlexGrid(0);
  // Row 1 keeps each word as written, exponent, trailing zeros, sign and letters alike; the year
  // column is set by the reader.
  EXPECT_EQ(row(numbers, 1), QStringList({"1990", "1.5E+05", "0.0000", "-7", "x12"}));
  // The short line fills the first two ages and leaves the last two cells empty.
  EXPECT_EQ(row(numbers, 2), QStringList({"1991", "1", "2", "", ""}));
  // The grid has the year and four ages, so only the first four of the six words are kept.
  EXPECT_EQ(row(numbers, 3), QStringList({"1992", "1", "2", "3", "4"}));
  (void)root;
}

// What the report's options change: the CPUE index and its kind, the
// index kind of the surveys, the status ratios, the selectivity periods,
// the initial equilibrium F and M.
TEST_F(ResultsTest, WithoutACpueFitTheCpueTableIsNAAndItsCaptionsKeepTheirDesign) {
  // "plain" runs from 1990 to 1995 and has no CPUE fit.
  openCase(QStringLiteral("plain"));
  scan();
  ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
  // The five value columns of the CPUE grid are "N/A" in each year, while the year column is still
  // filled.
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(column(18, c, 1, 6), QStringList(6, QStringLiteral("N/A")));
  EXPECT_EQ(column(18, 0, 1, 6), QStringList({"1990", "1991", "1992", "1993", "1994", "1995"}));
  // The captions keep their designed text, double spaces included, and the index kind is left as
  // Biomass.
  EXPECT_EQ(data().SSTab1->TabCaption(1), "CPUE  Biomass  Index ");
  EXPECT_EQ(data().FrameCPUE->Caption(), "CPUE Biomass Index");
  EXPECT_EQ(data().LabelCPUE1->Caption(), "CPUE Biomass Index");
  EXPECT_EQ(data().LabelCPUE2->Caption(), "CPUE Biomass Index");
  EXPECT_EQ(data().lblSumm(6).Caption(), "N/A");
  EXPECT_EQ(data().lblSumm(25).Caption(), "N/A");
  // The chart window's CPUE tab stays disabled and none of its four views is chosen.
  EXPECT_FALSE(charts().SSTab1->TabEnabled(2));
  EXPECT_EQ(charts().SSTab1->TabCaption(2), "CPUE Biomass Index");
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(charts().Option27(i).Value());
}

TEST_F(ResultsTest, IndexKindsNameTheCaptions) {
  struct Case {
    const char* fixture;
    const char* cpue;        // the CPUE captions; "" without a CPUE fit
    const char* surveyKind;  // the last survey's kind
  };
  // The CPUE kind comes from the report's CPUE block; a fixture without a CPUE fit gives "" here
  // and skips those checks.
  const Case cases[] = {{"full", "CPUE Numbers Index", "Numbers"},
                        {"biomass", "CPUE Biomass Index", "Biomass"},
                        {"plain", "", "Biomass"},
                        {"surveys", "", "Numbers"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    // Each case starts without the chart and parameter windows left by the previous one.
    app.unload<resultcharts::FrmOutput>();
    app.unload<FrmSTD>();
    openCase(QString::fromLatin1(c.fixture));
    scan();
    ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
    const QString kind = QString::fromLatin1(c.surveyKind);
    // Survey captions take the kind of the last survey; the tab's caption is padded with spaces,
    // the frame's and labels' are not.
    EXPECT_EQ(data().SSTab1->TabCaption(2), " Survey " + kind + " Index ");
    EXPECT_EQ(data().SSTab1->TabCaption(3), "Fishery Proportion at Age");
    EXPECT_EQ(data().Frame3->Caption(), "Survey " + kind + " Index");
    EXPECT_EQ(data().Label8(12).Caption(), "Survey " + kind + " Index");
    EXPECT_EQ(data().Label8(3).Caption(), "Survey " + kind + " Index");
    // Only for fixtures with a CPUE fit, every CPUE caption of both windows carries the report's
    // kind, the chart tab is enabled and its first view chosen.
    if (*c.cpue) {
      const QString cpue = QString::fromLatin1(c.cpue);
      for (const QString& caption : {data().SSTab1->TabCaption(1), data().FrameCPUE->Caption(),
                                     data().LabelCPUE1->Caption(), data().LabelCPUE2->Caption(),
                                     charts().SSTab1->TabCaption(2)})
        EXPECT_EQ(caption, cpue);
      EXPECT_EQ(charts().Option27(0).Caption(), cpue + " -- Observed and Predicted");
      EXPECT_TRUE(charts().SSTab1->TabEnabled(2));
      EXPECT_TRUE(charts().Option27(0).Value());
      EXPECT_NE(data().lblSumm(6).Caption(), "N/A");
      EXPECT_NE(data().lblSumm(25).Caption(), "N/A");
    }
  }
}

TEST_F(ResultsTest, StatusRatiosAbsentLeaveNAAndEmptyTargets) {
  openCase(QStringLiteral("plain"));
  scan();
  ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
  // Grids 10..13 show one row for each case year; both ratio columns are "N/A" when the report has
  // no status ratios.
  for (int grid = 10; grid <= 13; ++grid) {
    EXPECT_EQ(column(grid, 0, 1, 6), QStringList({"1990", "1991", "1992", "1993", "1994", "1995"}));
    EXPECT_EQ(column(grid, 1, 1, 6), QStringList(6, QStringLiteral("N/A")));
    EXPECT_EQ(column(grid, 2, 1, 6), QStringList(6, QStringLiteral("N/A")));
  }
  // The target captions stay empty, not "N/A", when the ratios are absent.
  for (int i = 7; i <= 10; ++i) EXPECT_EQ(data().lblRatio(i).Caption(), "");
  // No initial equilibrium F: "N/A", and the fishery selectivity is found
  // on the line tested for it.
  EXPECT_EQ(data().lblRatio(6).Caption(), "N/A");
  EXPECT_NE(data().MSFlexGrid(14).TextMatrix(1, 1), "");
}

TEST_F(ResultsTest, StatusRatiosPresentGiveTheirTargetsAndEveryYear) {
  openCase(QStringLiteral("full"));
  scan();
  // The targets come from the "=" values of the ratio labels, such as "Target F=0.3".
  EXPECT_EQ(data().lblRatio(7).Caption(), "0.3");
  EXPECT_EQ(data().lblRatio(8).Caption(), "0.45");
  EXPECT_EQ(data().lblRatio(9).Caption(), "1500");
  EXPECT_EQ(data().lblRatio(10).Caption(), "800");
  // Column 1 holds a ratio in each year; column 2 is "N/A" in all ten years of "full".
  for (int grid = 10; grid <= 13; ++grid) {
    EXPECT_FALSE(column(grid, 1, 1, 10).contains(QStringLiteral("N/A"))) << grid;
    EXPECT_EQ(column(grid, 2, 1, 10), QStringList(10, QStringLiteral("N/A"))) << grid;
  }
  EXPECT_NE(data().lblRatio(6).Caption(), "N/A");
}

// The initial equilibrium F and the status ratios are tested on the line
// where they would stand: each present or absent, the next block still
// finds its line.
TEST_F(ResultsTest, TheOptionalBlocksHandTheirLineOnPresentOrAbsent) {
  struct Case {
    const char* name;
    // Each label is removed together with the line after it, which holds its value.
    QStringList dropped;  // report lines starting so are cut, with the line after each
    const char* initialF;
    const char* targetF;
  };
  const Case cases[] = {
      {"both", {}, "0.05", "0.3"},
      {"no initial equilibrium F", {"Initial Equilibrium Fishing Mortality"}, "N/A", "0.3"},
      {"no status ratios", {"Ratio of Annual"}, "0.05", ""},
      {"neither", {"Initial Equilibrium Fishing Mortality", "Ratio of Annual"}, "N/A", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openCase(QStringLiteral("full"));
    QStringList lines = reportLines();
    for (const QString& drop : c.dropped) {
      // Going from the end, removing the two lines at i never skips a line yet to be checked, and
      // i starts at size-2 so line i+1 always exists.
      for (qsizetype i = lines.size() - 2; i >= 0; --i) {
        if (lines[i].startsWith(drop)) lines.remove(i, 2);
      }
    }
    writeReport(lines);
    scan();
    ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(data().lblRatio(6).Caption(), c.initialF);
    EXPECT_EQ(data().lblRatio(7).Caption(), c.targetF);
    // The target grid holds "N/A" exactly when the status ratios were cut.
    EXPECT_EQ(data().MSFlexGrid(10).TextMatrix(1, 1) == QStringLiteral("N/A"), !*c.targetF);
    // The first fishery selectivity row is the same in every case, so the next block finds its
    // line whether or not the optional blocks stand before it.
    EXPECT_EQ(row(data().MSFlexGrid(14), 1), QStringList({"Age 1", "0.107042", "0.084764"}));
  }
}

TEST_F(ResultsTest, ATargetLabelWithoutItsSignLeavesTheCaptionEmptyAndStillReadsTheRatios) {
  openCase(QStringLiteral("full"));
  QStringList lines = reportLines();
  // The label's "F=0.3" is dropped, and a space is put after the "=" of the limit label two lines
  // on.
  const qsizetype at = lines.indexOf(QStringLiteral("Ratio of Annual Fishing Mortality to Target F=0.3 by Year"));
  ASSERT_GE(at, 0);
  lines[at] = QStringLiteral("Ratio of Annual Fishing Mortality to Target by Year");
  lines[at + 2].replace(QStringLiteral("Limit F=0.45"), QStringLiteral("Limit F= 0.45"));
  writeReport(lines);
  scan();
  ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
  // Without "F=", the target caption is empty, but the ratios under the label are still read.
  EXPECT_EQ(data().lblRatio(7).Caption(), "");
  EXPECT_FALSE(column(10, 1, 1, 10).contains(QStringLiteral("N/A")));
  // A blank after "=" still gives the limit 0.45.
  EXPECT_EQ(data().lblRatio(8).Caption(), "0.45");
}

// Each header runs from a period's start year to the year before the next start, and the last
// period runs to the case's last year.
TEST_F(ResultsTest, PeriodHeadersRunFromEachStartToTheYearBeforeTheNext) {
  struct Case {
    const char* fixture;
    QStringList headers;
  };
  const Case cases[] = {
      {"plain", {"", "Period 1: 1990-1995"}},
      {"full", {"", "Period 1: 1990-1994", "Period 2: 1995-1999"}},
      {"biomass", {"", "Period 1: 1990-1991", "Period 2: 1992-1993", "Period 3: 1994-1995"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    openCase(QString::fromLatin1(c.fixture));
    scan();
    ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
    // Row 0 of the fishery selectivity grid: an empty corner cell, then one header per period.
    EXPECT_EQ(row(data().MSFlexGrid(14), 0), c.headers);
  }
}

TEST_F(ResultsTest, NaturalMortalityLinesPresentAbsentOrPartial) {
  struct Case {
    const char* name;
    const char* fixture;
    QStringList dropped;  // the lines starting so are cut from the report
    bool scalar, multiplier, atAge;
  };
  // Each flag says which of the scalar, multiplier and M at age lines the report keeps.
  const Case cases[] = {
      {"estimated", "full", {}, true, true, true},
      {"not estimated", "plain", {}, false, false, false},
      {"no scalar", "full", {"M scalar="}, false, true, true},
      {"scalar and M at age", "full", {"M multiplier="}, true, false, true},
      {"multiplier only", "full", {"M scalar=", "M at age="}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.unload<FrmSTD>();
    openCase(QString::fromLatin1(c.fixture));
    QStringList lines = reportLines();
    for (const QString& drop : c.dropped) {
      // Every line starting so is removed; the ASSERT fails a case whose line was not in the
      // report.
      const auto kept = std::remove_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(drop); });
      ASSERT_NE(kept, lines.end());
      lines.erase(kept, lines.end());
    }
    writeReport(lines);
    // Without M in the standard-deviation file its reader keeps the
    // report's estimate, and shows "N/A" where the report gave none.
    QStringList stdDevs = linesOf(app.state.StdFileName);
    // Lines whose second word is "M" are removed from the standard-deviation file, so the
    // parameters shown below come from the report alone.
    stdDevs.removeIf([](const QString& l) { return l.split(u' ', Qt::SkipEmptyParts).value(1) == QStringLiteral("M"); });
    writeLines(app.state.StdFileName, stdDevs);
    scan();
    ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
    const QStringList report = reportLines();
    // Text after the first "=" of the first report line that starts with `start`; empty when no
    // line does.
    auto after = [&](const QString& start) {
      for (const QString& l : report)
        if (l.startsWith(start)) return l.mid(l.indexOf(u'=') + 1);
      return QString();
    };
    // The M scalar caption is the report's value, or "N/A" when its line was cut.
    EXPECT_EQ(parameters().lblEst(0).Caption(),
              c.scalar ? after(QStringLiteral("M scalar=")).trimmed() : QStringLiteral("N/A"));
    // The grid shows the first word of the multiplier line, or "N/A".
    const QString mult = c.multiplier ? after(QStringLiteral("M multiplier=")).split(u' ', Qt::SkipEmptyParts).value(0)
                                      : QStringLiteral("N/A");
    EXPECT_EQ(parameters().MSFlexGrid(4).TextMatrix(1, 1), mult);
    EXPECT_EQ(parameters().MSFlexGrid(4).TextMatrix(1, 0), "Age 1");
    EXPECT_EQ(parameters().MSFlexGrid(4).TextMatrix(0, 1), "M-mult");
    // Row 2 of grid 5 holds the second word after "M at age=", or "N/A".
    const QString atAge = c.atAge ? after(QStringLiteral("M at age=")).split(u' ', Qt::SkipEmptyParts).value(1)
                                  : QStringLiteral("N/A");
    EXPECT_EQ(parameters().MSFlexGrid(5).TextMatrix(2, 1), atAge);
    // The unfished mean recruitment follows them, or the last selectivity line.
    EXPECT_EQ(data().lblUnfished(0).Caption(), after(QStringLiteral("Unfished mean recruitment")).trimmed());
    // Guards against both sides being empty, which would make the check above pass.
    EXPECT_FALSE(data().lblUnfished(0).Caption().isEmpty());
  }
}

TEST_F(ResultsTest, ScanningTwiceInARowRebuildsEveryTableFromTheReport) {
  openCase(QStringLiteral("surveys"));
  scan();
  const QString first = DumpResults(app);
  // Both a list choice and a cell are changed, so the second scan must reset the choice and
  // rebuild the cell from the report.
  data().cmbJumpSurvey->setListIndex(2);
  data().MSFlexGrid(0).setTextMatrix(1, 1, QStringLiteral("typed over"));
  scan();
  ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
  EXPECT_EQ(DumpResults(app), first);
  // The list counts equal those of a single scan, so the second scan refilled the lists rather
  // than adding to them.
  EXPECT_EQ(data().cmbJumpSurvey->ListCount(), 3);
  EXPECT_EQ(data().Combo1->ListCount(), 4);
  EXPECT_EQ(data().Combo2->ListCount(), 12);
  // The survey list's choice goes back to its first entry.
  EXPECT_EQ(data().cmbJumpSurvey->ListIndex(), 0);
}

}  // namespace
}  // namespace results::testing
