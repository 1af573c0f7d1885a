/*
 * Implements the shared foundations declared in fw_base.h. Every detected error goes through fail,
 * which writes the message and calls ad_exit with status 1. ad_exit flushes the streams, runs the
 * hook only on the main thread and ends the process. The per-thread block pool returns its free
 * lists to the system when a thread ends. Each tape's reset rewinds its counters and takes a
 * generation unique in the process, and its buffers only grow, by doubling.
 */
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "dvariable.h"

namespace {
// Set during static initialisation, so it names the thread that ran that initialisation.
const std::thread::id mainThread = std::this_thread::get_id();
fw::ExitHook exitHook = nullptr;
}

void fw::setExitHook(ExitHook hook) { exitHook = hook; }

void ad_exit(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  // If the hook returns, the process still ends through std::exit below.
  if (exitHook && std::this_thread::get_id() == mainThread) exitHook(status);
  // From a worker thread (the Hessian's), end at once: the other threads are
  // still using what a normal exit would destroy.
  if (std::this_thread::get_id() != mainThread) std::_Exit(status);
  std::exit(status);
}

namespace fw {

namespace {
Tape mainTape;
}  // namespace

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

const char* intern(const char* name) {
  if (!name) return nullptr;
  static std::mutex m;
  // Set nodes never move, so each returned c_str stays valid, and a repeated name gives back the
  // same pointer.
  static std::set<std::string> names;
  std::lock_guard<std::mutex> lock(m);
  return names.insert(name).first->c_str();
}

#ifndef FW_ADDRESS_SANITIZER
namespace pool {

constinit thread_local FreeLists freeLists{};

namespace {
struct ReleaseAtThreadEnd {
  ~ReleaseAtThreadEnd() {
    for (void*& h : freeLists.head)
      while (h) {
        // The first word of a free block holds the next block of its list.
        void* next = *static_cast<void**>(h);
        ::operator delete(h);
        h = next;
      }
  }
};
thread_local ReleaseAtThreadEnd releaseAtThreadEnd;
}  // namespace

// A thread makes the guard that empties its lists when it first takes a
// block from the system.
void* fromSystem(int k, std::size_t bytes) {
  // Larger blocks are not pooled: poolFreeClass deletes them directly, because their class exceeds
  // maxShift.
  if (k > maxShift) return ::operator new(bytes);
  // Touching the thread_local constructs it on this thread, so its destructor runs when the thread
  // ends.
  static_cast<void>(&releaseAtThreadEnd);
  return ::operator new(std::size_t(1) << k);
}

}  // namespace pool
#endif

void sqrtAtZero() { fail("Attempting to take the derivative of sqrt(prevariable x) at x=0"); }

namespace {
// Generations are unique over all tapes of the process, so a value recorded
// on one thread's tape is a constant on every other tape.
std::uint32_t nextGeneration() {
  static std::atomic<std::uint32_t> counter{0};
  std::uint32_t g;
  do {
    g = ++counter;
  } while (g == 0 || g == Tape::notRecording);
  return g;
}
}  // namespace

void Tape::reset(bool record) {
  nNodes = 0;
  nEntries = 0;
  nextBlock = blocks.data();
  start[0] = 0;
  setScalarLimit();
  gen = record ? nextGeneration() : notRecording;
}

void Tape::grow(std::size_t nodes, std::size_t entries) {
  if (std::size_t(nEntries) + entries >= limit || std::size_t(nNodes) + nodes + 1 >= limit)
    fail("Error: the derivative tape of one evaluation is beyond its limit of 2147483647 entries");
  auto enough = [](auto& v, std::size_t needed) {
    std::size_t n = std::max<std::size_t>(v.size(), 64);
    while (n < needed) n *= 2;
    if (n > v.size()) v.resize(n);
  };
  enough(partial, std::size_t(nEntries) + entries);
  enough(arg, std::size_t(nEntries) + entries);
  enough(start, std::size_t(nNodes) + nodes + 1);
  entrySize = partial.size();
  startSize = start.size();
  setScalarLimit();
}

std::int32_t Tape::node2Growing(std::int32_t i0, double d0, std::int32_t i1, double d1) {
  grow(1, 2);
  return node2(i0, d0, i1, d1);
}

void Tape::growBlocks() {
  const std::ptrdiff_t used = nextBlock - blocks.data();
  // Resizing may move the storage, so nextBlock is rebuilt from its offset.
  blocks.resize(2 * blocks.size());
  nextBlock = blocks.data() + used;
  blocksEnd = blocks.data() + blocks.size();
}

}  // namespace fw
