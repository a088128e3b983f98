/// Rank and parity of an ordering of cubies.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace solver {

/// How many of the values before `index` are greater than the one at it.
template <typename T, size_t N>
constexpr uint32_t InversionsAt(const std::array<T, N>& values, size_t index)
{
    uint32_t count = 0;
    for (size_t i = 0; i < index; ++i)
        count += values[i] > values[index];
    return count;
}

/// Numbers the orderings of N values from 0, which is the ascending one, to N! - 1.
template <typename T, size_t N>
constexpr uint32_t PermutationRank(const std::array<T, N>& values)
{
    uint32_t rank = 0;
    for (uint32_t i = N - 1; i > 0; --i)
        rank = (rank + InversionsAt(values, i)) * i;
    return rank;
}

template <typename T, size_t N>
constexpr bool IsOddPermutation(const std::array<T, N>& values)
{
    uint32_t inversions = 0;
    for (size_t i = 1; i < N; ++i)
        inversions += InversionsAt(values, i);
    return inversions % 2 != 0;
}

/// Whether each of the numbers `first` to `first` + N - 1 occurs exactly once.
template <typename T, size_t N>
constexpr bool IsPermutation(const std::array<T, N>& values, size_t first = 0)
{
    std::array<bool, N> seen{};
    for (const T value : values)
    {
        const size_t index = static_cast<size_t>(value) - first;
        if (index >= N || seen[index])
            return false;
        seen[index] = true;
    }
    return true;
}

} // namespace solver
