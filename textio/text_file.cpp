#include "textio/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Where a write to `path` really lands: through symbolic links to their target.
std::string resolvedTarget(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p(path);
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(p, ec); ++hops) {
    const std::filesystem::path link = std::filesystem::read_symlink(p, ec);
    if (ec) break;
    p = link.is_absolute() ? link : p.parent_path() / link;
  }
  return p.string();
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

AtomicFile::AtomicFile(const std::string& path) : target_(resolvedTarget(path)) {
  if (isWriteProtected(target_)) throw FileError(FileError::Step::ReadOnly, path, EACCES);
  std::random_device seed;
  std::mt19937 generator(seed());
  int error = EEXIST;
  for (int attempt = 0; attempt < 16 && fd_ < 0 && error == EEXIST; ++attempt) {
    temporary_ = target_ + ".tmp" + std::to_string(generator() % 1000000000u);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) error = errno;
  }
  if (fd_ < 0) throw FileError(FileError::Step::Create, path, error);
  struct stat existing {};
  if (::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    ::fchmod(fd_, existing.st_mode & 07777);
  }
  buffer_.reserve(BufferSize);
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard() noexcept {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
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
  const int closed = ::close(fd_);
  const int closeError = errno;
  fd_ = -1;
  if (closed != 0) {
    ::unlink(temporary_.c_str());
    throw FileError(FileError::Step::Write, target_, closeError);
  }
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary_.c_str());
    throw FileError(FileError::Step::Replace, target_, error);
  }
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFile file(path);
  file.write(bytes);
  file.commit();
}

}  // namespace textio
