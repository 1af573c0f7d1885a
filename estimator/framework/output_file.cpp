/*
 * Writes output files whole through textio's atomic writer, and keeps a set of paths, guarded by
 * failed_mutex, whose contents are not this run's output. write_output_file builds the text in
 * memory, writes it, removes the target on failure and records the outcome. remove_earlier_output
 * records a path whose stale file could not be removed. output_failed and any_output_failed read
 * that set.
 */
#include "output_file.h"

#include <mutex>
#include <set>
#include <sstream>

#include "textio/text_file.h"

namespace {

// The outputs whose last write in this run failed.
std::mutex failed_mutex;
std::set<std::string>& failed_outputs() {
  static std::set<std::string> failed;
  return failed;
}

}  // namespace

OutputStatus write_output_file(const std::string& path, const std::function<void(std::ostream&)>& body) {
  std::ostringstream os;
  body(os);
  OutputStatus status = OutputStatus::written;
  if (os.fail()) {
    status = OutputStatus::not_written;
  } else {
    try {
      textio::writeFileAtomically(path, os.view());
    } catch (const textio::FileError& e) {
      // A failure at the ReadOnly or Create step means the target was refused or no temporary file
      // was made, which is not_opened; a failure at any later step is not_written.
      const bool opened = e.step() != textio::FileError::Step::ReadOnly && e.step() != textio::FileError::Step::Create;
      status = opened ? OutputStatus::not_written : OutputStatus::not_opened;
    }
  }
  if (status != OutputStatus::written) textio::removeFile(path);
  const std::lock_guard<std::mutex> lock(failed_mutex);
  if (status == OutputStatus::written) {
    // A later successful write of the same path clears its earlier failure.
    failed_outputs().erase(path);
  } else {
    failed_outputs().insert(path);
  }
  return status;
}

void remove_earlier_output(const std::string& path) {
  if (textio::removeFile(path)) return;
  const std::lock_guard<std::mutex> lock(failed_mutex);
  failed_outputs().insert(path);
}

bool output_failed(const std::string& path) {
  const std::lock_guard<std::mutex> lock(failed_mutex);
  return failed_outputs().count(path) > 0;
}

bool any_output_failed() {
  const std::lock_guard<std::mutex> lock(failed_mutex);
  return !failed_outputs().empty();
}
