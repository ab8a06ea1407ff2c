#pragma once

#include <cstdint>
#include <random>

namespace ink {

// Uniform reals in [0, 1). The engine is the standard's 64-bit Mersenne Twister, whose output is
// fixed by the standard, and the conversion to a real is our own (the top 53 bits scaled by
// 2^-53) rather than std::uniform_real_distribution, whose algorithm each library picks. So one
// seed gives the same sequence on every platform, which replays rely on.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed);
    static RandomSource fromEntropy(); // a fresh seed from the system for normal runs

    std::uint64_t seed() const { return m_seed; }
    double next(); // uniform in [0, 1)

private:
    std::uint64_t m_seed;
    std::mt19937_64 m_engine;
};

} // namespace ink
