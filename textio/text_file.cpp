#include "textio/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

namespace textio {

namespace {

constexpr std::size_t BufferSize = 1 << 16;

const char* stepText(FileError::Step step) {
  switch (step) {
    case FileError::Step::Open: return "cannot open";
    case FileError::Step::Read: return "cannot read";
    case FileError::Step::TooLarge: return "cannot read";
    case FileError::Step::ReadOnly: return "may not write";
    case FileError::Step::Create: return "cannot create a file beside";
    case FileError::Step::Write: return "cannot write";
    default: return "cannot replace";
  }
}

// The most links one path may pass through, as the system counts them.
constexpr int MaxLinks = 40;

// The temporaries' numbers are below this: up to nine digits.
constexpr unsigned TemporaryNumbers = 1000000000u;
constexpr std::string_view TemporaryMark = ".tmp";

// The permission bits of a temporary while it is written: its owner's only.
constexpr mode_t TemporaryMode = 0600;

// A file descriptor, closed when the object goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) noexcept : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const noexcept { return fd_; }
  int release() noexcept { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// A folder held by a descriptor that only names it (O_PATH): it asks no
// permission of the folder and serves as the starting point of *at calls.
Descriptor openFolder(int at, const char* name, int flags = 0) {
  return Descriptor(::openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC | flags));
}

// Pushes the names of `path` on `pending`, the next name last; empty names
// (a doubled or a final "/") are none.
void pushNames(std::vector<std::string>& pending, std::string_view path) {
  std::size_t end = path.size();
  while (end > 0) {
    const std::size_t slash = path.rfind('/', end - 1);
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    if (start < end) pending.emplace_back(path.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    end = slash;
  }
}

// Whether the system would let this user follow the link `link` (its own
// status) that lies in `folder`, the folder reached on the way ("/" itself
// for a link in "/"): in a folder that is sticky and world-writable only a
// link this user owns or the folder's owner owns is followed.
bool mayFollow(int folder, const struct stat& link) {
  if (link.st_uid == ::geteuid()) return true;
  struct stat info {};
  if (::fstat(folder, &info) != 0) return false;
  constexpr mode_t Shared = S_ISVTX | S_IWOTH;
  return (info.st_mode & Shared) != Shared || info.st_uid == link.st_uid;
}

// Where a write lands: its folder, held open, the folder's path as the
// writer names it ("" for the current folder, otherwise ending in "/"), and
// the file's name in it.
struct Destination {
  Descriptor folder;
  std::string folderPath;
  std::string name;
  bool systemLink = false;  // the name is a link of the system's own (onProcFs), left to the system
  std::string path() const { return folderPath + name; }
};

// Whether `folder` lies in the system's process file system (/proc), whose
// links (/proc/self/fd/3, what /dev/stdin and a shell's <(...) lead to)
// name open files, pipes among them, rather than paths: only the system
// can follow them, and no user may put one anywhere.
bool onProcFs(int folder) {
  constexpr long ProcFs = 0x9fa0;  // PROC_SUPER_MAGIC
  struct statfs info {};
  return ::fstatfs(folder, &info) == 0 && static_cast<long>(info.f_type) == ProcFs;
}

// The file `path` leads to, found one name at a time: a folder is opened
// without following a link (O_NOFOLLOW); a link, in the folder part or as
// the file's name (unless `finalLink` keeps it), is followed only where the
// system would follow it for this user (mayFollow, against the folder it
// lies in), and its target takes its place; ".." is the parent of the
// folder reached. FileError `step` with the system's error number when the
// path leads to no folder, EACCES for a link that may not be followed,
// ELOOP past MaxLinks links, EISDIR for a path that names a folder (ends in
// "/", "." or "..").
Destination destinationOf(const std::string& path, FileError::Step step = FileError::Step::Create,
                          FinalLink finalLink = FinalLink::Follow) {
  const auto refused = [&](int error) { return FileError(step, path, error); };
  if (path.empty()) throw refused(ENOENT);
  if (path.back() == '/') throw refused(EISDIR);
  bool rooted = path.front() == '/';
  Destination to{openFolder(AT_FDCWD, rooted ? "/" : "."), {}, {}};
  if (to.folder.get() < 0) throw refused(errno);
  std::vector<std::string> folders;  // the folder's path, name by name
  std::vector<std::string> pending;
  pushNames(pending, path);
  int links = 0;
  while (!pending.empty()) {
    const std::string name = std::move(pending.back());
    pending.pop_back();
    const bool last = pending.empty();
    if (name == "." || name == "..") {
      if (last) throw refused(EISDIR);
      if (name == ".") continue;
      Descriptor parent = openFolder(to.folder.get(), "..");
      if (parent.get() < 0) throw refused(errno);
      to.folder = std::move(parent);
      if (!rooted && (folders.empty() || folders.back() == "..")) {
        folders.emplace_back("..");
      } else if (!folders.empty()) {
        folders.pop_back();
      }
      continue;
    }
    int error = 0;
    if (!last) {
      Descriptor next = openFolder(to.folder.get(), name.c_str(), O_NOFOLLOW);
      if (next.get() >= 0) {
        to.folder = std::move(next);
        folders.push_back(name);
        continue;
      }
      error = errno;
      if (error != ENOTDIR && error != ELOOP) throw refused(error);
    }
    struct stat info {};
    if (::fstatat(to.folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode) ||
        (last && finalLink == FinalLink::Keep)) {
      if (!last) throw refused(error);  // not a folder
      to.name = name;
      break;
    }
    if (++links > MaxLinks) throw refused(ELOOP);
    if (!mayFollow(to.folder.get(), info)) throw refused(EACCES);
    if (last && onProcFs(to.folder.get())) {
      to.name = name;
      to.systemLink = true;
      break;
    }
    char buffer[PATH_MAX];
    const ssize_t size = ::readlinkat(to.folder.get(), name.c_str(), buffer, sizeof buffer);
    if (size < 0) throw refused(errno);
    if (size == 0 || size == sizeof buffer) throw refused(size == 0 ? ENOENT : ENAMETOOLONG);
    const std::string_view target(buffer, static_cast<std::size_t>(size));
    if (target.front() == '/') {
      to.folder = openFolder(AT_FDCWD, "/");
      if (to.folder.get() < 0) throw refused(errno);
      folders.clear();
      rooted = true;
    }
    pushNames(pending, target);
  }
  if (to.name.empty()) throw refused(EISDIR);  // a link to "/"
  to.folderPath = rooted ? "/" : "";
  for (const std::string& folder : folders) to.folderPath += folder + "/";
  return to;
}

// Whether the entry `name` of `folder` is there and may not be written
// (see isWriteProtected).
bool writeProtectedAt(int folder, const char* name) {
  struct stat info {};
  if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(info.st_mode)) return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::faccessat(folder, name, W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS);
}

// The destination of a write to `path`, refused when its file is
// write-protected.
Destination checkedDestination(const std::string& path, FinalLink finalLink = FinalLink::Follow) {
  Destination to = destinationOf(path, FileError::Step::Create, finalLink);
  if (writeProtectedAt(to.folder.get(), to.name.c_str())) throw FileError(FileError::Step::ReadOnly, path, EACCES);
  return to;
}

// FileError Create for `path` when this user may not make files in the
// folder `name` of `at`.
void requireFolderWritable(int at, const char* name, const std::string& path) {
  if (::faccessat(at, name, W_OK | X_OK, AT_EACCESS) != 0) throw FileError(FileError::Step::Create, path, errno);
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the entry `name` of `folder` still stands for the file open as `fd`.
bool namesOpenFile(int folder, const char* name, int fd) {
  struct stat named {};
  struct stat opened {};
  return ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &opened) == 0 &&
         sameFile(named, opened);
}

// The lock is tried without waiting: a live writer holds it for as long as
// it writes. Taking it from a writer that made the file a moment ago and
// has not locked it yet is harmless: that writer finds the file locked or
// gone and makes another.
bool removeStaleTemporaryAt(int folder, const char* name) {
  struct stat named {};
  if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) return false;
  const Descriptor file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return false;
  struct stat opened {};
  return ::fstat(file.get(), &opened) == 0 && sameFile(named, opened) && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0 &&
         namesOpenFile(folder, name, file.get()) && ::unlinkat(folder, name, 0) == 0;
}

// Removes the stale temporaries of the file `name` of `folder`.
void removeStaleTemporariesOf(int folder, const std::string& name) {
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = ::fdopendir(listing);
  if (!entries) {
    ::close(listing);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    if (temporaryTargetName(entry->d_name) == name) removeStaleTemporaryAt(folder, entry->d_name);
  }
  ::closedir(entries);
}

// The process's umask, left as it is: the kernel shows it in
// /proc/self/status; only where it does not is it set and set back, which
// another thread making a file at that moment could notice.
mode_t processUmask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("Umask:")) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8)) & 0777;
  }
  static std::mutex setting;
  const std::lock_guard<std::mutex> lock(setting);
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// The permission bits of a new file.
mode_t newFileMode() { return 0666 & ~processUmask(); }

// The permission bits the file `name` of `folder` gets when it is written:
// those of the file it replaces, without set-user-ID, set-group-ID and
// sticky bits, when it is this user's own; otherwise a new file's. Another
// user's file says nothing of how this user's file is to be shared: one
// planted with mode 0777 in a shared folder would have the report written
// over it open to everyone.
mode_t finalMode(int folder, const char* name) {
  struct stat existing {};
  if (::fstatat(folder, name, &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(existing.st_mode) &&
      existing.st_uid == ::geteuid()) {
    return existing.st_mode & 0777;
  }
  return newFileMode();
}

// Counts the bytes of the next `size` read, `chunk`, into `line`, the bytes
// of the last line so far (a line ends at LF or CR); false when a line
// passes LongestLine. A chunk is far shorter than the bound, so only the
// line it continues and the line it leaves open can pass it.
bool continueLine(long long& line, const char* chunk, std::size_t size) {
  const auto nearer = [](const void* a, const void* b, auto pick) {
    return static_cast<const char*>(!a ? b : !b ? a : pick(a, b));
  };
  const auto lower = [](const void* a, const void* b) { return std::min(a, b); };
  const auto higher = [](const void* a, const void* b) { return std::max(a, b); };
  const char* first = nearer(std::memchr(chunk, '\n', size), std::memchr(chunk, '\r', size), lower);
  if (!first) {
    line += static_cast<long long>(size);
    return line <= LongestLine;
  }
  if (line + (first - chunk) > LongestLine) return false;
  const char* last = nearer(::memrchr(chunk, '\n', size), ::memrchr(chunk, '\r', size), higher);
  line = chunk + size - last - 1;
  return true;
}

FileIdentity identityOf(const struct stat& info) {
  return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
          static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
          static_cast<long long>(info.st_mtim.tv_nsec)};
}

}  // namespace

FileError::FileError(Step step, std::string path, int systemError, std::string reason)
    : std::runtime_error(std::string(stepText(step)) + " " + path + ": " +
                         (reason.empty() ? std::strerror(systemError) : reason)),
      step_(step),
      path_(std::move(path)),
      systemError_(systemError),
      reason_(reason.empty() ? std::strerror(systemError) : std::move(reason)) {}

// --- Reading

int openToRead(const std::string& path) {
  const Destination from = destinationOf(path, FileError::Step::Open);
  const int file =
      ::openat(from.folder.get(), from.name.c_str(), O_RDONLY | O_CLOEXEC | (from.systemLink ? 0 : O_NOFOLLOW));
  // A link put in the file's place after the path was followed (ELOOP) is
  // one that was not looked at: refused as a link that may not be followed.
  if (file < 0) throw FileError(FileError::Step::Open, path, errno == ELOOP ? EACCES : errno);
  return file;
}

std::string readFileBytes(const std::string& path, FileIdentity* identity) {
  const Descriptor file(openToRead(path));
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) throw FileError(FileError::Step::Open, path, errno);
  if (S_ISDIR(info.st_mode)) throw FileError(FileError::Step::Open, path, EISDIR);
  if (identity) *identity = identityOf(info);
  const auto beyond = [&](const char* bound) { return FileError(FileError::Step::TooLarge, path, EFBIG, bound); };
  // Known at once for a file on disk; the count while reading finds it for
  // a device or a pipe.
  if (S_ISREG(info.st_mode) && info.st_size > LargestFile) throw beyond(FileTooLarge);
  std::string bytes;
  if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<std::size_t>(info.st_size));
  long long line = 0;  // bytes of the last line so far
  char chunk[BufferSize];
  for (;;) {
    const ssize_t n = ::read(file.get(), chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(FileError::Step::Read, path, errno);
    }
    if (static_cast<long long>(bytes.size()) + n > LargestFile) throw beyond(FileTooLarge);
    if (!continueLine(line, chunk, static_cast<std::size_t>(n))) throw beyond(LineTooLong);
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  return bytes;
}

std::string readTextFile(const std::string& path) { return decodeText(readFileBytes(path)); }

std::vector<std::string> readLines(const std::string& path, LineBreaks breaks) {
  return splitLines(readTextFile(path), breaks);
}

// --- Writing

bool isWriteProtected(const std::string& path) { return writeProtectedAt(AT_FDCWD, path.c_str()); }

// The folder is found as a writer finds it, so a folder on the path
// swapped for another user's link removes nothing where that link leads; a
// link in the file's own place is removed itself.
bool removeFile(const std::string& path) {
  try {
    const Destination at = destinationOf(path, FileError::Step::Create, FinalLink::Keep);
    if (writeProtectedAt(at.folder.get(), at.name.c_str())) return false;
    return ::unlinkat(at.folder.get(), at.name.c_str(), 0) == 0 || errno == ENOENT;
  } catch (const FileError& refusal) {
    return refusal.systemError() == ENOENT;  // no folder, so no file
  }
}

void checkWritable(const std::string& path) {
  const Destination to = checkedDestination(path);
  requireFolderWritable(to.folder.get(), ".", path);
}

void checkFolderWritable(const std::string& folder) { requireFolderWritable(AT_FDCWD, folder.c_str(), folder); }

std::string writeDestination(const std::string& path) { return destinationOf(path).path(); }

// Whatever stands under the name goes first; a name taken again between
// the removal and the making (another program, a link planted) is removed
// again, a few times at most.
int createFreshFile(const std::string& path) {
  const Destination to = destinationOf(path, FileError::Step::Create, FinalLink::Keep);
  if (writeProtectedAt(to.folder.get(), to.name.c_str())) throw FileError(FileError::Step::ReadOnly, path, EACCES);
  requireFolderWritable(to.folder.get(), ".", path);
  int error = EEXIST;
  for (int attempt = 0; attempt < 16 && error == EEXIST; ++attempt) {
    if (::unlinkat(to.folder.get(), to.name.c_str(), 0) != 0 && errno != ENOENT) {
      throw FileError(FileError::Step::Create, path, errno);
    }
    const int file = ::openat(to.folder.get(), to.name.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, TemporaryMode);
    if (file >= 0) {
      ::fchmod(file, newFileMode());
      return file;
    }
    error = errno;
  }
  throw FileError(FileError::Step::Create, path, error);
}

// --- Which file a name leads to

std::optional<FileIdentity> fileIdentity(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 || ::lstat(path.c_str(), &info) == 0) return identityOf(info);
  return std::nullopt;
}

// --- Temporary files

std::optional<std::string> temporaryTargetName(std::string_view name) {
  const std::size_t mark = name.rfind(TemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return std::nullopt;
  const std::string_view number = name.substr(mark + TemporaryMark.size());
  const bool digits = std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (number.empty() || number.size() > 9 || !digits) return std::nullopt;
  return std::string(name.substr(0, mark));
}

bool removeStaleTemporary(const std::string& path) {
  try {
    const Destination at = destinationOf(path, FileError::Step::Create, FinalLink::Keep);
    return removeStaleTemporaryAt(at.folder.get(), at.name.c_str());
  } catch (const FileError&) {
    return false;
  }
}

AtomicFile::AtomicFile(const std::string& path, FinalLink finalLink) {
  Destination to = checkedDestination(path, finalLink);
  target_ = to.path();
  name_ = to.name;
  folder_ = to.folder.get();  // closed with `to` on a failure, kept on success
  removeStaleTemporariesOf(folder_, name_);
  std::random_device seed;
  std::mt19937 generator(seed());
  int error = EEXIST;
  for (int attempt = 0; attempt < 16 && fd_ < 0 && error == EEXIST; ++attempt) {
    temporary_ = name_ + std::string(TemporaryMark) + std::to_string(generator() % TemporaryNumbers);
    fd_ = ::openat(folder_, temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, TemporaryMode);
    if (fd_ < 0) {
      error = errno;
    } else if (!holdTemporary()) {
      ::close(fd_);  // a clean-up took it for a stale one and removes it
      fd_ = -1;
    }
  }
  if (fd_ < 0) throw FileError(FileError::Step::Create, path, error);
  to.folder.release();
  buffer_.reserve(BufferSize);
}

// The lock that marks the temporary as a live writer's. A file system
// without locks leaves it unmarked: no clean-up can then take it either,
// since none gets the lock.
bool AtomicFile::holdTemporary() {
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
  return namesOpenFile(folder_, temporary_.c_str(), fd_);
}

AtomicFile::~AtomicFile() {
  discard();
  ::close(folder_);
}

// The temporary goes while its lock is still held.
void AtomicFile::discard() noexcept {
  if (fd_ >= 0) {
    ::unlinkat(folder_, temporary_.c_str(), 0);
    ::close(fd_);
    fd_ = -1;
  }
}

void AtomicFile::flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : EIO;
      discard();
      throw FileError(FileError::Step::Write, target_, error);
    }
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
}

void AtomicFile::write(std::string_view bytes) {
  if (fd_ < 0) throw FileError(FileError::Step::Write, target_, EBADF);
  if (buffer_.size() + bytes.size() > BufferSize) flush();
  if (bytes.size() >= BufferSize) {
    buffer_.assign(bytes);
    flush();
  } else {
    buffer_.append(bytes);
  }
}

std::optional<FileIdentity> AtomicFile::replacing() const {
  struct stat info {};
  if (::fstatat(folder_, name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return identityOf(info);
}

void AtomicFile::setModificationTime(long long seconds, long long nanoseconds) {
  modified_ = {static_cast<time_t>(seconds), static_cast<long>(nanoseconds)};
  keepsTime_ = true;
}

FileIdentity AtomicFile::commit() {
  if (fd_ < 0) throw FileError(FileError::Step::Write, target_, EBADF);
  flush();
  // The final permission bits, given only now, so that no one else may open
  // the temporary while it is written; a file system without them (FAT)
  // keeps what it has.
  ::fchmod(fd_, finalMode(folder_, name_.c_str()));
  if (keepsTime_) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, modified_};
    if (::futimens(fd_, times) != 0) {
      const int error = errno;
      discard();
      throw FileError(FileError::Step::Write, target_, error);
    }
  }
  if (::fsync(fd_) != 0) {
    const int error = errno;
    discard();
    throw FileError(FileError::Step::Write, target_, error);
  }
  // A second descriptor of the temporary keeps its lock through the rename,
  // after the first is closed (where a file system reports a late failure).
  const int held = ::dup(fd_);
  if (held < 0) {
    const int error = errno;
    discard();
    throw FileError(FileError::Step::Write, target_, error);
  }
  const int closed = ::close(fd_);
  const int closeError = errno;
  fd_ = held;
  if (closed != 0) {
    discard();
    throw FileError(FileError::Step::Write, target_, closeError);
  }
  if (::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) {
    const int error = errno;
    discard();
    throw FileError(FileError::Step::Replace, target_, error);
  }
  struct stat written {};
  ::fstat(fd_, &written);
  ::close(fd_);
  fd_ = -1;
  return identityOf(written);
}

FileIdentity writeFileAtomically(const std::string& path, std::string_view bytes, FinalLink finalLink) {
  AtomicFile file(path, finalLink);
  file.write(bytes);
  return file.commit();
}

}  // namespace textio
