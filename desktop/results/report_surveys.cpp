// The survey index fits and the fishery age compositions; then the survey
// age compositions, the biomass series and the depletion ratios.
#include "desktop/app/app.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/report_grids.h"
#include "desktop/results/report_scan.h"
#include "platform/flexgrid/flexgrid.h"

namespace results::report {

namespace {

// The row labels of the four sections of a proportions table, in section order 0 to 3; the fishery
// and the survey proportion tables both use them.
const QStringList DataTypes = {QStringLiteral("Observed"), QStringLiteral("Predicted"), QStringLiteral("Residuals"),
                               QStringLiteral("Std. Resid.")};

// The survey index table, one band of years per survey, with its jump
// list; the years each survey's index lists start afresh.
void setUpSurveyIndexGrid(Scan& scan) {
  // Rows go by survey, then year: survey k, year i sits on row (k-1)*CaseNumYears + i, the band
  // SurveyBand places values in; row 0 holds the headers.
  const shell::CaseState& s = scan.state;
  FrmOutputData& data = scan.data();
  platform::FlexGrid& grid = data.MSFlexGrid(OutputDataGrid::SurveyIndexFits);
  // The row count is formed in long, so the product of surveys and years is not taken in int.
  shape(grid, long(s.CaseNumSurveys) * s.CaseNumYears + 1, 7);
  grid.setRowHeight(0, 500);
  for (int c = 2; c <= 5; ++c) grid.setColWidth(c, 1200);
  grid.setColWidth(6, 1400);
  headers(grid, {QStringLiteral("Survey"), QStringLiteral("Year"), QStringLiteral("Observed"),
                 QStringLiteral("Predicted"), QStringLiteral("Residuals"), QStringLiteral("Log-Scale Resid."),
                 QStringLiteral("Std. Log-Scale Resid.")});
  int row = 0;
  for (int k = 1; k <= s.CaseNumSurveys; ++k) {
    for (int i = 1; i <= s.CaseNumYears; ++i) {
      ++row;
      grid.setTextMatrix(row, 0, QStringLiteral("Survey %1").arg(k));
      grid.setTextMatrix(row, 1, QString::number(s.CaseFirstYear + i - 1));
    }
  }
  // Cleared first, so a second scan does not add the surveys to the list again.
  data.cmbJumpSurvey->Clear();
  for (int k = 1; k <= s.CaseNumSurveys; ++k) data.cmbJumpSurvey->AddItem(QStringLiteral("Survey %1").arg(k));
  // An empty list has no item 0 to select, so the selection waits for at least one survey.
  if (s.CaseNumSurveys > 0) data.cmbJumpSurvey->setListIndex(0);
  fillMissing(grid, 2);
  // Entry 0 is never used, since surveys count from 1. Each survey gets CaseNumYears years, left 0
  // until its years line is read, and the reset drops the years of any earlier read.
  scan.surveyIndexYears = QVector<QVector<int>>(s.CaseNumSurveys + 1, QVector<int>(s.CaseNumYears, 0));
}

// The survey index's title goes to the tab of the survey index table, where
// the survey index chart reads it back, and to the table's frame.
void captionSurveyIndex(Scan& scan) {
  FrmOutputData& data = scan.data();
  // indexKind holds the word given by the last survey's label, since this runs after every
  // survey's index blocks.
  data.SSTab1->setTabCaption(2, QStringLiteral(" Survey %1 Index ").arg(scan.indexKind));
  data.Frame3->setCaption(QStringLiteral("Survey %1 Index").arg(scan.indexKind));
}

// One row per year the fishery age compositions list, below the header row; fisheryAgeYears is
// reset to that many zeros, ready for the fisheryYears step of the block this set-up belongs to.
void setUpFisherySampleSizeGrid(Scan& scan) {
  const shell::CaseState& s = scan.state;
  platform::FlexGrid& grid = scan.data().MSFlexGrid(OutputDataGrid::FisherySampleSizes);
  shape(grid, s.NumFisheryAgeYears + 1L, 3);
  grid.setColWidth(0, 600);
  headers(grid, {QStringLiteral("Year"), QStringLiteral("Input"), QStringLiteral("Estimated")});
  scan.fisheryAgeYears = QVector<int>(s.NumFisheryAgeYears, 0);
}

// The fishery proportions at age, four blocks of years, with its jump list.
void setUpFisheryProportionGrid(Scan& scan) {
  const shell::CaseState& s = scan.state;
  FrmOutputData& data = scan.data();
  platform::FlexGrid& grid = data.MSFlexGrid(OutputDataGrid::FisheryProportionsAtAge);
  // Four sections of CaseNumYears rows, with section s, year i on row s*CaseNumYears + i as
  // fisherySection places them; the columns are data type, year and one per age, with age a in
  // column 1 + a.
  shape(grid, 4L * s.CaseNumYears + 1, s.CaseNumAges + 2L);
  grid.setRowHeight(0, 400);
  grid.setColWidth(0, 1100);
  grid.setColWidth(1, 600);
  headers(grid, {QStringLiteral("Data Type"), QStringLiteral("Year")});
  agesAcross(grid, 1, s.CaseNumAges, 1200);
  int row = 0;
  for (const QString& type : DataTypes) {
    for (int i = 1; i <= s.CaseNumYears; ++i) {
      ++row;
      grid.setTextMatrix(row, 0, type);
      grid.setTextMatrix(row, 1, QString::number(s.CaseFirstYear + i - 1));
    }
  }
  fillMissing(grid, 2);
  data.Combo1->Clear();
  // The items follow the sections' order, so item t names section t.
  for (const char* item : {"Observed", "Predicted", "Residuals", "Standardized Residuals"})
    data.Combo1->AddItem(QString::fromLatin1(item));
  data.Combo1->setListIndex(0);
}

// The survey sample sizes and proportions at age, with the jump list of
// the proportions' sections.
void setUpSurveyCompositionGrids(Scan& scan) {
  const shell::CaseState& s = scan.state;
  FrmOutputData& data = scan.data();
  platform::FlexGrid& sizes = data.MSFlexGrid(OutputDataGrid::SurveySampleSizes);
  // Survey k takes the column pair 2k-1 (input) and 2k (estimated), the pair that columnPerIndex
  // reaches.
  shape(sizes, s.CaseNumYears + 1L, 2L * s.CaseNumSurveys + 1);
  sizes.setRowHeight(0, 500);
  sizes.setColWidth(0, 600);
  sizes.setTextMatrix(0, 0, QStringLiteral("Year"));
  for (int k = 1; k <= s.CaseNumSurveys; ++k) {
    sizes.setTextMatrix(0, 2 * k - 1, QStringLiteral("Survey %1 Input").arg(k));
    sizes.setTextMatrix(0, 2 * k, QStringLiteral("Survey %1 Estimated").arg(k));
  }
  yearsDown(sizes, 1, s.CaseNumYears, s.CaseFirstYear);
  fillMissing(sizes, 1);

  platform::FlexGrid& proportions = data.MSFlexGrid(OutputDataGrid::SurveyProportionsAtAge);
  // Survey k's section t, year y sits on row ((k-1)*4 + t)*CaseNumYears + y; age a goes to column
  // 2 + a, past the survey, data type and year columns.
  shape(proportions, 4L * s.CaseNumYears * s.CaseNumSurveys + 1, s.CaseNumAges + 3L);
  proportions.setTextMatrix(0, 0, QStringLiteral("Survey"));
  proportions.setColWidth(1, 1100);
  proportions.setTextMatrix(0, 1, QStringLiteral("Data Type"));
  proportions.setColWidth(2, 600);
  proportions.setTextMatrix(0, 2, QStringLiteral("Year"));
  proportions.setRowHeight(0, 400);
  agesAcross(proportions, 2, s.CaseNumAges, 1200);
  int row = 0;
  for (int k = 1; k <= s.CaseNumSurveys; ++k) {
    for (const QString& type : DataTypes) {
      for (int y = 1; y <= s.CaseNumYears; ++y) {
        ++row;
        proportions.setTextMatrix(row, 0, QStringLiteral("Survey %1").arg(k));
        proportions.setTextMatrix(row, 1, type);
        proportions.setTextMatrix(row, 2, QString::number(s.CaseFirstYear + y - 1));
      }
    }
  }
  fillMissing(proportions, 3);

  data.Combo2->Clear();
  // Four items per survey in the sections' order, so item 4(k-1)+t names survey k's section t,
  // matching the rows.
  for (int k = 1; k <= s.CaseNumSurveys; ++k) {
    for (const char* item : {" - Observed", " - Predicted", " - Residuals", " - Standardized Resid."})
      data.Combo2->AddItem(QStringLiteral("Survey %1").arg(k) + QString::fromLatin1(item));
  }
  if (s.CaseNumSurveys > 0) data.Combo2->setListIndex(0);
}

// The report's values go to columns 1, 3 and 5; this file's blocks leave the standard deviation
// columns unfilled.
void setUpBiomassGrid(Scan& scan) {
  const shell::CaseState& s = scan.state;
  platform::FlexGrid& grid = scan.data().MSFlexGrid(OutputDataGrid::BiomassTotals);
  shape(grid, s.CaseNumYears + 1L, 7);
  grid.setRowHeight(0, 700);
  grid.setColWidth(0, 600);
  headers(grid, {QStringLiteral("Year"), QStringLiteral("Population Biomass"),
                 QStringLiteral("Population Biomass Std Dev"), QStringLiteral("Spawning Biomass"),
                 QStringLiteral("Spawning Biomass Std Dev"), QStringLiteral("Exploitable Biomass"),
                 QStringLiteral("Exploitable Biomass Std Dev")});
  yearsDown(grid, 1, s.CaseNumYears, s.CaseFirstYear);
  for (int c = 1; c <= 6; ++c) grid.setColWidth(c, 1100);
}

// Survey k's band of the survey index table, by the years its index lists.
constexpr Rows SurveyBand{.surveySections = 1, .placing = Placing::SurveyYears};
// Section t of survey k's four sections of the survey proportions.
constexpr Rows surveySection(int t, Placing placing) {
  // Example: with 30 years, survey 2's section 3 (standardized residuals) starts after row
  // ((2-1)*4+3)*30 = 210.
  return Rows{.section = t, .surveySections = 4, .placing = placing};
}
// There are no survey sections, so the index leaves the band alone: section s starts after row
// s*CaseNumYears.
constexpr Rows fisherySection(int s, Placing placing) { return Rows{.section = s, .placing = placing}; }
// Places each survey's sample sizes by the years its index listed in the earlier survey index
// stretch, not by any years the composition block gives; columnPerIndex then picks the survey's
// column pair.
constexpr Rows ByListedYear{.placing = Placing::SurveyYears};

}  // namespace

// The stretches run in order: a set-up block, the per-survey index blocks, then the fishery
// blocks. Each search reads forward from where the last one stopped, so the labels must come in
// the order listed. The LOG-SCALE residual search would also accept a STANDARDIZED LOG-SCALE line,
// so the plain log-scale block must come first.
std::vector<Stretch> SurveyIndicesAndFisheryCompositions() {
  // One band per survey, filled with one predicted value for every case year rather than only for
  // the listed years.
  const Rows predictedBand{.surveySections = 1};
  // The first stretch's set-up must run before the per-survey stretch writes into the index table
  // and the survey year table. For each survey, the observed block takes the index kind from word
  // 2 of its label line, then the years line, then the values placed by those years; those years
  // also place the residuals and, later, the survey compositions.
  return {
      {.blocks = {{.setUp = setUpSurveyIndexGrid}}},
      {.blocks =
           {{.label = {.test = Test::Search, .first = "OBSERVED", .second = "INDEX (YEAR) FOR SURVEY"},
             .steps = {indexKind(2), surveyYears(Line::Next),
                       column(Line::Next, OutputDataGrid::SurveyIndexFits, 2, Count::SurveyYears, SurveyBand)},
             .failure = "Unable to Retrieve Observed Biomass Index for Survey %1 from Report File"},
            {.label = {.test = Test::Search, .first = "PREDICTED", .second = "INDEX (YEAR) FOR SURVEY"},
             .steps = {column(Line::Next, OutputDataGrid::SurveyIndexFits, 3, Count::Years, predictedBand)},
             .failure = "Unable to Retrieve Predicted Biomass Index for Survey %1 from Report File"},
            {.label = {.test = Test::Search, .first = "INDEX RESIDUALS (YEAR) FOR SURVEY:"},
             .steps = {column(Line::Next, OutputDataGrid::SurveyIndexFits, 4, Count::SurveyYears, SurveyBand)},
             .failure = "Unable to Retrieve Biomass Index Residuals for Survey %1 from Report File"},
            {.label = {.test = Test::Search, .first = "LOG-SCALE", .second = "INDEX RESIDUALS (YEAR) FOR SURVEY"},
             .steps = {column(Line::Next, OutputDataGrid::SurveyIndexFits, 5, Count::SurveyYears, SurveyBand)},
             .failure = "Unable to Retrieve Standardized Log-Scale Biomass Index Residuals for Survey %1 from Report File"},
            {.label = {.test = Test::Search, .first = "STANDARDIZED LOG-SCALE",
                       .second = "INDEX RESIDUALS (YEAR) FOR SURVEY"},
             .steps = {column(Line::Next, OutputDataGrid::SurveyIndexFits, 6, Count::SurveyYears, SurveyBand)},
             .failure = "Unable to Retrieve Standardized Log-Scale Biomass Index Residuals for Survey %1 from Report File"}},
       .eachSurvey = true},
      {.blocks = {
           {.setUp =
                [](Scan& scan) {
                  // The index kind is final only after every survey's blocks, so its caption waits
                  // for the set-up of the first fishery block.
                  captionSurveyIndex(scan);
                  // The fishery years table must be ready before the block reads its years line:
                  // the first column step writes those years as text, fisheryYears parses the same
                  // line, and the input sample sizes come from the line after.
                  setUpFisherySampleSizeGrid(scan);
                },
            .label = {.test = Test::Search, .first = "COMPOSITION INPUT SAMPLE SIZE"},
            .steps = {column(Line::Next, OutputDataGrid::FisherySampleSizes, 0, Count::FisheryYears),
                      fisheryYears(Line::Current),
                      column(Line::Next, OutputDataGrid::FisherySampleSizes, 1, Count::FisheryYears)},
            .failure = "Unable to Retrieve Fishery Age Composition Input Sample Size from Report File"},
           {.label = {.test = Test::Search, .first = "COMPOSITION ESTIMATED EFFECTIVE SAMPLE SIZE"},
            .steps = {column(Line::Next, OutputDataGrid::FisherySampleSizes, 2, Count::FisheryYears)},
            .failure = "Unable to Retrieve Fishery Age Composition Estimated Effective Sample Size from Report File"},
           {.setUp = setUpFisheryProportionGrid,
            .label = {.test = Test::Search, .first = "OBSERVED FISHERY PROPORTION"},
            .steps = {rows(Line::Next, Count::FisheryYears, OutputDataGrid::FisheryProportionsAtAge,
                           fisherySection(0, Placing::FisheryYears), 1, Count::Ages)},
            .failure = "Unable to Retrieve Observed Fishery Proportion at Age from Report File"},
           {.label = {.test = Test::Search, .first = "PREDICTED FISHERY PROPORTION"},
            .steps = {rows(Line::Next, Count::Years, OutputDataGrid::FisheryProportionsAtAge,
                           fisherySection(1, Placing::Position), 1, Count::Ages)},
            .failure = "Unable to Retrieve Predicted Fishery Proportion at Age from Report File"},
           {.label = {.test = Test::Search, .first = "FISHERY PROPORTION RESIDUALS"},
            .steps = {rows(Line::Next, Count::FisheryYears, OutputDataGrid::FisheryProportionsAtAge,
                           fisherySection(2, Placing::FisheryYears), 1, Count::Ages)},
            .failure = "Unable to Retrieve Fishery Proportion Residuals at Age from Report File"},
           {.label = {.test = Test::Search, .first = "STANDARDIZED FISHERY PROPORTION RESIDUALS"},
            .steps = {rows(Line::Next, Count::FisheryYears, OutputDataGrid::FisheryProportionsAtAge,
                           fisherySection(3, Placing::FisheryYears), 1, Count::Ages)},
            .failure = "Unable to Retrieve Standardized Fishery Proportion Residuals at Age from Report File"},
       }}};
}

// A set-up block, then the per-survey composition blocks, then the biomass blocks. The survey
// compositions are placed by the years each survey's index listed, so
// SurveyIndicesAndFisheryCompositions must have run earlier in the same scan.
std::vector<Stretch> SurveyCompositionsAndBiomass() {
  // The input sample sizes skip the line after the label and take the one after it. The observed
  // and residual proportions read one line per listed year, and the predicted ones one line per
  // case year. Each biomass series skips a line and takes CaseNumYears values, and the ratio
  // captions 0 to 3 come from the line after their labels.
  return {
      {.blocks = {{.setUp = setUpSurveyCompositionGrids}}},
      {.blocks =
           {{.label = {.test = Test::Search, .first = "AGE COMPOSITION INPUT SAMPLE SIZE"},
             .steps = {skip(), columnPerIndex(2, column(Line::Next, OutputDataGrid::SurveySampleSizes, -1,
                                                        Count::SurveyYears, ByListedYear))},
             .failure = "Unable to Retrieve Age Composition Input Sample Size for Survey %1 from Report File"},
            {.label = {.test = Test::Search, .first = "AGE COMPOSITION ESTIMATED EFFECTIVE SAMPLE SIZE"},
             .steps = {columnPerIndex(
                 2, column(Line::Next, OutputDataGrid::SurveySampleSizes, 0, Count::SurveyYears, ByListedYear))},
             .failure = "Unable to Retrieve Age Composition Estimated Effective Sample Size for Survey %1 from Report "
                        "File"},
            {.label = {.test = Test::Search, .first = "OBSERVED PROPORTION AT AGE (YEAR,AGE) FOR SURVEY:"},
             .steps = {rows(Line::Next, Count::SurveyYears, OutputDataGrid::SurveyProportionsAtAge,
                            surveySection(0, Placing::SurveyYears), 2, Count::Ages)},
             .failure = "Unable to Retrieve Observed Survey Proportion at Age for Survey %1 from Report File"},
            {.label = {.test = Test::Search, .first = "PREDICTED PROPORTION AT AGE (YEAR,AGE) FOR SURVEY:"},
             .steps = {rows(Line::Next, Count::Years, OutputDataGrid::SurveyProportionsAtAge,
                            surveySection(1, Placing::Position), 2, Count::Ages)},
             .failure = "Unable to Retrieve Predicted Survey Proportion at Age for Survey %1 from Report File"},
            {.label = {.test = Test::Search, .first = "PROPORTION RESIDUALS AT AGE (YEAR,AGE) FOR SURVEY:"},
             .steps = {rows(Line::Next, Count::SurveyYears, OutputDataGrid::SurveyProportionsAtAge,
                            surveySection(2, Placing::SurveyYears), 2, Count::Ages)},
             .failure = "Unable to Retrieve Proportion Residuals at Age for Survey %1 from Report File"},
            {.label = {.test = Test::Search, .first = "STANDARDIZED PROPORTION RESIDUALS AT AGE (YEAR,AGE) FOR SURVEY:"},
             .steps = {rows(Line::Next, Count::SurveyYears, OutputDataGrid::SurveyProportionsAtAge,
                            surveySection(3, Placing::SurveyYears), 2, Count::Ages)},
             .failure = "Unable to Retrieve Standardized Proportion Residuals at Age for Survey %1 from Report File"}},
       .eachSurvey = true},
      {.blocks =
           {{.setUp = setUpBiomassGrid,
             .label = {.test = Test::Search, .first = "POPULATION BIOMASS (MT)"},
             .steps = {skip(), column(Line::Next, OutputDataGrid::BiomassTotals, 1, Count::Years)},
             .failure = "Unable to Retrieve Population Biomass from Report File"},
            {.label = {.test = Test::Search, .first = "DEPLETION RATIO IN", .second = "FOR POPULATION BIOMASS"},
             .steps = {caption(Line::Next, Captions::Ratio, 0)},
             .failure = "Unable to Retrieve Population Biomass in the Last Year from Report File"},
            {.label = {.test = Test::Search, .first = "RELATIVE TO", .second = "POPULATION BIOMASS"},
             .steps = {caption(Line::Next, Captions::Ratio, 1)},
             .failure =
                 "Unable to Retrieve Population Biomass in the Last Year Relative to the Reference Year from Report File"},
            {.label = {.test = Test::Search, .first = "SPAWNING BIOMASS (MT)"},
             .steps = {skip(), column(Line::Next, OutputDataGrid::BiomassTotals, 3, Count::Years)},
             .failure = "Unable to Retrieve Spawning Biomass from Report File"},
            {.label = {.test = Test::Search, .first = "DEPLETION RATIO IN", .second = "FOR SPAWNING BIOMASS"},
             .steps = {caption(Line::Next, Captions::Ratio, 2)},
             .failure = "Unable to Retrieve Spawning Biomass in the Last Year from Report File"},
            {.label = {.test = Test::Search, .first = "RELATIVE TO", .second = "SPAWNING BIOMASS"},
             .steps = {caption(Line::Next, Captions::Ratio, 3)},
             .failure =
                 "Unable to Retrieve Spawning Biomass in the Last Year Relative to the Reference Year from Report File"},
            {.label = {.test = Test::Search, .first = "EXPLOITABLE BIOMASS (MT)"},
             .steps = {skip(), column(Line::Next, OutputDataGrid::BiomassTotals, 5, Count::Years)},
             .failure = "Unable to Retrieve Exploitable Biomass from Report File"}}}};
}

}  // namespace results::report
