/*
 * Photographs simulated cubes and checks the colours the detector gets back, by fixed hues and by
 * calibration on the cube itself. ReadCube gathers two results per face in one pass: the fixed-hue
 * colours and the RGB values, which self-calibration and training then take as input. The last
 * tests call the per-face reader directly, with a missing photo and with three-byte pixels.
 */
#include "vision/canny_contour_detector.h"
#include "vision/cube_fixtures.h"
#include "vision/face_photos.h"

#include <gmock/gmock.h>

namespace vision {
namespace {

using sim::StickerCube;

struct CubeReading
{
    CubeColors byFixedHues;
    CubeRgbs rgbs;
};

CubeReading ReadCube(StickerCube cube, uint64_t seed, const sim::CameraSetup& camera)
{
    CubeReading reading;
    const auto faces = cube.Tour();
    for (int face = 0; face < kFaceCount; ++face)
    {
        // Seeds stay distinct across cubes and faces: with six faces, seed 13 uses 78 to 83.
        const auto [even, odd] = Photograph(faces[face], sim::Conditions::FromSeed(seed * kFaceCount + face), camera);
        // Starts as a value other than success, so the check below passes only if the call itself
        // reports success.
        PelkosCubeErrors error = ERROR_DEBUG;
        reading.byFixedHues[face] = CannyContourDetector::HandlePairs(face, even, odd, {}, true, error, nullptr,
                                                                      nullptr, false, reading.rgbs[face]);
        EXPECT_EQ(NameOf(error), "ERROR_SUCCESS") << "seed " << seed << ", face " << face;
    }
    return reading;
}

std::optional<CubeColors> SelfCalibrated(const CubeRgbs& rgbs, PelkosCubeErrors error = ERROR_SUCCESS)
{
    return CannyContourDetector::ObtainColorsInSelfCalibrationMode(rgbs, error, nullptr);
}

TEST(WholeCubeReading, SelfCalibrationReadsEveryHolding)
{
    for (int holding = 0; holding < StickerCube::kHoldingCount; ++holding)
    {
        // The holding also picks the mix and the photo conditions, so all three change from round
        // to round.
        const StickerCube cube = StickerCube::Mixed(holding).Held(holding);
        EXPECT_EQ(SelfCalibrated(ReadCube(cube, holding, {.width = 320, .height = 240}).rgbs), ColorsOf(cube))
            << holding;
    }
}

TEST(WholeCubeReading, SelfCalibrationSeesThroughACastThatDefeatsTheFixedHues)
{
    for (const int holding : {0, 13})
    {
        const StickerCube cube = StickerCube::Mixed(100).Held(holding);
        const CubeReading reading = ReadCube(cube, holding, {.cast = sim::kWarmCast});
        // Shows that the cast really matters: if the fixed hues still read the cube, the next
        // check would prove little.
        EXPECT_NE(reading.byFixedHues, ColorsOf(cube));
        EXPECT_EQ(SelfCalibrated(reading.rgbs), ColorsOf(cube));
    }
}

TEST(WholeCubeReading, TrainingOnASolvedCubeMakesTheFixedHuesFitTheLight)
{
    const sim::CameraSetup warm{.width = 320, .height = 240, .cast = sim::kWarmCast};
    const ParameterMap trained =
        CannyContourDetector::DoColorTraining(ReadCube({}, 0, warm).rgbs, ERROR_SUCCESS).value();

    const std::string face = "WROYGBWYO";
    const FacePhotos photos = Photograph(face, {}, warm);
    const auto read = [&](const ParameterMap& parameters) {
        return CannyContourDetector::HandlePairsAsync(0, photos.even, photos.odd, parameters, true, nullptr, nullptr,
                                                      false)
            .colors.value();
    };
    // Both reads use the same photos, so the trained parameters alone account for the change from
    // wrong to right.
    EXPECT_THAT(read({}), testing::Not(testing::ElementsAreArray(face)));
    EXPECT_THAT(read(trained), testing::ElementsAreArray(face));
}

TEST(WholeCubeReading, SelfCalibrationNeedsSixFacesAndNoError)
{
    CubeRgbs rgbs = RgbsOf(ColorsOf(StickerCube()));
    // Runs while all faces are present, so the error alone explains the empty result; the reset
    // afterwards tests a gap without an error.
    EXPECT_EQ(SelfCalibrated(rgbs, ERROR_USER_STOP), std::nullopt);
    rgbs[3].reset();
    EXPECT_EQ(SelfCalibrated(rgbs), std::nullopt);
}

TEST(FaceReading, AMissingPhotoMeansTheUserStopped)
{
    // Held as an optional because the conditionals below need a common type with std::nullopt.
    const std::optional<PhotoBuffer> photo = PhotoBuffer(1);
    for (const bool firstIsMissing : {true, false})
    {
        const ReturnValue result = CannyContourDetector::HandlePairsAsync(0, firstIsMissing ? std::nullopt : photo,
                                                                          firstIsMissing ? photo : std::nullopt, {},
                                                                          true, nullptr, nullptr, false);
        EXPECT_THAT(result, testing::FieldsAre(std::nullopt, ERROR_USER_STOP, std::nullopt));
    }
}

TEST(FaceReading, TakesPhotosOfThreeBytesAPixelToo)
{
    const std::string face = "BGYORWWGB";
    const auto rgb = [&](sim::NearGrippers near) { return RgbPhoto::FromBgra(sim::PaintFace(face, near)).m_rgbpixels; };
    // The pixels were converted from BGRA, and the flag after the parameters is false here, unlike
    // in the other calls.
    const ReturnValue result = CannyContourDetector::HandlePairsAsync(0, rgb(sim::kEvenPhoto), rgb(sim::kOddPhoto), {},
                                                                      false, nullptr, nullptr, false);
    EXPECT_THAT(result.colors, testing::Optional(testing::ElementsAreArray(face)));
}

} // namespace
} // namespace vision
