// Reading a large input data file into the input windows, and writing it
// again: a case of 60 years, 20 ages and 5 surveys. Each should take well
// under 200 ms.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <QTemporaryDir>

#include "desktop/app/app.h"
#include "desktop/casefiles/input_data_reader.h"
#include "desktop/casefiles/input_data_writer.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/survey_store.h"
#include "desktop/shell/frm_main.h"
#include "desktop/shell/program_floors.h"
#include "desktop/testing/bench_services.h"
#include "desktop/testing/input_case.h"
#include "platform/handler_guard.h"
#include "platform/numbers.h"

namespace {

using desktop::testing::BenchServices;

// Members are built in the order they are declared: the folder, then the services, then the App
// built on them, then the file path inside the folder. Moving a member above one it uses would
// hand it an unbuilt object.
struct BenchCase {
  QTemporaryDir folder;
  BenchServices services;
  shell::App app{services, shell::programFloors()};
  QString file = folder.path() + QStringLiteral("/large.dat");

  BenchCase() {
    // The main window is fetched first, so it exists before the case is chosen and the input
    // window is filled.
    app.get<shell::FrmMain>();
    app.state.YearListMax = 2020;
    desktop::testing::chooseCase(app, 1950, 2009, 20, 5, 3);
    fillCase();
    app.get<inputeditor::FrmInput>().lblFile(1).setCaption(file);
    // The file is written once here, so the read benchmark finds a full file on its first pass.
    casefiles::WriteInputDataFile(app);
  }

  // Every cell and box the write covers gets a number or a "y", so the file reaches its full size
  // for this case.
  void fillCase() {
    shell::CaseState& s = app.state;
    inputeditor::FrmInput& in = app.get<inputeditor::FrmInput>();
    // Rows start at 1, which skips row 0; columns start at `firstCol`, so 1 skips column 0 and 0
    // includes it.
    auto fill = [](cellworks::CellSheet& grid, int firstCol, auto value) {
      for (int r = 1; r < grid.Rows(); ++r) {
        for (int c = firstCol; c < grid.Cols(); ++c) grid.setTextMatrix(r, c, value(r, c));
      }
    };
    auto number = [](double v) { return platform::generalNumber(v); };
    fill(in.CellSheet(0), 1, [&](int r, int) { return number(20000.5 + r); });
    fill(in.CellSheet(5), 1, [&](int r, int c) { return c == 1 ? number(1.5 + 0.01 * r) : QStringLiteral("y"); });
    fill(in.CellSheet(1), 1, [&](int r, int c) {
      return c == 1 ? QStringLiteral("y") : number(c == 2 ? 100 + r : 0.001 * r + 0.01 * c);
    });
    // Four grids share one value pattern; for example, row 2, column 3 gets 0.302.
    for (int grid : {4, 6, 7, 14}) fill(in.CellSheet(grid), 1, [&](int r, int c) { return number(0.1 * c + 0.001 * r); });
    in.CellSheet(8).setTextMatrix(2, 1, QStringLiteral("1970"));
    in.CellSheet(8).setTextMatrix(3, 1, QStringLiteral("1990"));
    fill(in.CellSheet(3), 0, [&](int, int) { return QStringLiteral("0.5"); });
    fill(in.CellSheet(9), 1, [&](int, int) { return QStringLiteral("1"); });
    fill(in.CellSheet(10), 1, [&](int, int) { return QStringLiteral("y"); });
    // The survey store is indexed from 1 by year, column and survey.
    for (int k = 1; k <= s.CaseNumSurveys; ++k) {
      for (int r = 1; r <= s.CaseNumYears; ++r) {
        s.SurveyIndexData(r, 1, k) = number(10 + 0.1 * r);
        s.SurveyIndexData(r, 2, k) = QStringLiteral("y");
        s.SurveyAgeCompData(r, 1, k) = QStringLiteral("50");
        s.SurveyAgeCompData(r, 2, k) = QStringLiteral("y");
        // Age values start at column 3, after the two columns set just above.
        for (int a = 1; a <= s.CaseNumAges; ++a) s.SurveyAgeCompData(r, a + 2, k) = number(0.05 + 0.0001 * r * a);
      }
    }
    for (platform::TextBox* box : {in.txtZCpue, in.txtFractionZ, in.txtEpsilon, in.txtPhaseLogRec, in.txtPhaseRecDev,
                                   in.txtPhaseFMort, in.txtPhaseFMortDev, in.txtPhaseFishGamma, in.txtPhaseFishBeta,
                                   in.txtPhaseFishA50, in.txtPhaseFSelNonPar, in.txtSurvSelNonParEst,
                                   in.txtEstSurvSample, in.txtShrink, in.txtShrinkFactor, in.txtNBoot, in.txtBootSeed}) {
      box->setText(QStringLiteral("1"));
    }
    for (int i = 0; i <= 15; ++i) {
      // exists() skips indexes of the txtEstimate array that are absent.
      if (in.txtEstimate.exists(i)) in.txtEstimate(i).setText(QStringLiteral("1"));
    }
    for (int i = 1; i <= 3; ++i) in.txtVarCoeff(i).setText(QStringLiteral("0.5"));
    for (int i = 0; i <= 5; ++i) in.txtLikelihood(i).setText(QStringLiteral("1"));
    for (int i = 0; i <= 2; ++i) in.txtSurvSelParEst(i).setText(QStringLiteral("4"));
  }
};

// A function-local static is built once, on first use. Both benchmarks share it, and the setup is
// left out of the timing.
BenchCase& benchCase() {
  static BenchCase bench;
  return bench;
}

void BM_ReadInputDataFile(benchmark::State& state) {
  BenchCase& bench = benchCase();
  for (auto _ : state) {
    // DataFileName is set again on each pass, so every iteration reads the same file.
    bench.app.state.DataFileName = bench.file;
    casefiles::ReadInputDataFile(bench.app);
  }
  // This is checked after the loop. A read that did not load, or any message box, marks the run as
  // an error instead of reporting a time.
  if (!bench.app.state.DataFileLoaded || bench.services.boxes) state.SkipWithError("the read failed");
}
BENCHMARK(BM_ReadInputDataFile)->Unit(benchmark::kMillisecond);

void BM_WriteInputDataFile(benchmark::State& state) {
  BenchCase& bench = benchCase();
  // Each iteration rewrites the same file under lblFile(1).
  for (auto _ : state) casefiles::WriteInputDataFile(bench.app);
  if (!bench.app.state.InputFilesWritten || bench.services.boxes) state.SkipWithError("the write failed");
}
BENCHMARK(BM_WriteInputDataFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The application object is made before the benchmarks run, so it exists when benchCase() first
  // builds the windows.
  platform::Application application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
