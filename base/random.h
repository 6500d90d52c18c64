// The source behind Rnd: single-precision uniform numbers in [0, 1), one draw per call.
// The saver uses a clock-seeded source; tests use a seeded one (repeatable runs, statistics)
// or a scripted one (exact values in an exact order). The scene owns the pointer to its
// source; nothing keeps a global generator.
//
// Not virtual: the particle pass and the bursts draw hundreds of times a frame, and the seeded
// generator's few integer operations then inline into them. A scripted source is the one other
// kind, reached on a branch that a running show always predicts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace lv {

class RandomSource {
 public:
  float Next();
  // The next N draws, in order: the very values N calls of Next give. The generator stays in
  // registers across them, where single calls pass it through memory from one draw to the next.
  template <int N>
  [[gnu::always_inline]] std::array<float, N> Draws();

 protected:
  RandomSource() = default;
  explicit RandomSource(bool scripted) : scripted_(scripted) {}
  // xoshiro128+ with 24 random bits per draw, so every value is an exact float in [0, 1) and
  // 1.0 never comes up.
  float NextSeeded() { return Step(s_); }
  static float Step(std::uint32_t (&s)[4]);

  std::uint32_t s_[4] = {};

 private:
  bool scripted_ = false;
};

class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed);
};

// Seeded once from the wall clock, as the saver's load handler asks.
SeededRandom ClockSeededRandom();
// That seed: the wall clock in nanoseconds.
std::uint64_t ClockSeed();

// Hands out the listed values in order; drawing one more than listed is a test bug and
// throws std::logic_error (never a RuntimeError, so Main's exit path cannot swallow it).
// A value outside [0, 1) is a typo that would index past the end of a table in the bursts or
// the launch, so it is refused where it is listed: std::invalid_argument.
class ScriptedRandom : public RandomSource {
 public:
  ScriptedRandom() : RandomSource(true) {}
  ScriptedRandom(std::initializer_list<float> values) : ScriptedRandom(std::vector<float>(values)) {}
  explicit ScriptedRandom(std::vector<float> values);
  void Append(float v) { Append(1, v); }
  void Append(std::size_t count, float v);
  std::size_t Used() const { return next_; }
  std::size_t Left() const { return values_.size() - next_; }

 private:
  friend class RandomSource;
  float NextScripted();

  std::vector<float> values_;
  std::size_t next_ = 0;
};

inline float RandomSource::Step(std::uint32_t (&s)[4]) {
  const std::uint32_t result = s[0] + s[3];
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = (s[3] << 11) | (s[3] >> 21);
  return static_cast<float>(result >> 8) * (1.0f / 16777216.0f);
}

inline float RandomSource::Next() {
  if (scripted_) [[unlikely]]
    return static_cast<ScriptedRandom*>(this)->NextScripted();
  return NextSeeded();
}

template <int N>
inline std::array<float, N> RandomSource::Draws() {
  std::array<float, N> draws;
  if (scripted_) [[unlikely]] {
    for (float& v : draws) v = static_cast<ScriptedRandom*>(this)->NextScripted();
    return draws;
  }
  std::uint32_t s[4] = {s_[0], s_[1], s_[2], s_[3]};
  // Unrolled, so that the draws stay in registers too.
#pragma GCC unroll 8
  for (float& v : draws) v = Step(s);
  for (int i = 0; i < 4; ++i) s_[i] = s[i];
  return draws;
}

}  // namespace lv
