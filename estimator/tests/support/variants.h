// Variants of the small simulated case that between them switch on every
// option of the model: selectivity shapes and models, catchabilities and
// exponents from their phases, indices in numbers and in weight, the three
// kinds of natural-mortality prior, the first year's three cases, shrinkage,
// smoothing and effective sample sizes. Shared by the tests that check whole
// evaluations.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "estimator/tests/casegen/case_data.h"
#include "estimator/model.h"

namespace testing_support {

struct Variant {
  const char* name;
  void (*configure)(casegen::CaseData&, casegen::CaseParams&);
};
inline void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

// Parametric flat-topped selectivity, closed-form catchabilities.
void flat_topped(casegen::CaseData& d, casegen::CaseParams& p);

// Dome-shaped curves in two fishery periods, every catchability and exponent
// estimated, CPUE and a survey in weight, a survey that does not see age 1,
// unfitted index and composition years, a fishery year whose first age is
// negative, an initial equilibrium F, a lognormal prior on M, shrinkage,
// smoothing, effective sample sizes iterated, emphasis factors other than 1.
void domes_and_catchability(casegen::CaseData& d, casegen::CaseParams& p);

// Nonparametric selectivity by period (periods beginning after styr) with all
// three smoothers, indices in weight, a later first recruitment year,
// effective sample sizes iterated, a normal prior on M.
void nonparametric_by_period(casegen::CaseData& d, casegen::CaseParams& p);

// Nonparametric selectivity of every year, a gamma prior on M.
void nonparametric_by_year(casegen::CaseData& d, casegen::CaseParams& p);

const std::vector<Variant>& variants();

// The highest phase of any estimated parameter: the number of phases the
// driver runs.
int last_phase(model_parameters& m);

}  // namespace testing_support
