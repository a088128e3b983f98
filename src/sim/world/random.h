/// Seeded chance that comes out the same on every machine, which the standard distributions do not promise.
#pragma once

#include <cstdint>

namespace sim {

/// SplitMix64.
class Random
{
public:
    explicit Random(uint64_t seed) : m_state(seed) {}

    uint64_t Next()
    {
        uint64_t bits = m_state += 0x9E3779B97F4A7C15;
        bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
        bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
        return bits ^ (bits >> 31);
    }

    int Below(int limit) { return static_cast<int>(Next() % static_cast<uint64_t>(limit)); }
    double Between(double low, double high) { return low + (high - low) * static_cast<double>(Next() >> 11) * 0x1p-53; }

private:
    uint64_t m_state;
};

} // namespace sim
