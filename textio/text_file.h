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
    ReadOnly, // the target is there and may not be written (isWriteProtected)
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

// Whether the file at `path` is there and may not be written: the effective
// user may not write it (faccessat with AT_EACCESS), or it has no write bit
// at all, which is how a file is marked read-only here and which stops the
// superuser too (whom access(2) lets write anything). A file is replaced
// through a new file renamed over it, which asks only for the folder's
// write permission, so the writers and deleters of the suite ask this first
// and leave such a file as it is. False when nothing is there, and for a
// symbolic link itself (its target is what gets written).
bool isWriteProtected(const std::string& path);

// Deletes the file at `path`, unless it is write-protected: such a file
// stays. True when nothing is there afterwards.
bool removeFile(const std::string& path);

// A file written completely or not at all. The bytes go to a new temporary
// file beside the target (created exclusively, so nothing already there is
// followed or overwritten), which replaces the target on commit(), after it
// was flushed to the disk. A target that is write-protected is refused
// before anything is written (FileError ReadOnly). A writer dropped without
// commit, or a failure anywhere, removes the temporary file and leaves the
// target exactly as it was. A target that exists keeps its permissions; a
// target that is a symbolic link is written where the link points.
class AtomicFile {
 public:
  explicit AtomicFile(const std::string& path);  // FileError (ReadOnly, Create)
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
