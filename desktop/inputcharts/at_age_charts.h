#pragma once

namespace shell {
class App;
}

// The four charts of one year of an at-age table of the input-data window,
// each beside its year list: catch weight (grid 6, tab 5, Chart6,
// cboPlot6), stock weight (grid 4, tab 6, Chart7, cboPlot7), spawning
// weight (grid 14, tab 7, Chart11, cboPlot11) and maturity (grid 7, tab 8,
// Chart8, cboPlot8). The ages are the grid's columns 1 to Cols - 1; a blank
// cell is a gap, a text that does not begin with a number is drawn at 0;
// the axis runs from 1.05 x min(0, values) to 1.05 x max(0, values) of the
// year shown.
namespace inputcharts {

// Each lists its grid's year labels (rows 1 to Rows - 1) and draws the first.
void FillCatchWeightYearCombo(shell::App& app);
void FillStockWeightYearCombo(shell::App& app);
void FillSpawningWeightYearCombo(shell::App& app);
void FillMaturityYearCombo(shell::App& app);

// Each draws the grid row PlotSelection; nothing when it is 0.
void PlotInputCatchWeightAtAge(shell::App& app);
void PlotInputStockWeightAtAge(shell::App& app);
void PlotInputSpawningWeightAtAge(shell::App& app);
void PlotInputMaturityAtAge(shell::App& app);

}  // namespace inputcharts
