/// Edge maps drawn as text.
#pragma once

#include "vision/contours/edge_map.h"

#include <string_view>
#include <vector>

namespace vision {

/// '#' is an edge pixel.
inline EdgeMap DrawnEdges(const std::vector<std::string_view>& rows)
{
    std::vector<uint8_t> pixels;
    for (const std::string_view row : rows)
        for (const char mark : row)
            pixels.push_back(mark == '#' ? kEdgePixel : 0);
    return {pixels, static_cast<int>(rows.front().size()), static_cast<int>(rows.size())};
}

} // namespace vision
