/*
 * Writes chart pictures through a thread pool and ends each run as writing them one by one would.
 * write() draws on the caller's thread, takes a semaphore slot and queues a task. writeOne()
 * either marks its picture done or keeps the lowest failing index. finish() waits, deletes the
 * pictures written past that index and rethrows. mutex_ guards the shared vectors and the failure.
 */
#include "platform/chart/picture_writer.h"

#include <QImage>
#include <algorithm>

#include "platform/chart/chart_view.h"
#include "platform/files.h"

namespace platform {

namespace {

// Drawn pictures (about 2 MB each) that may wait for a worker, per worker.
constexpr int WaitingPerWorker = 2;

}  // namespace

// With 4 workers the semaphore starts at 8, so the ninth write() blocks until a task releases its
// slot. A count of 0 or less is treated as one worker.
PictureWriter::PictureWriter(int workers) : waiting_(WaitingPerWorker * std::max(1, workers)) {
  workers_.setMaxThreadCount(std::max(1, workers));
}

PictureWriter::~PictureWriter() { workers_.waitForDone(); }

void PictureWriter::write(const ChartModel& model, const QString& path) {
  {
    const std::lock_guard lock(mutex_);
    if (failed_ >= 0) std::rethrow_exception(failure_);
  }
  checkPictureTarget(path);
  QImage image = renderChart(model, exportSize());
  waiting_.acquire();
  int index = 0;
  {
    const std::lock_guard lock(mutex_);
    // The index is the hand-over order, which writeOne, finish and written all compare against
    // failed_.
    index = static_cast<int>(paths_.size());
    paths_.push_back(path);
    done_.push_back(false);
  }
  workers_.start([this, index, image = std::move(image), path]() mutable {
    writeOne(index, image, path);
    image = QImage();  // the memory goes back before the next picture may wait
    waiting_.release();
  });
}

void PictureWriter::writeOne(int index, const QImage& image, const QString& path) {
  if (stoppedBefore(index)) return;
  try {
    writePicture(image, path);
    const std::lock_guard lock(mutex_);
    done_[index] = true;
  } catch (...) {
    const std::lock_guard lock(mutex_);
    // Workers can fail out of order, so only the lowest failing index is kept. If picture 5 fails
    // and then picture 3, failed_ ends at 3.
    if (failed_ < 0 || index < failed_) {
      failed_ = index;
      failure_ = std::current_exception();
    }
  }
}

bool PictureWriter::stoppedBefore(int index) const {
  const std::lock_guard lock(mutex_);
  return failed_ >= 0 && failed_ < index;
}

void PictureWriter::finish() {
  workers_.waitForDone();
  const std::lock_guard lock(mutex_);
  if (failed_ < 0) return;
  for (std::size_t i = failed_ + 1; i < paths_.size(); ++i) {
    if (done_[i]) removeFile(paths_[i]);
    done_[i] = false;
  }
  std::rethrow_exception(failure_);
}

int PictureWriter::written() const {
  const std::lock_guard lock(mutex_);
  // Counts the leading written pictures: done_ of {true, true, false, true} gives 2.
  return static_cast<int>(std::find(done_.begin(), done_.end(), false) - done_.begin());
}

}  // namespace platform
