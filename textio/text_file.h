#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "textio/text.h"

// Reading text files and writing them whole. Every file the suite writes goes
// to a temporary file beside the target first and is renamed into place only
// when all of it was written, so a failed save never destroys the good file
// and no reader ever sees half a file.
namespace textio {

// A file that could not be read or written: which step failed, the path, and
// the system's error number (errno) for the caller's own message or mapping.
class FileError : public std::runtime_error {
 public:
  enum class Step {
    Open,     // the file to read could not be opened
    Read,     // reading it failed
    Create,   // the temporary file beside the target could not be created
    Write,    // writing, flushing or closing it failed (a full disk, a size limit)
    Replace,  // it could not be renamed over the target
  };
  FileError(Step step, std::string path, int systemError);

  Step step() const noexcept { return step_; }
  const std::string& path() const noexcept { return path_; }
  int systemError() const noexcept { return systemError_; }

 private:
  Step step_;
  std::string path_;
  int systemError_;
};

// --- Reading

// The file's bytes as they stand; FileError (Open, Read) when it cannot be read.
std::string readFileBytes(const std::string& path);
// The file's text as UTF-8 (see decodeText).
std::string readTextFile(const std::string& path);
// The file's lines (see splitLines).
std::vector<std::string> readLines(const std::string& path, LineBreaks breaks = LineBreaks::Any);

// --- Writing

// A file written completely or not at all. The bytes go to a new temporary
// file beside the target (created exclusively, so nothing already there is
// followed or overwritten), which replaces the target on commit(), after it
// was flushed to the disk. A writer dropped without commit, or a failure
// anywhere, removes the temporary file and leaves the target exactly as it
// was. A target that exists keeps its permissions; a target that is a
// symbolic link is written where the link points.
class AtomicFile {
 public:
  explicit AtomicFile(const std::string& path);  // FileError (Create)
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void write(std::string_view bytes);  // FileError (Write)
  void commit();                       // FileError (Write, Replace)
  const std::string& path() const { return target_; }

 private:
  void flush();
  void discard() noexcept;

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  std::string buffer_;
};

// The whole file in one step, through an AtomicFile.
void writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace textio
