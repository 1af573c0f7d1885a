// libFuzzer target: arbitrary bytes as the settings file "TERVANE.CFG" in
// the program's folder, read over the settings of a started program, as at
// start-up. The program is built offscreen once; each input starts from the
// settings the start-up left. Whatever the file holds, a year range it sets
// has its first year below its last and the counts stay at 1 or more; a crash,
// or a box telling of an error the reader did not expect, is a finding.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "desktop/app/app.h"
#include "desktop/app/settings.h"
#include "desktop/testing/fuzz_app.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  desktop::testing::FuzzApp& fuzz = desktop::testing::fuzzApp();
  shell::App& app = fuzz.startInput<>();
  const shell::CaseState started = app.state;
  desktop::testing::writeInput(shell::settingsFilePath(app), data, size);
  shell::ReadSettingsFile(app);
  const shell::CaseState& s = app.state;
  const bool yearsChanged = s.YearListMin != started.YearListMin || s.YearListMax != started.YearListMax;
  if ((yearsChanged && s.YearListMin >= s.YearListMax) || s.MaxAges < 1 || s.MaxSurveys < 1) {
    std::fprintf(stderr, "settings read: years %d..%d, ages %d, surveys %d\n", s.YearListMin, s.YearListMax,
                 s.MaxAges, s.MaxSurveys);
    __builtin_trap();
  }
  fuzz.settle();
  return 0;
}
