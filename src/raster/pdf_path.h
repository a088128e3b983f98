/// The current path of a page, in user space.
#pragma once

#include "raster/geometry.h"

#include <optional>
#include <vector>

namespace raster {

/// At least one point. An index that is not in use throws std::out_of_range.
class PdfSubpath
{
public:
    PdfSubpath(double x1, double y1) { lineTo(x1, y1); }
    PdfSubpath copy() const { return *this; }

    void lineTo(double x1, double y1) { m_nodes.push_back({{x1, y1}, false}); }
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    /// Returns to the first point, unless a segment already ends there.
    void close();
    void offset(double dx, double dy);

    int getNumPoints() const { return static_cast<int>(m_nodes.size()); }
    Point getPoint(int i) const { return m_nodes.at(i).point; }
    double getX(int i) const { return getPoint(i).x; }
    double getY(int i) const { return getPoint(i).y; }
    /// Whether the point is one of a curve's two control points.
    bool getCurve(int i) const { return m_nodes.at(i).isControl; }
    double getLastX() const { return getX(getNumPoints() - 1); }
    double getLastY() const { return getY(getNumPoints() - 1); }
    bool isClosed() const { return m_bClosed; }

private:
    struct Node
    {
        Point point;
        bool isControl;
    };

    std::vector<Node> m_nodes;
    bool m_bClosed = false;
};

/// Drawing or closing without a current point throws std::out_of_range, as does asking for what is not there.
class PdfPath
{
public:
    PdfPath copy() const { return *this; }

    /// The subpath begins only when something is drawn, so a second move replaces the first.
    void moveTo(double x, double y) { m_pendingMove = Point{x, y}; }
    void lineTo(double x, double y) { currentSubpath().lineTo(x, y); }
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    void close() { currentSubpath().close(); }
    /// Forgets a pending move.
    void append(PdfPath path);
    /// Leaves a pending move where it is.
    void offset(double dx, double dy);

    bool isPath() const { return !m_subpaths.empty(); }
    bool isCurPt() const { return isPath() || m_pendingMove; }
    int getNumSubpaths() const { return static_cast<int>(m_subpaths.size()); }
    const std::vector<PdfSubpath>& subpaths() const { return m_subpaths; }
    PdfSubpath& getSubpath(int i) { return m_subpaths.at(i); }
    const PdfSubpath& getSubpath(int i) const { return m_subpaths.at(i); }
    double getLastX() const { return getSubpath(getNumSubpaths() - 1).getLastX(); }
    double getLastY() const { return getSubpath(getNumSubpaths() - 1).getLastY(); }

private:
    PdfSubpath& currentSubpath();

    std::optional<Point> m_pendingMove;
    std::vector<PdfSubpath> m_subpaths;
};

} // namespace raster
