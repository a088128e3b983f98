// Solves the positions of a file, one to a line, and reports how long that took.
//
//     mixed_positions 1000 1 > positions.txt && solver_bench positions.txt > answers.txt

#include "solver/two_phase_cube_solver.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

namespace {

template <typename Work>
double MillisecondsOf(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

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

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void PrintSummary(std::vector<double> times)
{
    if (times.empty())
        times.push_back(0);
    std::ranges::sort(times);
    const size_t count = times.size();
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(count);
    const double median = (times[(count - 1) / 2] + times[count / 2]) / 2;
    std::fprintf(stderr, "mean %.3f ms, median %.3f ms, worst %.3f ms\n", mean, median, times.back());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs("usage: solver_bench FILE\n", stderr);
        return 2;
    }

    const double tableTime = MillisecondsOf(solver::TwoPhaseCubeSolver::PrepareTables);
    std::ifstream file(argv[1]);
    std::vector<double> times;
    for (std::string position; std::getline(file, position);)
    {
        std::string answer;
        times.push_back(MillisecondsOf([&] { answer = AnswerOrError(position); }));
        std::puts(answer.c_str());
    }
    if (!file.eof())
    {
        std::fprintf(stderr, "solver_bench: cannot read %s\n", argv[1]);
        return 1;
    }

    std::fflush(stdout);
    std::fprintf(stderr, "tables %.0f ms, peak memory %.1f MB\n", tableTime, PeakMegabytes());
    PrintSummary(times);
    return 0;
}
