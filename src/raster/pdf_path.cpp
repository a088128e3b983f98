#include "raster/pdf_path.h"

#include <iterator>

namespace raster {

void PdfSubpath::curveTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    m_nodes.push_back({{x1, y1}, true});
    m_nodes.push_back({{x2, y2}, true});
    lineTo(x3, y3);
}

void PdfSubpath::close()
{
    const Point first = getPoint(0);
    if (m_nodes.size() == 1 || m_nodes.back().point != first)
        lineTo(first.x, first.y);
    m_bClosed = true;
}

void PdfSubpath::offset(double dx, double dy)
{
    for (Node& node : m_nodes)
        node.point.Add(dx, dy);
}

void PdfPath::curveTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    currentSubpath().curveTo(x1, y1, x2, y2, x3, y3);
}

void PdfPath::append(PdfPath path)
{
    std::ranges::move(path.m_subpaths, std::back_inserter(m_subpaths));
    m_pendingMove.reset();
}

void PdfPath::offset(double dx, double dy)
{
    for (PdfSubpath& subpath : m_subpaths)
        subpath.offset(dx, dy);
}

PdfSubpath& PdfPath::currentSubpath()
{
    if (m_pendingMove)
        m_subpaths.emplace_back(m_pendingMove->x, m_pendingMove->y);
    m_pendingMove.reset();
    return getSubpath(getNumSubpaths() - 1);
}

} // namespace raster
