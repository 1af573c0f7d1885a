#include "platform/files.h"

#include <cerrno>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "platform/runtime_error.h"

namespace platform {

namespace {

std::filesystem::path fsPath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

QDir folderDir(const QString& folder) { return QDir(folder.isEmpty() ? QStringLiteral(".") : folder); }

// The error for a file that could not be opened.
[[noreturn]] void raiseOpenError(const QString& path, bool forReading) {
  const QFileInfo info(path);
  if (!info.dir().exists()) raiseError(err::PathNotFound);
  if (info.isDir()) raiseError(err::PathFileAccessError);
  if (forReading && !info.exists()) raiseError(err::FileNotFound);
  raiseError(forReading ? err::PermissionDenied : err::PathFileAccessError);
}

// The error for a write that failed, from the system's error number.
[[noreturn]] void raiseWriteError(int systemError) {
  if (systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT) raiseError(err::DiskFull);
  raiseError(err::DeviceIOError);
}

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
  return n == name.size();
}

template <class Matches>
int deleteWhere(const QString& folder, Matches matches) {
  const QDir dir = folderDir(folder);
  if (!dir.exists()) return 0;
  int deleted = 0;
  for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (!matches(entry)) continue;
    if (!QFile::remove(dir.filePath(entry))) raiseError(err::PathFileAccessError);
    ++deleted;
  }
  return deleted;
}

}  // namespace

QString folderOf(const QString& path) { return path.left(path.lastIndexOf(u'/') + 1); }

bool wildcardMatch(const QString& pattern, const QString& name) {
  if (pattern == u"*.*") return true;
  return matchFrom(pattern, 0, name, 0);
}

std::optional<QString> findFileNoCase(const QString& folder, const QString& name) {
  const QDir dir = folderDir(folder);
  if (name.isEmpty() || !dir.exists()) return std::nullopt;
  const QString prefix = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
  if (QFileInfo::exists(dir.filePath(name))) return prefix + name;
  for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return prefix + entry;
  }
  return std::nullopt;
}

std::optional<QString> findFileNoCase(const QString& path) {
  const QString folder = folderOf(path);
  return findFileNoCase(folder, path.mid(folder.size()));
}

bool fileExists(const QString& path) { return QFileInfo(path).isFile(); }

// --- Reading

QString decodeText(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) return QString::fromLatin1(bytes);
  return text;
}

QStringList splitLines(const QString& text, LineBreaks breaks) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = text[i];
    if (c == u'\r') {
      lines << text.mid(start, i - start);
      if (i + 1 < size && text[i + 1] == u'\n') ++i;
      start = i + 1;
    } else if (c == u'\n' && breaks == LineBreaks::Any) {
      lines << text.mid(start, i - start);
      start = i + 1;
    }
  }
  if (start < size) lines << text.mid(start);
  return lines;
}

TextFileReader::TextFileReader(const QString& path, LineBreaks breaks) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) raiseOpenError(path, true);
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) raiseError(err::DeviceIOError);
  lines_ = splitLines(decodeText(bytes), breaks);
}

QString TextFileReader::readLine() {
  if (atEnd()) raiseError(err::InputPastEndOfFile);
  return lines_[next_++];
}

QStringList readTextLines(const QString& path, LineBreaks breaks) { return TextFileReader(path, breaks).lines(); }

// --- Writing

TextFileWriter::TextFileWriter(const QString& path, LineEnd lineEnd)
    : path_(path), lineEnd_(lineEnd == LineEnd::CrLf ? "\r\n" : "\n"), file_(std::make_unique<QSaveFile>(path)) {
  if (!file_->open(QIODevice::WriteOnly)) {
    file_.reset();
    raiseOpenError(path, false);
  }
}

TextFileWriter::~TextFileWriter() {
  if (file_) file_->cancelWriting();
}

void TextFileWriter::put(const QByteArray& bytes) {
  if (!file_) raiseError(err::BadFileNameOrNumber);
  errno = 0;
  if (file_->write(bytes) != bytes.size()) {
    const int systemError = errno;
    file_.reset();
    raiseWriteError(systemError);
  }
}

void TextFileWriter::write(const QString& text) { put(text.toUtf8()); }

void TextFileWriter::writeLine(const QString& text) { put(text.toUtf8() + lineEnd_); }

void TextFileWriter::commit() {
  if (!file_) raiseError(err::BadFileNameOrNumber);
  errno = 0;
  const bool committed = file_->commit();
  const int systemError = errno;
  const auto error = file_->error();
  file_.reset();
  if (committed) return;
  if (error == QFileDevice::RenameError) raiseError(err::PathFileAccessError);
  raiseWriteError(systemError);
}

void writeTextFile(const QString& path, const QStringList& lines, LineEnd lineEnd) {
  TextFileWriter writer(path, lineEnd);
  for (const QString& line : lines) writer.writeLine(line);
  writer.commit();
}

// --- Times, copies and deletions

std::optional<std::filesystem::file_time_type> modificationTime(const QString& path) {
  std::error_code ec;
  const auto time = std::filesystem::last_write_time(fsPath(path), ec);
  if (ec) return std::nullopt;
  return time;
}

bool isFileNewerOrSame(const QString& first, const QString& second) {
  const auto oldest = std::filesystem::file_time_type::min();
  return modificationTime(first).value_or(oldest) >= modificationTime(second).value_or(oldest);
}

void copyFileKeepTime(const QString& source, const QString& target) {
  if (!fileExists(source)) raiseError(err::FileNotFound);
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) raiseOpenError(source, true);
  const QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError) raiseError(err::DeviceIOError);
  const auto time = modificationTime(source);

  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) raiseOpenError(target, false);
  errno = 0;
  if (out.write(bytes) != bytes.size() || !out.commit()) {
    const int systemError = errno;
    if (out.error() == QFileDevice::RenameError) raiseError(err::PathFileAccessError);
    raiseWriteError(systemError);
  }
  std::error_code ec;
  if (time) std::filesystem::last_write_time(fsPath(target), *time, ec);
  if (ec) raiseError(err::PathFileAccessError);
}

int deleteFileNoCase(const QString& folder, const QString& name) {
  return deleteWhere(folder, [&](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; });
}

int deleteMatchingNoCase(const QString& folder, const QString& pattern) {
  return deleteWhere(folder, [&](const QString& entry) { return wildcardMatch(pattern, entry); });
}

}  // namespace platform
