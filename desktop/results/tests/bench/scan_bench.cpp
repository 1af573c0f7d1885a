// Reading an estimator run's results into the result windows as a user asks
// for them, timed until the windows are drawn: Model > Scan Model Results,
// and the part of Run Model after the estimator has ended (its outputs
// collected, the completion box answered, the report scanned in and every
// result chart drawn). Each case is opened by File > Open Existing Input
// Files in the started program, its main window shown, and run through the
// built estimator once: the example (North Sea cod, 53 years, 6 ages, one
// survey) and simulated cases of 50 years x 15 ages x 3 surveys and 120 x 40
// x 8 (the estimator takes a minute or so on the largest). Each step should
// take at most 100 ms on the example, twice that on the largest case.
//
//   results_bench [benchmark flags]
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "desktop/app/app.h"
#include "desktop/app/main_commands.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "desktop/results/model_run.h"
#include "desktop/results/report_reader.h"
#include "desktop/results/std_reader.h"
#include "desktop/testing/result_case.h"
#include "desktop/shell/frm_main.h"
#include "desktop/shell/program_floors.h"
#include "desktop/testing/bench_cases.h"
#include "desktop/testing/bench_services.h"
#include "platform/files.h"
#include "platform/handler_guard.h"

namespace {

using desktop::testing::BenchServices;

struct Case {
  const char* name;
  QString control;  // its control file
  bool run = false;  // through the estimator, its outputs left beside it
};

struct Bench {
  QTemporaryDir folder;
  BenchServices services;
  shell::App app{services, shell::programFloors()};
  Case cases[3] = {{"ns_cod", {}, false}, {"50x15x3", {}, false}, {"120x40x8", {}, false}};
  const Case* open = nullptr;

  Bench() {
    app.show<shell::FrmMain>();
    desktop::testing::backToTheEventLoop();
    const QString dir = folder.path();
    for (const char* sub : {"example", "medium", "large"}) QDir(dir).mkdir(QLatin1String(sub));
    cases[0].control = desktop::testing::writeExampleCase(dir + QStringLiteral("/example"));
    cases[1].control = desktop::testing::writeSimulatedCase(dir + QStringLiteral("/medium"), "medium", {50, 15, 3});
    cases[2].control = desktop::testing::writeSimulatedCase(dir + QStringLiteral("/large"), "large", {120, 40, 8});
  }

  // The case opened as the user opens it (run through the estimator first
  // when it has not been), its results scanned in once.
  bool openCase(Case& c) {
    if (open == &c) return true;
    open = nullptr;
    const QFileInfo control(c.control);
    if (!c.run && !results::testing::RunEstimatorAndStoreOutputs(services, control.absolutePath(),
                                                                 control.completeBaseName())) {
      std::fprintf(stderr, "the estimator left no outputs for %s; its log:\n", c.name);
      for (const QString& line : platform::readTextLines(control.absolutePath() + u'/' + control.completeBaseName() +
                                                         QStringLiteral(".log")))
        std::fprintf(stderr, "%s\n", qPrintable(line));
      return false;
    }
    c.run = true;
    if (!desktop::testing::openCaseFromTheMenu(app, services, c.control)) return false;
    app.commands().enable(shell::CommandGroup::Results, true);
    if (!results::testing::ScanOpenCase(app)) return false;
    desktop::testing::backToTheEventLoop();
    services.boxes = 0;
    open = &c;
    return true;
  }

  ~Bench() { app.unload<resultcharts::FrmOutput>(); }

  shell::FrmMain& main() { return app.get<shell::FrmMain>(); }
};

Bench* bench = nullptr;

bool openOrSkip(benchmark::State& state, Case& c) {
  if (bench->openCase(c)) return true;
  state.SkipWithError("the case could not be opened, run and scanned in");
  return false;
}

// Model > Scan Model Results: the result windows closed, then made afresh
// by the scan and drawn.
void ScanFromTheMenu(benchmark::State& state, int which) {
  if (!openOrSkip(state, bench->cases[which])) return;
  for (auto _ : state) {
    bench->main().mnuModelScan->trigger();
    desktop::testing::backToTheEventLoop();
  }
  desktop::testing::failOnBoxes(state, bench->services);
}

// The read alone, into result windows still open.
void ScanIntoOpenWindows(benchmark::State& state, int which) {
  if (!openOrSkip(state, bench->cases[which])) return;
  for (auto _ : state) {
    results::ScanModelResults(bench->app);
    desktop::testing::backToTheEventLoop();
  }
  desktop::testing::failOnBoxes(state, bench->services);
}

// What Run Model does once the estimator has ended: its outputs collected,
// then (the completion box answered) the scan and the drawing. The result
// windows were closed when the run began.
void ResultsAfterTheRun(benchmark::State& state, int which) {
  if (!openOrSkip(state, bench->cases[which])) return;
  shell::App& app = bench->app;
  for (auto _ : state) {
    state.PauseTiming();
    app.unload<resultcharts::FrmOutput>();
    app.unload<results::FrmSTD>();
    app.unload<results::FrmOutputData>();
    desktop::testing::backToTheEventLoop();
    state.ResumeTiming();
    results::CollectModelOutputs(app, results::NoHessianLine);
    app.commands().enable(shell::CommandGroup::Results, true);
    results::ScanModelResults(app);
    desktop::testing::backToTheEventLoop();
  }
  desktop::testing::failOnBoxes(state, bench->services);
}

}  // namespace

int main(int argc, char** argv) {
  return desktop::testing::stepsMain(argc, argv, bench,
                                     {{"ScanFromTheMenu", ScanFromTheMenu},
                                      {"ScanIntoOpenWindows", ScanIntoOpenWindows},
                                      {"ResultsAfterTheRun", ResultsAfterTheRun}});
}
