/// The list of numbers in which the four-phase solver keeps a state, and by which it looks states up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace solver {

class vi
{
public:
    struct Hash
    {
        size_t operator()(const vi& list) const { return static_cast<uint32_t>(list.GetHashCode()); }
    };

    explicit vi(size_t n, int32_t value = 0) : m_elements(n, value) {}

    /// Elements `a` to `b` - 1 of `source`.
    vi(const vi& source, size_t a, size_t b)
    {
        if (a > b || b > source.size())
            throw std::out_of_range("The range lies outside the list.");
        m_elements.assign(source.m_elements.data() + a, source.m_elements.data() + b);
    }

    size_t size() const { return m_elements.size(); }
    void push_back(int32_t value) { m_elements.push_back(value); }

    int32_t operator[](size_t index) const { return m_elements.at(index); }
    int32_t& operator[](size_t index) { return m_elements.at(index); }

    bool operator==(const vi&) const = default;

    int32_t GetHashCode() const
    {
        constexpr uint32_t kSeed = 757602046;
        constexpr uint32_t kFactor = 31;
        uint32_t hash = kSeed;
        for (const int32_t element : m_elements)
            hash = hash * kFactor + static_cast<uint32_t>(element);
        return static_cast<int32_t>(hash);
    }

private:
    std::vector<int32_t> m_elements;
};

/// A handle on one entry of a map, which need not exist yet.
class CReference
{
public:
    using Map = std::unordered_map<vi, int32_t, vi::Hash>;

    CReference(Map& dict, vi index) : m_dict(dict), m_index(std::move(index)) {}

    /// 0 for an entry that does not exist. Reading does not create it.
    int32_t Value() const
    {
        const auto entry = m_dict.find(m_index);
        return entry == m_dict.end() ? 0 : entry->second;
    }

    void SetValue(int32_t value) { m_dict[m_index] = value; }

private:
    Map& m_dict;
    vi m_index;
};

} // namespace solver
