// Writes a case in the files the desktop program keeps: the input data file
// (format version 1.4), the parameter input file and the control file, each
// line ended with CR LF.
#pragma once

#include "estimator/tests/casegen/case_data.h"

#include <filesystem>
#include <string>

namespace casegen {

// Shortest text that reads back as the same double ("0.2", "1e-06", "12345").
std::string number_text(double value);

std::string data_file_text(const CaseData& data, const std::string& description,
                           const std::string& path_in_header);

// What the parameter input file holds in the blocks of the parameters that
// the case's model choices leave unused (the parametric fishery curve of a
// nonparametric fishery, gamma of a flat-topped curve, the period or annual
// matrices of the other fishery models, ...): the start values given, or
// the texts the desktop program writes there ("-2.0", "0.0", "1.0" and "1"
// for each value), so that the desktop program opens and saves the case
// without changing those lines.
enum class UnusedBlocks { AsGiven, AsDesktopWrites };

std::string parameter_file_text(const CaseData& data, const CaseParams& params,
                                const std::string& description,
                                const std::string& path_in_header,
                                UnusedBlocks unused = UnusedBlocks::AsGiven);
std::string control_file_text(const std::string& description, const std::string& pin_name,
                              const std::string& dat_name);

// Writes <folder>/<name>.dat, .pin and .ctl; the control file names the other
// two by their bare names, as it does for files beside it.
void write_case(const std::filesystem::path& folder, const std::string& name,
                const CaseData& data, const CaseParams& params,
                const std::string& description,
                UnusedBlocks unused = UnusedBlocks::AsGiven);

// Writes one text file whole, through the suite's atomic writer; throws
// textio::FileError (a std::runtime_error) when it cannot.
void write_text_file(const std::filesystem::path& path, const std::string& text);

}  // namespace casegen
