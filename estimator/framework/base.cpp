/*
 * Supplies the runtime shared by the framework. Errors print one message and end the process with
 * status 1. intern gives each distinct name one lasting pointer. Each thread gets a tape pointer
 * that starts at one process-wide main tape. Tape::reset clears the recording and draws a fresh
 * generation number. Tape::reverse sweeps adjoints back from an output node to node 0. Generations
 * tell a tape's own values apart from those recorded elsewhere.
 */
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <set>
#include <string>

#include "dvariable.h"

void ad_exit(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::exit(status);
}

namespace fw {

namespace {
Tape mainTape;
}  // namespace

// Every thread's copy of this pointer starts at the same mainTape; a thread that wants its own
// tape must point g_tape somewhere else before it records.
constinit thread_local Tape* g_tape = &mainTape;

void fail(const std::string& message) {
  std::cout.flush();
  std::cerr << message << std::endl;
  ad_exit(1);
}

void indexError(const char* name, long index, long lb, long ub) {
  fail("Error: index " + std::to_string(index) + " is outside the range " + std::to_string(lb) + ".." +
       std::to_string(ub) + " of " + (name ? name : "an unnamed container"));
}

void shapeError(const char* operation, long lb1, long ub1, long lb2, long ub2) {
  fail(std::string("Error: index ranges differ in ") + operation + ": " + std::to_string(lb1) + ".." +
       std::to_string(ub1) + " and " + std::to_string(lb2) + ".." + std::to_string(ub2));
}

// std::set never moves its nodes, so the returned pointer stays valid for the whole run, and equal
// names always give the same pointer. The mutex serialises calls from different threads.
const char* intern(const char* name) {
  if (!name) return nullptr;
  static std::mutex m;
  static std::set<std::string> names;
  std::lock_guard<std::mutex> lock(m);
  return names.insert(name).first->c_str();
}

void sqrtAtZero() { fail("Attempting to take the derivative of sqrt(prevariable x) at x=0"); }

namespace {
// Generations are unique over all tapes of the process, so a value recorded
// on one thread's tape is a constant on every other tape.
std::uint32_t nextGeneration() {
  static std::atomic<std::uint32_t> counter{0};
  std::uint32_t g;
  do {
    // Neither 0 nor notRecording is ever handed out, even after the 32-bit counter wraps, so a
    // recording tape never carries either value.
    g = ++counter;
  } while (g == 0 || g == Tape::notRecording);
  return g;
}
}  // namespace

void Tape::reset(bool record) {
  // Only the first offset is kept. It is the start of node 0's entries, so node k's entries are
  // start[k]..start[k+1]-1 once nodes are recorded again.
  start.resize(1);
  arg.clear();
  partial.clear();
  gen = record ? nextGeneration() : notRecording;
}

void Tape::reverse(std::int32_t out) {
  const std::int32_t n = nodes();
  adjoint.assign(std::size_t(n), 0.0);
  // With an out-of-range output, every adjoint stays zero instead of being read outside the
  // arrays.
  if (out < 0 || out >= n) return;
  adjoint[std::size_t(out)] = 1.0;
  const std::uint32_t* s = start.data();
  const std::int32_t* a = arg.data();
  const double* p = partial.data();
  double* adj = adjoint.data();
  // Nodes after out cannot feed it and are skipped. Walking downward gives a correct sweep only if
  // each entry's argument a[j] is an earlier node, so its adjoint is complete before it is passed
  // on.
  for (std::int32_t k = out; k >= 0; --k) {
    const double w = adj[k];
    if (w == 0.0) continue;
    for (std::uint32_t j = s[k]; j < s[k + 1]; ++j) adj[a[j]] += p[j] * w;
  }
}

}  // namespace fw
