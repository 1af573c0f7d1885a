// The driver's state behind function_minimizer: what the model declared, in
// declaration order, and how an evaluation is recorded (framework internal).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "function_minimizer.h"

namespace fw {

struct MinimiserResult;
struct MinimiserSettings;

struct SdItem {
  param_stddev_number* number = nullptr;
  param_stddev_vector* vector = nullptr;
};

struct Driver {
  std::vector<initial_params*> params;
  std::vector<SdItem> sdreports;
  objective_function_value* objective = nullptr;
  bool hasObjective = false;  // declared (a copy must then have one too)
  std::vector<function_minimizer::sdreport_row> sdRows;

  // Every declared item present. A model copied outside fw::ModelCopy, or
  // one that left a declared item out of the copy, is not: it is never
  // evaluated.
  bool complete() const;

  // Active parameters of the current phase, in declaration order, and the
  // number of unbounded variables they take.
  std::vector<initial_params*> activeParams() const;
  // The parameter name of each active unbounded variable.
  std::vector<std::string> activeNames() const;

  // Records one evaluation at y (independent variables first on the tape,
  // then the parameters, the model and the penalties); returns the minimised
  // value as a node of the tape, which stays available for reverse sweeps.
  dvariable record(function_minimizer& m, const std::vector<double>& y);
};

// ---- declarations ----------------------------------------------------------------
// A model's constructor opens its declarations on the calling thread; each
// item allocated until estimation begins registers with it, in order.
void openDeclarations(Driver& d);
void closeDeclarations(const Driver& d);
Slot declare(initial_params* p);
Slot declare(param_stddev_number* p);
Slot declare(param_stddev_vector* p);
Slot declare(objective_function_value* p);

// ---- copies ----------------------------------------------------------------------
// Called by function_minimizer's copy constructor: `copy` takes the shape of
// `source` and, inside a ModelCopy of `source` on this thread, receives the
// copied items as their copy constructors run.
void startCopy(const Driver& source, Driver& copy);
// The copy of an item declared at `original`: its place in the model being
// copied, or no place when no ModelCopy of the item's model is under way.
Slot placeCopy(const Slot& original, initial_params* p);
Slot placeCopy(const Slot& original, param_stddev_number* p);
Slot placeCopy(const Slot& original, param_stddev_vector* p);
Slot placeCopy(const Slot& original, objective_function_value* p);

// Why a phase ended unconverged, on standard error.
void reportStop(const MinimiserResult& r, const MinimiserSettings& s);

// The .par file: header and every parameter, active or not.
void writeParFile(const Driver& d, int nActive, double f, double gmax);

}  // namespace fw
