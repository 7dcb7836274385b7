// Random numbers that come out the same with every standard library, for tests whose expected
// values were computed once from the same sequence.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace planorex::testing {

class SeededNumbers {
  public:
    explicit SeededNumbers(std::uint32_t seed) : random_(seed) {}
    double Real(double low, double high) { return low + (high - low) * (random_() / 4294967296.0); }
    int Integer(int low, int high) { return low + static_cast<int>(random_() % (high - low + 1)); }
    // A coordinate on a quarter-unit grid: with half-unit pixels many ends fall on pixel halves.
    double Quarter(double low, double high) { return std::floor(Real(low, high) * 4) / 4; }
    bool OneIn(int n) { return random_() % n == 0; }

  private:
    std::mt19937 random_;
};

}  // namespace planorex::testing
