// function_minimizer: the phases of an estimation run.
#include "driver.h"

#include <poll.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>

#include "ad_comm.h"
#include "quasi_newton.h"
#include "internal.h"
#include "output_file.h"

namespace {
function_minimizer* g_current = nullptr;
int g_phase = 0;
int g_lastPhase = 1;
}  // namespace

long arrmblsize = 0;

int current_phase() { return g_phase; }

namespace fw {

void setPhase(int phase, int last) {
  g_phase = phase;
  g_lastPhase = last;
}
int lastPhase() { return g_lastPhase; }

bool quitRequested() {
  static bool inputClosed = false;
  if (inputClosed) return false;
  for (;;) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    if (p.revents & (POLLNVAL | POLLERR)) {
      inputClosed = true;
      return false;
    }
    char c = 0;
    const ssize_t n = ::read(STDIN_FILENO, &c, 1);
    if (n <= 0) {
      inputClosed = true;
      return false;
    }
    if (c == 'q' || c == 'Q') return true;
  }
}

bool writeFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write) {
  if (write_output_file(path, write) == OutputStatus::written) return true;
  std::cerr << "Error: could not write " << path << std::endl;
  return false;
}

std::vector<initial_params*> Driver::activeParams() const {
  std::vector<initial_params*> a;
  for (auto* p : params)
    if (p->is_active()) a.push_back(p);
  return a;
}

dvariable Driver::record(function_minimizer& m, const std::vector<double>& y) {
  Tape& t = *g_tape;
  t.reset(true);
  std::vector<dvariable> yv(y.size());
  for (std::size_t i = 0; i < y.size(); ++i) yv[i] = independent(y[i]);
  dvariable penalty = 0.0;
  std::size_t off = 0;
  for (auto* p : activeParams()) {
    p->set_value(yv.data() + off, penalty);
    off += std::size_t(p->size_count());
  }
  m.userfunction();
  const dvariable f = objective ? dvariable(*objective) : dvariable(0.0);
  return f + penalty;
}

std::vector<std::string> Driver::activeNames() const {
  std::vector<std::string> names;
  for (auto* p : activeParams()) names.insert(names.end(), std::size_t(p->size_count()), p->label() ? p->label() : "?");
  return names;
}

// A phase that ends unconverged says why on standard error; the run goes on
// from the point handed back, as a fit on ADMB does.
void reportStop(const MinimiserResult& r, const MinimiserSettings& s) {
  const char* why = nullptr;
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
  std::cerr << "Phase " << s.phase << " ended without reaching the convergence criterion " << s.crit << ": " << why
            << " (largest gradient component " << r.gmax << ")" << std::endl;
}

void writeParFile(const Driver& d, int nActive, double f, double gmax) {
  writeFileAtomically(adprogram_name.str() + ".par", [&](std::ostream& os) {
    os << std::setprecision(12);
    os << "# Number of parameters = " << nActive << " Objective function value = " << f
       << "  Maximum gradient component = " << gmax << '\n';
    for (const auto* p : d.params) p->write_par(os);
  });
}

}  // namespace fw

function_minimizer::function_minimizer(long) : d_(std::make_unique<fw::Driver>()) { g_current = this; }

namespace {
// The member at the same place in the copied model.
template <class T>
T* sameMember(T* p, const function_minimizer* from, const function_minimizer* to) {
  const auto offset = reinterpret_cast<std::intptr_t>(p) - reinterpret_cast<std::intptr_t>(from);
  return reinterpret_cast<T*>(reinterpret_cast<std::intptr_t>(to) + offset);
}
}  // namespace

function_minimizer::function_minimizer(const function_minimizer& o)
    : iprint(o.iprint),
      convergence_criteria(o.convergence_criteria),
      maximum_function_evaluations(o.maximum_function_evaluations),
      d_(std::make_unique<fw::Driver>()) {
  for (auto* p : o.d_->params) d_->params.push_back(sameMember(p, &o, this));
  for (const auto& s : o.d_->sdreports)
    d_->sdreports.push_back({s.number ? sameMember(s.number, &o, this) : nullptr,
                             s.vector ? sameMember(s.vector, &o, this) : nullptr});
  d_->objective = o.d_->objective ? sameMember(o.d_->objective, &o, this) : nullptr;
}

function_minimizer::~function_minimizer() {
  if (g_current == this) g_current = nullptr;
}

function_minimizer* function_minimizer::current() {
  if (!g_current) fw::fail("Error: a parameter was declared outside a model (no function_minimizer)");
  return g_current;
}

void function_minimizer::report(const dvector&) {}
const std::vector<function_minimizer::sdreport_row>& function_minimizer::sdreport_rows() const { return d_->sdRows; }
void function_minimizer::add_parameter(initial_params* p) { d_->params.push_back(p); }
void function_minimizer::add_sdreport(param_stddev_number* p) { d_->sdreports.push_back({p, nullptr}); }
void function_minimizer::add_sdreport(param_stddev_vector* p) { d_->sdreports.push_back({nullptr, p}); }
void function_minimizer::set_objective(objective_function_value* f) { d_->objective = f; }

std::vector<double> function_minimizer::active_start() {
  std::vector<double> y;
  for (auto* p : d_->activeParams()) {
    const std::size_t off = y.size();
    y.resize(off + std::size_t(p->size_count()));
    p->copy_value_to_vector(y.data() + off);
  }
  return y;
}

double function_minimizer::gradient_at(const std::vector<double>& y, std::vector<double>& g) {
  fw::Tape& t = *fw::g_tape;
  const dvariable F = d_->record(*this, y);
  g.assign(y.size(), 0.0);
  if (F.live()) {
    t.reverse(F.idx);
    // The independent variables are the first nodes of the tape.
    for (std::size_t i = 0; i < y.size(); ++i) g[i] = t.adjoint[i];
  }
  t.gen = fw::Tape::notRecording;
  return F.v;
}

void function_minimizer::computations(int, char*[]) {
  const fw::Options& o = fw::options();
  set_runtime();
  if (o.iprint >= 0) iprint = o.iprint;

  int last = 1;
  for (auto* p : d_->params) last = std::max(last, p->get_phase_start());
  if (o.maxph >= 1) last = o.maxph;
  const int first = o.phase >= 1 ? std::min(o.phase, last) : 1;

  auto perPhase = [](const dvector& v, int phase, double fallback) {
    if (!v.isAllocated() || v.size() == 0) return fallback;
    return v(std::min(v.indexmax(), v.indexmin() + phase - 1));
  };

  std::vector<double> y;
  for (int phase = first; phase <= last; ++phase) {
    fw::setPhase(phase, last);
    fw::MinimiserSettings s;
    s.phase = phase;
    s.iprint = iprint;
    s.crit = o.crit > 0.0 ? o.crit : perPhase(convergence_criteria, phase, 1e-4);
    s.maxfn = o.maxfn >= 0 ? o.maxfn : int(perPhase(maximum_function_evaluations, phase, 1000.0));
    s.quit = fw::quitRequested;
    s.names = d_->activeNames();
    const std::vector<double> y0 = active_start();
    std::cout << "Phase " << phase << ": " << y0.size() << " active parameters" << std::endl;
    const fw::MinimiserResult r =
        fw::minimise([this](const std::vector<double>& yy, std::vector<double>& g) { return gradient_at(yy, g); },
                     y0, s);
    fw::reportStop(r, s);

    // The closing evaluation at the point handed back; the parameters keep
    // its values, and its value and gradient are the phase's.
    std::vector<double> g;
    const double F = gradient_at(r.x, g);
    y = r.x;
    dvector gradients(1, int(g.size()));
    for (std::size_t i = 0; i < g.size(); ++i) gradients(int(i) + 1) = g[i];
    const bool quit = r.stop == fw::MinimiserStop::quit;
    if (phase == last || quit) fw::writeParFile(*d_, int(y.size()), F, fw::maxAbs(g));
    report(gradients);
    if (quit) return;
  }

  if (!o.nohess && !o.est) fw::standardDeviationReport(*this, *d_, y);
  final_calcs();
}
