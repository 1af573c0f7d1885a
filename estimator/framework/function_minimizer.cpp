// function_minimizer: the phases of an estimation run, each minimised by the
// quasi-Newton minimiser, evaluated once more and reported; then the
// standard-deviation report and final_calcs.
#include "function_minimizer.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "driver.h"
#include "internal.h"
#include "output_file.h"
#include "quasi_newton.h"
#include "sd_report.h"

long arrmblsize = 0;

function_minimizer::function_minimizer(long) : d_(std::make_unique<fw::Driver>()) { fw::openDeclarations(*d_); }

function_minimizer::function_minimizer(const function_minimizer& o)
    : iprint(o.iprint),
      convergence_criteria(o.convergence_criteria),
      maximum_function_evaluations(o.maximum_function_evaluations),
      d_(std::make_unique<fw::Driver>()) {
  fw::startCopy(*o.d_, *d_);
}

function_minimizer::~function_minimizer() { fw::closeDeclarations(*d_); }

void function_minimizer::report(const dvector&) {}
const std::vector<function_minimizer::sdreport_row>& function_minimizer::sdreport_rows() const { return d_->sdRows; }

namespace {
void requireComplete(const fw::Driver& d) {
  if (!d.complete()) fw::fail("Error: a copy of a model made outside the framework's copy cannot be estimated");
}

// A run that could not write one of its outputs (.par, a report, .eva,
// .std, .cor) has gone on with everything it could still do; its status
// says that what stands under an output's name is not this run's. The
// failed write said which on standard error.
void endIfAnOutputFailed() {
  if (any_output_failed()) ad_exit(8);
}
}  // namespace

std::vector<double> function_minimizer::active_start() {
  requireComplete(*d_);
  std::vector<double> y;
  for (auto* p : d_->activeParams()) {
    const std::size_t off = y.size();
    y.resize(off + std::size_t(p->size_count()));
    p->copy_value_to_vector(y.data() + off);
  }
  return y;
}

double function_minimizer::gradient_at(const std::vector<double>& y, std::vector<double>& g) {
  requireComplete(*d_);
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
  fw::closeDeclarations(*d_);  // everything the model estimates is declared by now
  requireComplete(*d_);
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
    // A run that ends at an objective value that is not a finite number
    // has no estimates: it writes neither the .par file nor the last
    // report, whose every figure would follow from that value.
    if (phase == last && !std::isfinite(F)) {
      fw::fail("Error: the objective function value at the end of phase " + std::to_string(phase) +
               " is not a finite number; no parameter estimates or report are written");
    }
    const auto write = [&] {
      if (phase == last || quit) fw::writeParFile(*d_, int(y.size()), F, fw::maxAbs(g));
      report(gradients);
    };
    // The last phase's .par and report reach the disk while the Hessian's
    // helpers already take rows.
    if (phase == last && !quit && !o.nohess && !o.est) {
      fw::standardDeviationReport(*this, *d_, y, write);
      break;
    }
    write();
    if (quit) return endIfAnOutputFailed();
  }

  final_calcs();
  endIfAnOutputFailed();
}
