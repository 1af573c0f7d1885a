// Foundations shared by every part of the estimation framework: the fatal
// error exit, interned container names and the thread's derivative tape.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Ends the program with the given status after flushing the console streams.
[[noreturn]] void ad_exit(int status);

namespace fw {

// Writes the message and a line end to standard error and ends the run with
// status 1: the framework's reaction to every error it detects.
[[noreturn]] void fail(const std::string& message);

// An index outside a container's range: names the container and the index.
[[noreturn]] void indexError(const char* name, long index, long lb, long ub);

// Two containers combined element by element must have the same index range.
[[noreturn]] void shapeError(const char* operation, long lb1, long ub1, long lb2, long ub2);

// A stable copy of a container's name; lives until the program ends.
const char* intern(const char* name);

// One reverse-mode tape per thread. Every differentiable scalar carries the
// generation of the tape it was recorded on; a scalar from another generation
// (an earlier evaluation, or one computed while recording was off) is a
// constant here, so a node of an old tape is never followed.
//
// Node k of the tape has the arguments arg[start[k]] .. arg[start[k+1]-1] with
// the partial derivatives of node k with respect to each; the reverse sweep
// walks the nodes backwards once.
struct Tape {
  static constexpr std::uint32_t notRecording = 0xffffffffu;

  std::uint32_t gen = notRecording;
  std::vector<std::uint32_t> start{0};
  std::vector<std::int32_t> arg;
  std::vector<double> partial;
  std::vector<double> adjoint;

  bool recording() const { return gen != notRecording; }
  std::int32_t nodes() const { return std::int32_t(start.size()) - 1; }

  // Starts a new generation: recording when `record`, else values only.
  // Keeps the buffers' capacity, so later evaluations allocate nothing.
  void reset(bool record);

  void push(std::int32_t index, double d) {
    arg.push_back(index);
    partial.push_back(d);
  }
  // Closes the node whose arguments were just pushed; returns its index.
  std::int32_t close() {
    start.push_back(std::uint32_t(arg.size()));
    return std::int32_t(start.size()) - 2;
  }

  // Reverse sweep from one node: adjoint[k] is d(node out)/d(node k) after.
  void reverse(std::int32_t out);
};

extern constinit thread_local Tape* g_tape;

// Runs the calling thread on `tape` for the lifetime of this object.
class TapeScope {
 public:
  explicit TapeScope(Tape& tape) : saved_(g_tape) { g_tape = &tape; }
  ~TapeScope() { g_tape = saved_; }
  TapeScope(const TapeScope&) = delete;
  TapeScope& operator=(const TapeScope&) = delete;

 private:
  Tape* saved_;
};

}  // namespace fw
