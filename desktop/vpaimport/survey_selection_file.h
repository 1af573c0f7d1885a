#pragma once

#include <QString>

namespace shell {
class App;
}

namespace casefiles {

// The name of the survey selection file beside the VPA/ADAPT file, which
// the converter reads.
inline const QString SurveySelectionFileName = QStringLiteral("tervane_survey_list.txt");

// Writes the survey selection file from the index selection dialog (which
// must be loaded): the number S of surveys that hold an assigned index,
// then for each such survey in the dialog's order its title as the title
// grid holds it, the number of its indices and their numbers, each followed
// by two blanks, in the order of the assignment list. Lines end in CR LF.
//
// The file is written whole or not at all, so that the converter never
// reads half a selection: a failed write shows "Error Writing Surveys to
// File " and the error and leaves no new file. Nothing assigned shows
// "Error Writing Surveys to File - No VPA Indices Selected" and writes
// nothing.
void WriteSurveySelectionFile(shell::App& app);

}  // namespace casefiles
