#pragma once

#include "tools/caseconvert/vpa_input.h"

#include <string>
#include <vector>

// The user's survey selection and the surveys the converter builds from the
// VPA indices it names.
namespace tools {

// The survey selection file `tervane_survey_list.txt`: per survey its name
// and the 1-based numbers of the VPA indices that make it up.
struct SurveySelection {
  std::vector<std::string> names;
  std::vector<std::vector<int>> members;
};

// Reads the lines of the survey selection file named path. Throws ToolError
// when a line is missing, the survey count is below 1 or above 32767, a member
// count is negative or above numIndices, a members line is short, or a member
// is not a VPA index (1 to numIndices).
SurveySelection ReadSurveyListFile(const std::vector<std::string>& lines, const std::string& path,
                                   int numIndices);

// Catch biomass by year and catch proportions at age. A year whose catches
// sum to 0 has proportions of 0.
struct CatchData {
  std::vector<double> biomass;  // Y
  Matrix proportions;           // Y x A
};

// Throws ToolError, naming vpaPath, when a year's sums overflow.
CatchData ComputeCatchBiomass(const VpaInput& vpa, const std::string& vpaPath);

// One case survey built from its VPA indices.
struct SurveyData {
  std::vector<double> index;   // Y: biomass index
  Matrix composition;          // Y x A: proportions at age
  std::vector<int> ageFlags;   // A: 1 at the first age of each member
};

// Sums each survey's member indices into a biomass index (an index in numbers
// weighted by the stock weight at its first age) and an age composition (each
// member's share of the unweighted total, at its first age; 0 for a year whose
// total is 0). A year in which a member's value is negative, the VPA file's
// code for a missing value, has index 0 and composition 0: the survey has no
// value there. Throws ToolError, naming vpaPath, when a member index
// has its first age outside 1 to A, the VPA file has no SURVEY INDEX section,
// or a year's sums overflow.
std::vector<SurveyData> ComputeSurveyIndices(const VpaInput& vpa, const SurveySelection& selection,
                                             const std::string& vpaPath);

}  // namespace tools
