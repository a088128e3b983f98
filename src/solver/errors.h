/// Why a solver gives no answer. Text that cannot be read as a position at all throws `std::out_of_range`.
#pragma once

#include <stdexcept>
#include <string>

namespace solver {

/// No turns lead from this position to the solved cube.
class ImpossibleCubeError : public std::runtime_error
{
public:
    explicit ImpossibleCubeError(const std::string& reason)
        : std::runtime_error("The cube cannot be solved: " + reason + ".")
    {}
};

class SearchDepthError : public std::runtime_error
{
public:
    SearchDepthError() : std::runtime_error("The maximum search depth has been exceeded.") {}
};

class SearchTimeoutError : public std::runtime_error
{
public:
    SearchTimeoutError() : std::runtime_error("The cube solving algorithm has exceeded the allocated time.") {}
};

} // namespace solver
