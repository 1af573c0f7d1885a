// The whole estimation run of the estimator program (phases, Hessian,
// standard deviations, bootstrap), as the desktop program starts it, on the
// two cases fitted on ADMB (tests/fixtures/reference_fits; ADMB needs about
// 0.58 s for the whole dome run), the bundled North Sea cod case and a
// simulated 40-year, 10-age, 3-survey case.
//
// For each case two timings: the whole run, and the run with -est (the
// phases only); the difference is the Hessian, the standard deviations and
// the bootstrap. Counters pN_itn and pN_fn are the iterations and trial
// evaluations of phase N as ADMB's minimiser counts them; a table of the
// phases goes to standard error.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "estimator/tests/casegen/case_writer.h"
#include "estimator/tests/casegen/operating_model.h"
#include "estimator/tests/support/test_case.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

void run_case(benchmark::State& state, const std::string& name, const fs::path& dat, const fs::path& pin,
              const std::vector<std::string>& options) {
  const CaseFiles files(dat, pin);
  std::vector<PhaseFigures> phases;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const RunResult run = run_estimator(files, options);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    phases = phase_figures(run.out);
  }
  for (const auto& p : phases) {
    state.counters["p" + std::to_string(p.phase) + "_itn"] = p.iterations;
    state.counters["p" + std::to_string(p.phase) + "_fn"] = p.evaluations;
  }
  if (!options.empty()) return;
  std::fprintf(stderr, "%s:\n", name.c_str());
  for (const auto& p : phases)
    std::fprintf(stderr, "  phase %d: %4d iterations %5d evaluations  value %.10g  largest gradient component %.2g\n",
                 p.phase, p.iterations, p.evaluations, p.value, p.gmax);
}

// Registers the whole run and the run with -est of one case.
void add_case(const std::string& name, const fs::path& dat, const fs::path& pin) {
  for (const bool whole : {true, false}) {
    const std::vector<std::string> options = whole ? std::vector<std::string>{} : std::vector<std::string>{"-est"};
    benchmark::RegisterBenchmark((name + (whole ? "/whole_run" : "/phases_only")).c_str(),
                                 [=](benchmark::State& s) { run_case(s, name, dat, pin, options); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path source = TERVANE_SOURCE_DIR;
  const fs::path fits = source / "estimator/tests/fixtures/reference_fits";
  add_case("dome", fits / "dome/dome.dat", fits / "dome/dome.pin");
  add_case("initf", fits / "initf/initf.dat", fits / "initf/initf.pin");
  add_case("ns_cod", source / "examples/ns_cod/ns_cod.dat", source / "examples/ns_cod/ns_cod.pin");

  const TempFolder folder;
  casegen::StockSettings settings;  // 1976-2015, 10 ages, 3 surveys
  const casegen::SimulatedCase sim = casegen::simulate(settings);
  casegen::write_case(folder.path(), "sim", sim.data, sim.start, "40 years, 10 ages, 3 surveys");
  add_case("simulated", folder.path() / "sim.dat", folder.path() / "sim.pin");

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
