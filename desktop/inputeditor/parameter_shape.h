#pragma once

#include <QString>

namespace shell {
class App;
struct CaseState;
}  // namespace shell

// The shape of the parameter window's grids against the case the
// input-data window has sized.
namespace inputeditor {

// What the match below looks at in the parameter window: the deviation
// grids' rows and first years, the periods and surveys of the parametric
// grids, the periods and ages of the fishery matrix. A year label that is
// not a number reads 0, which no case starts in.
struct ParameterShape {
  int recruitmentRows = 0;
  double firstRecruitmentYear = 0;
  int mortalityRows = 0;
  double firstMortalityYear = 0;
  int fisheryCurveCols = 0;
  int surveyCols = 0;
  int fisheryMatrixRows = 0;
  int fisheryMatrixCols = 0;
};

// The parameter window's shape as it stands (the window loaded first).
ParameterShape parameterShape(shell::App& app);

// Whether grids of the shape given fit the loaded case's dimensions.
bool parametersFitCase(const ParameterShape& shape, const shell::CaseState& state);

// What is said of a parameter window whose grids do not fit the loaded
// case: two lines, joined with CR LF.
QString parametersDoNotFitCase();

}  // namespace inputeditor
