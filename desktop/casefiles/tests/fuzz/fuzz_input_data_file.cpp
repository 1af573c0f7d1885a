// libFuzzer target: arbitrary bytes as the input data file of a case, read
// by the program's reader of every layout (1.4, the converter's 1.3.1, 1.2,
// files without a version line) into the input windows, as File > Open
// reads it. The program and its input windows are built offscreen once and
// each input is opened as a user opens one file after another: from the
// case the input before left (read or rejected), with the input window
// emptied as File > Open empties it before it reads. The reader takes the
// file or names what is wrong in a box; a crash, a hang, an error that
// escapes the emptying or the reader, or a box telling of an error the
// reader did not expect is a finding, and so is a file the reader leaves
// behind changed. A finding that needs the input before it replays with
// that input first: this binary runs the files it is given in turn. With
// TERVANE_FUZZ_KEEP_INPUTS naming a folder, the last 16 inputs of each
// process are kept there, so that a finding of a long run (of several
// workers) can be replayed from the inputs that led to it.
#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "desktop/app/app.h"
#include "desktop/casefiles/input_data_reader.h"
#include "desktop/inputeditor/reset_input_form.h"
#include "desktop/testing/fuzz_app.h"

namespace {

constexpr int KeptInputs = 16;

void keepInput(const std::uint8_t* data, std::size_t size) {
  static const QString folder = qEnvironmentVariable("TERVANE_FUZZ_KEEP_INPUTS");
  if (folder.isEmpty()) return;
  static const QString process = QDir(folder).filePath(QString::number(QCoreApplication::applicationPid()));
  static int count = 0;
  // Input n as <process>-<n mod 16>.dat; a replay takes them from the one
  // after the last written, in turn.
  desktop::testing::writeInput(process + QStringLiteral("-%1.dat").arg(count++ % KeptInputs, 2, 10, QChar(u'0')), data, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  keepInput(data, size);
  desktop::testing::FuzzApp& fuzz = desktop::testing::fuzzApp();
  shell::App& app = fuzz.app();
  app.state.DataFileLoaded = false;
  inputeditor::ResetInputForm(app);

  app.state.DataFileName = fuzz.write(QStringLiteral("case.dat"), data, size);
  casefiles::ReadInputDataFile(app);

  desktop::testing::expectFileHolds(app.state.DataFileName, data, size);
  if (app.state.InputLoading) desktop::testing::finding("the reader left InputLoading set");
  fuzz.settle();
  return 0;
}
