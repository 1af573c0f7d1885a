#pragma once

namespace platform {
class FlexGrid;
}
namespace shell {
class App;
}

// The result windows' grids by what they hold. Each value is the grid's
// number in the program's design, which the comment beside it repeats:
// the windows' grid arrays keep those indices, and a name reaches the same
// element as its number. The readers fill the grids, the result charts
// read them back; both say which grid by these names (scripts/
// grid_literals.py fails on a grid number written in the desktop's code).
namespace results {

// "Output Data", the grid array FrmOutputData::MSFlexGrid.
enum class OutputDataGrid {
  NumbersAtAge = 0,               // MSFlexGrid(0): numbers at age by year, the next year's and their std. devs.
  FishingMortalityAtAge = 1,      // MSFlexGrid(1): fishing mortality at age by year
  SurveyIndexFits = 2,            // MSFlexGrid(2): each survey's index fit, a band of years per survey
  FisheryProportionsAtAge = 3,    // MSFlexGrid(3): observed, predicted, residuals, std. residuals at age
  SurveyProportionsAtAge = 4,     // MSFlexGrid(4): the same per survey
  BiomassTotals = 5,              // MSFlexGrid(5): population, spawning and exploitable biomass by year
  Recruitment = 6,                // MSFlexGrid(6): recruitment by year and its residuals
  CatchBiomass = 7,               // MSFlexGrid(7): observed and predicted catch biomass and residuals
  SurplusProduction = 8,          // MSFlexGrid(8): annual surplus production
  AverageF = 9,                   // MSFlexGrid(9): average annual fishing mortality and its residuals
  FToTarget = 10,                 // MSFlexGrid(10): ratio of annual F to the target
  FToLimit = 11,                  // MSFlexGrid(11): ratio of annual F to the limit
  SpawningBiomassToTarget = 12,   // MSFlexGrid(12): ratio of annual spawning biomass to the target
  SpawningBiomassToLimit = 13,    // MSFlexGrid(13): ratio of annual spawning biomass to the limit
  FisherySelectivity = 14,        // MSFlexGrid(14): fishery selectivity at age by period
  SurveySelectivity = 15,         // MSFlexGrid(15): survey selectivity at age by survey
  FisherySampleSizes = 16,        // MSFlexGrid(16): fishery age-composition sample sizes, input and effective
  SurveySampleSizes = 17,         // MSFlexGrid(17): survey age-composition sample sizes
  CpueIndexFit = 18,              // MSFlexGrid(18): the fishery CPUE index fit
  FisherySelectivityByYear = 19,  // MSFlexGrid(19): fishery selectivity at age by year
  UnfishedSpawningWeight = 20,    // MSFlexGrid(20): unfished mean spawning weight
  UnfishedSpawnings = 21,         // MSFlexGrid(21): unfished expected spawnings
  FractionOfUnfished = 22,        // MSFlexGrid(22): fraction of unfished spawning biomass
  CatchBiomassAtAge = 23,         // MSFlexGrid(23): catch biomass at age
  PopulationBiomassAtAge = 24,    // MSFlexGrid(24): population biomass at age
  SpawningBiomassAtAge = 25,      // MSFlexGrid(25): spawning biomass at age
  ExploitableBiomassAtAge = 26,   // MSFlexGrid(26): exploitable biomass at age
};

// "Output Data"'s single grids of the likelihood components and root mean
// square errors, FrmOutputData::MSFlexGrid1 .. MSFlexGrid5.
enum class SummaryGrid {
  SurveyAgeLikelihoods = 1,    // MSFlexGrid1: likelihood of each survey's age composition
  SurveyIndexLikelihoods = 2,  // MSFlexGrid2: likelihood of each survey's index
  SurveyIndexErrors = 3,       // MSFlexGrid3: RMS error of each survey's index
  FisheryAgeErrors = 4,        // MSFlexGrid4: RMS error of the fishery age composition by year
  SurveyAgeErrors = 5,         // MSFlexGrid5: RMS error of the survey age compositions by year and survey
};

// "Output Parameters", the grid array FrmSTD::MSFlexGrid.
enum class StdGrid {
  RecruitmentDeviations = 0,         // MSFlexGrid(0): by year, with std. devs.
  FishingMortalityDeviations = 1,    // MSFlexGrid(1): by year, with std. devs.
  FisherySelectivityParameters = 2,  // MSFlexGrid(2): by period, values and std. devs.
  SurveyParameters = 3,              // MSFlexGrid(3): by survey, values and std. devs.
  MortalityMultiplier = 4,           // MSFlexGrid(4): natural-mortality multiplier at age
  MortalityAtAge = 5,                // MSFlexGrid(5): M at age
};

// One result grid of either window, for what fills or reads any of them:
// which of the three sets, and the grid's number in it.
struct ResultGrid {
  enum class Set { OutputData, Summary, Std };
  Set set;
  int index;

  constexpr ResultGrid(OutputDataGrid grid) : set(Set::OutputData), index(static_cast<int>(grid)) {}
  constexpr ResultGrid(SummaryGrid grid) : set(Set::Summary), index(static_cast<int>(grid)) {}
  constexpr ResultGrid(StdGrid grid) : set(Set::Std), index(static_cast<int>(grid)) {}
};

// The grid itself, its window loaded by the reference.
platform::FlexGrid& gridOf(shell::App& app, ResultGrid grid);

}  // namespace results
