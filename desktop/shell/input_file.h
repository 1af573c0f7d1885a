#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// A text file of the program (case files, settings, result files) opened for
// reading line by line. Its text is read as UTF-8, or as Latin-1 when it is
// not valid UTF-8. A line ends at CR LF, at a lone CR or at a lone LF; an LF
// right before a CR LF or a lone CR ends the same line, so a line that a
// Windows editor wrote with a stray LF at its end is one line. A file
// starts with no line of an earlier file pending.
class InputFile {
 public:
  // Raises "File not found", "Path not found", "Permission denied" or
  // "Path/File access error" when the file cannot be opened.
  explicit InputFile(const QString& path);

  bool atEnd() const { return next_ >= lines_.size(); }
  // The next line, without its line end; "Input past end of file" at the end.
  QString readLine();

 private:
  QStringList lines_;
  qsizetype next_ = 0;
};

// The next data line of a case file: lines whose first character is "#" are
// skipped; TABs and double quotes become blanks; a "#" later in the line
// cuts it there (the blanks before it stay). "" at the end of the file and
// for an empty line: a caller that must tell them apart asks atEnd() first.
// A failure while reading gives "" too, never an error.
QString ReadDataLine(InputFile& file);

}  // namespace shell
