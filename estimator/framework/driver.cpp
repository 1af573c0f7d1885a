// The driver's state: the declared items of a model and of its copies, the
// recording of one evaluation, the phase's stop message and the .par file.
#include "driver.h"

#include <iomanip>
#include <iostream>

#include "ad_comm.h"
#include "internal.h"
#include "quasi_newton.h"

namespace fw {

namespace {

// The model whose declarations are open on this thread (its constructor is
// running, or it has not begun estimating yet).
thread_local Driver* t_declaring = nullptr;
// The copy of a model under way on this thread.
thread_local ModelCopy* t_copy = nullptr;

// Every declare overload goes through here, so an item allocated while no model's declarations are
// open on this thread ends in fail, with the item's kind named in the message.
Driver& declaring(const char* what) {
  if (!t_declaring) fail(std::string("Error: ") + what + " was declared outside a model's constructor");
  return *t_declaring;
}

// The place of a copied item in the copy under way; no place when the item's
// model is not the one being copied on this thread.
template <class T>
Slot place(const Slot& original, std::vector<T>& (*list)(Driver&), T item) {
  // No place when no copy is under way, when startCopy has not yet chosen the target, when the
  // item belongs to another model, or when its index is negative.
  if (!t_copy || !t_copy->target() || original.owner != t_copy->source() || original.index < 0) return {};
  std::vector<T>& l = list(*t_copy->target());
  // The index must fall within the list that startCopy sized from the source.
  if (std::size_t(original.index) >= l.size()) return {};
  // This fills the empty entry that startCopy reserved, which is what lets complete() pass once
  // every item is copied.
  l[std::size_t(original.index)] = item;
  return {t_copy->target(), original.index};
}

std::vector<initial_params*>& paramsOf(Driver& d) { return d.params; }
std::vector<SdItem>& sdreportsOf(Driver& d) { return d.sdreports; }

}  // namespace

// Only one driver is open per thread, so a second open replaces the first. closeDeclarations
// clears the pointer only while it still points at the driver being closed.
void openDeclarations(Driver& d) { t_declaring = &d; }
void closeDeclarations(const Driver& d) {
  if (t_declaring == &d) t_declaring = nullptr;
}

Slot declare(initial_params* p) {
  Driver& d = declaring("a parameter");
  d.params.push_back(p);
  // The index is the item's position in declaration order (the third parameter gets 2), and
  // placeCopy reuses it in the copy.
  return {&d, int(d.params.size()) - 1};
}
Slot declare(param_stddev_number* p) {
  Driver& d = declaring("a report variable");
  // Each report entry holds exactly one of the two pointers, and complete() treats an entry with
  // neither as missing.
  d.sdreports.push_back({p, nullptr});
  return {&d, int(d.sdreports.size()) - 1};
}
Slot declare(param_stddev_vector* p) {
  Driver& d = declaring("a report variable");
  d.sdreports.push_back({nullptr, p});
  return {&d, int(d.sdreports.size()) - 1};
}
Slot declare(objective_function_value* p) {
  Driver& d = declaring("the objective function value");
  d.objective = p;
  d.hasObjective = true;
  // The objective always takes index 0, and a later declaration replaces an earlier one.
  return {&d, 0};
}

void startCopy(const Driver& source, Driver& copy) {
  // The copy's lists match the source in length but start empty, so complete() fails until each
  // item's copy constructor places it.
  copy.params.assign(source.params.size(), nullptr);
  copy.sdreports.assign(source.sdreports.size(), SdItem{});
  copy.hasObjective = source.hasObjective;
  // The target is set once, to the first copy of this source started inside the ModelCopy; later
  // copies of the same source get no places.
  if (t_copy && t_copy->source() == &source && !t_copy->target()) t_copy->setTarget(&copy);
}

Slot placeCopy(const Slot& original, initial_params* p) { return place(original, &paramsOf, p); }
Slot placeCopy(const Slot& original, param_stddev_number* p) {
  return place(original, &sdreportsOf, SdItem{p, nullptr});
}
Slot placeCopy(const Slot& original, param_stddev_vector* p) {
  return place(original, &sdreportsOf, SdItem{nullptr, p});
}
Slot placeCopy(const Slot& original, objective_function_value* p) {
  // The objective needs no index check because it has a single slot.
  if (!t_copy || !t_copy->target() || original.owner != t_copy->source()) return {};
  t_copy->target()->objective = p;
  return {t_copy->target(), 0};
}

// The previous copy is saved and restored by the destructor, so nested ModelCopy scopes each see
// their own.
ModelCopy::ModelCopy(const function_minimizer& source) : source_(source.d_.get()), saved_(t_copy) { t_copy = this; }
ModelCopy::~ModelCopy() { t_copy = saved_; }

function_minimizer* ModelCopy::finish(function_minimizer* copy) {
  // The copy is kept only if its driver is the target and every declared item was placed.
  // Otherwise it is deleted and null is returned, which also covers a null copy.
  if (copy && copy->d_.get() == target_ && target_->complete()) return copy;
  delete copy;
  return nullptr;
}

bool Driver::complete() const {
  for (const auto* p : params)
    if (!p) return false;
  for (const auto& s : sdreports)
    if (!s.number && !s.vector) return false;
  // An objective is required only when the source declared one.
  return objective || !hasObjective;
}

std::vector<initial_params*> Driver::activeParams() const {
  std::vector<initial_params*> a;
  // Each entry is dereferenced here, so the driver must be complete().
  for (auto* p : params)
    if (p->is_active()) a.push_back(p);
  return a;
}

dvariable Driver::record(function_minimizer& m, const std::vector<double>& y) {
  Tape& t = *g_tape;
  // The tape is reset first so that the independent variables come before every other node of this
  // evaluation.
  t.reset(true);
  std::vector<dvariable> yv(y.size());
  for (std::size_t i = 0; i < y.size(); ++i) yv[i] = independent(y[i]);
  dvariable penalty = 0.0;
  std::size_t off = 0;
  for (auto* p : activeParams()) {
    // Each active parameter reads size_count() values from off onward and adds its penalty. For
    // sizes 1 and 3, the first reads y[0] and the second y[1..3], so y needs at least 4 values.
    p->set_value(yv.data() + off, penalty);
    off += std::size_t(p->size_count());
  }
  m.userfunction();
  // A model without an objective yields only the penalty.
  const dvariable f = objective ? dvariable(*objective) : dvariable(0.0);
  return f + penalty;
}

std::vector<std::string> Driver::activeNames() const {
  std::vector<std::string> names;
  // A parameter of size 3 adds its label three times, and an unlabelled one adds "?" instead.
  for (auto* p : activeParams()) names.insert(names.end(), std::size_t(p->size_count()), p->label() ? p->label() : "?");
  return names;
}

// A phase that ends unconverged says why on standard error; the run goes on
// from the point handed back, as a fit on ADMB does.
void reportStop(const MinimiserResult& r, const MinimiserSettings& s) {
  const char* why = nullptr;
  // Converged and quit print nothing, and no minimisation goes to standard output; the other cases
  // write to standard error.
  switch (r.stop) {
    case MinimiserStop::converged:
    case MinimiserStop::quit:
      return;
    case MinimiserStop::noMinimisation:
      std::cout << "Phase " << s.phase << ": no minimisation (at most 0 function evaluations)" << std::endl;
      return;
    case MinimiserStop::notFiniteAtStart:
      std::cerr << "The objective function value is not a number at the start of phase " << s.phase
                << "; no minimisation in this phase" << std::endl;
      return;
    case MinimiserStop::evaluationLimit:
      std::cerr << "Function evaluation limit of " << s.maxfn << " reached in phase " << s.phase << std::endl;
      return;
    case MinimiserStop::lineSearchLimit:
      std::cerr << "Phase " << s.phase << " ended without reaching the convergence criterion " << s.crit
                << ": more than " << s.imax << " function evaluations in one line search (largest gradient component "
                << r.gmax << ")" << std::endl;
      return;
    case MinimiserStop::uphill:
      why = "the search direction does not lower the function value";
      break;
    case MinimiserStop::zeroStep:
      why = "the step length fell to zero";
      break;
    case MinimiserStop::stalled:
      why = "the function value has stopped falling";
      break;
  }
  // Only uphill, zeroStep and stalled reach this line, each having set why.
  std::cerr << "Phase " << s.phase << " ended without reaching the convergence criterion " << s.crit << ": " << why
            << " (largest gradient component " << r.gmax << ")" << std::endl;
}

void writeParFile(const Driver& d, int nActive, double f, double gmax) {
  writeFileAtomically(adprogram_name.str() + ".par", [&](std::ostream& os) {
    // Values are written with 12 significant digits.
    os << std::setprecision(12);
    os << "# Number of parameters = " << nActive << " Objective function value = " << f
       << "  Maximum gradient component = " << gmax << '\n';
    // Every declared parameter is written, active or not, in declaration order.
    for (const auto* p : d.params) p->write_par(os);
  });
}

}  // namespace fw
