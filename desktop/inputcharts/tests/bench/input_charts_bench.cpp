// The user's steps that draw the input charts, timed until the windows are
// drawn: File > Open Existing Input Files (the case read and its input
// charts drawn), Data > Plot Input Data and Parameter Values, and the
// input-chart window brought to the front again from the input-data window
// (its activation redraws every chart). Each runs in the started program,
// its main window shown, on the example (North Sea cod) and on a simulated
// case of 120 years x 40 ages x 8 surveys. On the example the open should
// take at most 100 ms, the plot 60 ms and the activation 30 ms; twice that
// on the large case.
//
//   inputcharts_bench [benchmark flags]
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "desktop/app/app.h"
#include "desktop/inputcharts/frm_plot_input.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/shell/frm_main.h"
#include "desktop/shell/program_floors.h"
#include "desktop/testing/bench_cases.h"
#include "desktop/testing/bench_services.h"
#include "platform/handler_guard.h"

namespace {

using desktop::testing::BenchServices;

struct Case {
  const char* name;
  QString control;  // its control file
};

struct Bench {
  QTemporaryDir folder;
  BenchServices services;
  shell::App app{services, shell::programFloors()};
  Case cases[2] = {{"ns_cod", {}}, {"120x40x8", {}}};
  const Case* open = nullptr;

  Bench() {
    app.show<shell::FrmMain>();
    desktop::testing::backToTheEventLoop();
    const QString dir = folder.path();
    for (const char* sub : {"example", "large"}) QDir(dir).mkdir(QLatin1String(sub));
    cases[0].control = desktop::testing::writeExampleCase(dir + QStringLiteral("/example"));
    cases[1].control = desktop::testing::writeSimulatedCase(dir + QStringLiteral("/large"), "large", {120, 40, 8});
  }

  // The case opened as the user opens it, with its input charts shown.
  bool openCase(const Case& c) {
    if (open == &c) return true;
    open = nullptr;
    if (!desktop::testing::openCaseFromTheMenu(app, services, c.control)) return false;
    main().mnuDataPlotInput->trigger();
    desktop::testing::backToTheEventLoop();
    if (!app.isLoaded<inputcharts::FrmPlotInput>()) return false;
    services.boxes = 0;
    open = &c;
    return true;
  }

  shell::FrmMain& main() { return app.get<shell::FrmMain>(); }
};

Bench* bench = nullptr;

bool openOrSkip(benchmark::State& state, const Case& c) {
  if (bench->openCase(c)) return true;
  state.SkipWithError("the case could not be opened and plotted");
  return false;
}

// File > Open on the case's control file, the case already open.
void OpenFromTheMenu(benchmark::State& state, int which) {
  const Case& c = bench->cases[which];
  if (!openOrSkip(state, c)) return;
  for (auto _ : state) {
    desktop::testing::openCaseFromTheMenu(bench->app, bench->services, c.control);
    desktop::testing::backToTheEventLoop();
  }
  desktop::testing::failOnBoxes(state, bench->services);
}

// Data > Plot Input Data and Parameter Values, the chart window open.
void PlotFromTheMenu(benchmark::State& state, int which) {
  if (!openOrSkip(state, bench->cases[which])) return;
  for (auto _ : state) {
    bench->main().mnuDataPlotInput->trigger();
    desktop::testing::backToTheEventLoop();
  }
  desktop::testing::failOnBoxes(state, bench->services);
}

// The input-data window brought to the front, then (timed) the input-chart
// window again, as a click on it in the Window menu brings it.
void BringTheChartsForward(benchmark::State& state, int which) {
  if (!openOrSkip(state, bench->cases[which])) return;
  shell::App& app = bench->app;
  for (auto _ : state) {
    state.PauseTiming();
    app.showWindow(app.get<inputeditor::FrmInput>());
    desktop::testing::backToTheEventLoop();
    state.ResumeTiming();
    app.showWindow(app.get<inputcharts::FrmPlotInput>());
    desktop::testing::backToTheEventLoop();
  }
  desktop::testing::failOnBoxes(state, bench->services);
}

}  // namespace

int main(int argc, char** argv) {
  return desktop::testing::stepsMain(argc, argv, bench,
                                     {{"OpenFromTheMenu", OpenFromTheMenu},
                                      {"PlotFromTheMenu", PlotFromTheMenu},
                                      {"BringTheChartsForward", BringTheChartsForward}});
}
