#include "vision/canny_contour_detector.h"
#include "vision/contours/candidates.h"
#include "vision/contours/seven_stickers.h"
#include "vision/face_photos.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <functional>

namespace vision {
namespace {

using testing::AnyOf;
using testing::SizeIs;
using testing::StartsWith;

/// The nine letters, or the error's name.
std::string Read(const FacePhotos& photos)
{
    const ReturnValue result =
        CannyContourDetector::HandlePairsAsync(0, photos.even, photos.odd, {}, true, nullptr, nullptr, false);
    return result.colors ? std::string(result.colors->begin(), result.colors->end())
                         : std::string(NameOf(result.error));
}

/// Reads a face both of whose photos have this grey level at each pixel.
std::string ReadPattern(const std::function<int(int x, int y)>& levelAt)
{
    PhotoBuffer photo;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            photo.insert(photo.end(), 4, static_cast<uint8_t>(levelAt(x, y)));
    return Read({photo, photo});
}

TEST(HardPhotos, RandomFacesAreReadUnderAllConditions)
{
#ifdef NDEBUG
    constexpr uint64_t kFaces = 200;
#else
    constexpr uint64_t kFaces = 12;
#endif
    for (uint64_t seed = 0; seed < kFaces; ++seed)
        EXPECT_EQ(Read(Photograph(RandomFace(seed), sim::Conditions::FromSeed(seed))), RandomFace(seed)) << seed;
}

TEST(HardPhotos, TheSmallerSizesAreRead)
{
    for (const auto& [width, height] : {std::pair{640, 360}, {480, 270}, {320, 240}})
        for (uint64_t seed = 0; seed < 3; ++seed)
            EXPECT_EQ(Read(Photograph(RandomFace(seed), sim::Conditions::FromSeed(seed), {width, height})),
                      RandomFace(seed))
                << width << " x " << height << ", seed " << seed;
}

TEST(HardPhotos, AStickerWithoutAnOutlineIsStillRead)
{
    // A streak of its own colour runs from the centre, or from a corner sticker, into what lies right of it.
    for (const auto& [middleX, middleY] : {std::pair{320, 240}, {188, 108}})
    {
        FacePhotos photos = Photograph("GROYGBRBW", {.blurSigma = 1});
        for (PhotoBuffer* photo : {&photos.even, &photos.odd})
        {
            const auto pixel = [&](int x, int y) { return photo->begin() + 4 * (y * 640 + x); };
            for (int y = middleY - 3; y <= middleY + 3; ++y)
                for (int x = middleX + 1; x < middleX + 170; ++x)
                    std::copy_n(pixel(middleX, middleY), 4, pixel(x, y));
        }
        const RgbPhoto even = RgbPhoto::FromBgra(photos.even);
        EXPECT_FALSE(ChooseBestSevenContours(FindCandidates(even, {640, 480, 5, true}, {}), true)) << middleX;
        EXPECT_EQ(Read(photos), "GROYGBRBW") << middleX;
    }
}

TEST(HardPhotos, ACornerStickerThatRunsIntoTheGripperIsNotMisread)
{
    // Lamplight on the gripper and the background beside the red corner sticker, in a colour that hardly stands out
    // from it: the sticker's outline runs round the glow, and most of what lies inside is not the sticker.
    constexpr std::string_view kFace = "RGBOYWGBY";
    for (const double pitch : {116, 124})
    {
        FacePhotos photos = Photograph(kFace, {.pitch = pitch, .blurSigma = 1});
        const double middleX = 319.5 - pitch;
        const double middleY = 239.5 - pitch;
        const double half = 15.6 / 19.6 / 2 * pitch;
        for (int y = int(middleY - half); y < int(middleY + half + 0.5 * pitch); ++y)
            for (int x = int(middleX - half - 0.8 * pitch); x < int(middleX + half); ++x)
                if (std::abs(x - middleX) >= half || std::abs(y - middleY) >= half)
                    std::ranges::copy(std::array<uint8_t, 3>{60, 100, 200}, photos.even.begin() + 4 * (y * 640 + x));
        EXPECT_THAT(Read(photos), AnyOf(kFace, StartsWith("ERROR_"))) << pitch;
    }
}

TEST(HardPhotos, BlankPhotosHaveNoCenter)
{
    EXPECT_EQ(ReadPattern([](int, int) { return 0; }), "ERROR_CENTERSQUARE_NOTFOUND");
    EXPECT_EQ(ReadPattern([](int, int) { return 255; }), "ERROR_CENTERSQUARE_NOTFOUND");
}

TEST(HardPhotos, NoiseAndChequerboardsComeToAnEnd)
{
    const auto ended = AnyOf(SizeIs(kSquareCount), StartsWith("ERROR_"));
    sim::Random random(1);
    EXPECT_THAT(ReadPattern([&](int, int) { return random.Below(256); }), ended);
    for (const int side : {1, 7, 80})
        EXPECT_THAT(ReadPattern([=](int x, int y) { return (x / side + y / side) % 2 * 255; }), ended) << side;
}

TEST(HardPhotos, AWallOfStickersIsRead)
{
    EXPECT_EQ(ReadPattern([](int x, int y) { return x % 90 >= 9 && y % 90 >= 9 ? 200 : 0; }), "WWWWWWWWW");
}

TEST(HardPhotos, NestedSquaresDoNotStallTheSearch)
{
    // With the last corner blank no chain is ever complete, so there is no best score to cut branches by.
    constexpr int kPitch = 156;
    const auto nested = [](int x, int y) {
        const int ring = std::max(std::abs(x % kPitch - kPitch / 2), std::abs(y % kPitch - kPitch / 2));
        const bool blank = x >= 3 * kPitch || y >= 3 * kPitch || (x >= 2 * kPitch && y >= 2 * kPitch);
        return blank || ring >= 72 ? 0 : ring / 4 % 2 * 255;
    };
    EXPECT_THAT(ReadPattern(nested), AnyOf(SizeIs(kSquareCount), StartsWith("ERROR_")));
}

} // namespace
} // namespace vision
