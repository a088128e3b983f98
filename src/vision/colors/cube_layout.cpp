/*
 * Builds each rotation by moving the letters before a chosen start to the end; an empty text
 * yields none.
 */
#include "vision/colors/cube_layout.h"

namespace vision {

std::vector<std::string> GetColorTrio(std::string_view colors)
{
    std::vector<std::string> rotations;
    for (size_t first = 0; first < colors.size(); ++first)
        rotations.push_back(std::string(colors.substr(first)).append(colors.substr(0, first)));
    return rotations;
}

} // namespace vision
