/// A two-dimensional table of 16-bit numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace solver {

// Keeps all rows in one block and checks every index given to it, so a coordinate that is too
// large throws instead of reading another entry.
class ShortTable2D
{
public:
    ShortTable2D(size_t rows, size_t columns, uint16_t value = 0)
        : m_rows(rows), m_columns(columns), m_entries(rows * columns, value)
    {}

    size_t Rows() const { return m_rows; }
    size_t Columns() const { return m_columns; }

    uint16_t operator()(size_t row, size_t column) const { return m_entries[Offset(row, column)]; }
    uint16_t& operator()(size_t row, size_t column) { return m_entries[Offset(row, column)]; }

    // The row is checked once, but indexing the span is not. The span is valid only while the
    // table lives.
    std::span<const uint16_t> Row(size_t row) const { return std::span(m_entries).subspan(Offset(row, 0), m_columns); }

    /// Row after row.
    const std::vector<uint16_t>& Entries() const { return m_entries; }

private:
    size_t Offset(size_t row, size_t column) const
    {
        // The column needs its own test: with 18 columns, (0, 18) would otherwise read (1, 0). Row
        // 2, column 5 is entry 41.
        if (row >= m_rows || column >= m_columns)
            throw std::out_of_range("A coordinate lies outside its move table.");
        return row * m_columns + column;
    }

    size_t m_rows;
    size_t m_columns;
    std::vector<uint16_t> m_entries;
};

} // namespace solver
