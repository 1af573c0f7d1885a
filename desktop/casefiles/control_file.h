#pragma once

#include <QString>

namespace shell {
class App;
}

// The control file: the handle of a case, six lines naming its description,
// its parameter input file and its input data file. Only the desktop
// program writes and reads it; the estimator never sees it.
namespace casefiles {

// Writes the control file named on lblCTL: "# Model Description", the
// description ("None Selected" when blank), "# Parameter Input File", the
// parameter input file, "# Input Data File", the input data file. A file in
// the control file's own folder (compared exactly) is written by its bare
// name, any other as its label shows it. An unset label is refused ("Please
// Open or Create a New Control File", "... Parameter Input File", "...
// Input Data File") and nothing is written; a failure shows "Error Saving
// Control File " and the error and keeps the old file. A complete write
// disables Scan Model Results and sets InputFilesWritten.
void WriteCaseControlFile(shell::App& app);
// The same to `path`, which becomes the case's control file (on lblCTL, in
// blue) only once the file is written; the files it names are those on the
// two file labels.
void WriteCaseControlFile(shell::App& app, const QString& path);

// Reads the control file named by ControlFileName (the caller clears the
// windows first): the description into txtModel, then finds the two files
// it names. A line naming a file that exists is taken; a path that does not
// (written on this machine with "/" or on Windows with "\") offers the
// file of that name in the control file's folder; a bare name that is not
// found is reported. A file not found leaves both file labels at "None
// Selected" and loads nothing. Otherwise the input data file and then the
// parameter input file are read, and the outputs stored beside the control
// file are checked (CheckOutputsCurrent). A file that cannot be read shows
// "Error Reading Control File" and the error.
void ReadControlFile(shell::App& app);

// Whether the run outputs stored beside the control file on lblCTL (root
// rep, std and par) belong to the case on the labels: unless
// ControlFileCurrent is already set, the control file must name the two
// files on the labels (which then sets it); the control file must be no
// older than either file, the three outputs no older than the control file
// and the report no older than the output parameter file. When they are,
// the output paths are set and Scan Model Results, the four views and the
// plot collection are enabled. It never disables anything.
void CheckOutputsCurrent(shell::App& app);

// File > Save As > "Save Control Files As...": asks for the path ("Save
// Control File"), refuses one with a blank and writes the control file
// there, which then shows on lblCTL; a failed write leaves the label as it
// was. Cancel ends it with nothing changed. True when the file was written.
bool SaveControlFileAs(shell::App& app);

}  // namespace casefiles
