#pragma once

#include <memory>

namespace shell {

// The input windows that a command replacing or emptying them may ask about
// first (CaseFiles::askSaveBeforeReplacing).
enum class Replacing { InputData, Parameters, Both };

// Held while the program shapes the parameter window's grids for the case
// (CaseFiles::parametersReshaped): its end leaves the values the window
// holds the user's work, or their file's, as they were before.
class ParametersReshapingScope {
 public:
  virtual ~ParametersReshapingScope() = default;
};

// What the input windows ask of the case files, reached as
// `app.caseFiles()`: their browse buttons' commands, their close questions,
// and the points where they hold no work of the user's. The case files stand
// above the input windows: they read and write them, so the windows never
// reach into the case files' procedures.
//
// The case files implement it (desktop/casefiles/app_case_files.h,
// casefiles::makeCaseFiles); whoever builds the App hands it their maker.
// An App built without one has case files that do nothing and ask nothing.
class CaseFiles {
 public:
  virtual ~CaseFiles() = default;

  // --- The browse buttons' commands: another control file (both input
  // windows rebuilt from it), another parameter input file, another input
  // data file; then whether the outputs stored beside the control file are
  // those of the case now loaded.
  virtual void openControlFile() = 0;
  virtual void openParameterFile() = 0;
  virtual void openInputDataFile() = 0;
  virtual void checkOutputsCurrent() = 0;

  // --- The save questions: before a command replaces or empties `windows`
  // (true when it may go on), and of the input-data and the parameter
  // window's own close by the user or the program's end (true when the
  // close may go ahead).
  virtual bool askSaveBeforeReplacing(Replacing windows) = 0;
  virtual bool askSaveInputFiles() = 0;
  virtual bool askSaveParameterFile() = 0;

  // --- The input windows against their files. The input-data window holds
  // a new case nothing has been typed into (its load); the parameter window
  // holds a new file's values (its load). The scope returned is held while
  // the program shapes the parameter window's grids for the case (the
  // input-data window's load).
  virtual void inputDataMatchesFile() = 0;
  virtual void parametersAreNew() = 0;
  [[nodiscard]] virtual std::unique_ptr<ParametersReshapingScope> parametersReshaped() = 0;
};

}  // namespace shell
