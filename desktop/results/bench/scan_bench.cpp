// Reading a large report into the result windows: a case of 50 years, 15
// ages and 3 surveys, run through the estimator once, then scanned again
// and again. The scan should take well under 100 ms.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <QTemporaryDir>

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "desktop/results/report_reader.h"
#include "desktop/results/testing/result_case.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/bench_services.h"
#include "desktop/testing/input_case.h"
#include "estimator/tests/casegen/case_writer.h"
#include "estimator/tests/casegen/operating_model.h"
#include "platform/files.h"
#include "platform/handler_guard.h"

namespace {

using desktop::testing::BenchServices;

struct BenchCase {
  QTemporaryDir folder;
  BenchServices services;
  shell::App app{services};
  bool ready = false;

  BenchCase() {
    casegen::StockSettings settings;
    settings.styr = 1966;
    settings.endyr = 2015;
    settings.nages = 15;
    const casegen::SimulatedCase sim = casegen::simulate(settings);
    const casegen::CaseData& d = sim.data;
    const QString dir = folder.path();
    casegen::write_case(dir.toStdString(), "bench", d, sim.start, "Scan benchmark");

    if (!results::testing::RunEstimatorAndStoreOutputs(services, dir, QStringLiteral("bench"))) return;
    // The program started and the input windows sized to the case, showing
    // its reference year, as the case's readers leave them.
    app.get<shell::FrmMain>();
    desktop::testing::chooseCase(app, d.styr, d.endyr, d.nages, d.nsurvey(), d.nperiod_FISH());
    app.get<inputeditor::FrmInput>().cmbRefYr->setText(QString::number(d.depyr));
    shell::CaseState& s = app.state;
    s.ReportFileName = dir + QStringLiteral("/bench.rep");
    s.StdFileName = dir + QStringLiteral("/bench.std");
    s.ParFileName = dir + QStringLiteral("/bench.par");
    s.CaseFirstYear = d.styr;
    s.CaseLastYear = d.endyr;
    s.CaseNumYears = d.nyears();
    s.CaseNumAges = d.nages;
    s.CaseFirstRecDevYear = d.styr_rec();
    s.CaseNumSelPeriods = d.nperiod_FISH();
    s.CaseNumSurveys = d.nsurvey();
    s.SurveyNumYears = {0};
    for (const auto& survey : d.surveys) s.SurveyNumYears << static_cast<int>(survey.year_labels.size());
    s.NumFisheryAgeYears = static_cast<int>(d.year_labels_FISH.size());
    s.NumCpueYears = static_cast<int>(d.year_labels_CPUE.size());
    ready = true;
  }

  void unloadResults() {
    app.unload<resultcharts::FrmOutput>();
    app.unload<results::FrmSTD>();
    app.unload<results::FrmOutputData>();
  }
};

BenchCase* bench = nullptr;

bool readyOrSkip(benchmark::State& state) {
  if (bench->ready) return true;
  state.SkipWithError("the estimator left no outputs");
  return false;
}

// As Model > Scan Model Results does it: the result windows closed, then
// created afresh by the scan.
void BM_ScanFromTheMenu(benchmark::State& state) {
  if (!readyOrSkip(state)) return;
  for (auto _ : state) {
    bench->unloadResults();
    results::ScanModelResults(bench->app);
  }
  if (bench->services.boxes) state.SkipWithError("the scan showed a box");
}
BENCHMARK(BM_ScanFromTheMenu)->Unit(benchmark::kMillisecond);

// The read alone, into windows already open.
void BM_ScanIntoOpenWindows(benchmark::State& state) {
  if (!readyOrSkip(state)) return;
  results::ScanModelResults(bench->app);
  for (auto _ : state) results::ScanModelResults(bench->app);
  if (bench->services.boxes) state.SkipWithError("the scan showed a box");
}
BENCHMARK(BM_ScanIntoOpenWindows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::Application application(argc, argv);
  BenchCase benchCase;
  bench = &benchCase;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  benchCase.unloadResults();
  return 0;
}
