#include "textio/text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace textio {

namespace {

constexpr std::size_t BufferSize = 1 << 16;

const char* stepText(FileError::Step step) {
  switch (step) {
    case FileError::Step::Open: return "cannot open";
    case FileError::Step::Read: return "cannot read";
    case FileError::Step::ReadOnly: return "may not write";
    case FileError::Step::Create: return "cannot create a file beside";
    case FileError::Step::Write: return "cannot write";
    default: return "cannot replace";
  }
}

std::string messageOf(FileError::Step step, const std::string& path, int systemError) {
  return std::string(stepText(step)) + " " + path + ": " + std::strerror(systemError);
}

// The most links one path may pass through, as the system counts them.
constexpr int MaxLinks = 40;

// The temporaries' numbers are below this: up to nine digits.
constexpr unsigned TemporaryNumbers = 1000000000u;
constexpr std::string_view TemporaryMark = ".tmp";

std::filesystem::path folderOfEntry(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Whether the system would let this user follow the link `link` (`info`
// its own status): in a folder that is sticky and world-writable only a link
// this user owns or the folder's owner owns is followed.
bool mayFollow(const std::filesystem::path& link, const struct stat& info) {
  if (info.st_uid == ::geteuid()) return true;
  struct stat folder {};
  if (::stat(folderOfEntry(link).c_str(), &folder) != 0) return false;
  constexpr mode_t Shared = S_ISVTX | S_IWOTH;
  return (folder.st_mode & Shared) != Shared || folder.st_uid == info.st_uid;
}

// Where a write to `path` lands: through the symbolic links to their
// target, each one only where the system would follow it for this user.
std::string writeTarget(const std::string& path) {
  std::filesystem::path p(path);
  for (int hops = 0;; ++hops) {
    struct stat info {};
    if (::lstat(p.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return p.string();
    if (hops == MaxLinks) throw FileError(FileError::Step::Create, path, ELOOP);
    if (!mayFollow(p, info)) throw FileError(FileError::Step::Create, path, EACCES);
    std::error_code ec;
    const std::filesystem::path link = std::filesystem::read_symlink(p, ec);
    if (ec) throw FileError(FileError::Step::Create, path, ec.value());
    p = link.is_absolute() ? link : p.parent_path() / link;
  }
}

// The target of a write to `path`, refused when it is write-protected.
std::string checkedTarget(const std::string& path) {
  std::string target = writeTarget(path);
  if (isWriteProtected(target)) throw FileError(FileError::Step::ReadOnly, path, EACCES);
  return target;
}

// FileError Create for `path` when this user may not make files in `folder`.
void requireFolderWritable(const std::filesystem::path& folder, const std::string& path) {
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    throw FileError(FileError::Step::Create, path, errno);
  }
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the name `path` still stands for the file open as `fd`.
bool namesOpenFile(const std::string& path, int fd) {
  struct stat named {};
  struct stat opened {};
  return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &opened) == 0 && sameFile(named, opened);
}

// Removes the stale temporaries of the file `target`.
void removeStaleTemporariesOf(const std::string& target) {
  const std::filesystem::path file(target);
  const std::string name = file.filename().string();
  std::error_code ec;
  for (std::filesystem::directory_iterator entry(folderOfEntry(file), ec), end; !ec && entry != end;
       entry.increment(ec)) {
    if (temporaryTargetName(entry->path().filename().string()) == name) removeStaleTemporary(entry->path().string());
  }
}

}  // namespace

FileError::FileError(Step step, std::string path, int systemError)
    : std::runtime_error(messageOf(step, path, systemError)),
      step_(step),
      path_(std::move(path)),
      systemError_(systemError) {}

// --- Reading

std::string readFileBytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError(FileError::Step::Open, path, errno);
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    throw FileError(FileError::Step::Open, path, EISDIR);
  }
  std::string bytes;
  char chunk[BufferSize];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      throw FileError(FileError::Step::Read, path, error);
    }
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

std::string readTextFile(const std::string& path) { return decodeText(readFileBytes(path)); }

std::vector<std::string> readLines(const std::string& path, LineBreaks breaks) {
  return splitLines(readTextFile(path), breaks);
}

// --- Writing

bool isWriteProtected(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS);
}

bool removeFile(const std::string& path) {
  if (isWriteProtected(path)) return false;
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

void checkWritable(const std::string& path) { requireFolderWritable(folderOfEntry(checkedTarget(path)), path); }

void checkFolderWritable(const std::string& folder) { requireFolderWritable(folder, folder); }

// --- Temporary files

std::optional<std::string> temporaryTargetName(std::string_view name) {
  const std::size_t mark = name.rfind(TemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return std::nullopt;
  const std::string_view number = name.substr(mark + TemporaryMark.size());
  const bool digits = std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (number.empty() || number.size() > 9 || !digits) return std::nullopt;
  return std::string(name.substr(0, mark));
}

// The lock is tried without waiting: a live writer holds it for as long as
// it writes. Taking it from a writer that made the file a moment ago and
// has not locked it yet is harmless: that writer finds the file locked or
// gone and makes another.
bool removeStaleTemporary(const std::string& path) {
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat opened {};
  const bool removed = ::fstat(fd, &opened) == 0 && sameFile(named, opened) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                       namesOpenFile(path, fd) && ::unlink(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

AtomicFile::AtomicFile(const std::string& path) : target_(checkedTarget(path)) {
  removeStaleTemporariesOf(target_);
  std::random_device seed;
  std::mt19937 generator(seed());
  int error = EEXIST;
  for (int attempt = 0; attempt < 16 && fd_ < 0 && error == EEXIST; ++attempt) {
    temporary_ = target_ + std::string(TemporaryMark) + std::to_string(generator() % TemporaryNumbers);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      error = errno;
    } else if (!holdTemporary()) {
      ::close(fd_);  // a clean-up took it for a stale one and removes it
      fd_ = -1;
    }
  }
  if (fd_ < 0) throw FileError(FileError::Step::Create, path, error);
  struct stat existing {};
  if (::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    ::fchmod(fd_, existing.st_mode & 0777);
  }
  buffer_.reserve(BufferSize);
}

// The lock that marks the temporary as a live writer's. A file system
// without locks leaves it unmarked: no clean-up can then take it either,
// since none gets the lock.
bool AtomicFile::holdTemporary() {
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
  return namesOpenFile(temporary_, fd_);
}

AtomicFile::~AtomicFile() { discard(); }

// The temporary goes while its lock is still held.
void AtomicFile::discard() noexcept {
  if (fd_ >= 0) {
    ::unlink(temporary_.c_str());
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

void AtomicFile::commit() {
  if (fd_ < 0) throw FileError(FileError::Step::Write, target_, EBADF);
  flush();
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
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    discard();
    throw FileError(FileError::Step::Replace, target_, error);
  }
  ::close(fd_);
  fd_ = -1;
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFile file(path);
  file.write(bytes);
  file.commit();
}

}  // namespace textio
