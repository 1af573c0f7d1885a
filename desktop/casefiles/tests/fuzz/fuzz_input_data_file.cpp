// libFuzzer target: arbitrary bytes as the input data file of a case, read
// by the program's reader of every layout (1.4, the converter's 1.3.1, 1.2,
// files without a version line) into the input windows, as File > Open
// reads it. The program is built offscreen once; each input is read into
// fresh input windows from the case state the start-up left. The reader
// takes the file or names what is wrong in a box; a crash, a hang, or a box
// telling of an error the reader did not expect is a finding, and so is a
// file the reader leaves behind changed.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "desktop/casefiles/input_data_reader.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/shell/app.h"
#include "desktop/testing/fuzz_app.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  desktop::testing::fuzzApp(argc, argv).start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  desktop::testing::FuzzApp& fuzz = desktop::testing::fuzzApp();
  shell::App& app = fuzz.app();
  app.unload<inputeditor::FrmPin>();
  app.unload<inputeditor::FrmInput>();
  fuzz.settle();
  fuzz.restoreState();

  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  app.state.DataFileName = fuzz.write(QStringLiteral("case.dat"), data, size);
  casefiles::ReadInputDataFile(app);

  QFile file(app.state.DataFileName);
  if (!file.open(QIODevice::ReadOnly) || file.readAll() != bytes) {
    std::fprintf(stderr, "the reader changed the input data file\n");
    __builtin_trap();
  }
  if (app.state.InputLoading) {
    std::fprintf(stderr, "the reader left InputLoading set\n");
    __builtin_trap();
  }
  fuzz.settle();
  return 0;
}
