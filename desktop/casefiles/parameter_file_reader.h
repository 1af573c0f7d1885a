#pragma once

#include "desktop/inputeditor/parameter_shape.h"

namespace shell {
class App;
}

// Reading a parameter input file back into the parameter window.
namespace casefiles {

// Reads the parameter input file named by ParamFileName into the parameter
// window: version 1.4, the converter's 1.3.1, 1.2 and files without a
// version line, each block only when the file's version has it (an older
// file gets "Parameter Input File is from a Previous Version"). The file
// is read line by line, one parameter or matrix row per line, with the
// number of values taken from the case dimensions loaded, so the input data
// file must be in first. Lines without a value (an empty line, a comment
// indented by blanks) are passed over wherever a value or a block's comment
// line is read; a matrix's rows are read as they stand. A selectivity
// matrix with fewer rows than the case gets its warning; surplus rows are
// passed over up to the next block's comment line. Without a "QSURVEY" line
// the read ends with "Unable to Retrieve Survey Index Parameters" and the
// window keeps what was read; any other failure shows "Error Reading
// Parameter Input File" and the error and closes the parameter window. ParamFileLoaded is set only after
// a complete read, which also names the file on lblFile(0), enables the
// save and run commands and clears RunSucceeded.
void ReadParameterFile(shell::App& app);

// The parameter-file browse button's command: the Open dialog, then the
// chosen file read into a fresh parameter window (the input charts and
// any results of the case closed first). Cancel ends it with nothing changed.
void OpenParameterFile(shell::App& app);

// Whether the parameter window's grids are shaped to the loaded case's
// dimensions: sets ParamsMatchData.
void CheckParametersMatchData(shell::App& app);

// The same for grids of the shape given: the window's as it was before a
// reader shaped it for the case now loaded.
void CheckParametersMatchData(shell::App& app, const inputeditor::ParameterShape& shape);

}  // namespace casefiles
