#pragma once

namespace shell {
class App;
}

// The biomass charts: the totals by year with their standard-deviation
// bands (Chart6, table 5), the catch, population, spawning and exploitable
// biomass at age by year or by age (Chart7, tables 23..26), and the unfished
// quantities (Chart8, tables 20..22).
namespace resultcharts {

// The quantity of Option6 with the bands of level boxes 0.
void PlotBiomassTotals(shell::App& app);

// The year and age lists of the biomass-at-age chart, their first entries
// chosen (their handler draws the chart).
void FillBiomassAtAgeCombos(shell::App& app);

// The view of Option7 for the year of Combo7(0) or the age of Combo7(1);
// nothing while either list has no entry chosen. The value axis spans the
// whole table, so it holds still while the scientist steps through years.
void PlotBiomassAtAge(shell::App& app);

// The view of Option8: mean spawning weight or expected spawnings at age,
// or the fraction of unfished spawning biomass by year.
void PlotUnfishedBiomass(shell::App& app);

}  // namespace resultcharts
