/// Which contour lies in which cell of a grid of five by five sticker positions.
#pragma once

#include <array>
#include <cstddef>

namespace vision {

class CannyContourMatrix
{
public:
    static constexpr size_t kSize = 5;

    /// The cell in column `i` and row `j`: a contour's index plus one, or 0 if it is empty.
    size_t& operator()(size_t i, size_t j) { return m_matrix.at(i).at(j); }
    size_t operator()(size_t i, size_t j) const { return m_matrix.at(i).at(j); }

    void ClearMatrix() { m_matrix = {}; }

    /// Moves the contents as far up and to the left as they go.
    void NormalizeMatrix();

    /// Whether the contents end in the third column and the third row.
    bool IsBoundingBox3x3() const;

    bool operator==(const CannyContourMatrix&) const = default;

private:
    bool IsColumnEmpty(size_t i) const;
    bool IsRowEmpty(size_t j) const;

    std::array<std::array<size_t, kSize>, kSize> m_matrix{};
};

} // namespace vision
