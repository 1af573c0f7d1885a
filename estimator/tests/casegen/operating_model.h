// An operating model: simulates a fish stock from known parameters with the
// population dynamics the estimator assumes (logistic selectivity, Baranov
// catch, a plus group, deviations that sum to zero) and samples the data a
// survey programme and a fishery would give, with chosen noise. The result is
// a complete case and the true values behind it. The same seed gives the same
// case on every machine.
#pragma once

#include "estimator/tests/casegen/case_data.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace casegen {

struct SurveySettings {
  std::string title;
  int first_year_offset = 0;  // the survey starts this many years after styr
  double a50 = 2.0;           // logistic selectivity
  double beta = 1.5;
  double q = 1.0e-3;          // catchability of the numbers index
  double zfrac = 0.5;         // fraction of the year's mortality before the survey
  int nsamples = 200;         // age samples a year
};

struct StockSettings {
  std::uint64_t seed = 1;
  int styr = 1976;
  int endyr = 2015;
  int nages = 10;
  std::vector<SurveySettings> surveys = {{"Spring", 0, 1.5, 2.0, 2.0e-3, 0.2, 300},
                                     {"Autumn", 10, 2.5, 1.2, 1.0e-3, 0.7, 300},
                                     {"Acoustic", 20, 3.0, 1.0, 5.0e-4, 0.5, 200}};
  // Biology.
  double M = 0.2;
  double winf = 12.0, growth_k = 0.25, t0 = -0.4;  // von Bertalanffy weight (kg)
  double maturity_a50 = 3.0, maturity_slope = 1.5;
  double zfrac_spawn = 0.0;
  // Recruitment: log mean and the spread of the yearly deviations.
  double mean_log_rec = std::log(2.0e5);
  double sigma_rec = 0.5;
  // Fishing: fully selected F around exp(log_avg_fmort), a smooth history.
  double log_avg_fmort = std::log(0.4);
  double sigma_fdev = 0.12;  // step of the random walk of the log F deviations
  double fishery_a50 = 3.0, fishery_beta = 1.5;
  int nsamples_FISH = 500;
  // Observation noise (0: the data are the model's expectations).
  double cv_catch = 0.03;
  double cv_index = 0.2;
  bool sample_compositions = true;  // multinomial draws of the age samples
  bool fit_cpue = false;
  // Emphasis of the catch biomass likelihood in the case.
  double lambda_catch_biomass = 1.0;
  double q_cpue = 1.0e-4;
};

struct SimulatedCase {
  CaseData data;
  CaseParams truth;   // the parameters the stock was simulated with
  CaseParams start;   // start values a user would guess, away from the truth
  std::vector<double> spawnbiom;    // styr..endyr
  std::vector<double> recruitment;  // styr_rec..endyr
  std::vector<double> fullF;        // styr..endyr
};

SimulatedCase simulate(const StockSettings& settings);

}  // namespace casegen
