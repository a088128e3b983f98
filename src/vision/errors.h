/// The ways a run can end. The user sees these names on the screen and in the report.
#pragma once

#include <cstdint>
#include <string_view>

namespace vision {

enum class PelkosCubeErrors : int32_t
{
    ERROR_SUCCESS = 0,
    ERROR_NOLINESFOUND = 1,
    ERROR_CENTERSQUARE_MISIDENT = 3,
    ERROR_TOOMANY_MISIDENTS = 4,
    ERROR_NOHORIZLINESFOUND = 5,
    ERROR_NOVERTLINESFOUND = 6,
    ERROR_SIDECUBIE_MISIDENT = 8,
    ERROR_CORNERCUBIE_MISIDENT = 9,
    ERROR_UNSOLVABLE_CUBE = 10,
    ERROR_CENTERSQUARE_NOTFOUND = 11,
    ERROR_COLOR_COULD_NOT_BE_DETERMINED = 12,
    ERROR_ZONE_DETECTION_ERROR = 13,
    ERROR_USER_STOP = 14,
    ERROR_SHOULDNEVEROCCUR = 123,
    ERROR_EXCEPTION = 321,
    ERROR_DEBUG = 99
};
using enum PelkosCubeErrors;

std::string_view NameOf(PelkosCubeErrors error);

} // namespace vision
