// The cases the desktop's benchmarks time a user's steps on, written into a
// folder as a user keeps them (control, input data and parameter files):
// the example (North Sea cod) and simulated cases of a size given, opened
// by File > Open Existing Input Files as a user opens them.
#pragma once

#include <cstdio>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <benchmark/benchmark.h>

#include "desktop/app/app.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/bench_services.h"
#include "estimator/tests/casegen/case_writer.h"
#include "estimator/tests/casegen/operating_model.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/menu_item.h"

namespace desktop::testing {

// The example's files copied into `folder`; the path of its control file.
inline QString writeExampleCase(const QString& folder) {
  for (const char* kind : {"ctl", "dat", "pin"}) {
    platform::copyFileKeepTime(QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod/ns_cod.") + QLatin1String(kind),
                               folder + QStringLiteral("/ns_cod.") + QLatin1String(kind));
  }
  return folder + QStringLiteral("/ns_cod.ctl");
}

struct CaseSize {
  int years;
  int ages;
  int surveys;
};

// A simulated case of the size given, ending in 2015, written into `folder`
// as <name>.ctl, .dat and .pin; the path of its control file.
inline QString writeSimulatedCase(const QString& folder, const QString& name, CaseSize size) {
  casegen::StockSettings settings;
  settings.endyr = 2015;
  settings.styr = settings.endyr - size.years + 1;
  settings.nages = size.ages;
  // The generator's three surveys over and over.
  const std::vector<casegen::SurveySettings> kinds = settings.surveys;
  settings.surveys.clear();
  for (int k = 0; k < size.surveys; ++k) {
    casegen::SurveySettings survey = kinds[k % kinds.size()];
    survey.title = "Survey " + std::to_string(k + 1);
    survey.first_year_offset = std::min(survey.first_year_offset, size.years / 4);
    survey.q *= 1.0 + 0.1 * k;
    settings.surveys.push_back(survey);
  }
  const casegen::SimulatedCase simulated = casegen::simulate(settings);
  casegen::write_case(folder.toStdString(), name.toStdString(), simulated.data, simulated.start,
                      "Benchmark case " + std::to_string(size.years) + " x " + std::to_string(size.ages) + " x " +
                          std::to_string(size.surveys));
  return folder + u'/' + name + QStringLiteral(".ctl");
}

// File > Open Existing Input Files on the control file given, the started
// program's main window shown. False, after a line on standard error, when
// the case's two files did not both load.
inline bool openCaseFromTheMenu(shell::App& app, BenchServices& services, const QString& control) {
  services.chooseFile(control);
  app.get<shell::FrmMain>().mnuFileOpen->trigger();
  if (app.state.DataFileLoaded && app.state.ParamFileLoaded) return true;
  std::fprintf(stderr, "could not open %s\n", qPrintable(control));
  return false;
}

// What the program's event loop does once a step's handler returns: the
// windows the step closed go (a window closes with deleteLater, which
// waits for the loop; outside one it would wait for ever, and every closed
// window would stay in memory), then what changed is painted.
inline void backToTheEventLoop() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// A step timed on each of the cases: given the case's number.
using CaseStep = void (*)(benchmark::State&, int);

// Registers every step for every case, in milliseconds, named
// "<step>/<case>", the steps of the first case first.
inline void registerSteps(const std::vector<std::pair<std::string, CaseStep>>& steps,
                          const std::vector<std::string>& cases) {
  for (int which = 0; which < static_cast<int>(cases.size()); ++which) {
    for (const auto& [name, step] : steps) {
      benchmark::RegisterBenchmark((name + '/' + cases[which]).c_str(), step, which)->Unit(benchmark::kMillisecond);
    }
  }
}

// The main of a benchmark of the user's steps: the application, offscreen
// unless the environment names a platform; once the benchmark library has
// taken its flags, the bench's program (`Bench`, with its `cases`, each
// `name`d), reached by the steps through `bench`, and every step timed on
// every case.
template <class Bench>
int stepsMain(int argc, char** argv, Bench*& bench, const std::vector<std::pair<std::string, CaseStep>>& steps) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::Application application(argc, argv);
  benchmark::Initialize(&argc, argv);
  {
    Bench program;
    bench = &program;
    std::vector<std::string> names;
    for (const auto& c : program.cases) names.push_back(c.name);
    registerSteps(steps, names);
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return 0;
}

// A step that showed a message box did not do what it was timed for.
inline void failOnBoxes(benchmark::State& state, const BenchServices& services) {
  if (services.boxes) state.SkipWithError("the step showed a box");
}

}  // namespace desktop::testing
