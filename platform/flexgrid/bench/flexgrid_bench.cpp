// The result tables hold stacked series of about 200 rows by 60 columns;
// filling one cell by cell through TextMatrix and painting it should take
// well under 50 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "platform/flexgrid/flexgrid.h"

using platform::FlexGrid;

namespace {

constexpr int Rows = 200;
constexpr int Cols = 60;

// As a result reader does: the table shrunk to its headers, then sized and
// filled cell by cell.
void fill(FlexGrid& grid, int round) {
  grid.setRows(1);
  grid.setCols(1);
  grid.setRows(Rows + 1);
  grid.setCols(Cols + 1);
  for (int r = 0; r <= Rows; ++r) {
    for (int c = 0; c <= Cols; ++c) {
      grid.setTextMatrix(r, c, QString::number((r * 31 + c * 7 + round) % 1000 / 7.0, 'f', 4));
    }
  }
}

// Fill and paint the part in view of a window-sized grid, as the user sees it.
void BM_FillAndRepaintInWindow(benchmark::State& state) {
  FlexGrid grid;
  grid.resize(1000, 700);
  grid.show();
  QImage target(grid.size(), QImage::Format_ARGB32_Premultiplied);
  int round = 0;
  for (auto _ : state) {
    fill(grid, ++round);
    grid.render(&target);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_FillAndRepaintInWindow)->Unit(benchmark::kMillisecond);

// The fill alone, for comparison: what the cell store and its bookkeeping cost.
void BM_FillOnly(benchmark::State& state) {
  FlexGrid grid;
  grid.resize(1000, 700);
  grid.show();
  int round = 0;
  for (auto _ : state) fill(grid, ++round);
}
BENCHMARK(BM_FillOnly)->Unit(benchmark::kMillisecond);

// A stacked survey table of 50 surveys x 4 blocks x 100 years, every row
// given its height one by one (hiding and showing rows does this).
void BM_SetEveryRowHeightOfATallTable(benchmark::State& state) {
  FlexGrid grid;
  grid.resize(1000, 700);
  grid.show();
  grid.setRows(20001);
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int r = 1; r < grid.Rows(); ++r) grid.setRowHeight(r, (r + round) % 7 == 0 ? 0 : 300);
  }
}
BENCHMARK(BM_SetEveryRowHeightOfATallTable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
