/*
 * Keeps the chosen points of a trace as a weighted, undirected graph and finds its longest path.
 * Points have to be added before the edges that join them, since edges look their ends up by pixel
 * position. The search turns the edges into a matrix and tries each point as a start.
 */
#include "vision/contours/canny_contour_graph.h"

#include <algorithm>

namespace vision {

void CannyContourGraph::AddPoint(const ContItem& point)
{
    // A repeated pixel keeps its first index here. The later copy is still stored, but edges never
    // reach it, because they find their ends through this map.
    m_pointAt.try_emplace({point.m_x, point.m_y}, m_points.size());
    m_points.push_back({m_points.size(), point});
}

std::optional<CannyContourGraph::GraphPoint> CannyContourGraph::FindPoint(const ContItem& item) const
{
    const auto found = m_pointAt.find({item.m_x, item.m_y});
    if (found == m_pointAt.end())
        return std::nullopt;
    return m_points[found->second];
}

void CannyContourGraph::AddEdge(const ContItem& point1, const ContItem& point2, int value)
{
    // `value()` throws `std::bad_optional_access` if either pixel was not added.
    m_edges.push_back({FindPoint(point1).value().m_index, FindPoint(point2).value().m_index, value});
}

void CannyContourGraph::AddEdgeToGraph(const ContItem& item, std::span<const ContItem> trace)
{
    int ancestor = item.m_prevItem;
    // Pixels that are not in the graph are skipped, but the difference in `m_count` still covers
    // them: from a branch point at 5 to an end at 12 the edge weighs 7.
    while (ancestor != ContItem::kNoItem && !FindPoint(trace[ancestor]))
        ancestor = trace[ancestor].m_prevItem;
    if (ancestor != ContItem::kNoItem)
        AddEdge(item, trace[ancestor], item.m_count - trace[ancestor].m_count);
}

CannyContourGraph::Path CannyContourGraph::FindLongestPath() const
{
    const Matrix adjmatrix = CreateAdjacentyMatrix();
    std::vector<size_t> curpath;
    Path best;
    for (size_t start = 0; start < m_points.size(); ++start)
    {
        Path path = FindLongestPathFrom(adjmatrix, curpath, start);
        // The test for the first start lets a graph without edges return its one point instead of
        // an empty path. The strict comparison keeps the earliest of equal paths.
        if (start == 0 || path.length > best.length)
            best = std::move(path);
    }
    return best;
}

CannyContourGraph::Matrix CannyContourGraph::CreateAdjacentyMatrix() const
{
    Matrix adjmatrix(m_points.size(), std::vector<int>(m_points.size()));
    // Zero means no edge in the matrix, and a later edge between the same two points replaces the
    // earlier one.
    for (const GraphEdge& edge : m_edges)
        adjmatrix[edge.m_start][edge.m_end] = adjmatrix[edge.m_end][edge.m_start] = edge.m_value;
    return adjmatrix;
}

// `curpath` holds the points in use, so no path visits one twice. With edges 0-1 of 5, 1-2 of 3
// and 1-3 of 4, the search from 0 returns 0, 1, 3 with length 9.
CannyContourGraph::Path CannyContourGraph::FindLongestPathFrom(const Matrix& adjmatrix, std::vector<size_t>& curpath,
                                                               size_t node)
{
    Path best;
    curpath.push_back(node);
    for (size_t next = 0; next < adjmatrix.size(); ++next)
    {
        if (adjmatrix[node][next] == 0 || std::ranges::find(curpath, next) != curpath.end())
            continue;
        Path path = FindLongestPathFrom(adjmatrix, curpath, next);
        path.length += adjmatrix[node][next];
        if (path.length > best.length)
            best = std::move(path);
    }
    // Frees the point again for the caller's other branches.
    curpath.pop_back();
    best.points.insert(best.points.begin(), node);
    return best;
}

} // namespace vision
