#include "platform/file_identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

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
  return textio::fileIdentity(QFile::encodeName(path).toStdString());
}

bool sameFile(const QString& first, const QString& second) {
  const std::optional<FileIdentity> a = fileIdentity(first);
  const std::optional<FileIdentity> b = fileIdentity(second);
  if (a && b) return a->device == b->device && a->inode == b->inode;
  return entryKey(first) == entryKey(second);
}

}  // namespace platform
