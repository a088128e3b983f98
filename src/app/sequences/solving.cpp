/*
 * Tests positions and searches for their solution on a worker.
 */
#include "app/sequences/solving.h"

#include "platform/worker.h"
#include "solver/cube_validator.h"
#include "solver/two_phase_cube_solver.h"
#include "vision/pelkos_cube_vision.h"

namespace app {

bool IsSolvable(const std::string& position)
{
    // The validator sees only positions that pass the first test.
    return !vision::PelkosCubeVision::IsCubeUnsolvable(position) && solver::CubeValidator::ValidateCube(position);
}

platform::Task<std::string> FindRobotCommands(std::string position)
{
    // The worker may use position by reference because this coroutine's frame keeps it until the
    // search has ended.
    const std::string moves =
        co_await platform::RunOnWorker([&position] { return solver::TwoPhaseCubeSolver().SolvePelkosCube(position); });
    co_return vision::PelkosCubeVision::RemoveFrontAndBackCommands(moves);
}

} // namespace app
