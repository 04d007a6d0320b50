// The game's random source: fresh uniform numbers in [0, 1), seeded once at start-up
// (from the time of day, or from the harness's --seed for repeatable runs).
#pragma once
#include <cstdint>

namespace pelko {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed) { state_ = seed ^ 0x9E3779B97F4A7C15ull; }
    // Uniform in [0, 1) with 53 random bits (splitmix64 underneath: fast and well mixed).
    double Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    uint64_t state_;
};

}  // namespace pelko
