/// A run of edge pixels, and the rectangle that fits it.
#pragma once

#include "vision/contours/canny_contour_graph.h"
#include "vision/contours/cont_item.h"
#include "vision/geometry/vector2d.h"

#include <memory>
#include <span>
#include <vector>

namespace vision {

struct CannyContour
{
    CannyContour() = default;
    explicit CannyContour(std::span<const ContItem> points);

    /// Appends the point and widens the bounding box.
    void Add(ContItem item);

    /// Records an end of the trace, unless the trace goes on from there to a neighbouring pixel.
    void AddTerminal(const ContItem& terminal);

    const ContItem& get_Item(size_t i) const { return m_points.at(i); }
    size_t get_Count() const { return m_points.size(); }

    /// The closed length of an empty contour is a `std::out_of_range`.
    double GetLength(bool bClosed) const;

    bool IsAdjacentToBorder(int width, int height, int margin) const;
    bool IsSquareBbox() const;

    /// Whether the hull's length is more than that share of its own. No run asks; it is defined with the hull in
    /// legacy/.
    bool IsConvex(double fConvexityParam);

    // Of the rectangle.
    Vector2d Center() const { return CenterOf(m_minRect); }
    double get_CenterX() const { return Center().X; }
    double get_CenterY() const { return Center().Y; }
    double get_MinX() const { return ExtentOf(m_minRect).minX; }
    double get_MaxX() const { return ExtentOf(m_minRect).maxX; }
    double get_MinY() const { return ExtentOf(m_minRect).minY; }
    double get_MaxY() const { return ExtentOf(m_minRect).maxY; }
    double LongerSide() const;
    double ShorterSide() const;
    double MeanSide() const { return (m_minRectWidth + m_minRectHeight) / 2; }

    std::vector<ContItem> m_points;
    int m_bboxXMin = 10000;
    int m_bboxXMax = -10000;
    int m_bboxYMin = 10000;
    int m_bboxYMax = -10000;

    std::shared_ptr<const CannyContour> m_convexHull; ///< Made only by `IsConvex`.

    // What tracing leaves.
    std::vector<ContItem> m_terminals;
    CannyContourGraph m_graph;

    // What shaping leaves.
    Quadrilateral m_minRect;
    double m_minRectWidth = 0;
    double m_minRectHeight = 0;
    double m_fMinimalSquareArea = 0;
    double m_fSquareness = 0;  ///< Shorter side over longer side.
    double m_fOrientation = 0; ///< Radians, of the side nearest to the x axis.
    double m_fCloseness = 0;   ///< The gap between the ends over the length: 0 if it was traced all the way round.

    // What the fallback search leaves.
    bool m_bIsCenter = false;
    bool m_bPhantom = false; ///< Not traced, but put where the centre sticker must be.
};

/// The distance between two pixels.
double Distance(const ContItem& a, const ContItem& b);

} // namespace vision
