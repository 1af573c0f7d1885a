#pragma once

#include <QString>

namespace shell {
class App;
}

// Writing the case's parameter input file from the parameter window.
namespace casefiles {

// Writes the parameter input file to the path lblFile(0) shows
// (ParamFileName follows the label), in version 1.4 (parameter_file_lines.h).
// The callers run the field check first. The file is replaced whole or not
// at all: on any failure "Error Saving Input Parameter File " and the
// error's description, the old file as it was and InputFilesWritten false;
// a label without a file ("None Selected") is refused with "Please Open or
// Create a New Parameter Input File". After a complete write
// InputFilesWritten is set.
void WriteParameterInputFile(shell::App& app);
// The same to `path`, which becomes the case's parameter input file (on
// lblFile(0), in blue) only once the file is written.
void WriteParameterInputFile(shell::App& app, const QString& path);

// Asks for a new path ("Save Input Parameter File"), refuses one with a
// blank and writes the file there, which then becomes the case's parameter
// input file (the label in blue); a failed write leaves the label as it
// was. Cancel, or any failure before the write, ends silently. True when
// the file was written.
bool SaveParameterFileAs(shell::App& app);

}  // namespace casefiles
