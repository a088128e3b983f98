/// The halftone screen, which turns grey levels into one-bit pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace raster {

enum class RavenScreenType
{
    ravenScreenDispersed,
    ravenScreenClustered,
    ravenScreenStochasticClustered
};
using enum RavenScreenType;

struct RavenScreenParams
{
    RavenScreenType type = ravenScreenDispersed;
    int size = 0; ///< Rounded up to a power of two, from 2 to RavenScreen::kMaxSize.
    double gamma = 0;
    double blackThreshold = 0; ///< Thresholds are kept between these two fractions of white.
    double whiteThreshold = 0;
};

/// A square of thresholds that tiles the plane.
class RavenScreen
{
public:
    static constexpr RavenScreenParams defaultParams{ravenScreenDispersed, 2, 1.0, 0.0, 1.0};
    static constexpr int kMaxSize = 1024;

    explicit RavenScreen(const std::optional<RavenScreenParams>& params = std::nullopt);
    RavenScreen copy() const { return *this; }

    /// Whether a pixel of this grey is set.
    bool test(int x, int y, uint8_t value) const { return value >= m_mat[cellAt(x, y)]; }

    /// The squared distance of two cells, the shorter way round the tile.
    int distance(int x0, int y0, int x1, int y1) const;

    int size() const { return 1 << log2Size; }
    /// Row by row.
    const std::vector<uint8_t>& mat() const { return m_mat; }

private:
    int cellAt(int x, int y) const { return ((y & (size() - 1)) << log2Size) + (x & (size() - 1)); }

    /// Each lists all cells in the order in which a rising grey sets them.
    std::vector<int> buildDispersedMatrix() const;
    std::vector<int> buildClusteredMatrix() const;
    std::vector<int> buildStochasticMatrix() const;

    int log2Size = 1;
    std::vector<uint8_t> m_mat;
};

} // namespace raster
