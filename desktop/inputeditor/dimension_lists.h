#pragma once

namespace shell {
class App;
}

// The dimension lists of the input-data window: years, ages and surveys
// from the general parameter ranges, and the recruitment-year,
// reference-year and period lists that follow the chosen years.
namespace inputeditor {

// Rebuilds the start-year, end-year, ages and surveys lists from the
// general parameter ranges, each only when its range changed, keeping the
// choices that the new ranges still offer (FirstYear, LastYear, NumYears,
// NumAges, NumSurveys follow the choices); refills the recruitment-year,
// reference-year and period lists when the years were rebuilt. Choosing
// runs the lists' handlers, which stay quiet while InputLoading is set.
void FillYearAndAgeCombos(shell::App& app);

// Refills the recruitment-year and reference-year lists with FirstYear to
// LastYear and the periods list with 1 to NumYears. While InputLoading is
// set the first entries are chosen (FirstRecDevYear follows, NumSelPeriods
// becomes 1); otherwise a choice still offered is kept, else the first.
void FillRecRefPeriodCombos(shell::App& app);

// The first year of recruitment deviations for the choices on the input-data
// window: first year - number of ages + 1 when the initial equilibrium F is
// estimated or the recruitment year is the first year, else the
// recruitment year (the estimator's own rule).
int GetFirstRecDevYear(shell::App& app);

}  // namespace inputeditor
