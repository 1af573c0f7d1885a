#pragma once

namespace shell {
class App;
}

// The numbers-at-age chart (Chart1, up to five chosen years, one series
// each, from the numbers-at-age table frmOutputData.MSFlexGrid(0)) and the
// F-at-age chart (Chart2, the F of one age over the years, from the F table
// MSFlexGrid(1)).
namespace resultcharts {

// The year list from the first year to the year after the last (the
// projection year), no year chosen, the chart empty.
void ResetNumbersAtAgePlot(shell::App& app);

// The PlotSelection chosen years, the year of series s - 1 in table row
// PlotChoices(s - 1) and its legend in lblPlot1(s - 1). The numbers are
// drawn as whole numbers; PlotSelection keeps the count.
void PlotNumbersAtAge(shell::App& app);

// The age list "Age 1" .. "Age n" with age 1 chosen and drawn.
void FillFishingMortalityAgeCombo(shell::App& app);

// The F of age PlotSelection over the years, on an axis that reaches the
// largest F of any age.
void PlotFishingMortalityAtAge(shell::App& app);

}  // namespace resultcharts
