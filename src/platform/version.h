/// The program's version.
#pragma once

#include <string>

namespace platform {

/// major.minor.build.revision
std::string Version();

} // namespace platform
