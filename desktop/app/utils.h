#pragma once

#include <QString>

#include "platform/files.h"

namespace shell {

class App;

// --- The word tokenizer of every reader of the program's text files.
//
// Words are separated by blanks (the space character alone: a TAB belongs to
// its word); runs of blanks count as one separator. The cursor NextWordPos
// is the 1-based position of the blank that ended the word returned last, or
// 0 when the line holds no further word. A reader keeps one cursor and takes
// the words of one line in one run: GetFirstWord once, then GetNextWord as
// often as it needs; every word asked for beyond the last is "".

// The first word of `line`, or "" for an empty or all-blank line. Sets the
// cursor to the blank after the word, or 0 when the word ends the line.
QString GetFirstWord(const QString& line, int& NextWordPos);
// The next word of the same line, or "": with the cursor at 0, or when only
// blanks follow it (the cursor then stays where it was).
QString GetNextWord(const QString& line, int& NextWordPos);

// --- Lines of the program's text files.
//
// Every case, settings and result file is read through one line source:
// `platform::TextFileReader file(path, platform::LineBreaks::AnyStrayLf)`
// (UTF-8, else Latin-1; a line ends at CR LF, at a lone CR or at a lone LF,
// and an LF right before a CR LF or a lone CR ends the same line). Raw lines
// come from file.readLine(), data lines from ReadDataLine.

// The next data line of a case file: lines whose first character is "#" are
// skipped; TABs and double quotes become blanks; a "#" later in the line
// cuts it there (the blanks before it stay). "" at the end of the file and
// for an empty line: a caller that must tell them apart asks atEnd() first.
// A failure while reading gives "" too, never an error.
QString ReadDataLine(platform::TextFileReader& file);
// A physical line that is not a comment line as ReadDataLine gives it.
QString dataLineText(const QString& line);

// --- Names, years and paths.

// "TERVANE" followed by the month, day, two-digit year, hour and minute of
// the services clock, two digits each: "TERVANE0305081407" at 14:07 on 5
// March 2008.
QString MakeTimeStampName(const App& app);

// The year of the services clock.
int CurrentYear(const App& app);

// Whether the first file was modified at the same time as the second or
// later; a missing file counts as the oldest of all.
inline bool IsFileNewerOrSame(const QString& first, const QString& second) {
  return platform::isFileNewerOrSame(first, second);
}

// The folder part of a path, up to and including its last "/"; "" for a
// bare name.
inline QString GetFilePath(const QString& path) { return platform::folderOf(path); }

// The root a case's outputs are named from: the control file's path up to
// and including the "." of its file name's own extension ("/cases/cod.ctl"
// gives "/cases/cod."); a name without an extension gets the "." added.
// A dot in a folder name never counts.
QString caseRoot(const QString& controlFile);

// The case's log file, where the estimator's standard error goes: the root
// followed by "log" ("/cases/cod.ctl" and "/cases/COD.CTL" give
// "/cases/cod.log" and "/cases/COD.log"); "" without a control file.
QString logFilePath(const QString& controlFile);

}  // namespace shell
