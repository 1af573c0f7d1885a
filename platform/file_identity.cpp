#include "platform/file_identity.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

FileIdentity identityOf(const struct stat& info) {
  return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
          static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
          static_cast<long long>(info.st_mtim.tv_nsec)};
}

// The folder of `path` as the system resolves it (its links followed) and
// the entry's name in it; the folder as written when it is not there.
QString entryKey(const QString& path) {
  const QFileInfo info(path);
  const QString folder = info.absolutePath();
  const QString resolved = QFileInfo(folder).canonicalFilePath();
  return QDir::cleanPath(resolved.isEmpty() ? folder : resolved) + u'/' + info.fileName().toLower();
}

}  // namespace

std::optional<FileIdentity> fileIdentity(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  if (::stat(name.constData(), &info) == 0 || ::lstat(name.constData(), &info) == 0) return identityOf(info);
  return std::nullopt;
}

bool sameFile(const QString& first, const QString& second) {
  const std::optional<FileIdentity> a = fileIdentity(first);
  const std::optional<FileIdentity> b = fileIdentity(second);
  if (a && b) return a->device == b->device && a->inode == b->inode;
  return entryKey(first) == entryKey(second);
}

}  // namespace platform
