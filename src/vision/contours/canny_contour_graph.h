/// The skeleton of a trace: its start, ends and branch points, and the number of steps between them.
#pragma once

#include "vision/contours/cont_item.h"

#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace vision {

class CannyContourGraph
{
public:
    struct GraphPoint
    {
        size_t m_index;
        ContItem m_item;
    };

    struct GraphEdge
    {
        size_t m_start;
        size_t m_end;
        int m_value;
    };

    struct Path
    {
        std::vector<size_t> points;
        int length = 0;
    };

    /// A pixel may be added twice; `FindPoint` finds the first.
    void AddPoint(const ContItem& point);
    std::optional<GraphPoint> FindPoint(const ContItem& item) const;

    const ContItem& get_Item(size_t i) const { return m_points.at(i).m_item; }
    size_t PointCount() const { return m_points.size(); }

    /// Both points must be in the graph.
    void AddEdge(const ContItem& point1, const ContItem& point2, int value);

    /// Links `item` to its nearest ancestor in `trace` that is in the graph, if there is one.
    void AddEdgeToGraph(const ContItem& item, std::span<const ContItem> trace);

    /// Tries every path, so it is for small graphs. Of equally long ones it takes the one with the lowest points.
    Path FindLongestPath() const;

private:
    using Matrix = std::vector<std::vector<int>>;

    Matrix CreateAdjacentyMatrix() const;
    static Path FindLongestPathFrom(const Matrix& adjmatrix, std::vector<size_t>& curpath, size_t node);

    std::vector<GraphPoint> m_points;
    std::vector<GraphEdge> m_edges;
    std::map<std::pair<int, int>, size_t> m_pointAt;
};

} // namespace vision
