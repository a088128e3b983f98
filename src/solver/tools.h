/// Counting and array utilities of the cube model.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace solver {

class Tools
{
public:
    /// The binomial coefficient; 0 when n < k.
    static constexpr int32_t nChooseK(int32_t n, int32_t k)
    {
        if (n < k)
            return 0;
        const int64_t steps = k > n / 2 ? int64_t{n} - k : k;
        int32_t result = 1;
        for (int64_t i = 1; i <= steps; ++i)
            result = Narrow(result * (n - i + 1) / i);
        return result;
    }

    /// 1 × 2 × … × n. Up to 2 the result is n itself, so 0 gives 0.
    static constexpr int32_t factorial(int32_t n)
    {
        int32_t result = n;
        for (int64_t factor = 2; factor < n; ++factor)
            result = Narrow(result * factor);
        return result;
    }

    /// A copy in which every element has moved `amount` places towards the end, wrapping around.
    template <typename Sequence>
    static constexpr Sequence rotate(const Sequence& me, int32_t amount)
    {
        Sequence rotated = me;
        const auto length = std::ssize(me);
        for (ptrdiff_t k = 0; k < length; ++k)
            rotated[(k + amount % length + length) % length] = me[k];
        return rotated;
    }

    /// The first index for which `matches(value, me[index])` holds, or -1.
    template <typename Sequence, typename Value, typename Predicate = std::equal_to<>>
    static constexpr int32_t Index(const Sequence& me, const Value& value, Predicate matches = {})
    {
        const auto found = std::ranges::find_if(me, [&](const auto& element) { return matches(value, element); });
        return found == me.end() ? -1 : static_cast<int32_t>(found - me.begin());
    }

    /// Whether every element of the longer sequence (`a` on a tie) occurs in the other one. The reverse is not
    /// tested: (0, 0, 1) equals (0, 1, 2).
    template <typename A, typename B>
    static constexpr bool setEquals(const A& a, const B& b)
    {
        if (a.size() < b.size())
            return setEquals(b, a);
        return std::ranges::all_of(a, [&](const auto& element) { return Index(b, element) >= 0; });
    }

private:
    static constexpr int32_t Narrow(int64_t value)
    {
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            throw std::overflow_error("The result does not fit into 32 bits.");
        return static_cast<int32_t>(value);
    }
};

} // namespace solver
