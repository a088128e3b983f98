/// A power switch that only counts.
#pragma once

#include "platform/power.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace sim {

class Power final : public platform::Power
{
public:
    platform::Task<> ShutDown() override
    {
        ++requests;
        if (refusal)
            throw std::runtime_error(*refusal);
        co_return;
    }

    int requests = 0;
    std::optional<std::string> refusal; ///< Makes requests fail with this reason.
};

} // namespace sim
