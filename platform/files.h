#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/file_identity.h"

namespace textio {
class AtomicFile;
}

// Files as the program reads and writes them: the Qt face of the suite's
// shared file code (textio/), which decodes, splits lines and writes every
// file atomically for the estimator and the tools too. Failures raise the
// run-time errors the program's error traps report ("File not found", "Path
// not found", "Path/File access error", "Disk full", ...).

namespace platform {

// The folder part of a path, up to and including its last "/"; "" for a bare name.
QString folderOf(const QString& path);

// The path of the entry of `folder` whose name equals `name` without regard
// to case; nothing when there is none. When several differ only in case,
// the exact name comes first, then the name in lower case (as the estimator
// writes its files), then the first of the others in code-point order.
std::optional<QString> findFileNoCase(const QString& folder, const QString& name);
std::optional<QString> findFileNoCase(const QString& path);

// A folder in which names are found as findFileNoCase finds them, listed
// once at most for all of them: a name there under its own spelling or in
// lower case is found without the listing. The listing is read when first
// needed and kept, so one object serves the look-ups of one moment.
class CaseBlindFolder {
 public:
  explicit CaseBlindFolder(QString folder) : folder_(std::move(folder)) {}
  std::optional<QString> find(const QString& name);

 private:
  QString folder_;
  std::optional<QStringList> entries_;
};

// "*" and "?" wildcards, without regard to case ("*.dat" matches "CASE.DAT").
// "*.*" matches every name, with or without a dot.
bool wildcardMatch(const QString& pattern, const QString& name);

// Whether a file (not a folder) exists at the path, with its name's exact case.
bool fileExists(const QString& path);

// Whether the file is there and may not be written: the effective user may
// not write it, or it has no write bit at all, the form a file marked
// read-only takes here, which stops the superuser too
// (textio::isWriteProtected). Every writer below refuses such a file with
// "Path/File access error" before anything is written, and the deletions
// below leave it, as the original's Kill refused a read-only file.
bool isWriteProtected(const QString& path);

// Deletes one file, unless it is write-protected; true when nothing is
// there afterwards.
bool removeFile(const QString& path);

// Raises the run-time error a writer of the file would raise before writing
// anything (textio::checkWritable): "Path/File access error" for a file
// that is write-protected, a link on the path the writer may not follow
// (another user's link in a shared, sticky folder), a folder in which this
// user may not make files; "Path not found" for a missing folder. For a command that deletes old files before it writes new ones.
void checkWritable(const QString& path);
// The same for a folder that new files go in: "Path/File access error" when
// this user may not make files there.
void checkFolderWritable(const QString& folder);

// The file a writer of `path` would write, the links of the path resolved
// as the writer follows them (textio::writeDestination); `path` itself when
// the writer would refuse it.
QString writeDestination(const QString& path);

// A file made anew for a child program's output (its standard error), as
// the writer makes a file (textio::createFreshFile): whatever stands under
// the name goes, a link there is not followed, and the new file is its
// owner's only until it gets a new file's permissions. Returns its
// descriptor, which the caller closes; raises the writers' run-time errors
// ("Path/File access error", "Path not found").
int createFreshFile(const QString& path);

// --- Reading

// Where lines end: Any ends a line at LF, CR LF or CR; CrOnly at CR LF or a
// lone CR, keeping a lone LF inside its line; AnyStrayLf as Any, except that
// an LF right before a CR LF or a lone CR ends the same line as they do (the
// desktop program's case and result files: textio::LineBreaks).
enum class LineBreaks { Any, CrOnly, AnyStrayLf };

// The text of a file's bytes: UTF-8 when they are valid UTF-8 (a byte-order
// mark dropped), otherwise Latin-1.
QString decodeText(const QByteArray& bytes);

// The lines of a text; a line end after the last line adds no empty line.
QStringList splitLines(const QString& text, LineBreaks breaks = LineBreaks::Any);

// A text file opened for reading, line by line; read whole when opened.
// A file larger than 256 MB or with a line longer than 16 MB, far beyond
// any case, is refused at once without reading the rest (the bounds of
// every reader of the suite, textio::LargestFile and LongestLine), so a
// huge file, a device or a pipe without end cannot keep the program
// reading: run-time error 57 ("Device I/O error"'s number, as for a failed
// read) whose description is the bound's message, "the file is larger than
// 256 MB, far more than any case holds" or "the line is longer than 16 MB,
// far more than any case holds", which the readers' error traps show. The
// path's links are followed only where the writer follows them
// (textio::openToRead): another user's link in a shared, sticky folder is
// refused as the system refuses a file this user may not read ("Permission
// denied"), so no one can have the program read a file of this user's and
// show it, or copy it where that one reads it.
class TextFileReader {
 public:
  explicit TextFileReader(const QString& path, LineBreaks breaks = LineBreaks::Any);
  bool atEnd() const { return next_ >= lines_.size(); }
  QString readLine();  // "Input past end of file" at the end
  const QStringList& lines() const { return lines_; }
  // The number of the line readLine gave last, counted from 1; 0 before the first.
  qsizetype lineNumber() const { return next_; }

 private:
  QStringList lines_;
  qsizetype next_ = 0;
};

QStringList readTextLines(const QString& path, LineBreaks breaks = LineBreaks::Any);

// A file's bytes as they stand, read as TextFileReader reads (its bounds,
// its links, its run-time errors).
QByteArray readFileBytes(const QString& path);

// --- Writing

enum class LineEnd { CrLf, Lf };

// A text file written completely or not at all: the text goes to a temporary
// file beside the target, which replaces the target only on commit(). A
// writer dropped without commit, or a failure anywhere, leaves an existing
// file exactly as it was. The temporary is its owner's only (mode 0600)
// until the commit gives it the old file's permissions, or a new file's;
// the path's links are followed only where the system would follow them
// (textio::AtomicFile). Writes UTF-8.
class TextFileWriter {
 public:
  explicit TextFileWriter(const QString& path, LineEnd lineEnd = LineEnd::CrLf);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void write(const QString& text);      // without a line end
  void writeLine(const QString& text = QString());
  // What the commit would replace as things stand (textio::AtomicFile::
  // replacing): a save that asked before replacing a file looks whether it
  // is still the one agreed to.
  std::optional<FileIdentity> replacing() const;
  // The identity of the file written (file_identity.h).
  FileIdentity commit();

 private:
  void put(const std::string& bytes);
  QString path_;
  std::string lineEnd_;
  std::unique_ptr<textio::AtomicFile> file_;
};

FileIdentity writeTextFile(const QString& path, const QStringList& lines, LineEnd lineEnd = LineEnd::CrLf);

// Whether a link standing as the file's own name is followed or is the
// entry itself (textio::FinalLink).
using FinalLink = textio::FinalLink;

// A file of bytes as they stand (a picture), written the same way: whole or
// not at all. With FinalLink::Keep, for a file the program makes under a
// name of its own (a chart picture), a link under the name is replaced
// itself, whoever made it, and nothing is written where it leads.
void writeFileBytes(const QString& path, const QByteArray& bytes, FinalLink finalLink = FinalLink::Follow);

// --- Times, copies and deletions

// A file's modification time; nothing when it does not exist.
std::optional<std::filesystem::file_time_type> modificationTime(const QString& path);

// Whether the first file was modified at the same time as the second or
// later. A missing file counts as the oldest of all, so two missing files
// compare as the same.
bool isFileNewerOrSame(const QString& first, const QString& second);

// Copies a file over the target (replaced whole, or not at all), which then
// carries the source's modification time. The source is read as every
// reader reads (see TextFileReader: its bounds, its links).
void copyFileKeepTime(const QString& source, const QString& target);

// Deletes every file of `folder` whose name equals `name` without regard to
// case, or matches the wildcard `pattern` ("*.png"); returns how many. A file
// that cannot be deleted, a write-protected one among them, raises "Path/File
// access error" where it stands; the files before it are gone. The stale
// temporaries that stopped writers left of such files go too
// (textio::removeStaleTemporary); they are not counted.
int deleteFileNoCase(const QString& folder, const QString& name);
int deleteMatchingNoCase(const QString& folder, const QString& pattern);

// The first file that the deletion of the same name or pattern would stop
// at (a write-protected one), so that a command can check before it deletes
// anything; nothing when each of them can go.
std::optional<QString> undeletableFileNoCase(const QString& folder, const QString& name);
std::optional<QString> undeletableMatchingNoCase(const QString& folder, const QString& pattern);

// Deletes, for each of `names` in turn, every file of `folder` whose name
// equals it without regard to case, looking at the folder once for all of
// them, and the stale temporaries left of them. Stops at the first name
// that something still answers to (a file that could not be deleted, a
// folder) and returns that entry's path, the exact name first; nothing when
// no entry answers to any name any longer.
std::optional<QString> deleteFilesNoCase(const QString& folder, const QStringList& names);

// Creates a folder (the original's MkDir). "Path not found" when the folder
// it goes in is missing, "Path/File access error" when an entry of that name
// is there already or the folder cannot be made.
void makeFolder(const QString& path);

// --- A refused write, for tests

// The test machine runs as root, whom no permission stops, so a test that
// needs a denied permission (an image another program holds open) sets one
// up here: while a WriteRefusal lives, writing a file whose path it refuses
// raises "Permission denied" as the system's refusal would, and nothing is
// written; checkFolderWritable of a folder it refuses (the path as given)
// raises "Path/File access error", as for a folder this user may not make
// files in.
class WriteRefusal {
 public:
  explicit WriteRefusal(std::function<bool(const QString& path)> refuses);
  ~WriteRefusal();
  WriteRefusal(const WriteRefusal&) = delete;
  WriteRefusal& operator=(const WriteRefusal&) = delete;
};

}  // namespace platform
