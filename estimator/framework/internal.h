// Framework internals shared by the command line, the declarations and the
// driver; not part of the model-facing interface.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace fw {

// Command-line settings of the driver (-1 or false: not given).
struct Options {
  bool nohess = false;
  bool est = false;
  bool nox = false;
  int maxfn = -1;
  double crit = -1.0;
  int maxph = -1;
  int phase = -1;
  int iprint = -1;
};
Options& options();

// Reads the driver's options from the command line; warns about options it
// does not support; answers -?/-help with the usage text and exit 0.
void parseOptions(int argc, char** argv);
std::string usageText(const std::string& program);

// The program name: file name of argv[0], lower case, without extension.
std::string programName(const char* argv0);

// Phase state shared with current_phase() and the report file name.
void setPhase(int phase, int lastPhase);
int lastPhase();

// Writes `path` through a temporary file in the same folder and a rename, so
// the file is complete or absent. False (with a message) on failure.
bool writeFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write);

// Whether the user typed "q" on standard input; reads only input that is
// already waiting, never blocks.
bool quitRequested();

// The sine transform of bounded parameters and its derivative.
double boundedValue(double y, double a, double b);
double boundedSlope(double y, double a, double b);
double boundedInverse(double x, double a, double b);

}  // namespace fw
