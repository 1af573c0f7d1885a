// Writing the plot collection of the example case (North Sea cod) with every
// plot kind chosen, as the user writes it from the dialog: the case run
// through the estimator and scanned in once, then the whole collection
// written again and again. Prints the figures written per second.
//
//   resultcharts_bench [--collection_folder=<folder>] [benchmark flags]
//
// With a folder, the case and the last collection written stay there (the
// page dated 2008-03-05 14:07:00 whatever the day), so that the files of two
// builds can be compared byte for byte.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include <QDir>
#include <QTemporaryDir>

#include "desktop/resultcharts/frm_plot_collect.h"
#include "desktop/testing/result_case.h"
#include "desktop/app/app.h"
#include "desktop/shell/frm_main.h"
#include "desktop/shell/program_floors.h"
#include "desktop/testing/bench_services.h"
#include "platform/handler_guard.h"

namespace {

// The bench's services: the overwrite question answered Yes and the
// completion box taken in silence; any other box counts as a failure.
class CollectionServices : public desktop::testing::BenchServices {
 public:
  QDateTime now() const override { return QDateTime(QDate(2008, 3, 5), QTime(14, 7)); }

 protected:
  int showMessageBox(const QString& text, int flags, const QString& title) override {
    if (text.startsWith(QLatin1String("A plot collection file and images already exist.")))
      return platform::answer::Yes;
    if (text.startsWith(QLatin1String("Plot Collection Has Completed"))) return platform::answer::OK;
    return BenchServices::showMessageBox(text, flags, title);
  }
};

struct BenchCase {
  std::unique_ptr<QTemporaryDir> temporary;
  QString folder;
  CollectionServices services;
  shell::App app{services, shell::programFloors()};
  bool ready = false;

  explicit BenchCase(const QString& keepIn) {
    if (keepIn.isEmpty()) {
      temporary = std::make_unique<QTemporaryDir>();
      folder = temporary->path();
    } else {
      folder = QDir(keepIn).absolutePath();
      QDir().mkpath(folder);
    }
    app.get<shell::FrmMain>();
    ready = results::testing::ScanExampleCase(app, folder);
  }

  // The dialog shown (not modally: nothing waits for a user), every box
  // ticked, then Generate.
  void writeCollection() {
    resultcharts::FrmPlotCollect& dialog = app.show<resultcharts::FrmPlotCollect>();
    for (int box = 0; box < resultcharts::FrmPlotCollect::KindCount; ++box) dialog.chkPlots(box).setValue(1);
    dialog.cmdGenerate->click();  // the writer unloads the dialog
  }

  int figures() const {
    return static_cast<int>(
        QDir(folder + QStringLiteral("/ns_cod_plots")).entryList({QStringLiteral("*.mtf")}, QDir::Files).size());
  }
};

BenchCase* bench = nullptr;

void BM_FullCollectionOfTheExample(benchmark::State& state) {
  if (!bench->ready) {
    state.SkipWithError("the example case could not be run and scanned in");
    return;
  }
  for (auto _ : state) bench->writeCollection();
  const int figures = bench->figures();
  state.counters["figures"] = figures;
  state.counters["figures/s"] = benchmark::Counter(static_cast<double>(figures) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
  if (bench->services.boxes) state.SkipWithError("the writer showed a box");
}
BENCHMARK(BM_FullCollectionOfTheExample)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

// The folder of --collection_folder=<folder>, taken out of the arguments.
QString takeCollectionFolder(int& argc, char** argv) {
  const char* flag = "--collection_folder=";
  QString folder;
  int kept = 0;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strncmp(argv[i], flag, std::strlen(flag)) == 0) {
      folder = QString::fromLocal8Bit(argv[i] + std::strlen(flag));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString keepIn = takeCollectionFolder(argc, argv);
  platform::Application application(argc, argv);
  BenchCase benchCase(keepIn);
  bench = &benchCase;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
