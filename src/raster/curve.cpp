/*
 * Approximates a cubic curve by repeated halving. Pieces wait on an explicit stack instead of
 * recursion, and each is either accepted as straight or replaced by its two halves. Flatness is
 * judged after the matrix is applied, but cutting happens in the curve's own coordinates.
 */
#include "raster/curve.h"

#include <utility>

namespace raster {
namespace {

Point middle(Point a, Point b)
{
    return 0.5 * (a + b);
}

// Measures from the middle of the chord, not from its line, so a straight curve can fail too:
// control points at the thirds of a chord of length 3 lie 0.5 away, a square of 0.25.
bool isFlat(const Cubic& curve, const Matrix& matrix, double flatness2)
{
    const Point centre = transform(matrix, middle(curve.start, curve.end));
    const auto isNear = [&](Point control) {
        const Point away = transform(matrix, control) - centre;
        return dot(away, away) <= flatness2;
    };
    return isNear(curve.control1) && isNear(curve.control2);
}

// De Casteljau's construction at the half-way parameter. Both halves share `cut`, so no gap can
// open between them.
std::pair<Cubic, Cubic> halves(const Cubic& curve)
{
    const Point early = middle(curve.start, curve.control1);
    const Point between = middle(curve.control1, curve.control2);
    const Point late = middle(curve.control2, curve.end);
    const Point before = middle(early, between);
    const Point after = middle(between, late);
    const Point cut = middle(before, after);
    return {{curve.start, early, before, cut}, {cut, after, late, curve.end}};
}

} // namespace

std::vector<Point> subdivide(const Cubic& curve, const Matrix& matrix, double flatness2)
{
    struct Piece
    {
        Cubic curve;
        int allowance; ///< How many straight pieces it may become.
    };

    std::vector<Point> ends;
    std::vector<Piece> waiting{{curve, ravenMaxCurveSplits}};
    while (!waiting.empty())
    {
        const Piece piece = waiting.back();
        waiting.pop_back();
        // The allowance falls from 1024 to 1 in ten halvings. This ends the loop even when
        // coordinates are not numbers and isFlat() never holds.
        if (piece.allowance == 1 || isFlat(piece.curve, matrix, flatness2))
        {
            ends.push_back(piece.curve.end);
            continue;
        }
        const auto [first, second] = halves(piece.curve);
        // The second half goes in first, so the first half comes out next and the end points
        // follow the curve in order.
        waiting.push_back({second, piece.allowance / 2});
        waiting.push_back({first, piece.allowance / 2});
    }
    return ends;
}

} // namespace raster
