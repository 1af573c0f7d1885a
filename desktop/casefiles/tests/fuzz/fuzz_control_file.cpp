// libFuzzer target: arbitrary bytes as a control file in the folder of the
// example case (its input data and parameter input files copied there), read
// as File > Open reads it: the description, the two files it names found
// (a bare name in the current folder, which is that folder) and read into
// fresh input windows, then the outputs checked. The reader takes the case
// or names what is wrong in a box; a crash, a hang, a box telling of an
// error the reader did not expect, or any of the three files left changed
// is a finding.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "desktop/app/app.h"
#include "desktop/casefiles/control_file.h"
#include "desktop/inputcharts/frm_plot_input.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/testing/fuzz_app.h"

namespace {

// The example case's files in the program's folder, with what they hold.
std::vector<std::pair<QString, QByteArray>>& caseFiles() {
  static std::vector<std::pair<QString, QByteArray>> files;
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  desktop::testing::FuzzApp& fuzz = desktop::testing::fuzzApp(argc, argv);
  fuzz.start();
  for (const char* name : {"ns_cod.dat", "ns_cod.pin"}) {
    const QString copy = fuzz.copyIn(QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod/") + QLatin1String(name));
    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly)) desktop::testing::finding("the example case was not copied");
    caseFiles().emplace_back(copy, file.readAll());
  }
  // Where the open dialog leaves it: the control file's folder.
  fuzz.services().setCurrentFolder(fuzz.path(QString()));
  fuzz.keepState();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  desktop::testing::FuzzApp& fuzz = desktop::testing::fuzzApp();
  shell::App& app = fuzz.startInput<inputcharts::FrmPlotInput, inputeditor::FrmPin, inputeditor::FrmInput>();

  app.state.ControlFileName = fuzz.write(QStringLiteral("case.ctl"), data, size);
  casefiles::ReadControlFile(app);

  desktop::testing::expectFileHolds(fuzz.path(QStringLiteral("case.ctl")), data, size);
  for (const auto& [path, bytes] : caseFiles()) desktop::testing::expectFileHolds(path, bytes);
  if (app.state.InputLoading) desktop::testing::finding("the reader left InputLoading set");
  fuzz.settle();
  return 0;
}
