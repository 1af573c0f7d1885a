// The first stretch of the report: the estimated numbers and fishing
// mortality at age, and the fishery CPUE index.
#include <array>

#include "desktop/app/app.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/report_grids.h"
#include "desktop/results/report_scan.h"
#include "platform/flexgrid/flexgrid.h"

namespace results::report {

namespace {

void setUpNumbersAtAge(Scan& scan) {
  const shell::CaseState& s = scan.state;
  platform::FlexGrid& grid = scan.data().MSFlexGrid(OutputDataGrid::NumbersAtAge);
  shape(grid, s.CaseNumYears + 4L, s.CaseNumAges + 1L);
  grid.setTextMatrix(0, 0, QStringLiteral("Year"));
  agesAcross(grid, 0, s.CaseNumAges, 1300);
  // The row after the last year is the projection year, filled later.
  yearsDown(grid, 1, s.CaseNumYears + 1, s.CaseFirstYear);
  const int lastYearStdDev = grid.Rows() - 2;
  grid.setRowHeight(lastYearStdDev, 500);
  grid.setTextMatrix(lastYearStdDev, 0, QStringLiteral("Last Year Std. Dev."));
  grid.setRowHeight(lastYearStdDev + 1, 500);
  grid.setTextMatrix(lastYearStdDev + 1, 0, QStringLiteral("Proj Year Std. Dev."));
}

void setUpFishingMortalityAtAge(Scan& scan) {
  atAgeByYear(scan.data().MSFlexGrid(OutputDataGrid::FishingMortalityAtAge), scan.state);
}

void setUpCpueGrid(Scan& scan) {
  const shell::CaseState& s = scan.state;
  platform::FlexGrid& grid = scan.data().MSFlexGrid(OutputDataGrid::CpueIndexFit);
  shape(grid, s.CaseNumYears + 1L, 6);
  grid.setRowHeight(0, 500);
  headers(grid, {QStringLiteral("Year"), QStringLiteral("Observed"), QStringLiteral("Predicted"),
                 QStringLiteral("Residuals"), QStringLiteral("Log-Scale Resid."), QStringLiteral("Std. Log-Scale Resid.")});
  for (int c = 1; c <= 5; ++c) grid.setColWidth(c, 1400);
  yearsDown(grid, 1, s.CaseNumYears, s.CaseFirstYear);
}

// The captions of the result table that name the CPUE index the report
// holds; the chart window takes the kind from the case state.
void captionCpueIndex(Scan& scan, const QString& kind) {
  const QString name = QStringLiteral("CPUE %1 Index").arg(kind);
  FrmOutputData& data = scan.data();
  data.SSTab1->setTabCaption(1, name);  // the tab of the CPUE table
  data.FrameCPUE->setCaption(name);
  data.LabelCPUE1->setCaption(name);
  data.LabelCPUE2->setCaption(name);
}

}  // namespace

void ReadCpueIndex(Scan& scan, int) {
  shell::CaseState& s = scan.app.state;
  const int years = s.CaseNumYears;
  // Observed, predicted and the three residuals by year; "N/A" where the
  // report gives nothing.
  std::vector<std::array<QString, 5>> table(std::max(years, 0));
  for (auto& row : table) row.fill(Missing);
  // Nothing found yet: the chart window opens here, its CPUE tab disabled.
  s.CpueIndexKind.clear();
  s.CpueIndexRead = false;
  shell::ResultCharts& charts = scan.app.resultCharts();
  charts.showFindings();

  // Without a CPUE fit the first line found is the first survey's age classes.
  const bool found = scan.find(Label{.test = Test::Search, .first = "AGE CLASSES"});
  QString kind;
  if (found && !scan.holds(Label{.first = "SURVEY BIOMASS INDEX"})) {
    if (scan.holds(Label{.first = "CPUE NUMBERS INDEX"})) kind = QStringLiteral("Numbers");
    if (scan.holds(Label{.first = "CPUE BIOMASS INDEX"})) kind = QStringLiteral("Biomass");
  }
  if (!kind.isEmpty()) {
    captionCpueIndex(scan, kind);
    s.CpueIndexKind = kind;
    charts.showFindings();
    // The index's age classes and the observed values' label, then the years.
    for (int i = 0; i < 3; ++i) scan.readLine();
    QStringList listed = Scan::words(scan.line(), 1, years);
    listed.removeAll(QString());
    if (!listed.isEmpty()) {
      std::vector<int> rows;
      for (const QString& word : listed)
        rows.push_back(scan.listedYear(word, QStringLiteral("the CPUE Index")) - s.CaseFirstYear);
      auto byYear = [&](int column) {
        const QStringList values = Scan::words(scan.line(), 1, static_cast<int>(rows.size()));
        for (std::size_t k = 0; k < rows.size(); ++k) table[rows[k]][column] = values[static_cast<int>(k)];
      };
      scan.readLine();
      byYear(0);
      scan.readLine();
      scan.readLine();
      const QStringList predicted = Scan::words(scan.line(), 1, years);
      for (int r = 0; r < years; ++r) table[r][1] = predicted[r];
      for (int column = 2; column <= 4; ++column) {
        scan.readLine();
        scan.readLine();
        byYear(column);
      }
      s.CpueIndexRead = true;
    }
  }

  platform::FlexGrid& grid = scan.data().MSFlexGrid(OutputDataGrid::CpueIndexFit);
  for (int r = 0; r < years; ++r) {
    for (int c = 0; c < 5; ++c) grid.setTextMatrix(r + 1, c + 1, table[r][c]);
  }
  // The chart window draws the index on its first view once the table holds it.
  if (s.CpueIndexRead) charts.showFindings();
}

std::vector<Stretch> NumbersAndFishingMortality() {
  return {{.blocks = {
               {.setUp = setUpNumbersAtAge,
                .label = {.test = Test::Search, .first = "FISH AT AGE"},
                .steps = {rows(Line::Next, Count::Years, OutputDataGrid::NumbersAtAge, {}, 0, Count::Ages)},
                .failure = "Unable to Retrieve Estimated Numbers of Fish at Age from Report File"},
               {.setUp = setUpFishingMortalityAtAge,
                .label = {.test = Test::Search, .first = "FISHING MORTALITY"},
                .steps = {rows(Line::Next, Count::Years, OutputDataGrid::FishingMortalityAtAge, {}, 0, Count::Ages)},
                .failure = "Unable to Retrieve Estimated Fishing Mortality from Report File"},
               // Optional, and read by a step of its own: its variant decides its
               // captions, its years line how many values its lines give.
               {.setUp = setUpCpueGrid, .steps = {call(ReadCpueIndex)}},
           }}};
}

}  // namespace results::report
