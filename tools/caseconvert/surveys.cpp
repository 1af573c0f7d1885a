/*
 * Reads the survey selection list and derives from the VPA input the values the case files need:
 * each year's catch biomass and catch proportions, and for each selected survey a summed index, an
 * age composition and age flags. ReadSurveyListFile must be given the VPA's number of indices,
 * because ComputeSurveyIndices uses the member numbers it checked as 1-based positions into
 * vpa.indices and indexValues. Every sum is checked to be finite, so an overflow raises a
 * ToolError naming the year instead of writing an infinity.
 */
#include "tools/caseconvert/surveys.h"

#include "tools/common/text.h"
#include "tools/common/tool_error.h"

#include <algorithm>
#include <cmath>

namespace tools {

SurveySelection ReadSurveyListFile(const std::vector<std::string>& lines, const std::string& path,
                                   int numIndices) {
  // Counts the lines taken so far, so a failure reports the 1-based number of the last line read:
  // after the first line, next is 1.
  std::size_t next = 0;
  auto take = [&]() -> const std::string& {
    if (next >= lines.size()) throw ToolError("Unexpected End of Tervane Survey List File: " + path);
    return lines[next++];
  };
  auto fail = [&](const std::string& what) {
    throw ToolError(what + " at Line " + std::to_string(next) + " of Tervane Survey List File: " + path);
  };

  // Layout: a line with the survey count, then for each survey a name line, a member-count line
  // and a line of member numbers.
  const long long numSurveys = leadingInteger(take());
  if (numSurveys < 1 || numSurveys > kMaxCount) fail("Invalid Number of Surveys");
  SurveySelection selection;
  for (long long s = 0; s < numSurveys; ++s) {
    selection.names.push_back(take());
    const long long count = leadingInteger(take());
    // A count of 0 is accepted; such a survey has no year with a positive total, so none of its
    // years is fitted.
    if (count < 0 || count > numIndices) fail("Invalid Number of Members");
    const auto words = tokens(take());
    // Words beyond the member count are ignored.
    if (words.size() < static_cast<std::size_t>(count)) fail("Too Few Values");
    std::vector<int> members;
    for (long long m = 0; m < count; ++m) {
      const long long k = leadingInteger(words[static_cast<std::size_t>(m)]);
      // Keeping k within 1 to numIndices makes each later k - 1 a valid position in the VPA's
      // indices.
      if (k < 1 || k > numIndices) fail("Invalid VPA Index Number");
      members.push_back(static_cast<int>(k));
    }
    selection.members.push_back(std::move(members));
  }
  return selection;
}

namespace {

// Sums of huge values can overflow; no infinity may reach the case files.
void requireFinite(double value, const std::string& what, int year, const std::string& vpaPath) {
  if (!std::isfinite(value)) {
    throw ToolError(what + " Out of Range in Year " + std::to_string(year) + " of VPA Input File: " +
                    vpaPath);
  }
}

}  // namespace

// For each year, biomass is the sum of catch times catch weight over the ages, and each age's
// proportion is its catch divided by the year's total catch.
CatchData ComputeCatchBiomass(const VpaInput& vpa, const std::string& vpaPath) {
  CatchData data;
  data.proportions = Matrix::zero(vpa.numYears, vpa.numAges);
  for (int y = 0; y < vpa.numYears; ++y) {
    double biomass = 0.0;
    double total = 0.0;
    for (int a = 0; a < vpa.numAges; ++a) {
      biomass += vpa.catchAtAge(y, a) * vpa.catchWeight(y, a);
      total += vpa.catchAtAge(y, a);
    }
    data.biomass.push_back(biomass);
    requireFinite(biomass, "Catch", vpa.firstYear + y, vpaPath);
    requireFinite(total, "Catch", vpa.firstYear + y, vpaPath);
    // A year with no catch keeps its all-zero row of proportions rather than dividing by zero.
    if (total == 0.0) continue;
    for (int a = 0; a < vpa.numAges; ++a) {
      data.proportions(y, a) = vpa.catchAtAge(y, a) / total;
      requireFinite(data.proportions(y, a), "Catch", vpa.firstYear + y, vpaPath);
    }
  }
  return data;
}

std::vector<SurveyData> ComputeSurveyIndices(const VpaInput& vpa, const SurveySelection& selection,
                                             const std::string& vpaPath) {
  // All members are checked before anything is computed. A selection whose surveys have no members
  // passes without a survey index section.
  for (const auto& members : selection.members) {
    for (const int k : members) {
      if (!vpa.haveSurveyIndices) {
        throw ToolError("Missing SURVEY INDEX Section in VPA Input File: " + vpaPath);
      }
      const int age = vpa.indices[static_cast<std::size_t>(k - 1)].firstAge;
      if (age < 1 || age > vpa.numAges) {
        throw ToolError("First Age of VPA Index " + std::to_string(k) + " Outside Ages 1 to " +
                        std::to_string(vpa.numAges) + " in VPA Input File: " + vpaPath);
      }
    }
  }

  std::vector<SurveyData> surveys;
  for (std::size_t s = 0; s < selection.members.size(); ++s) {
    const auto& members = selection.members[s];
    const std::string what = "Survey " + selection.names[s];
    SurveyData survey;
    survey.index.assign(static_cast<std::size_t>(vpa.numYears), 0.0);
    survey.composition = Matrix::zero(vpa.numYears, vpa.numAges);
    survey.ageFlags.assign(static_cast<std::size_t>(vpa.numAges), 0);
    for (const int k : members) {
      // Members that share a first age set the same flag, and their shares add up in that age's
      // composition below.
      survey.ageFlags[static_cast<std::size_t>(vpa.indices[static_cast<std::size_t>(k - 1)].firstAge - 1)] = 1;
    }
    for (int y = 0; y < vpa.numYears; ++y) {
      // A negative value is the file's code for a missing one (-99, -1): a
      // sum without one of its members is no value of the survey either.
      const bool memberMissing =
          std::any_of(members.begin(), members.end(), [&](int k) { return vpa.indexValues(y, k - 1) < 0.0; });
      if (memberMissing) continue;
      double index = 0.0;
      double total = 0.0;
      for (const int k : members) {
        const SurveyIndexInfo& info = vpa.indices[static_cast<std::size_t>(k - 1)];
        const double value = vpa.indexValues(y, k - 1);
        // A member given in numbers is multiplied by the stock weight at its first age in that
        // year; any other member's value is added as it stands.
        index += info.inNumbers ? value * vpa.stockWeight(y, info.firstAge - 1) : value;
        total += value;
      }
      survey.index[static_cast<std::size_t>(y)] = index;
      requireFinite(index, what, vpa.firstYear + y, vpaPath);
      requireFinite(total, what, vpa.firstYear + y, vpaPath);
      // The total adds the raw values, not the weighted ones: members of 30 and 10 at ages 2 and 4
      // give a total of 40 and shares of 0.75 and 0.25. A total of 0 or less leaves the year's
      // composition at zero.
      if (total <= 0.0) continue;
      for (const int k : members) {
        const int age = vpa.indices[static_cast<std::size_t>(k - 1)].firstAge;
        survey.composition(y, age - 1) += vpa.indexValues(y, k - 1) / total;
        requireFinite(survey.composition(y, age - 1), what, vpa.firstYear + y, vpaPath);
      }
    }
    surveys.push_back(std::move(survey));
  }
  return surveys;
}

}  // namespace tools
