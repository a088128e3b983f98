#include "platform/version.h"

namespace platform {

std::string Version()
{
    return CUBE_ROBOT_VERSION;
}

} // namespace platform
