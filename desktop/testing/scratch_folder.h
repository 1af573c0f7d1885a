#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace desktop::testing {

// A folder of a fixed name under the system's temporary folder, for the
// programs whose pictures show the paths of the files they use: the same
// paths on every run, so the same pictures. The name is the one given and
// the user's (<name>-<user>): the system's temporary folder is shared, and
// another user's folder and lock of that name are not this user's to open,
// empty or share. It is emptied when made (what a run that died left goes)
// and removed when it goes.
//
// While it lives, another process of the same user making a folder of the
// same name waits for it, as long as it lives. Two runs at once share one
// only where another user blocks the lock beside the folder (below) and
// the runs do not meet on the first lock either: the user has no folder
// of their own that serves, or the runs were given different home folders
// (HOME). It holds two locks, which the system lets go when the process
// ends, however it ends, and which the programs it starts do not inherit.
// Each is a file of the user's own, with one name only, that only the user
// may open (0600), so no one else can hold it and keep a run waiting, and
// each stays between runs, so a waiter never finds its name gone:
// - <name>.lock in the tests' lock folder, tervane-test-locks (0700), in
//   the user's cache folder ($HOME/.cache), made when missing: the same
//   folder for every login of the user, and one no one else can reach, so
//   no one else can put anything there or give a lock a second name. Only
//   where the home folder does not serve (not the user's own, writable by
//   others, or no room for the folder) is it made in the runtime folder
//   ($XDG_RUNTIME_DIR) instead. Taken first, and always, it is where the
//   user's runs meet: taken only when the other may not be had, it would
//   let another user part two runs, by taking away what stopped the first
//   run there before the second comes.
// - <name>-<user>.lock beside the folder, where the runs of a user whose
//   home folders differ meet too. Anything under its name that is not the
//   user's own lock (another user's file or empty folder, a link, a second
//   name for a file, an older lock others could open) is removed and the
//   lock made anew; where that may not be removed (another user's file in
//   a sticky temporary folder, a folder of theirs that holds anything), the
//   run goes on with the first lock alone and says so.
// A user with neither a home folder nor a runtime folder that serves has
// the lock beside the folder alone, and with that one blocked too goes on
// without a lock. A run says one line for each lock it may not have (the
// runs meet on the other lock alone, or no lock was taken), and one that
// it waits.
//
// Nothing is ever removed by a path that another user could redirect: the
// folder is emptied as the suite's writer walks a path, each folder opened
// without following a link and each entry removed relative to the folder
// it lies in, so a link never leads the removal anywhere else. Whatever
// another user put under a name is removed as an entry, never entered (a
// file, a link, an empty folder); a folder of theirs holding anything is
// not this run's to empty, and the run stops rather than use or remove it,
// as it stops should another process make the folder again before this
// one does.
class ScratchFolder {
 public:
  explicit ScratchFolder(const QString& name) : path_(QDir::tempPath() + u'/' + name + u'-' + userName()) {
    const QByteArray temp = QFile::encodeName(QDir::tempPath());
    temp_ = ::open(temp.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (temp_ < 0) stop("could not open " + temp.toStdString() + ": " + std::strerror(errno));
    name_ = QFile::encodeName(name + u'-' + userName()).toStdString();
    takeLocks(QFile::encodeName(name).toStdString());
    folder_ = makeEmpty(temp_, name_, path_);
  }
  ~ScratchFolder() {
    ::close(folder_);
    std::string why;
    if (!removeEntry(temp_, name_.c_str(), path_, why)) {
      std::fprintf(stderr, "could not remove %s: %s\n", qPrintable(path_), why.c_str());
    }
    for (const int fd : {lock_, ownLock_}) {
      if (fd >= 0) ::close(fd);
    }
    ::close(temp_);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder <path>/<name>, made empty.
  QString folder(const QString& name) const {
    const QString path = path_ + u'/' + name;
    ::close(makeEmpty(folder_, QFile::encodeName(name).toStdString(), path));
    return path;
  }

  // The tests' lock folder's name, in the cache or the runtime folder.
  static constexpr char LocksFolder[] = "tervane-test-locks";

 private:
  [[noreturn]] static void stop(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::abort();
  }

  // The locks, taken: first the one in the tests' lock folder, then the
  // one beside the folder (the class's comment says why both); waits while
  // another run of this user holds either.
  void takeLocks(const std::string& name) {
    std::string ownPath;
    std::string whyNotOwn;
    if (const int own = ownFolder(ownPath); own >= 0) {
      ownLock_ = lockIn(own, name + ".lock", ownPath + '/' + name + ".lock", whyNotOwn);
      ::close(own);
    } else {
      whyNotOwn = "neither $HOME/.cache nor $XDG_RUNTIME_DIR holds a folder that only this user may reach";
    }
    std::string why;
    const std::string beside = QFile::encodeName(path_).toStdString() + ".lock";
    lock_ = lockIn(temp_, name_ + ".lock", beside, why);
    const auto aloneOn = [](const std::string& whyNot, const std::string& lock) {
      std::fprintf(stderr, "%s: the runs of this user meet on %s alone\n", whyNot.c_str(), lock.c_str());
    };
    if (lock_ >= 0 && ownLock_ >= 0) return;
    if (lock_ >= 0) {
      aloneOn(whyNotOwn, beside);
    } else if (ownLock_ >= 0) {
      aloneOn(why, ownPath + '/' + name + ".lock");
    } else {
      std::fprintf(stderr, "%s, and %s: no lock taken, so another run of this user at the same time may share %s\n",
                   why.c_str(), whyNotOwn.c_str(), qPrintable(path_));
    }
  }
  // The lock file `name` of the folder `at` (known as `shown`), opened and
  // locked, once no other process holds it; -1 when it may not be had
  // there, and `why` says why.
  int lockIn(int at, const std::string& name, const std::string& shown, std::string& why) {
    for (int failures = 0; failures < 16;) {
      const int fd = openLock(at, name, shown, why);
      if (fd == NotUsed || (fd < 0 && !why.empty())) return -1;
      if (fd < 0) {  // made or taken by another process a moment ago
        ++failures;
        continue;
      }
      if (!lock(fd, LOCK_NB)) {
        if (!waited_) std::fprintf(stderr, "waiting for another run to leave %s\n", qPrintable(path_));
        waited_ = true;
        if (!lock(fd, 0)) {
          ::close(fd);
          ++failures;
          continue;
        }
      }
      // The lock counts only while its name still leads to it: a run that
      // found it unfit a moment ago may have made another, which is then
      // the one to wait for.
      if (stillNamed(at, name, fd)) return fd;
      ::close(fd);
    }
    why = "could not take the lock " + shown;
    return -1;
  }
  // The lock file `name` of the folder `at`, opened: the user's own private
  // one that stands there, or one made anew in place of whatever else stood
  // there. NotUsed when that may not be removed; -1 when the name changed
  // meanwhile or, with `why` saying why, nothing could be made.
  static constexpr int NotUsed = -2;
  static int openLock(int at, const std::string& name, const std::string& shown, std::string& why) {
    struct stat found {};
    if (::fstatat(at, name.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0) {
      if (privateLock(found)) {
        const int fd = ::openat(at, name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        struct stat opened {};
        if (fd >= 0 && ::fstat(fd, &opened) == 0 && privateLock(opened)) return fd;
        if (fd >= 0) ::close(fd);
        return -1;
      }
      std::string whyNot;
      if (!removeEntry(at, name.c_str(), QFile::decodeName(shown.c_str()), whyNot)) {
        why = shown + " is not a lock of this user's own and may not be removed (" + whyNot + ")";
        return NotUsed;
      }
    }
    const int fd = ::openat(at, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::fchmod(fd, 0600);  // whatever the umask
    } else if (errno != EEXIST) {
      why = "could not make " + shown + ": " + std::strerror(errno);
    }
    return fd;
  }
  // Whether the name `name` of the folder `at` still leads to the open lock
  // `fd`, and to nothing else as well.
  static bool stillNamed(int at, const std::string& name, int fd) {
    struct stat named {};
    struct stat opened {};
    return ::fstatat(at, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &opened) == 0 &&
           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino && privateLock(opened);
  }
  // A lock file this user's runs may use: a file of the user's own that no
  // one else may open, under one name only (a hard link another user put
  // under the lock's name may lead to a file some other process holds).
  static bool privateLock(const struct stat& file) {
    return S_ISREG(file.st_mode) && file.st_uid == ::geteuid() && (file.st_mode & 07777) == 0600 &&
           file.st_nlink == 1;
  }
  // The tests' lock folder, opened: in $HOME/.cache, else in
  // $XDG_RUNTIME_DIR, each folder on the way made when missing (0700) and
  // the user's own, which no one else may write, and the lock folder one
  // that only the user may reach; -1 when neither serves. `path` is the
  // one opened.
  static int ownFolder(std::string& path) {
    const struct {
      const char* variable;
      const char* cache;  // the folder between, or none
    } places[] = {{"HOME", ".cache"}, {"XDG_RUNTIME_DIR", nullptr}};
    for (const auto& place : places) {
      const char* value = std::getenv(place.variable);
      if (!value || value[0] != '/') continue;
      int folder = ::open(value, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (!usersOwn(folder)) {
        if (folder >= 0) ::close(folder);
        continue;
      }
      // The cache folder may be a link (to another disk, say): only the
      // user can have put it in a home folder no one else may write.
      if (place.cache) folder = subfolder(folder, place.cache, 0);
      folder = subfolder(folder, LocksFolder, O_NOFOLLOW);
      struct stat found {};
      if (folder >= 0 && ::fstat(folder, &found) == 0 && ((found.st_mode & 077) == 0 || ::fchmod(folder, 0700) == 0)) {
        path = std::string(value) + (place.cache ? std::string("/") + place.cache : std::string()) + '/' + LocksFolder;
        return folder;
      }
      if (folder >= 0) ::close(folder);
    }
    return -1;
  }
  // The folder `name` of the open folder `at`, which it closes: made when
  // missing (0700) and opened with `flags` (O_NOFOLLOW: not through a
  // link); -1 unless it is the user's own and no one else may write it.
  static int subfolder(int at, const char* name, int flags) {
    if (at < 0) return -1;
    ::mkdirat(at, name, 0700);
    const int folder = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
    ::close(at);
    if (usersOwn(folder)) return folder;
    if (folder >= 0) ::close(folder);
    return -1;
  }
  // Whether the open folder `folder` is the user's own and no one else may
  // write it.
  static bool usersOwn(int folder) {
    struct stat found {};
    return folder >= 0 && ::fstat(folder, &found) == 0 && found.st_uid == ::geteuid() &&
           (found.st_mode & (S_IWGRP | S_IWOTH)) == 0;
  }
  static bool lock(int fd, int flags) {
    int result;
    do {
      result = ::flock(fd, LOCK_EX | flags);
    } while (result != 0 && errno == EINTR);
    return result == 0;
  }

  // The entry `name` of the folder `at` (known to the user as `path`) made
  // an empty folder of this user's own; returns it open.
  static int makeEmpty(int at, const std::string& name, const QString& path) {
    const std::string shown = QFile::encodeName(path).toStdString();
    std::string why;
    if (!removeEntry(at, name.c_str(), path, why)) stop(shown + " is not this user's own folder (" + why + ")");
    if (::mkdirat(at, name.c_str(), 0777) != 0) {
      std::fprintf(stderr, "could not make %s: %s\n", shown.c_str(), std::strerror(errno));
    }
    const int folder = ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat made {};
    if (folder < 0 || ::fstat(folder, &made) != 0 || made.st_uid != ::geteuid()) {
      stop(shown + " is not this user's own folder");
    }
    return folder;
  }

  // Removes the entry `name` of the folder `at` (known to the user as
  // `path`), never following a link: a folder of this user's own is
  // emptied first, each entry removed relative to it; anything else (a
  // file, a link, another user's folder) is removed as an entry without
  // being entered. False when something is left, and `why` says why: the
  // system's reason, after the path of the entry left when that is not the
  // entry itself.
  static bool removeEntry(int at, const char* name, const QString& path, std::string& why, bool entry = true) {
    const auto left = [&] {
      if (why.empty()) why = (entry ? std::string() : QFile::encodeName(path).toStdString() + ": ") + std::strerror(errno);
      return false;
    };
    struct stat found {};
    if (::fstatat(at, name, &found, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT || left();
    if (!S_ISDIR(found.st_mode)) return ::unlinkat(at, name, 0) == 0 || errno == ENOENT || left();
    if (found.st_uid == ::geteuid()) {
      const int folder = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      struct stat opened {};
      if (folder >= 0 && ::fstat(folder, &opened) == 0 && opened.st_dev == found.st_dev &&
          opened.st_ino == found.st_ino) {
        for (const std::string& inner : entriesOf(folder)) {
          removeEntry(folder, inner.c_str(), path + u'/' + QFile::decodeName(inner.c_str()), why, false);
        }
      }
      if (folder >= 0) ::close(folder);
    }
    return ::unlinkat(at, name, AT_REMOVEDIR) == 0 || errno == ENOENT || left();
  }
  // The names in the open folder `folder`, read through a descriptor of its
  // own.
  static std::vector<std::string> entriesOf(int folder) {
    std::vector<std::string> names;
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return names;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
      ::close(listing);
      return names;
    }
    while (const dirent* entry = ::readdir(entries)) {
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.emplace_back(entry->d_name);
    }
    ::closedir(entries);
    return names;
  }

  // The name of the user this process runs as, or the number when the
  // system has no name for it.
  static QString userName() {
    const uid_t user = ::geteuid();
    if (const passwd* entry = ::getpwuid(user)) return QFile::decodeName(entry->pw_name);
    return QString::number(user);
  }

  QString path_;
  std::string name_;     // <name>-<user>, in the temporary folder
  int temp_ = -1;        // the system's temporary folder
  int folder_ = -1;      // the scratch folder, once made
  int lock_ = -1;        // the lock beside the folder
  int ownLock_ = -1;     // the lock in the tests' lock folder
  bool waited_ = false;  // whether the run has said that it waits
};

}  // namespace desktop::testing
