#pragma once

#include <optional>
#include <utility>

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/file_identity.h"

namespace shell {
class App;
}

// What the user would lose: the work in the two input windows that their
// files do not hold, and the files on disk that a save would replace.
namespace casefiles {

// --- The windows against their files

// Whether the input-data window holds work its input data file does not:
// its contents, laid out as the file's lines with every value as it stands
// (valid or not; the file's own name left out), differ from those taken
// when it last held none (its load, a new data file, a read or a complete
// write of its file). A window that cannot be laid out so holds work. A
// value still open in a cell editor counts: it is committed first, as
// every command that reads the window commits it. False while the window
// is not loaded.
bool inputDataHoldsNewWork(shell::App& app);

// Whether the parameter window holds work its parameter input file does
// not: its texts (the five boxes, every cell and the shape of the eight
// grids) differ from those it held when it was last read from or written
// to its file; a window that holds a new file's values (its load, a new
// parameter file) holds work once any box or value cell holds a text.
// False while the window is not loaded.
bool parametersHoldNewWork(shell::App& app);

// The input-data window holds what its file holds (read or written), or a
// new case nothing has been typed into; with the lines just written to its
// file (InputDataLines), without laying the window out again.
void inputDataMatchesFile(shell::App& app);
void inputDataMatchesFile(shell::App& app, const QStringList& written);
// The parameter window holds what its file holds (read or written).
void parametersMatchFile(shell::App& app);
// The parameter window holds a new file's values: empty, or typed by the
// user from here on.
void parametersAreNew(shell::App& app);

// Around a change the program makes to the parameter window's grids for
// the case (a read of an input data file, a new data file, the input-data
// window's load): the values the window holds stay the user's work, or
// their file's, as they were before.
class ParametersReshaped {
 public:
  explicit ParametersReshaped(shell::App& app);
  ~ParametersReshaped();
  ParametersReshaped(const ParametersReshaped&) = delete;
  ParametersReshaped& operator=(const ParametersReshaped&) = delete;

 private:
  shell::App& app_;
  bool heldWork_;
};

// Where a reader of the input data file starts: whatever way the read
// ends, the file counts as opened (a save may replace it), the input-data
// window holds what the file holds, and the parameter window, reshaped for
// the file's case, holds work only when it did before.
class InputDataFileRead {
 public:
  explicit InputDataFileRead(shell::App& app);
  ~InputDataFileRead();
  InputDataFileRead(const InputDataFileRead&) = delete;
  InputDataFileRead& operator=(const InputDataFileRead&) = delete;

 private:
  shell::App& app_;
  ParametersReshaped reshaped_;
};

// Where a reader of the parameter input file starts: the file counts as
// opened, and the parameter window, when the read leaves it open, holds
// what the file holds.
class ParameterFileRead {
 public:
  explicit ParameterFileRead(shell::App& app);
  ~ParameterFileRead();
  ParameterFileRead(const ParameterFileRead&) = delete;
  ParameterFileRead& operator=(const ParameterFileRead&) = delete;

 private:
  shell::App& app_;
};

// --- Files a save may replace

// Asks "Overwrite the following files?" with the paths of `candidates` that
// exist (OK, Cancel); true when none exists or the user chose OK.
bool ConfirmOverwrite(shell::App& app, const QStringList& candidates);

// `path` was read or written by the program, or the user agreed to
// overwrite it: it is kept with what it is on disk now, or, for a file the
// program has just written, with `written`, the identity of its own file.
void rememberCaseFile(shell::App& app, const QString& path);
void rememberCaseFile(shell::App& app, const QString& path, const platform::FileIdentity& written);
// `path` is a new name of the case: a file there is another case's.
void forgetCaseFile(shell::App& app, const QString& path);
// Which existing files of a save the Overwrite question names.
enum class OverwriteQuestion {
  ForUnknownFiles,  // those the program neither read nor wrote, nor was agreed to (Save All)
  ForEveryFile,     // every one (a save under a new root name)
  None,             // none: a Save As dialog asked its own question of the file chosen
};

// Before a save replaces `files` (those that name no file are passed
// over): each one the program read or wrote (or was agreed to) whose name
// now leads to another file, or whose file changed since, asks "<file> Has
// Been Changed Since It Was Read" / "Do You Wish to Overwrite It?" (OK,
// Cancel), with "It Now Leads to <file>" between the two when the name now
// leads through a link to another file than the one read; then the files
// `overwrite` names that exist are named in "Overwrite the following
// files?" (OK, Cancel). True when there are none or the user answers OK to
// each, which counts as agreeing to replace each file as its question
// showed it (and as agreeing to make those that were not there); false at
// the first Cancel.
bool confirmReplacing(shell::App& app, const QStringList& files,
                      OverwriteQuestion overwrite = OverwriteQuestion::ForUnknownFiles);

// Writes the case file `path` (CR LF lines) in place of what stands there,
// once that is what the save agreed to replace: just before the file takes
// its name, what the name leads to is looked at again, in the folder the
// writer holds; when it is not the file the program read or wrote or the
// save's questions showed (another program saved, a link was put in its
// place, a file came where none was), the question is asked again, as
// confirmReplacing asks it. The identity of the file written; nothing,
// with nothing written, when the user cancels. A file the program neither
// read nor wrote nor was asked about is written without a question.
// Raises the writers' run-time errors.
std::optional<platform::FileIdentity> replaceCaseFile(shell::App& app, const QString& path, const QStringList& lines);

// --- One file, one role

// The case's three files.
enum class CaseFileRole { Control, Parameters, Data };

// The case's three files as the input-data window's labels show them.
QList<std::pair<QString, CaseFileRole>> labelledCaseFiles(shell::App& app);

// Whether one of `targets`, the files a save is about to write each in its
// role, is also a file of another role: another of `targets`, or one of
// `caseFiles` (the case's files as they stand), through another spelling
// or a link as well (platform::sameFile). The first such one is refused,
// named in "<file>" / "Is Also the <role> of This Case" / "Nothing Has
// Been Saved", and the save must write nothing. Names that name no file
// are passed over.
bool refuseAnotherCaseFile(shell::App& app, const QList<std::pair<QString, CaseFileRole>>& targets,
                           const QList<std::pair<QString, CaseFileRole>>& caseFiles = {});

}  // namespace casefiles
