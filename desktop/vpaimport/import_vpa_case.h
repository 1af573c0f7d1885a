#pragma once

#include <QString>

namespace shell {
class App;
}

namespace casefiles {

// File > "Import Data from a VPA Input File": turns a VPA/ADAPT input file
// into a new case. The user chooses the file; `indexlister` lists its
// survey indices beside it; the index selection dialog lets the user spread
// them over the case's surveys and writes the survey selection file;
// `caseconvert` writes <root>_tervane.ctl, .pin and .dat, where <root> is
// the chosen path without its final ".dat" (any letter case); the new case
// then replaces the loaded one.
//
// Both tools are started from the program's folder with the VPA path as
// their one argument and the VPA folder as their working folder; the
// converter's standard error goes to "caseconvert_error.log" there. A tool
// missing beside the program counts as no process created. Every stop
// before the new case's files are all found leaves the loaded case as it
// was; earlier converted files are overwritten only after the user agreed.
void ImportVpaCase(shell::App& app);

// The new case's root: the VPA path without its final ".dat" in any letter
// case, as the converter forms it; "" when the path does not end in ".dat"
// (the converter then writes nothing).
QString ImportRoot(const QString& vpaPath);

// Opens the case the converter wrote under `root` into the input windows
// through its control file (ReadControlFile), as File > Open does.
void OpenImportedCase(shell::App& app, const QString& root);

}  // namespace casefiles
