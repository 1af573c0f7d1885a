// What the result readers' fuzz targets share: the program built offscreen
// once, with the fixture case "full" (every result table filled) opened
// in its folder and its stored outputs scanned in, as after Model > Scan
// Model Results. A target writes its input over one of the case's outputs
// and runs that file's reader (readInput); each input starts from the case
// state the first scan left.
#pragma once

#include <cstddef>
#include <cstdint>

#include <QString>

#include "desktop/app/case_state.h"
#include "desktop/testing/fuzz_app.h"

namespace results::fuzzing {

// The program with the case scanned in, made on the first call from
// LLVMFuzzerInitialize's arguments.
desktop::testing::FuzzApp& scannedCase(int* argc = nullptr, char*** argv = nullptr);

// Which windows an input starts without (the reader makes them again as it
// asks for them): the three result windows, or "Output Parameters" alone.
enum class Fresh { ResultWindows, Parameters };

// One input: the windows `fresh` names unloaded, the case state as the
// first scan left it, the input's bytes as the case's file `file`
// (&CaseState::ReportFileName, ...), and the reader `read`. A finding (a
// trap) when the reader changed that file, left the hourglass on, or showed
// a box telling of an error it did not expect.
void readInput(QString shell::CaseState::*file, void (*read)(shell::App&), Fresh fresh, const std::uint8_t* data,
               std::size_t size);

}  // namespace results::fuzzing
