/*
 * Produces reproducible standard normal numbers. splitmix64 expands the seed into four state
 * words, next() steps xoshiro256**, and uniform() and normal() build doubles from the top 53 bits
 * of its output. normal() makes Box–Muller pairs: it returns the cosine value and keeps the sine
 * value in spare_ for the next call.
 */
#include "randn.h"

#include <cmath>

namespace fw {

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
inline std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

NormalStream::NormalStream(std::int64_t seed) {
  std::uint64_t x = static_cast<std::uint64_t>(seed);
  for (auto& w : s_) w = splitmix64(x);
}

std::uint64_t NormalStream::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

double NormalStream::uniform() { return double(next() >> 11) * 0x1.0p-53; }

double NormalStream::normal() {
  if (haveSpare_) {
    haveSpare_ = false;
    return spare_;
  }
  // The +1 keeps u1 in (0, 1], so log(u1) stays finite; for k = 0, u1 = 2^-53.
  const double u1 = double((next() >> 11) + 1) * 0x1.0p-53;
  const double u2 = uniform();
  const double r = std::sqrt(-2.0 * std::log(u1));
  const double a = 2.0 * M_PI * u2;
  spare_ = r * std::sin(a);
  haveSpare_ = true;
  return r * std::cos(a);
}

}  // namespace fw
