#pragma once

#include <memory>

#include "desktop/app/case_files.h"

namespace shell {
class App;
}

namespace casefiles {

// The case files as the input windows reach them through the App
// (`app.caseFiles()`, desktop/app/case_files.h): the maker whoever builds
// the App hands it.
std::unique_ptr<shell::CaseFiles> makeCaseFiles(shell::App& app);

}  // namespace casefiles
