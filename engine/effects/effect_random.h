#pragma once
// The random numbers of effects: a small generator of our own, so that a seed gives the
// same particles on every machine and library (the standard distributions do not promise
// that).

#include <cstdint>

namespace engine {

class EffectRandom {
 public:
  explicit EffectRandom(std::uint32_t seed = 1) { Seed(seed); }
  void Seed(std::uint32_t seed) { state_ = seed ? seed : 0x9E3779B9u; }
  std::uint32_t Next() {  // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

 private:
  std::uint32_t state_ = 1;
};

}  // namespace engine
