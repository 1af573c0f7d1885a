#pragma once

namespace shell {
class App;
}

namespace casefiles {

// Reads the input data file named by DataFileName into the input-data
// window and the case state: layout 1.4, the converter's 1.3.1, 1.2 and
// older files, with defaults for what an older layout lacks, so that the
// next save writes a complete 1.4 file. The dimensions are chosen and the
// grids shaped with the window's handlers quiet; from the periods on, every
// choice the reader makes runs its handler as a user's would.
//
// A rejected value shows "Error Reading Input File" and its reason, clears
// InputValid and ends the read; any other failure (a whole number beyond 16
// bits, a value no list offers, survey years outside the case, a file cut
// short) shows "Error Reading Input Data File" and the error. Either way
// what was read stays in the window, DataFileLoaded stays false and
// InputLoading is false on return. A missing file ends the read silently.
void ReadInputDataFile(shell::App& app);

}  // namespace casefiles
