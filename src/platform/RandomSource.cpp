/*
 * Seeds the engine, keeps the seed for later reading, and scales engine output to reals.
 */
#include "platform/RandomSource.h"

namespace ink {

RandomSource::RandomSource(std::uint64_t seed)
    : m_seed(seed)
    , m_engine(seed)
{
}

RandomSource RandomSource::fromEntropy()
{
    std::random_device device;
    const std::uint64_t seed = (std::uint64_t(device()) << 32) ^ device();
    return RandomSource(seed);
}

double RandomSource::next()
{
    constexpr double scale = 1.0 / double(std::uint64_t(1) << 53);
    // The largest 53-bit value gives 1 - 2^-53, so 1 is not reached.
    return double(m_engine() >> 11) * scale;
}

} // namespace ink
