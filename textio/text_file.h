#pragma once

#include <ctime>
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
    TooLarge, // the file, or a line of it, is beyond the readers' bounds (EFBIG)
    ReadOnly, // the target is there and may not be written (isWriteProtected)
    Create,   // the temporary file beside the target could not be created
    Write,    // writing, flushing or closing it failed (a full disk, a size limit)
    Replace,  // it could not be renamed over the target
  };
  // `reason` is what went wrong, after the path in what(); the system's
  // text for the error number when it is empty.
  FileError(Step step, std::string path, int systemError, std::string reason = {});

  Step step() const noexcept { return step_; }
  const std::string& path() const noexcept { return path_; }
  int systemError() const noexcept { return systemError_; }
  // What went wrong: the system's text for the error number, or for
  // TooLarge the bound's message (LineTooLong, FileTooLarge).
  const std::string& reason() const noexcept { return reason_; }

 private:
  Step step_;
  std::string path_;
  int systemError_;
  std::string reason_;
};

// --- Which file a name leads to

// What tells one file on disk from another, and from itself at another
// moment: its device and inode (which file), its size and its modification
// time (whether it changed). Two looks at one name give equal identities
// only when no one replaced or changed the file between them.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long modifiedSeconds = 0;
  long long modifiedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

// Whether a link standing as the file's own name is followed, its target
// being the file read or replaced (a case file the user keeps elsewhere
// through a link), or is the entry itself, which a writer replaces and a
// deletion removes without ever touching what it leads to (a file the
// program makes under a name of its own: a picture, a log). The links of
// the folder part are followed by the same rule either way (AtomicFile).
enum class FinalLink { Follow, Keep };

// --- Reading
//
// Far beyond any case. A large assessment (120 years, 40 ages, 8 surveys)
// holds some 70,000 numbers, and the largest case the desktop program's
// ranges allow by default (126 years, 60 ages, 50 surveys) some 450,000: a
// few MB of text, whether written on many lines or on one. Every reader of
// the suite, the estimator's own included, refuses a file larger or a line
// longer, so that a file that never ends (a device, a pipe that keeps
// writing) or a huge one ends the reading at once instead of filling the
// memory or reading for ever.
inline constexpr long long LongestLine = 16LL << 20;
inline constexpr long long LargestFile = 256LL << 20;
inline constexpr const char* LineTooLong = "the line is longer than 16 MB, far more than any case holds";
inline constexpr const char* FileTooLarge = "the file is larger than 256 MB, far more than any case holds";

// Opens the file at `path` to read it (a descriptor the caller closes),
// following the path's links as the writer does (see AtomicFile): in a
// sticky, world-writable folder only a link this user or the folder's
// owner owns is followed, at every name of the path, the file's own
// included, so that no one can plant a link, or swap a folder for one,
// that has this user read a file of someone else's and write it where that
// one reads it. FileError Open with the system's error number: EACCES for
// such a link, ENOENT for a file or folder that is not there.
int openToRead(const std::string& path);

// The file's bytes as they stand, read through openToRead; FileError (Open,
// Read) when it cannot be read, FileError TooLarge (reason LineTooLong or
// FileTooLarge) as soon as it passes a bound: a file on disk larger than
// LargestFile before anything is read, otherwise the moment the bytes read
// pass LargestFile or a run of them without a line end (LF or CR) passes
// LongestLine. With `identity`, the identity of the file read, taken when
// it was opened.
std::string readFileBytes(const std::string& path, FileIdentity* identity = nullptr);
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
// stays. The folders on the path are followed as a writer follows them (a
// link it would refuse leaves the file, and gives false); a link in the
// file's own place is deleted, not what it leads to. True when nothing is
// there afterwards.
bool removeFile(const std::string& path);

// Raises the FileError (ReadOnly, Create) that a writer of `path` would
// raise before writing anything: a link on the path it may not follow, too
// many links, a missing folder, a target that is write-protected, a folder
// in which this user may not make the temporary file. Returns when none stands in the way, so that a command that deletes
// old files before it writes new ones can check first.
void checkWritable(const std::string& path);

// Raises FileError Create, with the system's error number, when this user
// may not make files in `folder`.
void checkFolderWritable(const std::string& folder);

// The file a writer of `path` would write: the path of the folder found,
// with its links resolved, and the file's name in it (the path as given,
// when it has no link, "." or ".." and no doubled "/"); FileError Create as
// the writer would raise it.
std::string writeDestination(const std::string& path);

// A file made anew at `path` for a child program to write into (its
// standard error, a log), as the writer makes its temporary: the path's
// links are followed only where the writer follows them, and a link in the
// file's own name is not followed at all. Whatever stands under the name
// (an old log, a link) is removed, the file is created exclusively, its
// owner's only, and then given a new file's permission bits (0666 less the
// umask). Returns its descriptor, open for writing (the caller closes it).
// FileError ReadOnly for a write-protected file under the name, Create when
// the file cannot be made (a link on the path that may not be followed, a
// folder in which this user may not make files, a name that could not be
// cleared).
int createFreshFile(const std::string& path);

// --- Which file a name leads to

// The identity of what `path` leads to now, through its links; nothing
// when nothing is there. A link that leads nowhere gives the link's own
// identity, which no file's equals.
std::optional<FileIdentity> fileIdentity(const std::string& path);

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
// a link) that no live writer holds. Its folder is found as removeFile
// finds it (a link on the path the writer would refuse removes nothing).
// True when it was removed.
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
// Where the file goes: the path is followed one name at a time, each
// symbolic link on it, in the folder part as in the file's own name, only
// where the system would let this user follow it: in a folder that is
// sticky and world-writable (a shared folder such as /tmp), only a link
// this user owns, or the folder's owner owns (Linux's fs.protected_symlinks
// rule, here applied to every link of the path whatever the system's
// setting). Another user's link there is refused before anything is written
// (FileError Create, EACCES), so that no one can plant a link, or swap a
// folder for one, that redirects the write. A link's target takes its place
// in the path; ".." after it is the parent of the folder it led to; more
// than 40 links in all is FileError Create, ELOOP. The folder found is held
// open from then on, and the temporary is made and renamed in it, so a
// folder moved or swapped for a link afterwards cannot redirect the write:
// the file lands in the folder that was checked. A missing folder is
// FileError Create, ENOENT; a path that names a folder (ending in "/", "."
// or "..") EISDIR. With FinalLink::Keep a link in the file's own name is
// not followed, whoever owns it: the commit's rename replaces the link
// itself, so the file lands under its name in the folder found and nothing
// is written where the link led.
//
// Permissions: the temporary is made readable and writable by its owner
// only (0600), so no one else may open it while it is written; just before
// the rename it gets its final permission bits: those of the target it
// replaces when that is this user's own file, but never the set-user-ID,
// set-group-ID or sticky bit (a file rewritten is a new file), or, for a
// new file and in place of another user's, 0666 less the process's umask,
// as any new file.
class AtomicFile {
 public:
  // FileError (ReadOnly, Create).
  explicit AtomicFile(const std::string& path, FinalLink finalLink = FinalLink::Follow);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void write(std::string_view bytes);  // FileError (Write)
  // The file as it stands once in place: the writer's own file, whatever
  // another writer does to the name a moment later.
  FileIdentity commit();               // FileError (Write, Replace)
  // What the commit would replace as things stand: the identity of the
  // entry under the file's name in the folder found (a link there gives
  // its own, as the rename would replace the link), nothing when none is
  // there. A caller that asked the user before replacing a file looks
  // here, just before the commit, whether it is still the file agreed to.
  std::optional<FileIdentity> replacing() const;
  // The file gets this modification time when it is committed (a copy that
  // keeps its source's time), before it takes the target's place.
  void setModificationTime(long long seconds, long long nanoseconds);

 private:
  bool holdTemporary();
  void flush();
  void discard() noexcept;

  int folder_ = -1;  // the target's folder, held open (O_PATH)
  std::string name_;  // the target's name in it
  std::string target_;
  std::string temporary_;  // the temporary's name in the folder
  int fd_ = -1;
  std::string buffer_;
  bool keepsTime_ = false;
  struct timespec modified_ {};
};

// The whole file in one step, through an AtomicFile.
FileIdentity writeFileAtomically(const std::string& path, std::string_view bytes,
                                 FinalLink finalLink = FinalLink::Follow);

}  // namespace textio
