#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "desktop/casefiles/case_work.h"

namespace shell {
class App;
}
namespace platform {
class Label;
class Services;
class TextFileReader;
}

// What the readers, writers and commands of the case files share.
namespace casefiles {

// Whether a file label names no file: empty, or "None Selected".
bool namesNoFile(const QString& caption);

// The version a case file's first line gives after "TERVANE VERSION" (in
// any letter case): its leading number, so "1.3.1" reads 1.3 and a line
// with nothing after the phrase reads 0. Nothing when the phrase is missing.
std::optional<double> tervaneVersion(const QString& firstLine);

// The next data line (shell::ReadDataLine) that holds a word. A line
// without one (an empty line, a comment indented by blanks) is passed over
// like a comment line: the case files' writers write no value so, and the
// estimator passes over such lines. Empty past the end of the file.
QString valueLine(platform::TextFileReader& file);

// Whether a physical line is one of those valueLine passes over as
// holding no value (an empty line, blanks, a comment indented by blanks or
// a TAB). A comment line, "#" first, is not: readers that take raw lines
// find their landmarks among those.
bool holdsNoValue(const QString& line);

// What the input data and parameter file writers share: InputFilesWritten
// cleared; a `target` naming no file refused with `unnamed` (the case's
// control file named one that was not found); otherwise the file `target`
// is replaced whole by `lines()`, or, on any failure, kept as it was with
// the box `failure` and the error's description. The whole text is made
// before the file is touched, with `name` (the path that follows `label`)
// naming `target`, as the lines do. After a complete write `target` is the
// case's file, on `label` too, and InputFilesWritten is set; after a
// failure `name` follows `label` again and `label` is as it was. What
// stands under `target` is looked at again just before it is replaced
// (replaceCaseFile): the user's Cancel to the question asked again leaves
// it as a failure does, without a box.
bool writeCaseFile(shell::App& app, const QString& target, platform::Label& label, QString& name,
                   const char* unnamed, const char* failure, const std::function<QStringList()>& lines);

// Why a case file cannot hold the path, as a box's line; nothing when it
// can. The control file names its files one a line and the parameter file
// its own name in its header, so a path holding a line break (LF or CR,
// textio::holdsLineBreak) would end that line early and read back as
// another file: "This Pathname Contains a Line Break". The one test of every
// path the desktop lets into a case file: the Save As dialogs' and the VPA
// import's choice of VPA file, whose name the converter writes into the case.
std::optional<QString> caseFileCannotHold(const QString& path);
// The refusal of a path the case files cannot hold: "<why>" / "and is Not
// Supported in the Model" / "File Not Saved".
void showPathRefusal(platform::Services& services, const QString& why);
// Shows that refusal for a path that caseFileCannotHold refuses (a file
// opened under such a name is not written, nor named in the control
// file); true when it did.
bool refuseUnholdablePath(platform::Services& services, const QString& path);

// The Save As dialog of one kind of case file (`title`, `filter` as
// "Control Files (*.ctl)|*.ctl", `extension` appended to a bare name; the
// path must exist, an existing file is replaced only after asking). A path
// holding a blank is refused with "This Pathname Contains Imbedded Spaces"
// (the estimator takes its file names from a command line split at blanks),
// one that a case file cannot hold (caseFileCannotHold) with that line, each
// followed by "and is Not Supported in the Model" and "File Not Saved".
// Nothing when the dialog is cancelled, returns no name or the path is
// refused; a failure of the dialog itself raises its run-time error. The
// dialog asked before a file there is replaced: the caller counts the path
// chosen as agreed to be overwritten once it takes it, unless it is a file
// the program read or wrote that has changed since (confirmReplacing with
// OverwriteQuestion::None).
std::optional<QString> askSavePath(shell::App& app, const QString& title, const QString& filter,
                                   const QString& extension);

// A Save As command of the case's file of `role`: the dialog of
// askSavePath, then `write` to the path chosen, which becomes the case's
// file once it is written. The dialog cancelled or failing, or the path
// refused, ends it silently; a path that is another of the case's files
// is refused with refuseAnotherCaseFile's box. A file the program read or
// wrote (the window's own file, as a rule) that has changed since asks
// "Has Been Changed Since It Was Read" after the dialog's own question, as
// Save All does; Cancel writes nothing. True when the file was written
// (InputFilesWritten).
bool saveCaseFileAs(shell::App& app, CaseFileRole role, const QString& title, const QString& filter,
                    const QString& extension, void (*write)(shell::App&, const QString&));

}  // namespace casefiles
