#pragma once

namespace cellworks {
class CellSheet;
}
namespace shell {
class App;
}

// The input windows' grids by what they hold, and the codes of their
// layouts. Each value is the number the program's design gives the grid or
// code, which the comment beside it repeats: the windows' control arrays
// keep those indices, and a name reaches the same element as its number.
//
// The names are the only way production code says which grid it means: the
// arrays take a name of their own window only (platform::ControlArray with
// its enumeration), the procedures below take a name or a reference made
// from one, and scripts/grid_literals.py (CTest grid_literals, label
// layout) fails on a grid number written in the desktop's code.
namespace inputeditor {

// The input-data window's grid array, FrmInput::CellSheet. There is no
// CellSheet(2).
enum class InputGrid {
  CatchBiomass = 0,               // CellSheet(0): catch biomass by year
  FisheryAgeComposition = 1,      // CellSheet(1): fit flag, samples and proportions at age by year
  SurveyMortalityFraction = 3,    // CellSheet(3): fraction of total mortality before each survey
  StockWeight = 4,                // CellSheet(4): stock weight at age by year
  FisheryCpue = 5,                // CellSheet(5): observed fishery CPUE and its fit flag by year
  CatchWeight = 6,                // CellSheet(6): catch weight at age by year
  Maturity = 7,                   // CellSheet(7): maturity at age by year
  FisherySelectivityPeriods = 8,  // CellSheet(8): start and end year of each fishery selectivity period
  SurveyEmphases = 9,             // CellSheet(9): likelihood emphasis of each survey's age composition and index
  AgesInSurveyIndex = 10,         // CellSheet(10): the ages each survey's index includes (y/n)
  FisherySelectivityAges = 11,    // CellSheet(11): ages to estimate fishery selectivity, per period
  SurveySelectivityAges = 12,     // CellSheet(12): ages to estimate survey selectivity, per survey
  MortalityMultiplier = 13,       // CellSheet(13): natural-mortality multiplier by age
  SpawningWeight = 14,            // CellSheet(14): spawning weight at age by year
  SurveyAgeComposition = 15,      // CellSheet(15): the shown survey's samples, fit flag and proportions at age
  SurveyIndex = 16,               // CellSheet(16): the shown survey's index and fit flag by year
};

// The parameter window's grid array, FrmPin::CellSheet1: the start values
// of the estimated vectors and matrices.
enum class ParameterGrid {
  RecruitmentDeviations = 0,            // CellSheet1(0): by year from the first recruitment-deviation year
  FishingMortalityDeviations = 1,       // CellSheet1(1): by year
  ParametricFisherySelectivity = 2,     // CellSheet1(2): log gamma, log beta, log a50 by period
  SurveyIndexParameters = 3,            // CellSheet1(3): q and exponent by survey
  NonparametricFisherySelectivity = 4,  // CellSheet1(4): by period and age
  ParametricSurveySelectivity = 5,      // CellSheet1(5): log gamma, log beta, log a50 by survey
  NonparametricSurveySelectivity = 6,   // CellSheet1(6): by survey and age
  AnnualFisherySelectivity = 7,         // CellSheet1(7): by year and age
};

// One grid of either window, for what works on the grids of both: which
// window's array, and the grid's index in it.
struct EditorGrid {
  enum class Window { InputData, Parameters };
  Window window;
  int index;

  constexpr EditorGrid(InputGrid grid) : window(Window::InputData), index(static_cast<int>(grid)) {}
  constexpr EditorGrid(ParameterGrid grid) : window(Window::Parameters), index(static_cast<int>(grid)) {}
};

// The grid itself, its window loaded by the reference.
cellworks::CellSheet& gridOf(shell::App& app, EditorGrid grid);

// The grid as the re-shaping after a dimension change reaches it: a grid of
// the input-data window as gridOf gives it; one of the parameter window only
// while that window is loaded, nullptr once it has been closed. A closed
// parameter window holds nothing to keep, and is not built again for a
// re-shape: its load shapes it for the sized case (FrmPin::Form_Load).
cellworks::CellSheet* reshapedGridOf(shell::App& app, EditorGrid grid);

// The codes of FormatInputGrid (input_grid_layouts.h), each named after the
// grid it lays out: codes 1 to 16 the input-data window's grids, in
// another order than the grids' own; codes 32 to 37 the parameter window's.
enum class GridCode {
  CatchBiomass = 1,                      // code 1 lays out CellSheet(0)
  FisheryAgeComposition = 2,             // code 2: CellSheet(1)
  SurveyAgeComposition = 3,              // code 3: CellSheet(15)
  SurveyMortalityFraction = 4,           // code 4: CellSheet(3)
  CatchWeight = 5,                       // code 5: CellSheet(6)
  StockWeight = 6,                       // code 6: CellSheet(4)
  Maturity = 7,                          // code 7: CellSheet(7)
  FisherySelectivityPeriods = 8,         // code 8: CellSheet(8)
  SurveyEmphases = 9,                    // code 9: CellSheet(9)
  FisheryCpue = 10,                      // code 10: CellSheet(5)
  AgesInSurveyIndex = 11,                // code 11: CellSheet(10)
  FisherySelectivityAges = 12,           // code 12: CellSheet(11)
  SurveySelectivityAges = 13,            // code 13: CellSheet(12)
  SpawningWeight = 14,                   // code 14: CellSheet(14)
  MortalityMultiplier = 15,              // code 15: CellSheet(13)
  SurveyIndex = 16,                      // code 16: CellSheet(16)
  ParametricFisherySelectivity = 32,     // code 32: CellSheet1(2)
  NonparametricFisherySelectivity = 33,  // code 33: CellSheet1(4)
  SurveyIndexParameters = 34,            // code 34: CellSheet1(3)
  ParametricSurveySelectivity = 35,      // code 35: CellSheet1(5)
  NonparametricSurveySelectivity = 36,   // code 36: CellSheet1(6)
  AnnualFisherySelectivity = 37,         // code 37: CellSheet1(7)
};

// Codes 1 to 16 in turn, as a case's load lays out the input-data window.
inline constexpr GridCode InputDataGridCodes[] = {
    GridCode::CatchBiomass,          GridCode::FisheryAgeComposition,     GridCode::SurveyAgeComposition,
    GridCode::SurveyMortalityFraction, GridCode::CatchWeight,             GridCode::StockWeight,
    GridCode::Maturity,              GridCode::FisherySelectivityPeriods, GridCode::SurveyEmphases,
    GridCode::FisheryCpue,           GridCode::AgesInSurveyIndex,         GridCode::FisherySelectivityAges,
    GridCode::SurveySelectivityAges, GridCode::SpawningWeight,            GridCode::MortalityMultiplier,
    GridCode::SurveyIndex,
};

// Codes 32 to 37 in turn, the parameter window's layouts.
inline constexpr GridCode ParameterGridCodes[] = {
    GridCode::ParametricFisherySelectivity,   GridCode::NonparametricFisherySelectivity,
    GridCode::SurveyIndexParameters,          GridCode::ParametricSurveySelectivity,
    GridCode::NonparametricSurveySelectivity, GridCode::AnnualFisherySelectivity,
};

}  // namespace inputeditor
