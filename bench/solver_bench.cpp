// Solves the positions of a file, one to a line, and reports how long that took.
//
//     mixed_positions 1000 1 > positions.txt && solver_bench positions.txt > answers.txt

#include "measuring.h"
#include "solver/two_phase_cube_solver.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A position that makes the solver throw still gives one line of output, so the answers stay in
// step with the positions and the remaining ones are still solved.
std::string AnswerOrError(const std::string& position)
{
    try
    {
        return solver::TwoPhaseCubeSolver().SolvePelkosCube(position);
    }
    catch (const std::exception& error)
    {
        return std::string("error: ") + error.what();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs("usage: solver_bench FILE\n", stderr);
        return 2;
    }

    // Timed on its own and before the loop, so that preparing the tables does not count towards
    // the first position.
    const double tableTime = bench::MillisecondsOf(solver::TwoPhaseCubeSolver::PrepareTables);
    std::ifstream file(argv[1]);
    std::vector<double> times;
    for (std::string position; std::getline(file, position);)
    {
        std::string answer;
        times.push_back(bench::MillisecondsOf([&] { answer = AnswerOrError(position); }));
        std::puts(answer.c_str());
    }
    // The loop ends on a failure as well as at the end of the file. A file that could not be
    // opened never reaches its end, so it is reported here.
    if (!file.eof())
    {
        std::fprintf(stderr, "solver_bench: cannot read %s\n", argv[1]);
        return 1;
    }

    // The answers go out before the figures, which use stderr so that redirected answers hold
    // nothing else.
    std::fflush(stdout);
    std::fprintf(stderr, "tables %.0f ms, peak memory %.1f MB\n", tableTime, bench::PeakMegabytes());
    const auto [mean, median, worst] = bench::Summarize(times);
    std::fprintf(stderr, "mean %.3f ms, median %.3f ms, worst %.3f ms\n", mean, median, worst);
    return 0;
}
