// Recruitment, catch biomass, surplus production, average F and the F
// ratios; then the status ratios, selectivity, the objective function, the
// likelihood components and the root mean square errors.
#include "desktop/app/app.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/report_grids.h"
#include "desktop/results/report_scan.h"
#include "platform/flexgrid/flexgrid.h"

namespace results::report {

namespace {

// A table of values by year: its shape, header row and year column.
void setUpYearTable(Scan& scan, OutputDataGrid table, long rows, int cols, int headerHeight, const QStringList& texts,
                    const QList<int>& widths, int years) {
  // The shape comes first so that every later write falls inside it. `rows` counts the header row,
  // while `years` labels only rows 1 to `years`, so any rows beyond that keep an empty column 0.
  platform::FlexGrid& grid = scan.data().MSFlexGrid(table);
  shape(grid, rows, cols);
  grid.setRowHeight(0, headerHeight);
  grid.setColWidth(0, 600);
  headers(grid, texts);
  yearsDown(grid, 1, years, scan.state.CaseFirstYear);
  // widths[c] sizes column c + 1; column 0 stays at the 600 twips set above, whatever the list
  // holds.
  for (int c = 0; c < widths.size(); ++c) grid.setColWidth(c + 1, widths[c]);
}

void setUpRecruitmentGrid(Scan& scan) {
  // The row count is the header plus one row per year from the first recruitment-deviation year to
  // the last year, so 1985 to 2000 gives 16 + 1 = 17. No years are written here (count 0): the
  // recruitment block reads the report's years into column 0 and the estimates into column 1, and
  // the residuals block fills column 3.
  const shell::CaseState& s = scan.state;
  // Its years are those the report lists, from the first recruitment year.
  setUpYearTable(scan, OutputDataGrid::Recruitment, long(s.CaseLastYear) - s.CaseFirstRecDevYear + 2, 4, 700,
                 {QStringLiteral("Year"), QStringLiteral("Recruitment"), QStringLiteral("Standard Deviations"),
                  QStringLiteral("Standardized Log-Scale Residuals")},
                 {1300, 1300, 1300}, 0);
}

void setUpCatchBiomassGrid(Scan& scan) {
  const int years = scan.state.CaseNumYears;
  // The table has a header plus one row per case year; the following blocks fill the observed,
  // predicted, residual and log-scale residual columns 1 to 4 with Count::Years values each.
  setUpYearTable(scan, OutputDataGrid::CatchBiomass, years + 1L, 5, 700,
                 {QStringLiteral("Year"), QStringLiteral("Observed"), QStringLiteral("Predicted"),
                  QStringLiteral("Residuals"), QStringLiteral("Standarized Log-Scale Resid.")},
                 {1100, 1100, 1100, 1100}, years);
}

// No row for the last year: its production needs the year after.
void setUpSurplusProductionGrid(Scan& scan) {
  const int years = scan.state.CaseNumYears;
  // The row count equals the year count, so 20 years give the header and 19 labelled rows,
  // matching the YearsLessOne values its block reads into column 1.
  setUpYearTable(scan, OutputDataGrid::SurplusProduction, years, 3, 500,
                 {QStringLiteral("Year"), QStringLiteral("Surplus Production"), QStringLiteral("Std Dev.")},
                 {1100, 1400}, years - 1);
}

void setUpAverageFGrid(Scan& scan) {
  const int years = scan.state.CaseNumYears;
  setUpYearTable(scan, OutputDataGrid::AverageF, years + 1L, 4, 700,
                 {QStringLiteral("Year"), QStringLiteral("Estimated Avg. F"), QStringLiteral("Std Dev"),
                  QStringLiteral("Standarized Log-Scale Resid.")},
                 {1100, 1100, 1100}, years);
}

// A status ratio's table, "N/A" until its block is read, and its target or
// limit, empty until then.
auto setUpStatusGrid(OutputDataGrid table, int ratio) {
  // Captured by value, so each of the four status blocks gets a set-up bound to its own table and
  // lblRatio index. A block's set-up runs before its label is tested, and these blocks have
  // neither a failure message nor missed steps, so a ratio the report lacks leaves "N/A" cells and
  // an empty caption rather than an error.
  return [table, ratio](Scan& scan) {
    const shell::CaseState& s = scan.state;
    platform::FlexGrid& grid = scan.data().MSFlexGrid(table);
    shape(grid, s.CaseNumYears + 1L, 3);
    grid.setColWidth(0, 600);
    grid.setTextMatrix(0, 0, QStringLiteral("Year"));
    yearsDown(grid, 1, s.CaseNumYears, s.CaseFirstYear);
    grid.setTextMatrix(0, 1, QStringLiteral("Ratio"));
    grid.setColWidth(2, 1400);
    grid.setTextMatrix(0, 2, QStringLiteral("Std Dev"));
    // This runs after shape and the year labels because fillMissing reads the grid's current size;
    // starting at column 1 keeps the years in column 0.
    fillMissing(grid, 1);
    scan.data().lblRatio(ratio).setCaption(QString());
  };
}

void setUpFisherySelectivityGrid(Scan& scan) {
  const shell::CaseState& s = scan.state;
  platform::FlexGrid& grid = scan.data().MSFlexGrid(OutputDataGrid::FisherySelectivity);
  shape(grid, s.CaseNumAges + 1L, s.CaseNumSelPeriods + 1L);
  grid.setRowHeight(0, 500);
  agesDown(grid, s.CaseNumAges);
  for (int p = 1; p <= s.CaseNumSelPeriods; ++p) grid.setColWidth(p, 1200);
  // There is one zero per period. The periodStart steps of the selectivity loop fill it and
  // headPeriods reads it afterwards, so this set-up must run before both; entry p holds the start
  // of period p + 1.
  scan.periodStarts = QVector<int>(s.CaseNumSelPeriods, 0);
}

// "Period 1: 1980-1989" ...: each period runs from its starting year (the
// first year for period 1) to the year before the next period's start, the
// last one to the last year.
void headPeriods(Scan& scan, int) {
  const shell::CaseState& s = scan.state;
  platform::FlexGrid& grid = scan.data().MSFlexGrid(OutputDataGrid::FisherySelectivity);
  const int periods = s.CaseNumSelPeriods;
  // A single period spans the whole case and needs no recorded start year.
  if (periods <= 1) {
    grid.setTextMatrix(0, 1, QStringLiteral("Period 1: %1-%2").arg(s.CaseFirstYear).arg(s.CaseLastYear));
    return;
  }
  // With first year 1980, last year 2010, periodStarts[1] = 1990 and periodStarts[2] = 2000, this
  // loop gives "Period 1: 1980-1989" and "Period 2: 1990-1999", and the last header gives "Period
  // 3: 2000-2010". Entry 0 is never read, because period 1 begins at the case's first year.
  for (int p = 1; p < periods; ++p) {
    const int first = p == 1 ? s.CaseFirstYear : scan.periodStarts[p - 1];
    grid.setTextMatrix(0, p, QStringLiteral("Period %1: %2-%3").arg(p).arg(first).arg(scan.periodStarts[p] - 1));
  }
  grid.setTextMatrix(0, periods,
                     QStringLiteral("Period %1: %2-%3").arg(periods).arg(scan.periodStarts[periods - 1]).arg(
                         s.CaseLastYear));
}

void setUpSurveySelectivityGrid(Scan& scan) {
  const shell::CaseState& s = scan.state;
  platform::FlexGrid& grid = scan.data().MSFlexGrid(OutputDataGrid::SurveySelectivity);
  shape(grid, s.CaseNumAges + 1L, s.CaseNumSurveys + 1L);
  grid.setRowHeight(0, 500);
  agesDown(grid, s.CaseNumAges);
  // Column k holds survey k; the survey selectivity loop moves its column on by one per survey.
  for (int k = 1; k <= s.CaseNumSurveys; ++k) {
    grid.setColWidth(k, 1200);
    grid.setTextMatrix(0, k, QStringLiteral("Survey %1").arg(k));
  }
}

// One row per survey under a header; the index tables' captions name the
// index kind the report read.
void setUpSurveyGrid(platform::FlexGrid& grid, int surveys, const QString& header) {
  // The grid has the header row plus one row per survey, and two columns: the survey's name and
  // its single value, which the survey loops place in row k through Placing::Survey.
  shape(grid, surveys + 1L, 2);
  grid.setFormatString(QStringLiteral("<|<"));
  grid.setColWidth(0, 1000);
  grid.setTextMatrix(0, 0, QStringLiteral("Survey"));
  grid.setColWidth(1, 1300);
  grid.setTextMatrix(0, 1, header);
  for (int k = 1; k <= surveys; ++k) grid.setTextMatrix(k, 0, QStringLiteral("Survey %1").arg(k));
}

// Wrapped as a Call step so the table is laid out at its own point in the block, after the
// captions read before it and before the survey loop that fills it. A negative label8, the
// default, leaves Label8 untouched; otherwise Label8(label8) names the index kind the scan holds,
// e.g. "Survey Biomass Index".
Step surveyGrid(SummaryGrid grid, const char* header, int label8 = -1) {
  return call([grid, header, label8](Scan& scan, int) {
    FrmOutputData& data = scan.data();
    setUpSurveyGrid(scan.grid(grid), scan.state.CaseNumSurveys, QString::fromLatin1(header));
    if (label8 >= 0) data.Label8(label8).setCaption(QStringLiteral("Survey %1 Index").arg(scan.indexKind));
  });
}

// The CPUE line of the likelihood and error sections, written only when the
// CPUE index is fitted: its kind names the CPUE caption and its word 4 is
// the value; without it the value is "N/A" and the line, the first survey's,
// stays current.
Step cpueLine(platform::Label* FrmOutputData::*caption, int summ) {
  // The next line is read first, and its first word, upper-cased, decides the case. On "CPUE",
  // word 2 names the index in the caption, word 4 is the value, and one more line is read so that
  // the first survey's line is current. Otherwise that line already is the first survey's and
  // stays current. Either way, the survey loop that follows uses the current line for survey 1 and
  // reads a new line, through laterOnly(skip()), only for later surveys.
  return call([caption, summ](Scan& scan, int) {
    scan.readLine();
    FrmOutputData& data = scan.data();
    const QStringList words = Scan::words(scan.line(), 1, 4);
    if (words[0].toUpper() == QStringLiteral("CPUE")) {
      (data.*caption)->setCaption(QStringLiteral("CPUE %1 Index").arg(words[1]));
      data.lblSumm(summ).setCaption(words[3]);
      scan.readLine();
    } else {
      data.lblSumm(summ).setCaption(Missing);
    }
  });
}

// A status ratio: the label on the current line (no other line may stand
// before it), its target or limit after the sign, the ratios of the next
// line; the line after them is the next member's.
Block statusRatio(OutputDataGrid table, int ratio, const char* label, const char* sign) {
  // The CurrentLine test needs the previous block to leave this label's line current. The initial
  // equilibrium F block ends on a skip (or, on a miss, leaves the tested line), and each status
  // block ends on its own skip. The caption is word 1 of the text after the sign in the
  // upper-cased line, and the next line gives Count::Years ratios down column 1.
  return {.setUp = setUpStatusGrid(table, ratio),
          .label = {.test = Test::CurrentLine, .first = label},
          .steps = {caption(Line::Current, Captions::Ratio, ratio, 1, From::AfterSign, sign),
                    column(Line::Next, table, 1, Count::Years), skip()}};
}

}  // namespace

// Each Search starts at the line after the current one, so the blocks must stay in report order: a
// block moved later would search past its label and fail. The two "RATIO OF F IN" blocks differ
// only in their second text, which takes the case's first year or the reference year.
std::vector<Stretch> RecruitmentCatchAndFRatios() {
  // The terminal-year-plus-one numbers go to section 1 of NumbersAtAge. With no survey sections,
  // row = CaseNumYears + 1, so a 30-year case writes row 31, the projection-year row below the
  // last year. The label's two texts may come in either order.
  return {{.blocks = {
               {.label = {.test = Test::Search, .first = "POPULATION NUMBERS AT AGE", .second = "TERMINAL YEAR PLUS ONE",
                          .order = Order::Either},
                .steps = {skip(), rows(Line::Next, Count::One, OutputDataGrid::NumbersAtAge, Rows{.section = 1}, 0,
                                       Count::Ages)},
                .failure = "Unable to Retrieve Population Numbers at Age at the Start of the Terminal Year Plus One "
                           "from Report File"},
               {.label = {.test = Test::Search, .first = "MEAN RECRUITMENT"},
                .steps = {caption(Line::Next, Captions::Ratio, 11)},
                .failure = "Unable to Retrieve Mean Recruitment from Report File"},
               {.setUp = setUpRecruitmentGrid,
                .label = {.test = Test::Search, .first = "RECRUITMENT (THOUSANDS OF AGE-1"},
                .steps = {column(Line::Next, OutputDataGrid::Recruitment, 0, Count::RecruitmentYears),
                          column(Line::Next, OutputDataGrid::Recruitment, 1, Count::RecruitmentYears)},
                .failure = "Unable to Retrieve Recruitment by Year from Report File"},
               {.label = {.test = Test::Search, .first = "LOG-SCALE RESIDUALS FOR RECRUITMENT"},
                .steps = {column(Line::Next, OutputDataGrid::Recruitment, 3, Count::RecruitmentYears)},
                .failure = "Unable to Retrieve Standardized Log-Scale Residuals for Recruitment from Report File"},
               {.setUp = setUpCatchBiomassGrid,
                .label = {.test = Test::Search, .first = "OBSERVED CATCH BIOMASS"},
                .steps = {skip(), column(Line::Next, OutputDataGrid::CatchBiomass, 1, Count::Years)},
                .failure = "Unable to Retrieve Observed Catch Biomass from Report File"},
               {.label = {.test = Test::Search, .first = "PREDICTED CATCH BIOMASS"},
                .steps = {column(Line::Next, OutputDataGrid::CatchBiomass, 2, Count::Years)},
                .failure = "Unable to Retrieve Predicted Catch Biomass from Report File"},
               {.label = {.test = Test::Search, .first = "RESIDUALS FOR CATCH BIOMASS"},
                .steps = {column(Line::Next, OutputDataGrid::CatchBiomass, 3, Count::Years)},
                .failure = "Unable to Retrieve Residuals for Catch Biomass from Report File"},
               {.label = {.test = Test::Search, .first = "LOG-SCALE RESIDUALS FOR CATCH BIOMASS"},
                .steps = {column(Line::Next, OutputDataGrid::CatchBiomass, 4, Count::Years)},
                .failure = "Unable to Retrieve Standardized Log-Scale Residuals for Catch Biomass from Report File"},
               {.setUp = setUpSurplusProductionGrid,
                .label = {.test = Test::Search, .first = "ANNUAL SURPLUS PRODUCTION"},
                .steps = {skip(), column(Line::Next, OutputDataGrid::SurplusProduction, 1, Count::YearsLessOne)},
                .failure = "Unable to Retrieve Annual Surplus Production from Report File"},
               {.setUp = setUpAverageFGrid,
                .label = {.test = Test::Search, .first = "ANNUAL FISHING MORTALITY"},
                .steps = {skip(), column(Line::Next, OutputDataGrid::AverageF, 1, Count::Years)},
                .failure = "Unable to Retrieve Estimated Average Annual Fishing Mortality by Year from Report File"},
               {.label = {.test = Test::Search, .first = "LOG-SCALE RESIDUALS FOR FISHING MORTALITY"},
                .steps = {column(Line::Next, OutputDataGrid::AverageF, 3, Count::Years)},
                .failure = "Unable to Retrieve Standardized Log-Scale Residuals for Fishing Mortality from Report File"},
               {.label = {.test = Test::Search, .first = "RATIO OF F IN", .second = "TO F IN {first year}"},
                .steps = {caption(Line::Next, Captions::Ratio, 4)},
                .failure = "Unable to Retrieve Ratio of F in the Last Year to F in the First Year from Report File"},
               {.label = {.test = Test::Search, .first = "RATIO OF F IN", .second = "TO F IN {reference year}"},
                .steps = {caption(Line::Next, Captions::Ratio, 5)},
                .failure = "Unable to Retrieve Ratio of F in the Last Year to F in the Reference Year from Report File"},
               // Written only when the initial equilibrium F is estimated; the line
               // after it (or the line tested) is left for the status ratios.
               {.label = {.test = Test::NextLine, .first = "INITIAL EQUILIBRIUM FISHING MORTALITY"},
                .steps = {caption(Line::Next, Captions::Ratio, 6), skip()},
                .missed = {fixedCaption(Captions::Ratio, 6, "N/A")}},
           }}};
}

// This stretch continues on the line the previous stretch left current, and the four status ratios
// test that line in turn. For each period, the fishery selectivity loop reads the start year from
// word 5 of the next line, passes one line and reads the ages into column p; headPeriods then
// titles the columns from those starts. In the survey selectivity loop, survey 1 starts on its
// searched label, and each later survey first reads past its own label line.
std::vector<Stretch> StatusSelectivityAndLikelihood() {
  // The objective function value is word 4 of its own label line. In the likelihood block, each
  // survey's age likelihood is word 5 of a newly read line and goes to that survey's row. The
  // survey index likelihoods and the root mean square errors follow cpueLine; they take word 5 and
  // word 4 respectively, from the current line for survey 1 and from a freshly read line for each
  // later survey.
  return {{.blocks = {
               statusRatio(OutputDataGrid::FToTarget, 7, "ANNUAL FISHING MORTALITY TO TARGET", "F="),
               statusRatio(OutputDataGrid::FToLimit, 8, "ANNUAL FISHING MORTALITY TO LIMIT", "F="),
               statusRatio(OutputDataGrid::SpawningBiomassToTarget, 9, "ANNUAL SPAWNING BIOMASS TO TARGET", "SB="),
               statusRatio(OutputDataGrid::SpawningBiomassToLimit, 10, "ANNUAL SPAWNING BIOMASS TO LIMIT", "SB="),
               {.setUp = setUpFisherySelectivityGrid,
                .label = {.test = Test::CurrentLine, .first = "FISHERY SELECTIVITY BY AGE"},
                .steps = {each(Count::Periods,
                               {periodStart(Line::Next, 5), skip(),
                                columnPerIndex(1, column(Line::Next, OutputDataGrid::FisherySelectivity, 0,
                                                         Count::Ages))}),
                          call(headPeriods)},
                .failure = "Unable to Retrieve Fishery Selectivity by Age from Report File"},
               {.setUp = setUpSurveySelectivityGrid,
                .label = {.test = Test::Search, .first = "SELECTIVITY BY AGE FOR SURVEY"},
                .steps = {each(Count::Surveys,
                               {laterOnly(skip()), skip(),
                                columnPerIndex(1, column(Line::Next, OutputDataGrid::SurveySelectivity, 0,
                                                         Count::Ages))})},
                .failure = "Unable to Retrieve Survey Selectivity by Age from Report File"},
               {.label = {.test = Test::Search, .first = "OBJECTIVE FUNCTION"},
                .steps = {caption(Line::Current, Captions::Summ, 10, 4)},
                .failure = "Unable to Retrieve Objective Function Value from Report File"},
               {.label = {.test = Test::Search, .first = "LIKELIHOOD COMPONENTS"},
                .steps = {caption(Line::Next, Captions::Summ, 1, 3), caption(Line::Next, Captions::Summ, 2, 4),
                          surveyGrid(SummaryGrid::SurveyAgeLikelihoods, "Like. Comp."),
                          each(Count::Surveys, {column(Line::Next, SummaryGrid::SurveyAgeLikelihoods, 1, Count::One,
                                                       Rows{.placing = Placing::Survey}, 5)}),
                          caption(Line::Next, Captions::Summ, 3, 3), caption(Line::Next, Captions::Summ, 4, 3),
                          cpueLine(&FrmOutputData::LabelCPUE1, 6),
                          surveyGrid(SummaryGrid::SurveyIndexLikelihoods, "Like. Comp.", 12),
                          each(Count::Surveys,
                               {laterOnly(skip()), column(Line::Current, SummaryGrid::SurveyIndexLikelihoods, 1,
                                                          Count::One, Rows{.placing = Placing::Survey}, 5)}),
                          caption(Line::Next, Captions::Summ, 5, 5)},
                .failure = "Unable to Retrieve Likelihood Components from Report File"},
               {.label = {.test = Test::Search, .first = "ROOT MEAN SQUARE"},
                .steps = {caption(Line::Next, Captions::Summ, 22, 3), caption(Line::Next, Captions::Summ, 23, 3),
                          cpueLine(&FrmOutputData::LabelCPUE2, 25),
                          surveyGrid(SummaryGrid::SurveyIndexErrors, "RMS Error", 3),
                          each(Count::Surveys,
                               {laterOnly(skip()), column(Line::Current, SummaryGrid::SurveyIndexErrors, 1, Count::One,
                                                          Rows{.placing = Placing::Survey}, 4)}),
                          caption(Line::Next, Captions::Summ, 24, 4)},
                .failure = "Unable to Retrieve Root Mean Square Errors from Report File"},
           }}};
}

}  // namespace results::report
