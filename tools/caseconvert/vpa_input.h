#pragma once

#include "tools/common/survey_index.h"

#include <string>
#include <vector>

// The case converter's reading of a VPA/ADAPT input file.
namespace tools {

// A years-by-columns table of doubles, row-major.
struct Matrix {
  int rows = 0;
  int cols = 0;
  std::vector<double> values;

  static Matrix zero(int rows, int cols);
  bool empty() const { return values.empty(); }
  double operator()(int row, int col) const {
    return values[static_cast<std::size_t>(row) * cols + col];
  }
  double& operator()(int row, int col) { return values[static_cast<std::size_t>(row) * cols + col]; }
};

// What the converter takes from a VPA/ADAPT file. After a successful read
// every table has its full size: a section the file lacks is zero-filled,
// except the survey indices, which stay empty when the file has no SURVEY
// INDEX section (haveSurveyIndices false).
struct VpaInput {
  int numYears = 0;    // Y
  int numAges = 0;     // A
  int numIndices = 0;  // I
  int firstYear = 0;
  std::string modelDescription;

  Matrix catchAtAge;   // Y x A
  Matrix catchWeight;  // Y x A
  Matrix stockWeight;  // Y x A
  Matrix maturity;     // Y x A
  std::vector<double> naturalMortality;    // A
  std::vector<double> partialRecruitment;  // A
  double spawningFraction = 0.0;

  bool haveSurveyIndices = false;
  std::vector<SurveyIndexInfo> indices;  // I records
  Matrix indexValues;                    // Y x I
};

// Reads the lines of a VPA/ADAPT file named path (the path is only used in
// messages). Throws ToolError with the message for the user on a wrong version
// line, a section before PARAM, an invalid count, a short or missing line, a
// number out of range, or a missing PARAM or CATCH AT AGE section.
VpaInput ReadVpaInputFile(const std::vector<std::string>& lines, const std::string& path);

}  // namespace tools
