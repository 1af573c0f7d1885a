// libFuzzer target: arbitrary bytes as the parameter input file of a case,
// read into the parameter window as the parameter browse button reads it:
// the example case's input data file read in once (the number of values
// of each line comes from its dimensions), then each input into a fresh
// parameter window from the case state that read left. The reader takes
// the file or names what is wrong in a box; a crash, a hang, a box telling
// of an error the reader did not expect, or the file left changed is a
// finding.
#include <QString>

#include <cstddef>
#include <cstdint>

#include "desktop/app/app.h"
#include "desktop/casefiles/input_data_reader.h"
#include "desktop/casefiles/parameter_file_reader.h"
#include "desktop/inputcharts/frm_plot_input.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/testing/fuzz_app.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  desktop::testing::FuzzApp& fuzz = desktop::testing::fuzzApp(argc, argv);
  fuzz.start();
  shell::App& app = fuzz.app();
  app.state.DataFileName = fuzz.copyIn(QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod/ns_cod.dat"));
  casefiles::ReadInputDataFile(app);
  if (!app.state.DataFileLoaded || !fuzz.services().boxTexts().isEmpty()) {
    desktop::testing::finding("the example case's input data file was not read in");
  }
  fuzz.settle();
  fuzz.keepState();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  desktop::testing::FuzzApp& fuzz = desktop::testing::fuzzApp();
  shell::App& app = fuzz.startInput<inputcharts::FrmPlotInput, inputeditor::FrmPin>();

  const QString path = fuzz.write(QStringLiteral("case.pin"), data, size);
  app.state.ParamFileName = path;
  casefiles::ReadParameterFile(app);

  desktop::testing::expectFileHolds(path, data, size);
  fuzz.settle();
  return 0;
}
