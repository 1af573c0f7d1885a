// The run's phase, the keyboard watch and the atomic file writer of the
// framework's outputs.
#include "internal.h"

#include <poll.h>
#include <unistd.h>

#include <iostream>

#include "function_minimizer.h"
#include "output_file.h"

namespace {
int g_phase = 0;
int g_lastPhase = 1;
}  // namespace

int current_phase() { return g_phase; }

namespace fw {

void setPhase(int phase, int last) {
  g_phase = phase;
  g_lastPhase = last;
}
int lastPhase() { return g_lastPhase; }

bool quitRequested() {
  // Once standard input reports an error or reaches its end, this stays set and later calls return
  // false without polling.
  static bool inputClosed = false;
  if (inputClosed) return false;
  // Reads one byte at a time and drops every byte that is not q or Q, so the loop stops only on a
  // quit key or when no input is waiting.
  for (;;) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    // A timeout of 0 makes the poll return at once.
    if (::poll(&p, 1, 0) <= 0) return false;
    if (p.revents & (POLLNVAL | POLLERR)) {
      inputClosed = true;
      return false;
    }
    char c = 0;
    const ssize_t n = ::read(STDIN_FILENO, &c, 1);
    if (n <= 0) {
      inputClosed = true;
      return false;
    }
    if (c == 'q' || c == 'Q') return true;
  }
}

bool writeFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write) {
  // Succeeds only when write_output_file reports written; any other status prints an error and
  // returns false.
  if (write_output_file(path, write) == OutputStatus::written) return true;
  std::cerr << "Error: could not write " << path << std::endl;
  return false;
}

}  // namespace fw
