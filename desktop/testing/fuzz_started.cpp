// The one-time set-up of a desktop fuzz target whose inputs start from the
// program as the start-up leaves it: listed among the target's SOURCES
// (libFuzzer finds LLVMFuzzerInitialize only in the target's own objects).
#include "desktop/testing/fuzz_app.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  desktop::testing::fuzzApp(argc, argv).start();
  return 0;
}
