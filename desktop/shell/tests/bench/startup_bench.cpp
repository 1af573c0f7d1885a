// The desktop program's start-up: from the program started to its main
// window drawn, as a user waits for it. Each start runs the built
// `tervanedesk` as a child with a probe plugin (startup_probe.cpp) that
// reports the time the windows of the start were drawn and ends it there;
// offscreen, and on an X server of the benchmark's own (Xvfb) through Qt's
// X11 platform. A last case counts the dynamic loader's work at the start
// (LD_DEBUG=statistics): symbol relocations, relative relocations and the
// loader's time.
//   shell_startup_bench [benchmark options]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#if defined(__x86_64__)
#include <x86intrin.h>
#endif

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/screen/tests/virtual_screen.h"

extern char** environ;

namespace {

const char* const Program = TERVANE_BIN_DIR "/tervanedesk";

// The X server of the X11 case (its display is empty when it could not be
// started) and the authority file its clients show their cookie from.
std::string xDisplay;
std::string xAuthority;
std::string xError;

long long monotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// This process's environment with `settings` put in.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& settings) {
  std::vector<std::string> words;
  for (char** entry = environ; *entry; ++entry) {
    const std::string word = *entry;
    if (!settings.contains(word.substr(0, word.find('=')))) words.push_back(word);
  }
  for (const auto& [name, value] : settings) words.push_back(name + "=" + value);
  return words;
}

// The settings of a start on the platform `platform` ("offscreen", "xcb").
std::map<std::string, std::string> startSettings(const std::string& platform) {
  std::map<std::string, std::string> settings = {{"QT_QPA_PLATFORM", platform},
                                                 {"QT_PLUGIN_PATH", TERVANE_STARTUP_PROBE_DIR},
                                                 {"QT_QPA_GENERIC_PLUGINS", "tervanestartupprobe"}};
  if (platform == "xcb") {
    settings["DISPLAY"] = xDisplay;
    settings["XAUTHORITY"] = xAuthority;
  }
  return settings;
}

struct Start {
  long long nanoseconds = 0;  // from the start to the windows drawn
  std::string error;          // why there is no figure
};

// One start of the program, ended by the probe once its windows are drawn.
Start startProgram(const std::map<std::string, std::string>& settings) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return {0, std::string("no pipe: ") + std::strerror(errno)};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> words = environmentWith(settings);
  std::vector<char*> environment;
  for (std::string& word : words) environment.push_back(word.data());
  environment.push_back(nullptr);
  std::string name = Program;
  char* argv[] = {name.data(), nullptr};

  const long long started = monotonicNanoseconds();
  pid_t child = -1;
  const int spawned = posix_spawn(&child, Program, &actions, nullptr, argv, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  std::string said;
  char chunk[64];
  for (ssize_t got; (got = read(ends[0], chunk, sizeof chunk)) != 0;) {
    if (got > 0) said.append(chunk, static_cast<size_t>(got));
    else if (errno != EINTR) break;
  }
  close(ends[0]);
  if (spawned != 0) return {0, std::string(Program) + " could not be started: " + std::strerror(spawned)};
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (said.empty()) return {0, "the program ended without drawing its windows (status " + std::to_string(status) + ")"};
  return {std::atoll(said.c_str()) - started, {}};
}

void BM_StartUpToMainWindowDrawn(benchmark::State& state, const char* platform) {
  if (std::string(platform) == "xcb" && xDisplay.empty()) {
    state.SkipWithError(("no X server: " + xError).c_str());
    return;
  }
  const std::map<std::string, std::string> settings = startSettings(platform);
  for (auto _ : state) {
    const Start start = startProgram(settings);
    if (!start.error.empty()) {
      state.SkipWithError(start.error.c_str());
      break;
    }
    state.SetIterationTime(static_cast<double>(start.nanoseconds) * 1e-9);
  }
}
BENCHMARK_CAPTURE(BM_StartUpToMainWindowDrawn, offscreen, "offscreen")
    ->UseManualTime()->Iterations(1)->Repetitions(11)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpToMainWindowDrawn, xcb, "xcb")
    ->UseManualTime()->Iterations(1)->Repetitions(11)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The processor's time-stamp counter ticks per millisecond, the unit of the
// loader's times; 0 where there is none.
double cyclesPerMillisecond() {
#if defined(__x86_64__)
  const long long from = monotonicNanoseconds();
  const unsigned long long cycles = __rdtsc();
  while (monotonicNanoseconds() - from < 20000000LL) {
  }
  return static_cast<double>(__rdtsc() - cycles) * 1e6 / static_cast<double>(monotonicNanoseconds() - from);
#else
  return 0;
#endif
}

// The figures the loader's statistics give: "<what>: <number>" after the
// process number.
std::map<std::string, double> loaderFigures(const std::string& file) {
  std::map<std::string, double> figures;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const size_t colon = line.rfind(':');
    if (colon == std::string::npos) continue;
    std::string what = line.substr(0, colon);
    what.erase(0, what.find_first_not_of("0123456789: \t"));
    std::istringstream number(line.substr(colon + 1));
    double value = 0;
    if (number >> value) figures[what] = value;
  }
  return figures;
}

void BM_LoaderWorkAtStart(benchmark::State& state) {
  // A fresh folder of its own (mkdtemp): the loader writes its figures
  // there, and each file is removed after it is read.
  std::string made = (std::filesystem::temp_directory_path() / "startup_bench.XXXXXX").string();
  if (!::mkdtemp(made.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path folder = made;
  std::map<std::string, std::string> settings = startSettings("offscreen");
  settings["LD_DEBUG"] = "statistics";
  settings["LD_DEBUG_OUTPUT"] = (folder / "ld").string();
  const double perMillisecond = cyclesPerMillisecond();
  std::map<std::string, double> figures;
  for (auto _ : state) {
    const Start start = startProgram(settings);
    if (!start.error.empty()) {
      state.SkipWithError(start.error.c_str());
      break;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      figures = loaderFigures(entry.path().string());
      std::filesystem::remove(entry.path());
    }
    const double loaderCycles = figures["total startup time in dynamic loader"];
    state.SetIterationTime(perMillisecond > 0 ? loaderCycles / perMillisecond * 1e-3 : 0);
  }
  std::filesystem::remove_all(folder);
  state.counters["relocations"] = figures["number of relocations"];
  state.counters["from_cache"] = figures["number of relocations from cache"];
  state.counters["relative"] = figures["number of relative relocations"];
  if (perMillisecond > 0) {
    state.counters["relocating_ms"] = figures["time needed for relocation"] / perMillisecond;
    state.counters["loading_ms"] = figures["time needed to load objects"] / perMillisecond;
  }
}
BENCHMARK(BM_LoaderWorkAtStart)
    ->UseManualTime()->Iterations(1)->Repetitions(11)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The X server of the X11 case, one for all its starts (each start is a
  // client that comes and goes).
  desktop::screen::VirtualScreen screen(1366, 768);
  xDisplay = screen.display();
  xAuthority = screen.authority();
  xError = screen.error();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
