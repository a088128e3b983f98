/// Switching the machine off.
#pragma once

#include "platform/task.h"

namespace platform {

class Power
{
public:
    virtual ~Power() = default;

    /// Asks for a shut-down without delay; fails with the reason when it is refused.
    virtual Task<> ShutDown() = 0;
};

} // namespace platform
