/*
 * Gives every square of a cube a letter by measuring it against the cube's own six centres.
 * `SelfCalibrate` first picks the centre order whose hues fit best, then hands each square's two
 * nearest centres to a `CubeScoringSystem`, runs it, and copies the results out face by face. A
 * face index ties the steps together: it selects both a measured centre and that centre's letter
 * in the order string.
 */
#include "vision/colors/self_calibration.h"

#include "vision/colors/angles.h"
#include "vision/colors/color_formulas.h"
#include "vision/colors/cube_layout.h"
#include "vision/colors/cube_scoring_system.h"
#include "vision/colors/filter.h"

#include <algorithm>

namespace vision {
namespace {

struct DistAndIndex
{
    double dist = 0;
    int index = 0;
};

// Each vote is +1 or -1, so scores run from -6 to 6. An order that lacks one of these letters
// makes `at` throw `std::out_of_range`.
int HueOrderScore(std::string_view centerOrder, const CenterRgbs& centers)
{
    const auto hue = [&](char letter) { return ToHsb(Unpack(centers.at(centerOrder.find(letter)))).hue; };
    const auto vote = [](bool holds) { return holds ? 1 : -1; };

    // Red may lie on either side of 0, so it is placed by its neighbours, and weighs as much as the rest together.
    constexpr int kRedWeight = 3;
    return vote(hue('O') < hue('Y')) + vote(hue('Y') < hue('G')) + vote(hue('G') < hue('B')) +
           kRedWeight * vote(AngularBetween(hue('B'), hue('O'), hue('R')));
}

} // namespace

double ColorDistance(uint32_t first, uint32_t second)
{
    const RGB a = Unpack(first);
    const RGB b = Unpack(second);
    return ColorFormulas::DoFullCompareDouble(a.Red, a.Green, a.Blue, b.Red, b.Green, b.Blue);
}

CenterRgbs CentersOf(const CubeRgbs& rgbcolors)
{
    CenterRgbs centers;
    std::ranges::transform(rgbcolors, centers.begin(), [](const auto& face) { return face.value()[kCenterSquare]; });
    return centers;
}

std::string_view WhichFaceIsWhich(const CenterRgbs& centercolors)
{
    // Of equally good orders the first in `kCenterOrders` wins.
    return std::ranges::max(kCenterOrders, {}, [&](auto order) { return HueOrderScore(order, centercolors); });
}

ClosestColorsInfo FindClosestColor(uint32_t color, const CenterRgbs& centercolors)
{
    std::array<DistAndIndex, kFaceCount> centers;
    for (int face = 0; face < kFaceCount; ++face)
        centers[face] = {ColorDistance(color, centercolors[face]), face};
    std::ranges::stable_sort(centers, {}, &DistAndIndex::dist);

    const DistAndIndex first = centers[0];
    const DistAndIndex second = centers[1];
    const double sum = first.dist + second.dist;
    // A colour equal to two centres would otherwise divide zero by zero.
    if (sum == 0)
        return {first.index, second.index, 0.5, 0.5};
    // The scores are crosswise, so the nearer centre gets the higher one: distances of 10 and 30
    // give 0.75 and 0.25.
    return {first.index, second.index, second.dist / sum, first.dist / sum};
}

CalibratedCube SelfCalibrate(const CubeRgbs& rgbcolors)
{
    const CenterRgbs centers = CentersOf(rgbcolors);
    const std::string_view centerOrder = WhichFaceIsWhich(centers);

    CubeScoringSystem scoring(centerOrder);
    for (int square = 0; square < kCubeSquareCount; ++square)
    {
        const ClosestColorsInfo closest = FindClosestColor(SquareOf(rgbcolors, square), centers);
        scoring.AddSquare(centerOrder[closest.FoundIndex], centerOrder[closest.SecondFoundIndex], closest.Score1,
                          closest.Score2);
    }
    scoring.Go();

    CalibratedCube cube;
    // One iterator runs on through all the faces, so the squares must come back in the order they
    // were added.
    auto scored = scoring.Squares().begin();
    for (CalibratedFace& face : cube)
    {
        for (int square = 0; square < kSquareCount; ++square, ++scored)
        {
            face.nearest[square] = scored->m_color1;
            face.assigned[square] = scored->m_assignedcolor;
            face.references[square] = centers.at(centerOrder.find(scored->m_assignedcolor));
        }
    }
    return cube;
}

} // namespace vision
