// libFuzzer target: arbitrary bytes as the index list file the lister
// writes beside a VPA/ADAPT file, read into a fresh index selection dialog
// as the import reads it. The reader fills the dialog's list or names what
// is wrong in a box; only a list that says no index is available may be
// deleted. A crash, a hang, a box telling of an error the reader did not
// expect, a failure taken as a list, or the file changed (or deleted
// without that box) is a finding.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

#include "desktop/app/app.h"
#include "desktop/testing/fuzz_app.h"
#include "desktop/vpaimport/frm_vpa_indices.h"
#include "desktop/vpaimport/index_list_file.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  desktop::testing::FuzzApp& fuzz = desktop::testing::fuzzApp();
  shell::App& app = fuzz.startInput<casefiles::FrmVPAIndices>();

  const QString path = fuzz.write(casefiles::IndexListFileName, data, size);
  casefiles::ReadIndexListFile(app, path);

  const bool noIndices =
      fuzz.services().boxTexts() == QStringList{QStringLiteral("Import VPA Failed - No VPA Indices Available")};
  if (!noIndices || platform::fileExists(path)) desktop::testing::expectFileHolds(path, data, size);
  if (app.state.RunSucceeded && (!fuzz.services().boxTexts().isEmpty() || !app.isLoaded<casefiles::FrmVPAIndices>())) {
    desktop::testing::finding("a failed read was taken as a list");
  }
  fuzz.settle();
  return 0;
}
