#pragma once

#include "tools/common/survey_index.h"

#include <string>
#include <vector>

// The index lister's reading of a VPA/ADAPT file and its index list file.
namespace tools {

// The survey indices a VPA/ADAPT file gives: none unless its last PARAM
// section gave a valid count and a complete SURVEY INDEX section followed it.
struct IndexScan {
  std::vector<SurveyIndexInfo> indices;
};

// Scans the lines of a VPA/ADAPT file for its PARAM and SURVEY INDEX sections
// (keywords in column 1, any letter case). A count that is missing, negative
// or above 32767, a SURVEY INDEX section before PARAM, a short header line, an
// age beyond 16 bits or a file that ends inside the header count as an
// incomplete section: no index is listed.
IndexScan ScanSurveyIndices(const std::vector<std::string>& lines);

// The text of the index list file `vpa_survey_list.txt`, lines ended by CR LF.
std::string WriteSurveyIndexList(const IndexScan& scan);

}  // namespace tools
