#pragma once

#include <QString>

namespace shell {
class App;
}

// Writing the case's input data file from the input-data window.
namespace casefiles {

// Writes the input data file to the path lblFile(1) shows (DataFileName
// follows the label) from the input-data window and the per-survey store.
// The callers run the field check first. The file is replaced whole or not
// at all: on any failure "Error Saving Input Data File " and the error's
// description, the old file as it was and InputFilesWritten false; a label
// without a file ("None Selected") is refused with "Please Open or Create a
// New Input Data File". After a complete write InputFilesWritten is set and
// Model > Scan Model Results is disabled.
void WriteInputDataFile(shell::App& app);
// The same to `path`, which becomes the case's input data file (on
// lblFile(1), in blue) only once the file is written.
void WriteInputDataFile(shell::App& app, const QString& path);

// Asks for a new path ("Save Input Data File"), refuses one with a blank
// and writes the file there, which then becomes the case's input data file
// (the label in blue); a failed write leaves the label as it was. Cancel,
// or any failure before the write, ends silently. True when the file was
// written.
bool SaveDataFileAs(shell::App& app);

}  // namespace casefiles
