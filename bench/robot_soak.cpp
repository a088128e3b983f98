// Drives the real application on the simulated robot, in virtual time.
//
//     robot_soak RUNS SEED [SURROUNDINGS]   solves that many cubes, each mixed, held and lit in another way
//     robot_soak --faults [N]               breaks one run at every point in turn, or at every Nth, on all cores
//
// SURROUNDINGS are today (the default), kitchen-table or harsh-lamp. Under any of them a run must end safely: solved,
// or refused with an error code of the face reading or the checks, the cube released, unpowered and unturned.

#include "measuring.h"
#include "support/rig.h"

#include <QApplication>

#include <sys/mman.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <map>
#include <thread>
#include <variant>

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

/// The codes with which a run may refuse a cube that it could not read.
constexpr std::array<std::string_view, 11> kRefusals{
    "ERROR_NOLINESFOUND",          "ERROR_CENTERSQUARE_MISIDENT",
    "ERROR_TOOMANY_MISIDENTS",     "ERROR_NOHORIZLINESFOUND",
    "ERROR_NOVERTLINESFOUND",      "ERROR_SIDECUBIE_MISIDENT",
    "ERROR_CORNERCUBIE_MISIDENT",  "ERROR_UNSOLVABLE_CUBE",
    "ERROR_CENTERSQUARE_NOTFOUND", "ERROR_COLOR_COULD_NOT_BE_DETERMINED",
    "ERROR_ZONE_DETECTION_ERROR"};

/// The code of a run that refused its cube safely, or what is amiss.
std::variant<std::string_view, std::string> Refusal(const Rig& rig, const sim::StickerCube& loaded)
{
    constexpr std::string_view kError = "Error: ";
    const std::string status = rig.Status();
    const auto code = std::ranges::find_if(
        kRefusals, [&](std::string_view name) { return status == std::string(kError).append(name).append("\r\n"); });
    if (code == kRefusals.end())
        return "the status is \"" + status + "\"";
    if (std::string complaint = Complaint(rig, kError); !complaint.empty())
        return complaint;
    for (int holding = 0; holding < sim::StickerCube::kHoldingCount; ++holding)
        if (rig.robot.Cube() == loaded.Held(holding))
            return *code;
    return std::string("a face was turned");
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

int SolveMany(uint64_t runs, uint64_t seed, sim::Surroundings surroundings)
{
    Rig rig;
    rig.Launch();
    uint64_t solved = 0;
    uint64_t unsafe = 0;
    std::map<std::string_view, uint64_t> refusals;
    size_t faults = 0;
    std::vector<double> waits;
    double earlyMemory = 0;
    for (uint64_t run = 0; run < runs; ++run)
    {
        rig.robot.Shuffle(seed + run, surroundings);
        const sim::StickerCube loaded = rig.robot.Cube();
        if (const auto wait = TimedRun(rig))
            waits.push_back(*wait);

        const std::string seedText = "seed " + std::to_string(seed + run) + ": ";
        if (const std::string complaint = ComplaintAfterSolving(rig); complaint.empty())
            ++solved;
        else if (const auto refusal = Refusal(rig, loaded); std::holds_alternative<std::string_view>(refusal))
        {
            ++refusals[std::get<std::string_view>(refusal)];
            std::printf("%srefused with %s\n", seedText.c_str(),
                        std::string(std::get<std::string_view>(refusal)).c_str());
        }
        else
        {
            ++unsafe;
            std::printf("%sUNSAFE: %s; %s\n", seedText.c_str(), complaint.c_str(),
                        std::get<std::string>(refusal).c_str());
        }

        faults += rig.robot.Faults().size();
        rig.robot.ClearRecords();
        rig.statuses.clear();
        if (run == runs / 10)
            earlyMemory = bench::ResidentMegabytes();
    }

    const bench::Summary wait = bench::Summarize(waits);
    std::printf("%s: solved %ju of %ju, faults %zu\n", std::string(sim::NameOf(surroundings)).c_str(),
                uintmax_t(solved), uintmax_t(runs), faults);
    uint64_t refused = 0;
    for (const auto& [code, count] : refusals)
    {
        std::printf("refused safely with %s: %ju\n", std::string(code).c_str(), uintmax_t(count));
        refused += count;
    }
    std::printf("ended safely %ju of %ju (solved or refused), unsafe %ju\n", uintmax_t(solved + refused),
                uintmax_t(runs), uintmax_t(unsafe));
    std::printf("last photo to first solving motion: median %.1f ms, worst %.1f ms, first run %.1f ms\n", wait.median,
                wait.worst, waits.empty() ? 0 : waits.front());
    std::printf("peak memory %.1f MB (%.1f MB after a tenth of the runs, %.1f MB at the end)\n", bench::PeakMegabytes(),
                earlyMemory, bench::ResidentMegabytes());
    // In today's surroundings every cube must be solved; in the others every run must at least end safely.
    const bool enough = surroundings == sim::Surroundings::Today ? solved == runs : unsafe == 0;
    return enough && faults == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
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
    const bool faults = argc >= 2 && argv[1] == std::string_view("--faults");
    if (faults && argc <= 3)
    {
        const auto stride = argc == 3 ? bench::ReadNumber(argv[2]) : std::optional<uint64_t>(1);
        if (stride > 0U)
            return BreakEverywhere(argv, *stride);
    }
    if (!faults && (argc == 3 || argc == 4))
    {
        const auto runs = bench::ReadNumber(argv[1]);
        const auto seed = bench::ReadNumber(argv[2]);
        const auto surroundings = argc == 4 ? sim::SurroundingsNamed(argv[3]) : sim::Surroundings::Today;
        if (runs && seed && surroundings)
            return WithQt(argv, [&] { return SolveMany(*runs, *seed, *surroundings); });
    }

    std::fputs("usage: robot_soak RUNS SEED [today | kitchen-table | harsh-lamp]\n       robot_soak --faults [N]\n",
               stderr);
    return 2;
}
