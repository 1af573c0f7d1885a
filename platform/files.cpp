/*
 * Gives the program's Qt-facing file operations on top of the shared textio code. Qt paths are
 * turned into native byte strings, textio reads, writes atomically and checks writability, and
 * each textio::FileError is turned by its failed step into one of the program's run-time errors.
 * Case-blind lookup and wildcard matching let names match whatever their letter case, and
 * deletions by name or pattern also clear stale temporaries of the files they match. A
 * TextFileWriter puts nothing in place until commit. WriteRefusal lets a test make chosen paths
 * fail as if writing there were forbidden.
 */
#include "platform/files.h"

#include <cerrno>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "platform/runtime_error.h"
#include "textio/text_file.h"

namespace platform {

namespace {

// encodeName gives the path in the system's file name encoding.
std::filesystem::path fsPath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

// An empty folder means the current working folder.
QDir folderDir(const QString& folder) { return QDir(folder.isEmpty() ? QStringLiteral(".") : folder); }

// The error for a file that could not be opened.
[[noreturn]] void raiseOpenError(const QString& path, bool forReading) {
  // Causes are tried in order: a missing folder gives PathNotFound, a folder in place of a file
  // gives an access error, a missing file being read gives FileNotFound, and anything else gives
  // PermissionDenied for reads and an access error for writes.
  const QFileInfo info(path);
  if (!info.dir().exists()) raiseError(err::PathNotFound);
  if (info.isDir()) raiseError(err::PathFileAccessError);
  if (forReading && !info.exists()) raiseError(err::FileNotFound);
  raiseError(forReading ? err::PermissionDenied : err::PathFileAccessError);
}

// The error for a write that failed, from the system's error number.
[[noreturn]] void raiseWriteError(int systemError) {
  // Out of space, file too big or quota exceeded give DiskFull; every other write failure gives
  // DeviceIOError.
  if (systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT) raiseError(err::DiskFull);
  raiseError(err::DeviceIOError);
}

// The run-time error for a failure of the shared file code.
[[noreturn]] void raiseFileError(const textio::FileError& e, const QString& path) {
  // Every case ends in a call that does not return, so no case falls through into the next.
  switch (e.step()) {
    case textio::FileError::Step::Open: raiseOpenError(path, true);
    case textio::FileError::Step::Read: raiseError(err::DeviceIOError);
    // A file too large keeps textio's reason as the error's text.
    case textio::FileError::Step::TooLarge: raiseError(err::DeviceIOError, QString::fromStdString(e.reason()));
    case textio::FileError::Step::ReadOnly: raiseError(err::PathFileAccessError);
    case textio::FileError::Step::Create: raiseOpenError(path, false);
    case textio::FileError::Step::Write: raiseWriteError(e.systemError());
    default: raiseError(err::PathFileAccessError);
  }
}

std::string nativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The paths a test refuses to have written (WriteRefusal); none otherwise.
std::function<bool(const QString&)>& writeRefusal() {
  // A single hook for the whole process, empty until a WriteRefusal sets it.
  static std::function<bool(const QString&)> refuses;
  return refuses;
}

void checkWriteAllowed(const QString& path) {
  // A refused path fails exactly as a path without permission would.
  if (writeRefusal() && writeRefusal()(path)) raiseError(err::PermissionDenied);
}

QStringList toQStringList(const std::vector<std::string>& lines) {
  QStringList result;
  result.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) result << QString::fromStdString(line);
  return result;
}

textio::LineBreaks textioBreaks(LineBreaks breaks) {
  switch (breaks) {
    case LineBreaks::CrOnly: return textio::LineBreaks::CrOnly;
    case LineBreaks::AnyStrayLf: return textio::LineBreaks::AnyStrayLf;
    // Any other setting reads with every kind of line break.
    default: return textio::LineBreaks::Any;
  }
}

// Matches recursively: '*' tries every split of the rest of the name, the empty one included, '?'
// takes any one character, and other characters compare case-folded. For "*.DAT" against
// "run.dat", '*' tries 0 to 7 characters, and after "run" the text ".DAT" matches ".dat", ending
// exactly at the end of the name.
bool matchFrom(const QString& pattern, qsizetype p, const QString& name, qsizetype n) {
  while (p < pattern.size()) {
    const QChar c = pattern[p];
    if (c == u'*') {
      for (qsizetype k = n; k <= name.size(); ++k) {
        if (matchFrom(pattern, p + 1, name, k)) return true;
      }
      return false;
    }
    if (n >= name.size()) return false;
    if (c != u'?' && c.toCaseFolded() != name[n].toCaseFolded()) return false;
    ++p;
    ++n;
  }
  // Once the pattern is used up, it matches only if the whole name has been used too.
  return n == name.size();
}

// The names of every entry of `folder` (files, folders, links, hidden
// ones) as the system lists them, without sorting and without looking at
// any entry; none when the folder cannot be read.
QStringList entryNames(const QString& folder) {
  QStringList names;
  std::error_code ec;
  for (std::filesystem::directory_iterator entry(fsPath(folder.isEmpty() ? QStringLiteral(".") : folder), ec), end;
       !ec && entry != end; entry.increment(ec)) {
    names << QFile::decodeName(entry->path().filename().c_str());
  }
  return names;
}

// What goes before an entry's name to make its path in `folder`.
QString entryPrefix(const QString& folder) {
  // "" stays "" so paths stay relative, "a/" stays as it is, and "a" becomes "a/".
  return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

// Removes the entry `entry` of `dir` if it is a stale temporary of a file
// whose name `matches` accepts.
template <class Matches>
void removeStaleTemporaryOf(const QDir& dir, const QString& entry, Matches matches) {
  // Only an entry that is a temporary standing for a name that `matches` accepts is removed.
  const std::optional<std::string> target = textio::temporaryTargetName(entry.toStdString());
  if (target && matches(QString::fromStdString(*target))) textio::removeStaleTemporary(nativePath(dir.filePath(entry)));
}

// Files only, hidden and system ones included; folders are left out.
QStringList filesOf(const QDir& dir) { return dir.entryList(QDir::Files | QDir::Hidden | QDir::System); }

template <class Matches>
int deleteWhere(const QString& folder, Matches matches) {
  const QDir dir = folderDir(folder);
  if (!dir.exists()) return 0;
  int deleted = 0;
  for (const QString& entry : filesOf(dir)) {
    if (!matches(entry)) {
      // An entry that does not match may still be a leftover temporary of a matching file, so
      // deleting "x.dat" also clears a stale temporary of it.
      removeStaleTemporaryOf(dir, entry, matches);
      continue;
    }
    // A file that will not go raises at once; files already deleted stay deleted.
    if (!removeFile(dir.filePath(entry))) raiseError(err::PathFileAccessError);
    ++deleted;
  }
  return deleted;
}

template <class Matches>
std::optional<QString> undeletableWhere(const QString& folder, Matches matches) {
  const QDir dir = folderDir(folder);
  if (!dir.exists()) return std::nullopt;
  for (const QString& entry : filesOf(dir)) {
    // The first matching write-protected file is returned with the folder prefix in front.
    if (matches(entry) && isWriteProtected(dir.filePath(entry))) return entryPrefix(folder) + entry;
  }
  return std::nullopt;
}

auto sameNameNoCase(const QString& name) {
  return [name](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; };
}

auto matchingNoCase(const QString& pattern) {
  return [pattern](const QString& entry) { return wildcardMatch(pattern, entry); };
}

}  // namespace

QString folderOf(const QString& path) { return QString::fromStdString(textio::folderOf(path.toStdString())); }

bool wildcardMatch(const QString& pattern, const QString& name) {
  // "*.*" matches every name, even "README" with no dot; through matchFrom the same pattern would
  // need a dot.
  if (pattern == u"*.*") return true;
  return matchFrom(pattern, 0, name, 0);
}

std::optional<QString> findFileNoCase(const QString& folder, const QString& name) {
  return CaseBlindFolder(folder).find(name);
}

std::optional<QString> CaseBlindFolder::find(const QString& name) {
  const QDir dir = folderDir(folder_);
  // An empty name or a missing folder finds nothing.
  if (name.isEmpty() || !dir.exists()) return std::nullopt;
  const QString prefix = entryPrefix(folder_);
  const QString lower = name.toLower();
  // Tries the exact spelling, then the all-lowercase one, then the folder's listing. The listing
  // is read once per object and kept, so entries added later are not seen. Among several case
  // variants the smallest string wins: "RUN.DAT" before "Run.dat", since 'U' sorts before 'u'.
  if (QFileInfo::exists(dir.filePath(name))) return prefix + name;
  if (lower.compare(name, Qt::CaseInsensitive) == 0 && QFileInfo::exists(dir.filePath(lower))) return prefix + lower;
  if (!entries_) entries_ = entryNames(folder_);
  const QString* first = nullptr;
  for (const QString& entry : *entries_) {
    if (entry.compare(name, Qt::CaseInsensitive) == 0 && (!first || entry < *first)) first = &entry;
  }
  if (!first) return std::nullopt;
  return prefix + *first;
}

std::optional<QString> findFileNoCase(const QString& path) {
  const QString folder = folderOf(path);
  return findFileNoCase(folder, path.mid(folder.size()));
}

bool fileExists(const QString& path) { return QFileInfo(path).isFile(); }

bool isWriteProtected(const QString& path) { return textio::isWriteProtected(nativePath(path)); }

bool removeFile(const QString& path) { return textio::removeFile(nativePath(path)); }

// The test hook is consulted before the real check.
void checkWritable(const QString& path) {
  checkWriteAllowed(path);
  try {
    textio::checkWritable(nativePath(path));
  } catch (const textio::FileError& e) {
    raiseFileError(e, path);
  }
}

QString writeDestination(const QString& path) {
  try {
    // When textio cannot work out a destination, the path is returned as given.
    return QFile::decodeName(textio::writeDestination(nativePath(path)).c_str());
  } catch (const textio::FileError&) {
    return path;
  }
}

int createFreshFile(const QString& path) {
  checkWriteAllowed(path);
  try {
    return textio::createFreshFile(nativePath(path));
  } catch (const textio::FileError& e) {
    raiseFileError(e, path);
  }
}

void checkFolderWritable(const QString& folder) {
  // A folder a test refuses stands for one this user may not make files in.
  if (writeRefusal() && writeRefusal()(folder)) raiseError(err::PathFileAccessError);
  try {
    textio::checkFolderWritable(nativePath(folder));
  } catch (const textio::FileError& e) {
    raiseFileError(e, folder);
  }
}

// --- Reading

QString decodeText(const QByteArray& bytes) { return QString::fromStdString(textio::decodeText(bytes.toStdString())); }

QStringList splitLines(const QString& text, LineBreaks breaks) {
  return toQStringList(textio::splitLines(text.toStdString(), textioBreaks(breaks)));
}

// The whole file is read when the reader is made, and readLine then hands out the stored lines.
TextFileReader::TextFileReader(const QString& path, LineBreaks breaks) {
  try {
    lines_ = toQStringList(textio::readLines(nativePath(path), textioBreaks(breaks)));
  } catch (const textio::FileError& e) {
    raiseFileError(e, path);
  }
}

QString TextFileReader::readLine() {
  // Reading past the last line raises InputPastEndOfFile.
  if (atEnd()) raiseError(err::InputPastEndOfFile);
  return lines_[next_++];
}

QStringList readTextLines(const QString& path, LineBreaks breaks) { return TextFileReader(path, breaks).lines(); }

QByteArray readFileBytes(const QString& path) {
  try {
    const std::string bytes = textio::readFileBytes(nativePath(path));
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  } catch (const textio::FileError& e) {
    raiseFileError(e, path);
  }
}

// --- Writing

TextFileWriter::TextFileWriter(const QString& path, LineEnd lineEnd)
    : path_(path), lineEnd_(lineEnd == LineEnd::CrLf ? "\r\n" : "\n") {
  // A refused path fails before any file is created.
  checkWriteAllowed(path);
  try {
    file_ = std::make_unique<textio::AtomicFile>(nativePath(path));
  } catch (const textio::FileError& e) {
    raiseFileError(e, path);
  }
}

TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::put(const std::string& bytes) {
  // After a failed write or a commit the file is gone, so every later call raises
  // BadFileNameOrNumber.
  if (!file_) raiseError(err::BadFileNameOrNumber);
  try {
    file_->write(bytes);
  } catch (const textio::FileError& e) {
    // The file is dropped before raising, so the writer cannot be written or committed again.
    file_.reset();
    raiseFileError(e, path_);
  }
}

void TextFileWriter::write(const QString& text) { put(text.toStdString()); }

void TextFileWriter::writeLine(const QString& text) { put(text.toStdString() + lineEnd_); }

std::optional<FileIdentity> TextFileWriter::replacing() const {
  if (!file_) raiseError(err::BadFileNameOrNumber);
  return file_->replacing();
}

FileIdentity TextFileWriter::commit() {
  if (!file_) raiseError(err::BadFileNameOrNumber);
  // The file is taken out before committing, so the writer is spent whether commit succeeds or
  // throws.
  const std::unique_ptr<textio::AtomicFile> file = std::move(file_);
  try {
    return file->commit();
  } catch (const textio::FileError& e) {
    raiseFileError(e, path_);
  }
}

// When a line fails to write, the writer is destroyed without committing and nothing is put in
// place.
FileIdentity writeTextFile(const QString& path, const QStringList& lines, LineEnd lineEnd) {
  TextFileWriter writer(path, lineEnd);
  for (const QString& line : lines) writer.writeLine(line);
  return writer.commit();
}

void writeFileBytes(const QString& path, const QByteArray& bytes, FinalLink finalLink) {
  checkWriteAllowed(path);
  try {
    textio::writeFileAtomically(nativePath(path),
                                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), finalLink);
  } catch (const textio::FileError& e) {
    raiseFileError(e, path);
  }
}

// --- Times, copies and deletions

std::optional<std::filesystem::file_time_type> modificationTime(const QString& path) {
  std::error_code ec;
  const auto time = std::filesystem::last_write_time(fsPath(path), ec);
  // A missing file or unreadable time gives nothing.
  if (ec) return std::nullopt;
  return time;
}

bool isFileNewerOrSame(const QString& first, const QString& second) {
  // A file whose time cannot be read counts as the oldest: two such files give true, and only the
  // first one missing gives false unless the second is also missing.
  const auto oldest = std::filesystem::file_time_type::min();
  return modificationTime(first).value_or(oldest) >= modificationTime(second).value_or(oldest);
}

// The copy takes the time of the very file read, and gets it before it
// takes the target's place, so nothing put under the target's name a
// moment after the copy has its time changed.
void copyFileKeepTime(const QString& source, const QString& target) {
  if (!fileExists(source)) raiseError(err::FileNotFound);
  checkWriteAllowed(target);
  try {
    textio::FileIdentity read;
    // The source's identity, its modification time included, is taken from the very read that
    // produced the bytes.
    const std::string bytes = textio::readFileBytes(nativePath(source), &read);
    textio::AtomicFile copy(nativePath(target));
    copy.write(bytes);
    copy.setModificationTime(read.modifiedSeconds, read.modifiedNanoseconds);
    copy.commit();
  } catch (const textio::FileError& e) {
    // The error is reported against the source when it names the source's path, and against the
    // target otherwise.
    raiseFileError(e, e.path() == nativePath(source) ? source : target);
  }
}

int deleteFileNoCase(const QString& folder, const QString& name) { return deleteWhere(folder, sameNameNoCase(name)); }

int deleteMatchingNoCase(const QString& folder, const QString& pattern) {
  return deleteWhere(folder, matchingNoCase(pattern));
}

std::optional<QString> undeletableFileNoCase(const QString& folder, const QString& name) {
  return undeletableWhere(folder, sameNameNoCase(name));
}

std::optional<QString> undeletableMatchingNoCase(const QString& folder, const QString& pattern) {
  return undeletableWhere(folder, matchingNoCase(pattern));
}

std::optional<QString> deleteFilesNoCase(const QString& folder, const QStringList& names) {
  const QDir dir = folderDir(folder);
  if (!dir.exists()) return std::nullopt;
  // The folder's entries by their names in one letter case, each name's
  // entries in the listing's order.
  QHash<QString, QStringList> entries;
  const QStringList listed = entryNames(folder);
  // Case-folded keys group spellings, so "A.txt" and "a.TXT" both fall under "a.txt".
  for (const QString& entry : listed) entries[entry.toCaseFolded()] << entry;
  QSet<QString> deleted;
  for (const QString& name : names) deleted << name.toCaseFolded();
  for (const QString& entry : listed) {
    // Stale temporaries of any requested name are removed before the names themselves.
    removeStaleTemporaryOf(dir, entry, [&](const QString& target) { return deleted.contains(target.toCaseFolded()); });
  }
  for (const QString& name : names) {
    QStringList answering = entries.value(name.toCaseFolded());
    // An entry spelled exactly as asked is moved to the front and removed first.
    if (answering.removeOne(name)) answering.prepend(name);
    for (const QString& entry : answering) {
      // A file that will not go is named below, with anything else left.
      if (!QFileInfo(dir.filePath(entry)).isDir()) removeFile(dir.filePath(entry));
    }
    for (const QString& entry : answering) {
      const QFileInfo left(dir.filePath(entry));
      // The first entry still present, or a link to nothing, is returned, and the names after it
      // are not tried.
      if (left.exists() || left.isSymLink()) return entryPrefix(folder) + entry;
    }
  }
  return std::nullopt;
}

void makeFolder(const QString& path) {
  const std::filesystem::path folder = fsPath(path);
  std::error_code ec;
  // An empty path, or a parent that is not an existing folder, gives PathNotFound; a folder that
  // cannot be created, one already there included, gives an access error.
  if (path.isEmpty()) raiseError(err::PathNotFound);
  const std::filesystem::path parent = folder.has_parent_path() ? folder.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(parent, ec)) raiseError(err::PathNotFound);
  if (!std::filesystem::create_directory(folder, ec) || ec) raiseError(err::PathFileAccessError);
}

// The hook lasts while this object lives; a second one replaces it, and the end of either clears
// it for both.
WriteRefusal::WriteRefusal(std::function<bool(const QString& path)> refuses) { writeRefusal() = std::move(refuses); }

WriteRefusal::~WriteRefusal() { writeRefusal() = nullptr; }

}  // namespace platform
