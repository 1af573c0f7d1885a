// Standard normal numbers that are the same on every machine and standard
// library: xoshiro256** seeded through splitmix64, Box–Muller pairs.
#pragma once

#include <cstdint>

namespace fw {

class NormalStream {
 public:
  // The four state words are successive splitmix64 outputs from `seed`.
  explicit NormalStream(std::int64_t seed);
  // Uniform in [0, 1) with 53 random bits.
  double uniform();
  // Pairs z0 = r cos(2πu2), z1 = r sin(2πu2) with r = sqrt(-2 ln u1),
  // u1 = (k + 1)/2^53 in (0, 1]; z0 first, then z1.
  double normal();

 private:
  std::uint64_t next();
  std::uint64_t s_[4];
  double spare_ = 0.0;
  bool haveSpare_ = false;
};

}  // namespace fw
