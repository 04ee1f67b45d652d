#pragma once

#include <cstdint>

namespace engine {

// Seeded random source with the game's two kinds of draw. A small generator
// of our own (xoshiro128**) so a seed replays the same on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextU32();
    // Real number from a to b, both ends included.
    float Range(float a, float b);
    // Integer from a up to but excluding b; a when b <= a.
    int Range(int a, int b);

private:
    std::uint32_t s_[4];
};

}  // namespace engine
