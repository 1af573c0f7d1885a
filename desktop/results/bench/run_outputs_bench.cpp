// Deleting the estimator's old outputs before a run, and collecting its new
// ones after it, in a case folder that holds many other files as well
// (other cases, their runs and plots): the figures should stay near those
// of an empty folder.
// Measured on a shared 8-core machine: with two looks at the folder per
// output name (60 in all), 5000 other files took about 630 ms and 20000
// about 2.3 s; with one look for all the names, about 25 ms and 105 ms of
// processor time (the wall time adds the deletions' own disk time, some
// 70 ms here, as in an empty folder). Reading that one listing without
// sorting it brought 20000 down to about 35 ms (26 ms of processor time).
// The collection at 20000 other files, on a lightly loaded machine: with a
// sorted listing of the folder for each output, about 280 ms; with a stat
// of the program's and the estimator's spellings first and one unsorted
// listing at most, 2.4 ms when the three outputs are there and 15 ms when
// one is missing (the listing's own cost).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/results/model_run.h"
#include "desktop/results/std_reader.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/bench_services.h"
#include "platform/files.h"
#include "platform/handler_guard.h"

namespace {

// The program started on a case whose control file lies in a folder of
// `others` files besides the case's own.
struct CaseFolder {
  QTemporaryDir folder;
  desktop::testing::BenchServices services;
  shell::App app{services};

  explicit CaseFolder(int others) {
    app.get<shell::FrmMain>();
    const QString root = folder.path() + QStringLiteral("/cod.");
    for (const char* kind : {"ctl", "dat", "pin"}) platform::writeFileBytes(root + QLatin1String(kind), "x\r\n");
    for (int i = 0; i < others; ++i) {
      platform::writeFileBytes(folder.path() + QStringLiteral("/other%1.rep").arg(i), QByteArray());
    }
    app.get<inputeditor::FrmInput>().lblCTL->setCaption(root + QStringLiteral("ctl"));
  }
};

// The stale outputs of the last run written again, then deleted.
void BM_DeleteModelOutputs(benchmark::State& state) {
  CaseFolder bench(static_cast<int>(state.range(0)));
  const QString folder = bench.folder.path() + u'/';
  for (auto _ : state) {
    state.PauseTiming();
    for (const QString& name : results::ModelOutputNames()) platform::writeFileBytes(folder + name, "last run\n");
    state.ResumeTiming();
    results::DeleteModelOutputs(bench.app);
  }
  if (bench.services.boxes) state.SkipWithError("the deletion showed a box");
}
BENCHMARK(BM_DeleteModelOutputs)->Arg(0)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The estimator's files of a run, as it names them, found and copied under
// the case's name: all three (1), or no standard-deviation file (0), the
// run that failed to invert its Hessian.
void BM_CollectModelOutputs(benchmark::State& state) {
  CaseFolder bench(static_cast<int>(state.range(0)));
  const QString folder = bench.folder.path() + u'/';
  QStringList left = {QStringLiteral("tervane.rep"), QStringLiteral("tervane.par")};
  if (state.range(1)) left << QStringLiteral("tervane.std");
  for (const QString& name : left) platform::writeFileBytes(folder + name, "this run\n");
  for (auto _ : state) results::CollectModelOutputs(bench.app, results::NoHessianLine);
  if (bench.services.boxes) state.SkipWithError("the collection showed a box");
}
BENCHMARK(BM_CollectModelOutputs)
    ->Args({0, 1})->Args({20000, 1})->Args({20000, 0})->ArgNames({"others", "std"})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::Application application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
