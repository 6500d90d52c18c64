// The source behind Rnd: single-precision uniform numbers in [0, 1), one draw per call.
// The saver uses a clock-seeded source; tests use a seeded one (repeatable runs, statistics)
// or a scripted one (exact values in an exact order). The scene owns the pointer to its
// source; nothing keeps a global generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace lv {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual float Next() = 0;

 protected:
  RandomSource() = default;
  RandomSource(const RandomSource&) = default;
  RandomSource& operator=(const RandomSource&) = default;
};

// xoshiro128+ with 24 random bits per draw, so every value is an exact float in [0, 1) and
// 1.0 never comes up. Copyable: a copy continues the same sequence.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed);
  float Next() override;

 private:
  std::uint32_t s_[4] = {};
};

// Seeded once from the wall clock, as the saver's load handler asks.
SeededRandom ClockSeededRandom();
// That seed: the wall clock in nanoseconds.
std::uint64_t ClockSeed();

// Hands out the listed values in order; drawing one more than listed is a test bug and
// throws std::logic_error (never a RuntimeError, so Main's exit path cannot swallow it).
// A value outside [0, 1) is a typo that would index past the end of a table in the bursts or
// the launch, so it is refused where it is listed: std::invalid_argument.
class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<float> values)
      : ScriptedRandom(std::vector<float>(values)) {}
  explicit ScriptedRandom(std::vector<float> values);
  float Next() override;
  void Append(float v) { Append(1, v); }
  void Append(std::size_t count, float v);
  std::size_t Used() const { return next_; }
  std::size_t Left() const { return values_.size() - next_; }

 private:
  std::vector<float> values_;
  std::size_t next_ = 0;
};

}  // namespace lv
