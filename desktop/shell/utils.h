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
