/*
 * Shifts a small grid of contour numbers into its top left corner and tests whether it then spans
 * three by three cells. Normalise first: the test looks at fixed columns and rows, so a block that
 * starts in column 1 fails it.
 */
#include "vision/contours/canny_contour_matrix.h"

#include <algorithm>

namespace vision {

void CannyContourMatrix::NormalizeMatrix()
{
    // Contents start at most four cells from the edge, so four passes are enough, and an empty
    // grid ends the loop too.
    for (size_t shift = 1; shift < kSize; ++shift)
    {
        if (IsColumnEmpty(0))
            std::rotate(m_matrix.begin(), m_matrix.begin() + 1, m_matrix.end());
        if (IsRowEmpty(0))
            for (auto& column : m_matrix)
                std::rotate(column.begin(), column.begin() + 1, column.end());
    }
}

bool CannyContourMatrix::IsBoundingBox3x3() const
{
    return !IsColumnEmpty(2) && IsColumnEmpty(3) && IsColumnEmpty(4) && !IsRowEmpty(2) && IsRowEmpty(3) &&
           IsRowEmpty(4);
}

bool CannyContourMatrix::IsColumnEmpty(size_t i) const
{
    return std::ranges::all_of(m_matrix[i], [](size_t cell) { return cell == 0; });
}

bool CannyContourMatrix::IsRowEmpty(size_t j) const
{
    return std::ranges::all_of(m_matrix, [&](const auto& column) { return column[j] == 0; });
}

} // namespace vision
