// The last stretch of the report: the age-composition errors by year, the
// fishery selectivity by year, natural mortality, the unfished quantities
// and the biomass at age by year.
#include "desktop/app/app.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "desktop/results/report_grids.h"
#include "desktop/results/report_scan.h"
#include "platform/flexgrid/flexgrid.h"

namespace results::report {

namespace {

// Sets up the fishery error table: one header row plus one row per fishery age-composition year,
// two columns. The steps of the first block fill column 0 with the years and column 1 with the
// errors. For example, 12 such years give 13 rows.
void setUpFisheryErrorGrid(Scan& scan) {
  platform::FlexGrid& grid = *scan.data().MSFlexGrid4;
  // The extra row holds the "Year" and "RMS Error" headers, so row k holds the k-th year.
  shape(grid, scan.state.NumFisheryAgeYears + 1L, 2);
  grid.setFormatString(QStringLiteral("<|<"));
  grid.setColWidth(0, 700);
  grid.setColWidth(1, 1300);
  headers(grid, {QStringLiteral("Year"), QStringLiteral("RMS Error")});
}

// Sets up the survey error table: one row per case year, labelled from CaseFirstYear, and one
// error column per survey. It is sized by all case years, not by each survey's own years. That way
// surveys with different year lists share one table.
void setUpSurveyErrorGrid(Scan& scan) {
  const shell::CaseState& s = scan.state;
  platform::FlexGrid& grid = *scan.data().MSFlexGrid5;
  shape(grid, s.CaseNumYears + 1L, s.CaseNumSurveys + 1L);
  grid.setColWidth(0, 700);
  for (int k = 1; k <= s.CaseNumSurveys; ++k) grid.setColWidth(k, 1300);
  // A taller header row gives the longer "Survey k RMS Error" headings room to wrap.
  grid.setRowHeight(0, 500);
  grid.setTextMatrix(0, 0, QStringLiteral("Year"));
  for (int k = 1; k <= s.CaseNumSurveys; ++k) grid.setTextMatrix(0, k, QStringLiteral("Survey %1 RMS Error").arg(k));
  yearsDown(grid, 1, s.CaseNumYears, s.CaseFirstYear);
  // The body is prefilled as missing, so any year a survey did not list keeps that text instead of
  // staying blank.
  fillMissing(grid, 1);
}

// A table of values at age by year.
auto setUpAtAgeByYear(OutputDataGrid table) {
  // The grid is captured by value, so the returned set-up still holds it when the block runs
  // later. The table's shape comes from the case state at that moment, not when the block list is
  // built.
  return [table](Scan& scan) { atAgeByYear(scan.data().MSFlexGrid(table), scan.state); };
}

// One value per age under a header; `missing` fills the values with "N/A".
auto setUpByAge(ResultGrid grid, const char* header, bool missing) {
  // The header pointer is kept as is. Every call in this file passes a string literal, which
  // outlives the lambda. With 10 ages the target gets 11 rows and 2 columns: headers in row 0,
  // ages 1 to 10 down column 0.
  return [grid, header, missing](Scan& scan) {
    const int ages = scan.state.CaseNumAges;
    platform::FlexGrid& target = scan.grid(grid);
    shape(target, ages + 1L, 2);
    target.setTextMatrix(0, 1, QString::fromLatin1(header));
    agesDown(target, ages);
    target.setColWidth(1, 1300);
    // Only the natural mortality tables prefill "N/A". Those lines may be absent, while the
    // unfished weights are always expected and have failure messages.
    if (missing) fillMissing(target, 1);
  };
}

// Sets up the fraction-of-unfished table: one row per case year under a "Fraction" header, years
// labelled from CaseFirstYear, and a single value column.
void setUpFractionGrid(Scan& scan) {
  const shell::CaseState& s = scan.state;
  platform::FlexGrid& grid = scan.data().MSFlexGrid(OutputDataGrid::FractionOfUnfished);
  shape(grid, s.CaseNumYears + 1L, 2);
  grid.setTextMatrix(0, 1, QStringLiteral("Fraction"));
  yearsDown(grid, 1, s.CaseNumYears, s.CaseFirstYear);
  grid.setColWidth(1, 1300);
}

// The values of a line after its "=", one per age, down column 1.
Step atAgeAfterEquals(ResultGrid grid) {
  // Used for the mortality multipliers, mortality at age and both unfished spawning tables. Each
  // of these is one line of per-age values.
  return column(Line::Current, grid, 1, Count::Ages, {}, 1, From::AfterEquals);
}

// One line per year, the label line the first: words after "=" from the
// second on (the first is the year) into the columns of the ages.
Block biomassAtAge(OutputDataGrid grid, const char* label, const char* failure) {
  // The four biomass-at-age tables differ only in grid, label and failure text. Each is set up as
  // an ages-by-years table before its rows are read.
  return {.setUp = setUpAtAgeByYear(grid),
          .label = {.test = Test::Search, .first = label, .letters = Letters::Lower},
          .steps = {rows(Line::Current, Count::Years, grid, {}, 0, Count::Ages, 2, From::AfterEquals)},
          .failure = failure};
}

}  // namespace

// Returns a single stretch. Its blocks are listed in the order their labels appear in the report.
// Each label is tested where the scan stands or searched for from there, so moving a block changes
// which lines it can find.
std::vector<Stretch> ErrorsMortalityAndBiomassAtAge() {
  // Survey errors are placed by the years their index listed, not in consecutive rows. A survey
  // with gaps in its years leaves those rows as prefilled.
  const Rows surveyRows{.placing = Placing::SurveyYears};
  // Blocks that carry a failure text report it when their data cannot be read. The natural
  // mortality blocks and the "UNFISHED MEAN REC" block carry none.
  return {{.blocks = {
               {.setUp = setUpFisheryErrorGrid,
                .label = {.test = Test::Search, .first = "FISHERY YEARS:"},
                .steps = {column(Line::Current, SummaryGrid::FisheryAgeErrors, 0, Count::FisheryYears, {}, 3),
                          column(Line::Next, SummaryGrid::FisheryAgeErrors, 1, Count::FisheryYears, {}, 4)},
                .failure = "Unable to Retrieve Root Mean Square Errors from Report File"},
               // Each survey's errors by the years its index listed; its own
               // years line is passed over.
               {.setUp = setUpSurveyErrorGrid,
                .label = {.test = Test::Search, .first = "SURVEY 1 YEARS:"},
                .steps = {each(Count::Surveys,
                               {laterOnly(skip()), columnPerIndex(1, column(Line::Next, SummaryGrid::SurveyAgeErrors, 0,
                                                                            Count::SurveyYears, surveyRows, 4))})},
                .failure = "Unable to Retrieve Root Mean Square Errors from Report File"},
               {.setUp = setUpAtAgeByYear(OutputDataGrid::FisherySelectivityByYear),
                .label = {.test = Test::Search, .first = "FISHERY SELECTIVITY"},
                .steps = {rows(Line::Current, Count::Years, OutputDataGrid::FisherySelectivityByYear, {}, 0,
                               Count::Ages, 5)},
                .failure = "Unable to Retrieve Fishery Selectivity at Age by Year from Report File"},
               // Natural mortality, written only when it is estimated: each line
               // is tested where it would stand, and any of the three may be
               // there without the others.
               {.label = {.test = Test::NextLine, .first = "M SCALAR"},
                .steps = {trimmedCaption(Captions::Estimate, 0), skip()}},
               {.setUp = setUpByAge(StdGrid::MortalityMultiplier, "M-mult", true),
                .label = {.test = Test::CurrentLine, .first = "M MULT"},
                .steps = {atAgeAfterEquals(StdGrid::MortalityMultiplier), skip()}},
               {.setUp = setUpByAge(StdGrid::MortalityAtAge, "M", true),
                .label = {.test = Test::CurrentLine, .first = "M AT AGE"},
                .steps = {atAgeAfterEquals(StdGrid::MortalityAtAge), skip()}},
               {.label = {.test = Test::CurrentLine, .first = "UNFISHED MEAN REC"},
                .steps = {trimmedCaption(Captions::Unfished, 0)}},
               {.setUp = setUpByAge(OutputDataGrid::UnfishedSpawningWeight, "Weight", false),
                .label = {.test = Test::Search, .first = "unfished mean spawn", .letters = Letters::Lower},
                .steps = {atAgeAfterEquals(OutputDataGrid::UnfishedSpawningWeight)},
                .failure = "Unable to Retrieve Unfished Mean Spawning Weight at Age from Report File"},
               {.setUp = setUpByAge(OutputDataGrid::UnfishedSpawnings, "Weight", false),
                .label = {.test = Test::Search, .first = "unfished expected spawn", .letters = Letters::Lower},
                .steps = {atAgeAfterEquals(OutputDataGrid::UnfishedSpawnings)},
                .failure = "Unable to Retrieve Unfished Expected Spawning Weight at Age from Report File"},
               {.label = {.test = Test::Search, .first = "unfished spawning biomass per", .letters = Letters::Lower},
                .steps = {trimmedCaption(Captions::Unfished, 1)},
                .failure = "Unable to Retrieve Unfished Spawning Biomass Per Recruit from Report File"},
               {.label = {.test = Test::Search, .first = "unfished spawning bio", .letters = Letters::Lower},
                .steps = {trimmedCaption(Captions::Unfished, 2)},
                .failure = "Unable to Retrieve Unfished Spawning Biomass from Report File"},
               {.setUp = setUpFractionGrid,
                .label = {.test = Test::Search, .first = "fraction of unfished", .letters = Letters::Lower},
                .steps = {rows(Line::Current, Count::Years, OutputDataGrid::FractionOfUnfished, {}, 0, Count::One, 2,
                               From::AfterEquals)},
                .failure = "Unable to Retrieve Fraction of Unfished Spawning Biomass by Year from Report File"},
               biomassAtAge(OutputDataGrid::CatchBiomassAtAge, "catch biomass at age",
                            "Unable to Retrieve Catch Biomass at Age by Year from Report File"),
               biomassAtAge(OutputDataGrid::PopulationBiomassAtAge, "population biomass at age",
                            "Unable to Retrieve Population Biomass at Age by Year from Report File"),
               biomassAtAge(OutputDataGrid::SpawningBiomassAtAge, "spawning biomass at age",
                            "Unable to Retrieve Spawning Biomass at Age by Year from Report File"),
               biomassAtAge(OutputDataGrid::ExploitableBiomassAtAge, "exploitable biomass at age",
                            "Unable to Retrieve Exploitable Biomass at Age by Year from Report File"),
           }}};
}

}  // namespace results::report
