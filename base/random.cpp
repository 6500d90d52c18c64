/*
 * Spreads one 64-bit seed over four state words that every seeded draw steps on, or replays a
 * checked list through a cursor.
 */
#include "base/random.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/float_text.h"

namespace lv {

namespace {
// Advances the caller's x through the reference, so the constructor's two calls yield different
// words from one seed.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
void RequireUnitInterval(float v) {
  // Asked as what is allowed, so NaN fails both comparisons and is refused too.
  if (v >= 0.0f && v < 1.0f) return;
  throw std::invalid_argument("scripted Rnd value " + ShortestText(v) + " lies outside [0, 1)");
}
}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed) {
  const std::uint64_t a = SplitMix(seed);
  const std::uint64_t b = SplitMix(seed);
  s_[0] = static_cast<std::uint32_t>(a);
  s_[1] = static_cast<std::uint32_t>(a >> 32);
  s_[2] = static_cast<std::uint32_t>(b);
  s_[3] = static_cast<std::uint32_t>(b >> 32);
}

float SeededRandom::Next() {
  const std::uint32_t result = s_[0] + s_[3];
  const std::uint32_t t = s_[1] << 9;
  // The order matters: s_[1] and s_[0] take in the already changed s_[2] and s_[3], while t keeps
  // the old s_[1].
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = (s_[3] << 11) | (s_[3] >> 21);
  // The top 24 bits fit a float exactly: 0xFFFFFFFF gives 16777215 / 16777216, just below 1, where
  // all 32 bits would round up to 1.0.
  return static_cast<float>(result >> 8) * (1.0f / 16777216.0f);
}

SeededRandom ClockSeededRandom() { return SeededRandom(ClockSeed()); }

std::uint64_t ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

ScriptedRandom::ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {
  for (const float v : values_) RequireUnitInterval(v);
}

void ScriptedRandom::Append(std::size_t count, float v) {
  // Checked before the insert, so a refused value leaves the list as it was.
  RequireUnitInterval(v);
  values_.insert(values_.end(), count, v);
}

float ScriptedRandom::Next() {
  if (next_ >= values_.size()) {
    throw std::logic_error("scripted Rnd exhausted after " + std::to_string(values_.size()) +
                           " draws");
  }
  return values_[next_++];
}

}  // namespace lv
