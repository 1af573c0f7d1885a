/*
 * Builds the program once with the fixture case scanned in, then runs each fuzz input against it.
 * Every input restores the kept case state, writes its bytes over one case output, runs that
 * file's reader, and checks the file and the pointer afterwards.
 */
#include "desktop/results/tests/fuzz/scanned_case.h"

#include <cstdio>

#include "desktop/app/app.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "desktop/results/report_reader.h"
#include "desktop/testing/result_case.h"

namespace results::fuzzing {

desktop::testing::FuzzApp& scannedCase(int* argc, char*** argv) {
  // The static is built by the lambda on the first call only, so argc and argv matter only then;
  // later calls with the default nulls return the same program.
  static desktop::testing::FuzzApp& fuzz = [&]() -> desktop::testing::FuzzApp& {
    desktop::testing::FuzzApp& made = desktop::testing::fuzzApp(argc, argv);
    made.start();
    testing::OpenStoredCase(made.app(), QStringLiteral(TERVANE_TEST_SOURCE_DIR "/tests/fixtures/full"),
                            QStringLiteral("full"), made.path(QStringLiteral("full")));
    ScanModelResults(made.app());
    // A failed scan or any box would make every input start from a broken case, so the fuzzer
    // stops at once.
    if (!made.app().state.ResultsLoaded || !made.services().boxTexts().isEmpty()) {
      std::fprintf(stderr, "the fixture case was not scanned in: %s\n",
                   qPrintable(made.services().boxTexts().join(u'\n')));
      std::abort();
    }
    made.settle();
    // Kept only after settle, so each input starts from the settled scanned state.
    made.keepState();
    return made;
  }();
  return fuzz;
}

void readInput(QString shell::CaseState::*file, void (*read)(shell::App&), Fresh fresh, const std::uint8_t* data,
               std::size_t size) {
  desktop::testing::FuzzApp& fuzz = scannedCase();
  shell::App& app = fuzz.app();
  if (fresh == Fresh::ResultWindows) {
    fuzz.startInput<resultcharts::FrmOutput, FrmOutputData, FrmSTD>();
  } else {
    fuzz.startInput<FrmSTD>();
  }
  // The path is read after startInput, from the state that input starts with.
  const QString path = app.state.*file;
  desktop::testing::writeInput(path, data, size);
  read(app);

  // A reader that writes to the file it reads is a finding.
  desktop::testing::expectFileHolds(path, data, size);
  if (fuzz.services().mousePointer() != platform::MousePointer::Default) {
    desktop::testing::finding("the reader left the hourglass on");
  }
  fuzz.settle();
}

}  // namespace results::fuzzing
