#pragma once

#include <QString>

namespace shell {
class App;
}

namespace casefiles {

// The name of the index list file that the lister writes beside the
// VPA/ADAPT file.
inline const QString IndexListFileName = QStringLiteral("vpa_survey_list.txt");

// How one index of the list shows in the dialog: "Index 03:  AUTUMN_TRAWL,
// Ages 1-8,  Jan-1 Numbers" from the line's six words (number, name, first
// and last age, timing code, units code), the number padded with "0" on the
// left to `width` characters, so that the sorted list keeps the numbers'
// order.
QString VpaIndexDisplayText(const QString& line, int width);

// Reads the index list file at `path` into the index selection dialog's
// lstVPA (loading the dialog, not showing it) and sets RunSucceeded when
// the list is in. A missing file shows "Import VPA Failed - Unable to Find
// vpa_survey_list.txt"; a list that says no index is available, or counts
// 0, shows "Import VPA Failed - No VPA Indices Available" and deletes the
// file; any other failure shows "Error Reading VPA Index List" and the error
// and closes the dialog. RunSucceeded is left as it was on every failure.
void ReadIndexListFile(shell::App& app, const QString& path);

}  // namespace casefiles
