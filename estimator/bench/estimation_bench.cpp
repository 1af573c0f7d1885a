// The whole estimation (phases, Hessian, standard deviations) on the bundled
// North Sea cod case and on a simulated 40-year, 10-age, 3-survey case.
// Reports the wall time of a run and the function evaluations of each phase
// (the last counter holds those of the Hessian and standard deviations).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

#include "estimator/tests/casegen/case_writer.h"
#include "estimator/model.h"
#include "estimator/tests/casegen/operating_model.h"

namespace fs = std::filesystem;

namespace {

// The model with a count of its evaluations by phase.
class CountingModel : public model_parameters {
 public:
  using model_parameters::model_parameters;
  void userfunction() override {
    ++pending_;
    model_parameters::userfunction();
  }
  void report(const dvector& gradients) override {
    by_phase[current_phase()] += pending_;
    pending_ = 0;
    model_parameters::report(gradients);
  }
  int after_last_phase() const { return pending_; }
  std::map<int, int> by_phase;

 private:
  int pending_ = 0;
};

struct Silence {
  Silence() : saved(dup(1)), in(std::cin.rdbuf(empty.rdbuf())) {
    std::cout.flush();
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
  }
  ~Silence() {
    std::cout.flush();
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::cin.rdbuf(in);
  }
  int saved;
  std::istringstream empty;
  std::streambuf* in;
};

void run_case(benchmark::State& state, const fs::path& dat, const fs::path& pin) {
  const fs::path work = fs::temp_directory_path() / ("tervane-bench-" + std::to_string(getpid()));
  fs::create_directories(work);
  const fs::path home = fs::current_path();
  fs::current_path(work);  // the estimator writes its files in its working folder
  std::map<int, int> phases;
  int hessian = 0;
  for (auto _ : state) {
    std::vector<std::string> args = {"tervane", "-ind", dat.string(), "-ainp", pin.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Silence quiet;
    CountingModel model(arrmblsize, int(args.size()), argv.data());
    model.iprint = 10;
    model.preliminary_calculations();
    model.computations(int(args.size()), argv.data());
    phases = model.by_phase;
    hessian = model.after_last_phase();
  }
  for (const auto& [phase, count] : phases) state.counters["phase" + std::to_string(phase)] = count;
  state.counters["hessian_and_sd"] = hessian;
  fs::current_path(home);
  fs::remove_all(work);
}

void BM_NorthSeaCod(benchmark::State& state) {
  const fs::path source = TERVANE_SOURCE_DIR;
  run_case(state, source / "examples/ns_cod/ns_cod.dat", source / "examples/ns_cod/ns_cod.pin");
}
BENCHMARK(BM_NorthSeaCod)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Simulated40Years10Ages3Surveys(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("tervane-bench-case-" + std::to_string(getpid()));
  casegen::StockSettings settings;  // 1976-2015, 10 ages, 3 surveys
  const casegen::SimulatedCase sim = casegen::simulate(settings);
  casegen::write_case(folder, "sim", sim.data, sim.start, "40 years, 10 ages, 3 surveys");
  run_case(state, folder / "sim.dat", folder / "sim.pin");
  fs::remove_all(folder);
}
BENCHMARK(BM_Simulated40Years10Ages3Surveys)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
