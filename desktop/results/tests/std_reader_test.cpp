// The standard-deviation reader after the report: where every quantity of
// each fixture set's file lands, the one-line file of a run without a
// Hessian and an empty file, vectors shorter or longer than the case's
// count and lines under another name, periods without ages, and the names
// the reader passes over.
#include <QPointer>

#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/results/std_reader.h"
#include "desktop/results/tests/results_test.h"
#include "platform/services.h"

namespace results::testing {
namespace {

using platform::mb::Exclamation;

const QString NA = QStringLiteral("N/A");

class StdReading : public ResultsTest {
 protected:
  QStringList stdLines() const { return linesOf(app.state.StdFileName); }
  void writeStd(const QStringList& lines) const { writeLines(app.state.StdFileName, lines); }

  // The standard-deviation file with its lines edited: `edit` gets the
  // lines of `name` (their positions in the file) and the whole file.
  void editStd(const QString& name, const std::function<void(const QList<qsizetype>&, QStringList&)>& edit) const {
    QStringList lines = stdLines();
    QList<qsizetype> at;
    for (qsizetype i = 0; i < lines.size(); ++i)
      if (lines[i].split(u' ', Qt::SkipEmptyParts).value(1) == name) at << i;
    ASSERT_FALSE(at.isEmpty()) << name.toStdString();
    edit(at, lines);
    writeStd(lines);
  }


  static QString warning() {
    return box(Exclamation, QStringLiteral("WARNING -- Standard Deviation File Contains No Data -- \r\n"
                                           "Hessian matrix may not be positive definite"));
  }

  // The number of ages the input window says period p estimates.
  int agesOfPeriod(int p) { return app.get<inputeditor::FrmInput>().CellSheet(11).TextMatrix(p, 1).toInt(); }
  QString initialSelectivity(int p, int a) { return app.get<inputeditor::FrmPin>().CellSheet1(4).TextMatrix(p, a); }
  QString initialCurve(int r, int p) { return app.get<inputeditor::FrmPin>().CellSheet1(2).TextMatrix(r, p); }

  platform::FlexGrid& selectivity() { return parameters().MSFlexGrid(2); }
};

QStringList values(const QList<QStringList>& elements, int word) {
  QStringList taken;
  for (const QStringList& element : elements) taken << element.value(word);
  return taken;
}

// Every place of the standard-deviation reader, checked against the file
// by the places each name goes to: a name the file holds gives its words, a
// name it lacks leaves the place's starting content.
TEST_F(StdReading, EachFixtureSetsEstimatesAndStandardDeviationsLandInTheirPlaces) {
  struct Case {
    const char* fixture;
    QStringList holds;   // names the run estimated, which the file must hold
    QStringList lacks;   // names it kept fixed
  };
  const Case cases[] = {
      {"full", {"M", "log_beta_FISH"}, {"qCPUE", "exp_CPUE", "log_gamma_FISH", "qSURVEY", "log_sel_period_FISH"}},
      {"plain", {"mean_log_rec", "log_avg_fmort"}, {"M", "qCPUE"}},
      {"biomass", {"log_beta_SURVEY", "log_a50_SURVEY"}, {"M", "qCPUE", "qSURVEY"}},
      {"surveys", {"log_beta_SURVEY"}, {"M"}},
      {"catchability",
       {"qCPUE", "log_beta_FISH", "log_a50_FISH", "qSURVEY", "log_beta_SURVEY"},
       {"M", "exp_CPUE", "log_gamma_FISH", "exp_SURVEY", "log_gamma_SURVEY", "log_sel_period_FISH"}},
      {"nonparametric", {"log_sel_period_FISH"}, {"M", "log_avg_fmort", "log_beta_FISH", "qCPUE", "qSURVEY"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    app.unload<FrmSTD>();
    openCase(QString::fromLatin1(c.fixture));
    for (const QString& name : c.holds) EXPECT_FALSE(stdElements(name).isEmpty()) << name.toStdString();
    for (const QString& name : c.lacks) EXPECT_TRUE(stdElements(name).isEmpty()) << name.toStdString();
    scan();
    ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
    EXPECT_TRUE(app.state.StdDevAvailable);
    EXPECT_FALSE(app.state.ParEstimatesAvailable);
    const shell::CaseState& s = app.state;
    const int years = s.CaseNumYears;
    const int ages = s.CaseNumAges;
    const int recruitmentYears = s.CaseLastYear - s.CaseFirstRecDevYear + 1;

    // The point estimates; without its name a label shows "N/A", but the
    // log of average F keeps its blank and M what the report gave.
    const struct {
      const char* name;
      int label;
      const char* without;
    } scalars[] = {{"M", 0, "N/A"},      {"mean_log_rec", 1, "N/A"}, {"log_avg_fmort", 2, ""},
                   {"qCPUE", 3, "N/A"}, {"exp_CPUE", 4, "N/A"},     {"meanR", 5, "N/A"}};
    for (const auto& scalar : scalars) {
      const QList<QStringList> e = stdElements(QString::fromLatin1(scalar.name));
      const QString without = QString::fromLatin1(scalar.without);
      EXPECT_EQ(parameters().lblEst(scalar.label).Caption(), e.isEmpty() ? without : e[0][0]) << scalar.name;
      EXPECT_EQ(parameters().lblStd(scalar.label).Caption(), e.isEmpty() ? without : e[0][1]) << scalar.name;
    }

    // The deviations, a row per year.
    const platform::FlexGrid& recDevs = parameters().MSFlexGrid(0);
    EXPECT_EQ(row(recDevs, 0), QStringList({"Year", "Rec. Dev.", "Std. Dev."}));
    ASSERT_EQ(recDevs.Rows(), recruitmentYears + 1);
    EXPECT_EQ(recDevs.TextMatrix(1, 0), QString::number(s.CaseFirstRecDevYear));
    EXPECT_EQ(cells(recDevs, 1, 1, recruitmentYears), values(stdElements(QStringLiteral("rec_dev")), 0));
    EXPECT_EQ(cells(recDevs, 2, 1, recruitmentYears), values(stdElements(QStringLiteral("rec_dev")), 1));
    const platform::FlexGrid& fDevs = parameters().MSFlexGrid(1);
    EXPECT_EQ(row(fDevs, 0), QStringList({"Year", "F Mort. Dev.", "Std. Dev."}));
    ASSERT_EQ(fDevs.Rows(), years + 1);
    EXPECT_EQ(cells(fDevs, 0, years, years), QStringList{QString::number(s.CaseLastYear)});
    EXPECT_EQ(cells(fDevs, 1, 1, years), values(stdElements(QStringLiteral("fmort_dev")), 0));
    EXPECT_EQ(cells(fDevs, 2, 1, years), values(stdElements(QStringLiteral("fmort_dev")), 1));

    // The fishery selectivity: the curve's parameters, then the log
    // selectivity by age, each period's values beside their standard
    // deviations; the parameter window's initial values where the run kept
    // them.
    const int periods = s.CaseNumSelPeriods;
    ASSERT_EQ(selectivity().Rows(), ages + 4);
    ASSERT_EQ(selectivity().Cols(), 2 * periods + 1);
    const char* const curve[] = {"log_gamma_FISH", "log_beta_FISH", "log_a50_FISH"};
    for (int r = 1; r <= 3; ++r) {
      const QList<QStringList> e = stdElements(QString::fromLatin1(curve[r - 1]));
      for (int p = 1; p <= periods; ++p) {
        EXPECT_EQ(selectivity().TextMatrix(r, 2 * p - 1), e.isEmpty() ? initialCurve(r, p) : e[p - 1][0]) << curve[r - 1];
        EXPECT_EQ(selectivity().TextMatrix(r, 2 * p), e.isEmpty() ? NA : e[p - 1][1]) << curve[r - 1];
      }
    }
    const QList<QStringList> bySelectivityAge = stdElements(QStringLiteral("log_sel_period_FISH"));
    int k = 0;
    for (int p = 1; p <= periods; ++p) {
      for (int a = 1; a <= ages; ++a) {
        SCOPED_TRACE(QStringLiteral("period %1 age %2").arg(p).arg(a).toStdString());
        const bool estimated = !bySelectivityAge.isEmpty() && a <= agesOfPeriod(p);
        const QString initial = initialSelectivity(p, a).trimmed().isEmpty() ? NA : initialSelectivity(p, a);
        EXPECT_EQ(selectivity().TextMatrix(a + 3, 2 * p - 1), estimated ? bySelectivityAge[k][0] : initial);
        EXPECT_EQ(selectivity().TextMatrix(a + 3, 2 * p), estimated ? bySelectivityAge[k][1] : NA);
        if (estimated) ++k;
      }
    }
    EXPECT_EQ(k, bySelectivityAge.size());

    // The survey parameters: "N/A" in both columns of a parameter the run
    // kept fixed.
    const platform::FlexGrid& surveys = parameters().MSFlexGrid(3);
    ASSERT_EQ(surveys.Cols(), 2 * s.CaseNumSurveys + 1);
    EXPECT_EQ(surveys.TextMatrix(0, 2 * s.CaseNumSurveys), QStringLiteral("Survey %1 Std. Dev.").arg(s.CaseNumSurveys));
    const char* const surveyNames[] = {"qSURVEY", "exp_SURVEY", "log_gamma_SURVEY", "log_beta_SURVEY",
                                       "log_a50_SURVEY"};
    for (int r = 1; r <= 5; ++r) {
      const QList<QStringList> e = stdElements(QString::fromLatin1(surveyNames[r - 1]));
      for (int k = 1; k <= s.CaseNumSurveys; ++k) {
        EXPECT_EQ(surveys.TextMatrix(r, 2 * k - 1), e.isEmpty() ? NA : e[k - 1][0]) << surveyNames[r - 1];
        EXPECT_EQ(surveys.TextMatrix(r, 2 * k), e.isEmpty() ? NA : e[k - 1][1]) << surveyNames[r - 1];
      }
    }

    // The standard deviations of "Output Data": the report's values beside
    // them stay.
    const struct {
      const char* name;
      int grid;
      int column;
      int count;
    } series[] = {{"popnbiom", 5, 2, years},         {"spawnbiom", 5, 4, years},
                  {"explbiom", 5, 6, years},         {"recruitment", 6, 2, recruitmentYears},
                  {"surplus_production", 8, 2, years - 1}, {"fullF", 9, 2, years}};
    for (const auto& one : series) {
      const QList<QStringList> e = stdElements(QString::fromLatin1(one.name));
      EXPECT_EQ(e.size(), one.count) << one.name;
      EXPECT_EQ(column(one.grid, one.column, 1, one.count), values(e, 1)) << one.name;
    }
    const char* const ratios[] = {"deppopnbiom", "deppopnbiom_depyr", "depspawnbiom", "depspawnbiom_depyr", "depF",
                                  "depF_depyr"};
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(data().lblRatioStdDev(i).Caption(), stdElements(QString::fromLatin1(ratios[i])).value(0).value(1));
    const platform::FlexGrid& numbers = data().MSFlexGrid(0);
    EXPECT_EQ(numbers.TextMatrix(numbers.Rows() - 2, 0), "Last Year Std. Dev.");
    EXPECT_EQ(row(numbers, numbers.Rows() - 2).mid(1), values(stdElements(QStringLiteral("endN")), 1));
    EXPECT_EQ(row(numbers, numbers.Rows() - 1).mid(1), values(stdElements(QStringLiteral("projN")), 1));
    // The status ratios have no standard deviations in the file.
    for (int grid = 10; grid <= 13; ++grid) EXPECT_EQ(column(grid, 2, 1, years), QStringList(years, NA)) << grid;
  }
}

// The one line a run stores when the estimator left no file: a warning, and
// no window changes; the output parameter reader then fills them.
TEST_F(StdReading, TheNoHessianLineWarnsAndLeavesTheWindowsToTheOutputParameterReader) {
  const struct {
    const char* name;
    const char* line;
  } cases[] = {{"as the run writes it", "Hessian matrix does not appear to be positive definite"},
               {"with blanks around it", "   Hessian matrix does not appear to be positive definite  "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openCase(QStringLiteral("full"));
    const qsizetype boxes = services.boxes().size();
    scan();
    ASSERT_EQ(services.boxes().size(), boxes) << services.boxTexts().join(u'\n').toStdString();
    const QString before = DumpResults(app);
    writeStd({QString::fromLatin1(c.line)});

    services.answerNext(QStringLiteral("WARNING"), platform::answer::OK);
    ReadStdDevFile(app);
    EXPECT_EQ(shown().mid(boxes), QStringList{warning()});
    EXPECT_FALSE(app.state.StdDevAvailable);
    EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);
    // Nothing but the flag it cleared.
    app.state.StdDevAvailable = true;
    EXPECT_EQ(DumpResults(app), before);

    services.answerNext(QStringLiteral("WARNING"), platform::answer::OK);
    scan();
    EXPECT_EQ(shown().mid(boxes), QStringList({warning(), warning()}));
    EXPECT_FALSE(app.state.StdDevAvailable);
    EXPECT_TRUE(app.state.ParEstimatesAvailable);
    EXPECT_EQ(parameters().lblEst(1).Caption(), parValues(QStringLiteral("mean_log_rec")).value(0).value(0));
    EXPECT_EQ(parameters().lblStd(1).Caption(), NA);
  }
}

// The estimator leaves the file empty when its variance step stops: the
// read fails naming the file, "Output Parameters" goes with what the
// report had put there, and the output parameter reader loads it afresh.
TEST_F(StdReading, AnEmptyFileFailsNamingItAndTheOutputParameterReaderLoadsTheWindowAfresh) {
  openCase(QStringLiteral("full"));
  platform::writeFileBytes(app.state.StdFileName, QByteArray());
  QStringList unloaded;
  QObject::connect(&app, &platform::WindowRegistry::unloaded,
                   [&unloaded](QWidget* window) { unloaded << window->objectName(); });
  const QString failure = QStringLiteral("Error Scanning in Standard Deviations File\r\n") + app.state.StdFileName +
                          QStringLiteral("\r\nInput past end of file");
  services.answerNext(QStringLiteral("Error Scanning in Standard Deviations File"), platform::answer::OK);
  scan();
  EXPECT_EQ(shown(), QStringList{box(Exclamation, failure)});
  EXPECT_EQ(unloaded, QStringList{"frmSTD"});
  EXPECT_FALSE(app.state.StdDevAvailable);
  EXPECT_TRUE(app.state.ParEstimatesAvailable);
  EXPECT_TRUE(app.state.ResultsLoaded);
  ASSERT_TRUE(app.isLoaded<FrmSTD>());
  // The M estimate comes from the output parameter file now; the M at age
  // the report gave went with the first window.
  EXPECT_EQ(parameters().lblEst(0).Caption(), parValues(QStringLiteral("M")).value(0).value(0));
  EXPECT_EQ(parameters().lblStd(0).Caption(), NA);
  EXPECT_EQ(parameters().MSFlexGrid(5).Rows(), 2);
  EXPECT_EQ(parameters().MSFlexGrid(5).TextMatrix(1, 1), "");
}

// A vector takes the case's count of lines, but only lines under its own
// name: a line under another name ends it, the places left keep their
// starting contents, and the line is read as its own name's; lines under
// its name after a complete vector are passed over.
TEST_F(StdReading, AVectorTakesTheCasesCountOfLinesUnderItsOwnName) {
  openCase(QStringLiteral("full"));  // 14 recruitment years, 10 years, 2 periods
  const QList<QStringList> recDevs = stdElements(QStringLiteral("rec_dev"));
  const QList<QStringList> fDevs = stdElements(QStringLiteral("fmort_dev"));
  const QList<QStringList> betas = stdElements(QStringLiteral("log_beta_FISH"));
  const QList<QStringList> avgF = stdElements(QStringLiteral("log_avg_fmort"));
  const QString whole = platform::decodeText(readBytes(app.state.StdFileName));
  ASSERT_EQ(recDevs.size(), 14);
  ASSERT_EQ(fDevs.size(), 10);

  {
    SCOPED_TRACE("short: the last F deviation missing");
    editStd(QStringLiteral("fmort_dev"), [](const QList<qsizetype>& at, QStringList& lines) { lines.remove(at.last()); });
    scan();
    ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
    const platform::FlexGrid& grid = parameters().MSFlexGrid(1);
    EXPECT_EQ(cells(grid, 1, 1, 9), values(fDevs.mid(0, 9), 0));
    EXPECT_EQ(cells(grid, 2, 1, 9), values(fDevs.mid(0, 9), 1));
    EXPECT_EQ(row(grid, 10), QStringList({"1999", "", ""}));
    // The line that ended the vector is read as its own.
    EXPECT_EQ(selectivity().TextMatrix(2, 1), betas[0][0]);
    EXPECT_EQ(selectivity().TextMatrix(2, 4), betas[1][1]);
    EXPECT_TRUE(app.state.StdDevAvailable);
  }
  {
    SCOPED_TRACE("long: one recruitment deviation too many");
    platform::writeFileBytes(app.state.StdFileName, whole.toUtf8());
    editStd(QStringLiteral("rec_dev"), [](const QList<qsizetype>& at, QStringList& lines) {
      lines.insert(at.last() + 1, QStringLiteral("    99   rec_dev             9.9999e+00 8.8888e+00"));
    });
    scan();
    ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
    const platform::FlexGrid& grid = parameters().MSFlexGrid(0);
    EXPECT_EQ(cells(grid, 1, 1, 14), values(recDevs, 0));
    EXPECT_EQ(cells(grid, 2, 1, 14), values(recDevs, 1));
    EXPECT_EQ(parameters().lblEst(2).Caption(), avgF[0][0]);
    EXPECT_EQ(parameters().lblStd(2).Caption(), avgF[0][1]);
  }
  {
    SCOPED_TRACE("renamed: the last recruitment deviation under another name");
    platform::writeFileBytes(app.state.StdFileName, whole.toUtf8());
    editStd(QStringLiteral("rec_dev"), [](const QList<qsizetype>& at, QStringList& lines) {
      lines[at.last()].replace(QStringLiteral(" rec_dev "), QStringLiteral(" log_avg_fmort "));
    });
    scan();
    ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
    const platform::FlexGrid& grid = parameters().MSFlexGrid(0);
    EXPECT_EQ(cells(grid, 1, 1, 13), values(recDevs.mid(0, 13), 0));
    EXPECT_EQ(row(grid, 14), QStringList({"1999", "", ""}));
    // Read as the log of average F, then the file's own line of it wins.
    EXPECT_EQ(parameters().lblEst(2).Caption(), avgF[0][0]);
    EXPECT_TRUE(app.state.StdDevAvailable);
  }
}

// The input window's ages per period no longer those of the run: the
// selectivity vector takes one line more than the run wrote, and ends at the
// survey parameter that follows instead of taking its values.
TEST_F(StdReading, SelectivityAgesNoLongerThoseOfTheRunNeverTakeAnotherQuantitysValues) {
  openCase(QStringLiteral("nonparametric"));  // 3, 1 and 2 ages in the run
  const QList<QStringList> bySelectivityAge = stdElements(QStringLiteral("log_sel_period_FISH"));
  const QList<QStringList> surveyBetas = stdElements(QStringLiteral("log_beta_SURVEY"));
  ASSERT_EQ(bySelectivityAge.size(), 6);
  ASSERT_FALSE(surveyBetas.isEmpty());
  app.get<inputeditor::FrmInput>().CellSheet(11).setTextMatrix(1, 1, QStringLiteral("4"));
  scan();
  ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
  // Period 1 takes four lines (the fourth is the run's period 2), period 2
  // the fifth, period 3 the sixth; its second age keeps its start.
  EXPECT_EQ(cells(selectivity(), 1, 4, 7), values(bySelectivityAge.mid(0, 4), 0));
  EXPECT_EQ(selectivity().TextMatrix(4, 3), bySelectivityAge[4][0]);
  EXPECT_EQ(selectivity().TextMatrix(4, 5), bySelectivityAge[5][0]);
  EXPECT_EQ(selectivity().TextMatrix(5, 5), initialSelectivity(3, 2));
  EXPECT_EQ(selectivity().TextMatrix(5, 6), NA);
  // The survey's own line is read as its own.
  EXPECT_EQ(parameters().MSFlexGrid(3).TextMatrix(4, 1), surveyBetas[0][0]);
  EXPECT_EQ(parameters().MSFlexGrid(3).TextMatrix(4, 2), surveyBetas[0][1]);
}

// Counts (3, 0, 2): period 2 takes no line and keeps the parameter window's
// values. A file of the run's six lines has one line more than five, which
// follows the complete vector under its name and is passed over.
TEST_F(StdReading, APeriodWithoutAgesTakesNoLine) {
  const struct {
    const char* name;
    bool dropPeriod2;
  } cases[] = {{"period 2's line left out", true}, {"the run's six lines", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app.unload<FrmSTD>();
    openCase(QStringLiteral("nonparametric"));
    const QList<QStringList> run = stdElements(QStringLiteral("log_sel_period_FISH"));
    ASSERT_EQ(run.size(), 6);
    if (c.dropPeriod2) {
      editStd(QStringLiteral("log_sel_period_FISH"),
              [](const QList<qsizetype>& at, QStringList& lines) { lines.remove(at[3]); });
    }
    const QList<QStringList> file = stdElements(QStringLiteral("log_sel_period_FISH"));
    app.get<inputeditor::FrmInput>().CellSheet(11).setTextMatrix(2, 1, QStringLiteral("0"));
    scan();
    ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(cells(selectivity(), 1, 4, 6), values(file.mid(0, 3), 0));
    EXPECT_EQ(cells(selectivity(), 2, 4, 6), values(file.mid(0, 3), 1));
    EXPECT_EQ(cells(selectivity(), 5, 4, 5), values(file.mid(3, 2), 0));
    EXPECT_EQ(cells(selectivity(), 6, 4, 5), values(file.mid(3, 2), 1));
    for (int a = 1; a <= 5; ++a) {
      const QString initial = initialSelectivity(2, a).trimmed().isEmpty() ? NA : initialSelectivity(2, a);
      EXPECT_EQ(selectivity().TextMatrix(a + 3, 3), initial) << a;
      EXPECT_EQ(selectivity().TextMatrix(a + 3, 4), NA) << a;
    }
    // Ages the run does not estimate keep their start.
    EXPECT_EQ(selectivity().TextMatrix(7, 1), initialSelectivity(1, 4).trimmed().isEmpty() ? NA : initialSelectivity(1, 4));
    EXPECT_TRUE(app.state.StdDevAvailable);
  }
}

// Names as the reader tests them: "m" is not M, "qcpue" is CPUE q, a
// scalar repeated later wins, an unknown name is passed over; words cross
// exactly as written.
TEST_F(StdReading, NamesAreTestedAsTheirRowsSayAndWordsCrossAsWritten) {
  openCase(QStringLiteral("full"));
  const QList<QStringList> m = stdElements(QStringLiteral("M"));
  QStringList lines = stdLines();
  lines << QStringLiteral("   200   m                   5.0000e-01 1.0000e-01")
        << QStringLiteral("   201   qcpue               0.0000 1.2500e-02")
        << QStringLiteral("   202   unknown_thing       7.0e+00")
        << QStringLiteral("   203   meanR               1.5E+05")  // a short line: its standard deviation empty
        // Parameters none of the fixture runs estimates: dome-shaped
        // selectivity and the exponents of the indices.
        << QStringLiteral("   204   EXP_cpue            9.5000e-01 4.0000e-02")
        << QStringLiteral("   205   log_gamma_FISH     -1.2000e+00 3.0000e-01")
        << QStringLiteral("   206   log_gamma_FISH     -1.3000e+00 3.1000e-01")
        << QStringLiteral("   207   exp_SURVEY          1.1000e+00 5.0000e-02")
        << QStringLiteral("   208   exp_SURVEY          1.2000e+00 6.0000e-02");
  writeStd(lines);
  scan();
  ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
  EXPECT_EQ(parameters().lblEst(0).Caption(), m[0][0]);
  EXPECT_EQ(parameters().lblStd(0).Caption(), m[0][1]);
  EXPECT_EQ(parameters().lblEst(3).Caption(), "0.0000");
  EXPECT_EQ(parameters().lblStd(3).Caption(), "1.2500e-02");
  EXPECT_EQ(parameters().lblEst(5).Caption(), "1.5E+05");
  EXPECT_EQ(parameters().lblStd(5).Caption(), "");
  EXPECT_EQ(parameters().lblEst(4).Caption(), "9.5000e-01");
  EXPECT_EQ(parameters().lblStd(4).Caption(), "4.0000e-02");
  EXPECT_EQ(row(selectivity(), 1), QStringList({"Log gamma", "-1.2000e+00", "3.0000e-01", "-1.3000e+00", "3.1000e-01"}));
  EXPECT_EQ(row(parameters().MSFlexGrid(3), 2),
            QStringList({"Survey exp", "1.1000e+00", "5.0000e-02", "1.2000e+00", "6.0000e-02"}));
  EXPECT_TRUE(app.state.StdDevAvailable);
}

// A failure ends the read at once; the output parameter reader follows.
TEST_F(StdReading, AFailureEndsTheReadAndTheOutputParameterReaderFollows) {
  const struct {
    const char* name;
    const char* fixture;
    std::function<void()> edit;
    const char* error;
  } cases[] = {
      {"the file ends inside a vector", "full",
       [this] {
         const QStringList lines = stdLines();
         writeStd(lines.mid(0, lines.size() - 1));  // the average F one year short
       },
       "Input past end of file"},
      {"an age count beyond 16 bits", "nonparametric",
       [this] { app.get<inputeditor::FrmInput>().CellSheet(11).setTextMatrix(1, 1, QStringLiteral("40000")); },
       "Overflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app.unload<FrmSTD>();
    openCase(QString::fromLatin1(c.fixture));
    c.edit();
    const QString failure = QStringLiteral("Error Scanning in Standard Deviations File\r\n") + app.state.StdFileName +
                            QStringLiteral("\r\n") + QString::fromLatin1(c.error);
    const qsizetype before = services.boxes().size();
    services.answerNext(failure, platform::answer::OK);
    scan();
    EXPECT_EQ(shown().mid(before), QStringList{box(Exclamation, failure)});
    EXPECT_FALSE(app.state.StdDevAvailable);
    EXPECT_TRUE(app.state.ParEstimatesAvailable);
    EXPECT_EQ(data().lblRatioStdDev(0).Caption(), NA);
    EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);
  }
}

}  // namespace
}  // namespace results::testing
