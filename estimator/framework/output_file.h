// Output files written whole, through the suite's one atomic writer
// (textio/text_file.h): the text is built, written to a temporary file beside
// the target and renamed into place, so a file is complete or absent.
// The framework's own files (.par, .std, .cor, .eva) and the model's report
// and bootstrap files all go through here.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

enum class OutputStatus {
  written,     // the file holds everything `body` wrote
  not_opened,  // the file may not be written, or the temporary file could not be created
  not_written  // a write, the flush or the rename failed
};

// Writes the file `path` through `body`. On failure the temporary file is
// removed, and so is a file of that name left by an earlier run, so that
// neither a truncated file nor a stale one can pass for this run's output;
// a file that may not be written (marked read-only) is refused and left as
// it stands.
OutputStatus write_output_file(const std::string& path, const std::function<void(std::ostream&)>& body);

// Removes the file an earlier run left under `path`, so that no later step
// of this run reads it as this run's. A file that may not be written stays,
// and counts as failed (output_failed) until this run writes it.
void remove_earlier_output(const std::string& path);

// Whether what stands under `path`, if anything, is not this run's output:
// the last write of it in this run failed, or an earlier run's file of that
// name could not be removed.
bool output_failed(const std::string& path);

// Whether that holds for any output of this run: the driver then ends the
// run with exit status 8 once it has done what it still could.
bool any_output_failed();
