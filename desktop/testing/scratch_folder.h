#pragma once

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace desktop::testing {

// A folder of a fixed name under the system's temporary folder, for the
// programs whose pictures show the paths of the files they use: the same
// paths on every run, so the same pictures. The name is the one given and
// the user's (<name>-<user>): the system's temporary folder is shared, and
// another user's folder and lock of that name are not this user's to open,
// empty or share. It is emptied when made (what a run that died left goes)
// and removed when it goes. While it lives, another process of the same
// user making a folder of the same name waits for it, so two runs at once
// never share one: it holds a lock on the file <name>-<user>.lock beside
// it, which the system lets go when the process ends, however it ends, and
// which the programs it starts do not inherit. Whatever another user put
// under the folder's name goes; should another process make it again
// before this one does, the run stops rather than write into a folder that
// is not its own.
class ScratchFolder {
 public:
  explicit ScratchFolder(const QString& name) : path_(QDir::tempPath() + u'/' + name + u'-' + userName()) {
    const QByteArray lockFile = QFile::encodeName(path_ + QStringLiteral(".lock"));
    lock_ = ::open(lockFile.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (lock_ < 0) {
      std::fprintf(stderr, "could not open %s\n", lockFile.constData());
    } else if (!lock(LOCK_NB)) {
      std::fprintf(stderr, "waiting for another run to leave %s\n", qPrintable(path_));
      if (!lock(0)) std::fprintf(stderr, "could not lock %s\n", lockFile.constData());
    }
    makeEmpty(path_);
  }
  ~ScratchFolder() {
    remove(path_);
    if (lock_ >= 0) ::close(lock_);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder <path>/<name>, made empty.
  QString folder(const QString& name) const {
    const QString path = path_ + u'/' + name;
    makeEmpty(path);
    return path;
  }

 private:
  bool lock(int flags) const {
    int result;
    do {
      result = ::flock(lock_, LOCK_EX | flags);
    } while (result != 0 && errno == EINTR);
    return result == 0;
  }
  static void makeEmpty(const QString& path) {
    remove(path);
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0777) != 0) {
      std::fprintf(stderr, "could not make %s: %s\n", name.constData(), std::strerror(errno));
    }
    struct stat made {};
    if (::lstat(name.constData(), &made) == 0 && (!S_ISDIR(made.st_mode) || made.st_uid != ::geteuid())) {
      std::fprintf(stderr, "%s is not this user's own folder\n", name.constData());
      std::abort();
    }
  }
  // A link put where the folder goes is removed itself, never what it
  // points to.
  static void remove(const QString& path) {
    if (QFileInfo(path).isSymLink()) {
      QFile::remove(path);
    } else {
      QDir(path).removeRecursively();
    }
  }

  // The name of the user this process runs as, or the number when the
  // system has no name for it.
  static QString userName() {
    const uid_t user = ::geteuid();
    if (const passwd* entry = ::getpwuid(user)) return QFile::decodeName(entry->pw_name);
    return QString::number(user);
  }

  QString path_;
  int lock_ = -1;
};

}  // namespace desktop::testing
