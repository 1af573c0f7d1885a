// The estimation driver: phases, quasi-Newton minimisation, Hessian,
// standard-deviation report and the framework's output files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model_items.h"

namespace fw {
struct Driver;
class ModelCopy;
}

class function_minimizer {
 public:
  // sz: the array memory size of the original framework; accepted, unused.
  explicit function_minimizer(long sz = 0);
  virtual ~function_minimizer();
  function_minimizer& operator=(const function_minimizer&) = delete;

  // One evaluation of the model: computes the objective function value.
  virtual void userfunction() = 0;
  // Called after each phase with the gradient of the minimised value.
  virtual void report(const dvector& gradients);
  // Called once, last of all.
  virtual void final_calcs() {}
  // Called once before the first phase: may set convergence_criteria and
  // maximum_function_evaluations.
  virtual void set_runtime() {}
  virtual void* mycast() { return static_cast<void*>(this); }
  virtual void initializationfunction() {}
  // A copy of the whole model for another thread, or nullptr. The Hessian's
  // gradient evaluations run on copies in parallel when the model provides
  // them (FW_PARALLEL_HESSIAN below); otherwise they run one after another.
  // Safe to call from several threads at once while the model is not changed.
  virtual function_minimizer* clone_for_thread() const { return nullptr; }

  // The driver: set_runtime; each phase (minimise, evaluate, report; the .par
  // file before the last phase's report); Hessian, .std, .cor and .eva, the
  // last phase's .par and report written while the Hessian's helpers take
  // rows; final_calcs.
  void computations(int argc, char* argv[]);

  // Progress line every iprint iterations (the -iprint option overrides).
  int iprint = 10;
  // Gradient criterion per phase; the last entry holds for later phases.
  dvector convergence_criteria;
  // Trial evaluations per phase (the start of a phase is not counted; 0: the
  // start values are kept); the last entry holds for later phases.
  dvector maximum_function_evaluations;

  // The rows of the last standard-deviation report (as in the .std file, at
  // full precision): active parameter elements, then report variables.
  struct sdreport_row {
    std::string name;
    double value;
    double std_dev;
  };
  const std::vector<sdreport_row>& sdreport_rows() const;

  // ---- used by the driver and the tests ---------------------------------------
  // The minimised value (f plus penalties) and its gradient with respect to
  // the active unbounded variables y, at y. Used by the driver and the tests.
  double gradient_at(const std::vector<double>& y, std::vector<double>& g);
  // The active unbounded variables at the current parameter values.
  std::vector<double> active_start();

 protected:
  // Inside a fw::ModelCopy of `o`, the copy's parameters, report variables
  // and objective register themselves with the copy as their own copy
  // constructors run, each in the place of its original. Elsewhere the copy
  // has no registrations and cannot be estimated.
  function_minimizer(const function_minimizer& o);

 private:
  friend class fw::ModelCopy;
  std::unique_ptr<fw::Driver> d_;
};

namespace fw {
// The scope of one copy of a model, on the calling thread:
//   fw::ModelCopy copying(*this);
//   return copying.finish(new model_class(*this));
class ModelCopy {
 public:
  explicit ModelCopy(const function_minimizer& source);
  ~ModelCopy();
  ModelCopy(const ModelCopy&) = delete;
  ModelCopy& operator=(const ModelCopy&) = delete;

  // The copy, or nullptr (the copy deleted) when it did not take every
  // declared item of the source with it.
  function_minimizer* finish(function_minimizer* copy);

  const Driver* source() const { return source_; }
  Driver* target() const { return target_; }
  void setTarget(Driver* d) { target_ = d; }

 private:
  const Driver* source_;
  Driver* target_ = nullptr;
  ModelCopy* saved_;
};
}  // namespace fw

// Inside a model class: lets the driver copy the model to worker threads
// for the Hessian. Every member of the model must be copyable.
#define FW_PARALLEL_HESSIAN(model_class)                    \
  function_minimizer* clone_for_thread() const override { \
    fw::ModelCopy copying(*this);                         \
    return copying.finish(new model_class(*this));        \
  }

// Phase being estimated; during the Hessian, the standard-deviation report
// and final_calcs it stays at the last phase.
int current_phase();

// Settings of the original framework's memory; accepted and unused here.
extern long arrmblsize;

class gradient_structure {
 public:
  explicit gradient_structure(long = 0) {}
  static void set_GRADSTACK_BUFFER_SIZE(long long) {}
  static void set_CMPDIF_BUFFER_SIZE(long long) {}
  static void set_NUM_DEPENDENT_VARIABLES(int) {}
  static void set_MAX_NVAR_OFFSET(int) {}
  static void set_ARRAY_MEMBLOCK_SIZE(long) {}
  static void set_YES_SAVE_VARIABLES_VALUES() {}
  static void set_NO_SAVE_VARIABLES_VALUES() {}
  // Derivatives are recorded only during the driver's evaluations; outside
  // them (while the model is built and prepared, in report and final_calcs)
  // every computation gives constants. These switches are accepted.
  static void set_NO_DERIVATIVES() {}
  static void set_YES_DERIVATIVES() {}
};
