#pragma once

#include <QSemaphore>
#include <QString>
#include <QThread>
#include <QThreadPool>
#include <exception>
#include <mutex>
#include <vector>

#include "platform/chart/chart_model.h"

namespace platform {

// Writes a run of chart pictures (the figures of a plot collection) with
// their encoding and writing spread over worker threads. Each picture is
// drawn at once, on the calling thread, since the chart library draws only
// on the user-interface thread; the PNG encoding and the file, which take
// most of an export's time, follow on a worker. The files are byte for byte
// those exportChart writes.
//
// A run ends as the same pictures written one after another would end it:
// a picture that cannot be written stops the run, the pictures handed over
// before it are written all the same, none after it stays on disk (one a
// worker had written already is deleted again), and its failure is raised.
class PictureWriter {
 public:
  // `workers` threads encode and write (at least one).
  explicit PictureWriter(int workers = QThread::idealThreadCount());
  ~PictureWriter();  // waits for the pictures still being written
  PictureWriter(const PictureWriter&) = delete;
  PictureWriter& operator=(const PictureWriter&) = delete;

  // Draws the chart the model holds at exportSize() and hands the picture
  // over to be written at `path`. Raises what exportChart refuses before it
  // draws, and the failure of a picture handed over earlier (as finish()).
  // Waits while the workers are behind, so that only a few drawn pictures
  // wait in memory.
  void write(const ChartModel& model, const QString& path);

  // Waits until every picture handed over is written, or raises the failure
  // that stopped the run.
  void finish();

  // After finish(): the pictures written, in the order they were handed
  // over, before the one that stopped the run (all of them when none did).
  int written() const;

 private:
  void writeOne(int index, const QImage& image, const QString& path);
  bool stoppedBefore(int index) const;

  mutable std::mutex mutex_;
  std::vector<QString> paths_;  // by the order handed over
  std::vector<bool> done_;      // written by a worker
  int failed_ = -1;             // the first picture that could not be written
  std::exception_ptr failure_;
  QSemaphore waiting_;          // pictures that may wait for a worker
  QThreadPool workers_;         // last, so that it ends first
};

}  // namespace platform
