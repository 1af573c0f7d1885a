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
  not_opened,  // the temporary file could not be created
  not_written  // a write, the flush or the rename failed
};

// Writes the file `path` through `body`. On failure the temporary file is
// removed, and so is a file of that name left by an earlier run, so that
// neither a truncated file nor a stale one can pass for this run's output.
OutputStatus write_output_file(const std::string& path, const std::function<void(std::ostream&)>& body);
