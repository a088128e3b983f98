/*
 * Draws moves from a seed, converts them to robot commands and lets the arms carry them out. The
 * count is checked and the commands are complete before the page turns busy. Gripping, turning and
 * releasing form one task, so a failure in any of them reaches the same handler.
 */
#include "app/sequences/scramble.h"

#include "app/pages/main_page.h"
#include "app/sequences/executor.h"
#include "pdf/objects/md5.h"
#include "vision/pelkos_cube_vision.h"

#include <random>

namespace app {
namespace {

uint32_t SeedOf(const std::string& text)
{
    if (text.empty())
        return std::random_device()();

    pdf::MD5Context::Digest digest;
    pdf::MD5Context md5;
    md5.MD5Init();
    md5.MD5Update(std::vector<uint8_t>(text.begin(), text.end()));
    md5.MD5Final(digest);
    // The first four digest bytes, highest first: 1, 2, 3, 4 give 0x01020304. Shifting instead of
    // copying memory keeps the seed independent of the machine's byte order.
    return uint32_t(digest[0]) << 24 | uint32_t(digest[1]) << 16 | uint32_t(digest[2]) << 8 | digest[3];
}

/// A value of another type counts as missing.
template <typename T>
T SettingOrEmpty(const platform::SettingsStore& settings, std::string_view key)
{
    const auto found = settings.All().find(key);
    const T* value = found == settings.All().end() ? nullptr : std::get_if<T>(&found->second);
    // A missing count thus becomes 0, which Scramble_Click refuses, and a missing seed becomes the
    // empty text.
    return value ? *value : T();
}

Task<> Scramble(MainPage& page, Maestro& arms, std::string commands)
{
    co_await Grip(arms);
    co_await Execute(arms, commands,
                     [&page](const std::string& move) { page.ShowStatus("Scrambling in progress... " + move); });
    co_await Release(arms);
    page.ShowStatus("Ready");
}

} // namespace

std::string TooManyMovesText()
{
    return "The number of commands must be at most " + std::to_string(kMaxScrambleMoves) + ".";
}

std::string DrawScramble(const std::string& seedText, int count)
{
    constexpr std::string_view kFaces = "UDLRFB";
    constexpr std::string_view kQuarterTurns = "123";

    // The standard fixes this generator's output for a given seed. Library distributions may
    // differ between implementations, so the draws below use plain remainders.
    std::mt19937 generator(SeedOf(seedText));
    std::string moves;
    for (int move = 0; move < count; ++move)
    {
        // Each move takes two draws, face first, and swapping them would change every seed's
        // scramble. Draws of 8 and 4 give 8 % 6 = 2 and 4 % 3 = 1, which is "L2".
        moves += kFaces[generator() % kFaces.size()];
        moves += kQuarterTurns[generator() % kQuarterTurns.size()];
    }
    return moves;
}

Task<> MainPage::Scramble_Click()
{
    const auto count = SettingOrEmpty<int32_t>(Settings(), "NumOfCommands");
    if (count <= 0)
    {
        ShowStatus("The number of commands must be a positive number.");
        co_return;
    }
    if (count > kMaxScrambleMoves)
    {
        ShowStatus(TooManyMovesText());
        co_return;
    }
    Maestro& arms = Arms();
    const std::string moves = DrawScramble(SettingOrEmpty<std::string>(Settings(), "SeedValue"), count);
    // The draw includes F and B, so it passes through the same conversion as the solver's moves.
    const std::string commands = vision::PelkosCubeVision::RemoveFrontAndBackCommands(moves);

    SetBusy();
    const auto failure = co_await platform::FailureOf(Scramble(*this, arms, commands));
    if (failure)
        co_await ProcessFailure(*failure, nullptr);
    SetAllButtons(true);
}

} // namespace app
