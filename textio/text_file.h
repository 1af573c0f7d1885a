#pragma once

#include <optional>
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

// Raises the FileError (ReadOnly, Create) that a writer of `path` would
// raise before writing anything: a link it may not follow, a target that is
// write-protected, a folder in which this user may not make the temporary
// file. Returns when none stands in the way, so that a command that deletes
// old files before it writes new ones can check first.
void checkWritable(const std::string& path);

// Raises FileError Create, with the system's error number, when this user
// may not make files in `folder`.
void checkFolderWritable(const std::string& folder);

// --- Temporary files
//
// The writer's temporary file of <file> is named <file>.tmp followed by a
// number of up to nine digits, and the writer holds an exclusive lock on it
// (flock) from the moment it made it until it has been renamed or removed.
// The system drops the lock when the writer's process ends in any way, a
// kill or a crash included, so a temporary that no one holds a lock on is
// one whose writer is gone: a stale temporary, which nothing else would
// ever remove. Every writer removes the stale temporaries of its target
// before it makes its own, and never touches one a live writer holds.

// The name of the file whose temporary `name` is, by the writer's naming;
// nothing for any other name.
std::optional<std::string> temporaryTargetName(std::string_view name);

// Removes the file at `path` if it is a stale temporary: a plain file (not
// a link) that no live writer holds. True when it was removed.
bool removeStaleTemporary(const std::string& path);

// A file written completely or not at all. The bytes go to a new temporary
// file beside the target (created exclusively, so nothing already there is
// followed or overwritten), which replaces the target on commit(), after it
// was flushed to the disk. A target that is write-protected is refused
// before anything is written (FileError ReadOnly). A writer dropped without
// commit, or a failure anywhere, removes the temporary file and leaves the
// target exactly as it was. Stale temporaries of the target (see above) go
// before the writer makes its own.
//
// A target that exists keeps its permission bits, but never the set-user-ID,
// set-group-ID or sticky bit: a file rewritten is a new file. A target that
// is a symbolic link is written where the link points, through each link
// the system itself would let this user follow: in a folder that is sticky
// and world-writable (a shared folder such as /tmp), only a link this user
// owns, or the folder's owner owns (Linux's fs.protected_symlinks rule,
// applied whatever the system's setting). Another user's link there is
// refused before anything is written (FileError Create, EACCES), so that no
// one can plant a link that redirects the write.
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
  bool holdTemporary();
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
