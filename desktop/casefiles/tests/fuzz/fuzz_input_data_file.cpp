// libFuzzer target: arbitrary bytes as the input data file of a case, read
// by the program's reader of every layout (1.4, the converter's 1.3.1, 1.2,
// files without a version line) into the input windows, as File > Open
// reads it. The program is built offscreen once; each input is read into
// fresh input windows from the case state the start-up left. The reader
// takes the file or names what is wrong in a box; a crash, a hang, or a box
// telling of an error the reader did not expect is a finding, and so is a
// file the reader leaves behind changed.
#include <QString>

#include <cstddef>
#include <cstdint>

#include "desktop/casefiles/input_data_reader.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/shell/app.h"
#include "desktop/testing/fuzz_app.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  desktop::testing::FuzzApp& fuzz = desktop::testing::fuzzApp();
  shell::App& app = fuzz.startInput<inputeditor::FrmPin, inputeditor::FrmInput>();

  app.state.DataFileName = fuzz.write(QStringLiteral("case.dat"), data, size);
  casefiles::ReadInputDataFile(app);

  desktop::testing::expectFileHolds(app.state.DataFileName, data, size);
  if (app.state.InputLoading) desktop::testing::finding("the reader left InputLoading set");
  fuzz.settle();
  return 0;
}
