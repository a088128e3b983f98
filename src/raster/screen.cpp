#include "raster/screen.h"

#include "raster/raven_math.h"

#include <array>
#include <numeric>
#include <random>

namespace raster {
namespace {

struct Step
{
    int x;
    int y;
};

/// Where the four quarters of a dispersed pattern lie, in the order in which they are used.
constexpr std::array<Step, 4> kDispersedSteps{{{0, 0}, {1, 1}, {0, 1}, {1, 2}}};

/// The least distance between the centres of two stochastic dots.
constexpr int kDotSpacing = 4;

std::vector<int> countTo(int count)
{
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

/// The same order on every machine, which std::shuffle does not promise.
std::vector<int> shuffled(std::vector<int> cells)
{
    std::minstd_rand random;
    for (size_t left = cells.size(); left > 1; --left)
        std::swap(cells[left - 1], cells[random() % left]);
    return cells;
}

/// The squared distance of a cell in the tile's left half from the middle of its dot. The dots lie on a diagonal
/// lattice with this pitch.
double distanceFromDot(int x, int y, int pitch)
{
    const bool leftDot = y < pitch ? x + y < pitch - 1 : x < y - pitch;
    const int dotX = leftDot ? 0 : pitch;
    const int leftDotY = y < pitch ? 0 : 2 * pitch;
    const double u = x + 0.5 - dotX;
    const double v = y + 0.5 - (leftDot ? leftDotY : pitch);
    return u * u + v * v;
}

uint8_t adjusted(int64_t level, const RavenScreenParams& params)
{
    const auto black = static_cast<uint8_t>(std::max(RavenMath::ravenRound(params.blackThreshold * 255), 1));
    const auto white = static_cast<uint8_t>(std::min(RavenMath::ravenRound(params.whiteThreshold * 255), 255));
    const uint8_t curved = fractionToByte(std::pow(level / 255.0, params.gamma));
    return curved < black ? black : std::min(curved, white);
}

} // namespace

RavenScreen::RavenScreen(const std::optional<RavenScreenParams>& params)
{
    const RavenScreenParams chosen = params.value_or(defaultParams);
    while (size() < std::min(chosen.size, kMaxSize))
        ++log2Size;

    const std::vector<int> order = chosen.type == ravenScreenDispersed   ? buildDispersedMatrix()
                                   : chosen.type == ravenScreenClustered ? buildClusteredMatrix()
                                                                         : buildStochasticMatrix();
    m_mat.resize(order.size());
    const int64_t lastRank = std::ssize(order) - 1;
    for (int64_t rank = 0; rank <= lastRank; ++rank)
        m_mat[order[rank]] = adjusted(1 + 254 * rank / lastRank, chosen);
}

int RavenScreen::distance(int x0, int y0, int x1, int y1) const
{
    const auto shorterWay = [this](int64_t from, int64_t to) {
        const int direct = static_cast<int>((to - from) & (size() - 1));
        return std::min(direct, size() - direct);
    };
    const int dx = shorterWay(x0, x1);
    const int dy = shorterWay(y0, y1);
    return dx * dx + dy * dy;
}

std::vector<int> RavenScreen::buildDispersedMatrix() const
{
    // Each base-4 digit of a rank, the lowest first, picks a step half as long as the one before.
    std::vector<int> order;
    for (int rank = 0; rank < size() * size(); ++rank)
    {
        int x = size() / 2;
        int y = size() / 2;
        for (int digits = rank, length = size() / 2; length > 0; digits /= 4, length /= 2)
        {
            x += kDispersedSteps[digits % 4].x * length;
            y += kDispersedSteps[digits % 4].y * length;
        }
        order.push_back(cellAt(x, y));
    }
    return order;
}

std::vector<int> RavenScreen::buildClusteredMatrix() const
{
    const int half = size() / 2;
    std::vector<int> leftCells = countTo(size() * half);
    std::ranges::stable_sort(leftCells, std::greater{},
                             [half](int cell) { return distanceFromDot(cell % half, cell / half, half); });

    std::vector<int> order;
    for (const int cell : leftCells)
    {
        order.push_back(cellAt(cell % half, cell / half));
        order.push_back(cellAt(cell % half + half, cell / half + half));
    }
    return order;
}

std::vector<int> RavenScreen::buildStochasticMatrix() const
{
    // Dots are thrown at random wherever there is still room. Ink then withdraws from the outside of all dots at once.
    std::vector<int> order = shuffled(countTo(size() * size()));
    std::vector<int> nearestDot(order.size(), kDotSpacing * kDotSpacing);
    for (const int cell : order)
    {
        if (nearestDot[cell] < kDotSpacing * kDotSpacing)
            continue;
        const int dotX = cell % size();
        const int dotY = cell / size();
        for (int y = dotY - kDotSpacing; y <= dotY + kDotSpacing; ++y)
        {
            for (int x = dotX - kDotSpacing; x <= dotX + kDotSpacing; ++x)
                nearestDot[cellAt(x, y)] = std::min(nearestDot[cellAt(x, y)], distance(dotX, dotY, x, y));
        }
    }
    std::ranges::stable_sort(order, std::greater{}, [&](int cell) { return nearestDot[cell]; });
    return order;
}

} // namespace raster
