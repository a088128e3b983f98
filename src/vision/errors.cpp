/*
 * Gives each error code its enumerator's own spelling as text. The views point at string literals,
 * so they stay valid for the whole run.
 */
#include "vision/errors.h"

namespace vision {

std::string_view NameOf(PelkosCubeErrors error)
{
    // There is no default case, so that compilers which check switches over enums can report an
    // enumerator added without a name.
    switch (error)
    {
    case ERROR_SUCCESS:
        return "ERROR_SUCCESS";
    case ERROR_NOLINESFOUND:
        return "ERROR_NOLINESFOUND";
    case ERROR_CENTERSQUARE_MISIDENT:
        return "ERROR_CENTERSQUARE_MISIDENT";
    case ERROR_TOOMANY_MISIDENTS:
        return "ERROR_TOOMANY_MISIDENTS";
    case ERROR_NOHORIZLINESFOUND:
        return "ERROR_NOHORIZLINESFOUND";
    case ERROR_NOVERTLINESFOUND:
        return "ERROR_NOVERTLINESFOUND";
    case ERROR_SIDECUBIE_MISIDENT:
        return "ERROR_SIDECUBIE_MISIDENT";
    case ERROR_CORNERCUBIE_MISIDENT:
        return "ERROR_CORNERCUBIE_MISIDENT";
    case ERROR_UNSOLVABLE_CUBE:
        return "ERROR_UNSOLVABLE_CUBE";
    case ERROR_CENTERSQUARE_NOTFOUND:
        return "ERROR_CENTERSQUARE_NOTFOUND";
    case ERROR_COLOR_COULD_NOT_BE_DETERMINED:
        return "ERROR_COLOR_COULD_NOT_BE_DETERMINED";
    case ERROR_ZONE_DETECTION_ERROR:
        return "ERROR_ZONE_DETECTION_ERROR";
    case ERROR_USER_STOP:
        return "ERROR_USER_STOP";
    case ERROR_SHOULDNEVEROCCUR:
        return "ERROR_SHOULDNEVEROCCUR";
    case ERROR_EXCEPTION:
        return "ERROR_EXCEPTION";
    case ERROR_DEBUG:
        return "ERROR_DEBUG";
    }
    // Reached only by a number that is no enumerator, such as 2 or 7, which the fixed underlying
    // type can hold.
    return "ERROR_SHOULDNEVEROCCUR";
}

} // namespace vision
