// Drives the real application on the simulated robot, in virtual time.
//
//     robot_soak RUNS SEED       solves that many cubes, each mixed, held and lit in another way
//     robot_soak --faults [N]    breaks one run at every point in turn, or at every Nth, on all cores

#include "measuring.h"
#include "support/rig.h"

#include <QApplication>

#include <sys/mman.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

using support::Rig;

constexpr int kPhotoCount = 12;

/// What is amiss after a run that should have ended with this status; empty if nothing is.
std::string Complaint(const Rig& rig, std::string_view status, bool controllerAnswers = true)
{
    if (!rig.Status().starts_with(status))
        return "the status is \"" + rig.Status() + "\"";
    if (!rig.AllButtonsEnabled())
        return "the page is still busy";
    if (!rig.robot.Faults().empty())
        return "a mechanical fault";
    if (rig.robot.cameras.Opened())
        return "the camera is still open";
    if (controllerAnswers && (!rig.robot.IsReleased() || rig.robot.IsPowered()))
        return "the cube is still held, or the servos powered";
    return "";
}

std::string ComplaintAfterSolving(const Rig& rig)
{
    const std::string complaint = Complaint(rig, "Ready");
    return complaint.empty() && !rig.robot.Cube().IsSolved() ? "the cube is not solved" : complaint;
}

/// Presses RUN and gives the computing time from the last photo to the first solving motion, if it comes to that.
std::optional<double> TimedRun(Rig& rig)
{
    const int lastPhoto = rig.robot.cameras.PhotoCount() + kPhotoCount;
    const auto ended = [&] { return !rig.Page().IsWorking(); };
    rig.Tap("RunButton");
    rig.WaitUntil([&] { return ended() || rig.robot.cameras.PhotoCount() == lastPhoto; });

    const double wait = bench::MillisecondsOf([&] {
        rig.WaitUntil([&] { return ended() || rig.Status().find("Move ") != std::string::npos; });
        const size_t motions = rig.robot.Motions().size();
        rig.WaitUntil([&] { return ended() || rig.robot.Motions().size() > motions; });
    });
    const bool moved = !ended();
    rig.Settle();
    return moved ? std::optional(wait) : std::nullopt;
}

int SolveMany(uint64_t runs, uint64_t seed)
{
    Rig rig;
    rig.Launch();
    uint64_t solved = 0;
    size_t faults = 0;
    std::vector<double> waits;
    double earlyMemory = 0;
    for (uint64_t run = 0; run < runs; ++run)
    {
        rig.robot.Shuffle(seed + run);
        if (const auto wait = TimedRun(rig))
            waits.push_back(*wait);
        if (const std::string complaint = ComplaintAfterSolving(rig); complaint.empty())
            ++solved;
        else
            std::printf("seed %s: %s\n", std::to_string(seed + run).c_str(), complaint.c_str());

        faults += rig.robot.Faults().size();
        rig.robot.ClearRecords();
        rig.statuses.clear();
        if (run == runs / 10)
            earlyMemory = bench::ResidentMegabytes();
    }

    const bench::Summary wait = bench::Summarize(waits);
    std::printf("solved %ju of %ju, faults %zu\n", uintmax_t(solved), uintmax_t(runs), faults);
    std::printf("last photo to first solving motion: median %.1f ms, worst %.1f ms, first run %.1f ms\n", wait.median,
                wait.worst, waits.empty() ? 0 : waits.front());
    std::printf("peak memory %.1f MB (%.1f MB after a tenth of the runs, %.1f MB at the end)\n", bench::PeakMegabytes(),
                earlyMemory, bench::ResidentMegabytes());
    return solved == runs ? EXIT_SUCCESS : EXIT_FAILURE;
}

/// One way of breaking the run.
struct Breakage
{
    std::string name;

    /// Presses RUN, breaks something, and gives the start of the status that must follow.
    std::function<std::string(Rig&)> cause;
    bool controllerAnswers = true;
};

Breakage StopBefore(size_t motion)
{
    return {"Stop before motion " + std::to_string(motion), [motion](Rig& rig) {
                rig.Tap("RunButton");
                rig.WaitUntil([&] { return rig.robot.Motions().size() >= motion; });
                rig.Tap("StopButton");
                return rig.robot.cameras.PhotoCount() < kPhotoCount ? "Error: ERROR_USER_STOP" : "Ready";
            }};
}

Breakage OutageAt(sim::Outage outage, size_t motion)
{
    const std::string kind = outage == sim::Outage::Silent ? "silent" : "unplugged";
    return {"controller " + kind + " at motion " + std::to_string(motion),
            [outage, motion](Rig& rig) {
                rig.robot.controller.FailAfterMotions(outage, int(motion));
                rig.Tap("RunButton");
                return "Failed to set target of servo";
            },
            false};
}

Breakage CameraFailureAt(int photo)
{
    return {"camera failing at photo " + std::to_string(photo), [photo](Rig& rig) {
                rig.robot.cameras.FailAfterPhotos(photo);
                rig.Tap("RunButton");
                return "The camera gave no picture.";
            }};
}

Breakage UnwritablePictures()
{
    return {"pictures folder unwritable", [](Rig& rig) {
                rig.settings.Set("EnableDebugging", 1);
                rig.robot.pictures.writable = false;
                rig.Tap("RunButton");
                return "Cannot write 100.pdf";
            }};
}

std::vector<Breakage> Breakages(size_t stride)
{
    Rig rig;
    rig.Launch();
    rig.Use("RunButton");

    std::vector<Breakage> breakages{UnwritablePictures()};
    for (size_t photo = 0; photo < kPhotoCount; photo += stride)
        breakages.push_back(CameraFailureAt(int(photo)));
    for (size_t motion = 0; motion < rig.robot.Motions().size(); motion += stride)
        breakages.insert(breakages.end(), {StopBefore(motion), OutageAt(sim::Outage::Silent, motion),
                                           OutageAt(sim::Outage::Unplugged, motion)});
    return breakages;
}

/// What is amiss after the broken run, or after the next one on a mended robot; empty if nothing is.
std::string Endure(const Breakage& breakage)
{
    Rig rig;
    rig.Launch();
    const std::string status = breakage.cause(rig);
    rig.Settle();
    if (std::string complaint = Complaint(rig, status, breakage.controllerAnswers); !complaint.empty())
        return complaint;

    rig.robot.Mend();
    rig.Reload();
    rig.Use("RunButton");
    return ComplaintAfterSolving(rig);
}

/// Shared by the processes that divide the breakages among them.
struct Tally
{
    std::atomic<size_t> next = 0;
    std::atomic<size_t> total = 0;
    std::atomic<size_t> survived = 0;
};

int EndureShare(Tally& tally, size_t stride)
{
    const std::vector<Breakage> breakages = Breakages(stride);
    tally.total = breakages.size();
    for (size_t i = tally.next++; i < breakages.size(); i = tally.next++)
        if (const std::string complaint = Endure(breakages[i]); complaint.empty())
            ++tally.survived;
        else
            std::printf("%s: %s\n", breakages[i].name.c_str(), complaint.c_str());
    return EXIT_SUCCESS;
}

int WithQt(char** argv, const std::function<int()>& work)
{
    int argc = 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication qt(argc, argv);
    return work();
}

/// A process has one servo link and one UI thread, so the cores are used by processes.
int BreakEverywhere(char** argv, size_t stride)
{
    void* shared = mmap(nullptr, sizeof(Tally), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        throw std::bad_alloc();
    Tally& tally = *new (shared) Tally;
    for (unsigned job = 0; job < std::max(std::thread::hardware_concurrency(), 1U); ++job)
        if (fork() == 0)
            return WithQt(argv, [&] { return EndureShare(tally, stride); });

    bool allEndedWell = true;
    for (int status = 0; wait(&status) > 0;)
        allEndedWell &= status == 0;
    std::printf("survived %zu of %zu\n", tally.survived.load(), tally.total.load());
    return allEndedWell && tally.total > 0 && tally.survived == tally.total ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const auto last = argc == 3 ? bench::ReadNumber(argv[2]) : std::nullopt;
    if (argc >= 2 && argv[1] == std::string_view("--faults") && (argc == 2 || last > 0U))
        return BreakEverywhere(argv, last.value_or(1));
    if (const auto runs = last ? bench::ReadNumber(argv[1]) : std::nullopt)
        return WithQt(argv, [&] { return SolveMany(*runs, *last); });

    std::fputs("usage: robot_soak RUNS SEED\n       robot_soak --faults [N]\n", stderr);
    return 2;
}
