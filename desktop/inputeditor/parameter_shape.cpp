/*
 * Reads the parameter window's grid sizes and first-year labels into a ParameterShape and compares
 * them with the case's dimensions, field by field; a mismatch has a fixed two-line message.
 */
#include "desktop/inputeditor/parameter_shape.h"

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_pin.h"
#include "platform/numbers.h"
#include "platform/services.h"

namespace inputeditor {

using cellworks::CellSheet;

ParameterShape parameterShape(shell::App& app) {
  const FrmPin& pin = app.get<FrmPin>();
  const CellSheet& recDevs = pin.CellSheet1(ParameterGrid::RecruitmentDeviations);
  const CellSheet& fDevs = pin.CellSheet1(ParameterGrid::FishingMortalityDeviations);
  const CellSheet& fisheryMatrix = pin.CellSheet1(ParameterGrid::NonparametricFisherySelectivity);
  // A grid holding only its header row has no year row and reads 0; otherwise the leading number
  // of row 1's label in column 0.
  const auto firstYear = [](const CellSheet& grid) {
    return grid.Rows() > 1 ? platform::leadingNumber(grid.TextMatrix(1, 0)) : 0.0;
  };
  return {recDevs.Rows(),
          firstYear(recDevs),
          fDevs.Rows(),
          firstYear(fDevs),
          pin.CellSheet1(ParameterGrid::ParametricFisherySelectivity).Cols(),
          pin.CellSheet1(ParameterGrid::SurveyIndexParameters).Cols(),
          fisheryMatrix.Rows(),
          fisheryMatrix.Cols()};
}

bool parametersFitCase(const ParameterShape& shape, const shell::CaseState& s) {
  // Every grid has one header row or column beyond its data: recruitment deviations from 1990 to a
  // last year of 2000 need 2000 - 1990 + 2 = 12 rows (header plus eleven years), mortality rows
  // are years plus one, period and survey columns count plus one.
  return shape.recruitmentRows == s.CaseLastYear - s.CaseFirstRecDevYear + 2 &&
         shape.firstRecruitmentYear == s.CaseFirstRecDevYear && shape.mortalityRows == s.CaseNumYears + 1 &&
         shape.firstMortalityYear == s.CaseFirstYear && shape.fisheryCurveCols == s.CaseNumSelPeriods + 1 &&
         shape.surveyCols == s.CaseNumSurveys + 1 && shape.fisheryMatrixRows == s.CaseNumSelPeriods + 1 &&
         shape.fisheryMatrixCols == s.CaseNumAges + 1;
}

QString parametersDoNotFitCase() {
  return platform::joinLines({QStringLiteral("The current parameter file does not have the same"),
                              QStringLiteral("basic parameters as the data file you have chosen.")});
}

}  // namespace inputeditor
