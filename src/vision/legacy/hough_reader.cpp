#include "vision/legacy/legacy_reader.h"

#include <algorithm>
#include <utility>

namespace vision {
namespace {

constexpr int32_t kFullWidth = 640;
constexpr int32_t kFullHeight = 480;
constexpr size_t kHalfSizePhotoLength = 307200;

/// Every attempt to find a pair of lines lowers the threshold by this factor, down to the least.
constexpr double kThresholdDecay = 0.9;
constexpr double kLeastThreshold = 0.1;
constexpr double kStripThresholdShare = 0.5;
/// Bounds the search whatever the threshold: from the default it takes 16 attempts, and from 1, where no line can
/// pass, 22.
constexpr int kMostAttempts = 64;

/// The proportions of a cube.
constexpr double kStickerSide = 15.6;
constexpr double kStickerGap = 4.0;

constexpr int kSquaresPerRow = 3;
constexpr int kTopMiddle = 1;
constexpr int kBottomMiddle = 7;

/// Where a pair of lines lies: left and right for upright lines, top and bottom for level ones.
struct Interval
{
    int32_t from;
    int32_t to;

    int32_t Length() const { return to - from; }
};

Interval BetweenClosestLines(const LegacyReader& reader, bool upright)
{
    const auto positionOf = [&](LineSlot slot) {
        const auto [a, b] = reader.m_closestlines[slot].value().ToXY(reader.m_width, reader.m_height);
        return (upright ? a.m_x + b.m_x : a.m_y + b.m_y) / 2;
    };
    return {positionOf(upright ? kLineLeft : kLineAbove), positionOf(upright ? kLineRight : kLineBelow)};
}

/// Finds the photo's edges, and among them the pair of lines on both sides of its centre.
std::optional<Interval> FindBand(LegacyReader& photo, bool upright, const ParameterMap& parameters)
{
    photo.Deskew(parameters, photo.m_width, photo.m_height);
    if (photo.m_brightness != 0)
        photo.ApplyBrightness(photo.m_brightness);
    photo.ApplyThreshAndSobel(photo.m_adaptiveThreshold, photo.m_adaptiveDistance);
    photo.RemoveSmallAreas(photo.m_smallAreaThresold);

    photo.BuildHoughMap();
    for (int attempt = 0; attempt < kMostAttempts; ++attempt, photo.RefillBucketList())
    {
        photo.FindLinesClosestTo2(photo.m_width / 2, photo.m_height / 2, upright, 0);
        photo.m_HoughMapThreshold *= kThresholdDecay;
        if (photo.m_HoughMapThreshold < kLeastThreshold)
            return std::nullopt;
        if (photo.ClosestLinesFound(upright))
            return BetweenClosestLines(photo, upright);
    }
    return std::nullopt;
}

/// Looks inside a band for the pair of lines across it, which closes the frame around the centre sticker.
std::optional<HoughRect> FindCenterSticker(const LegacyReader& photo, Interval band, bool uprightBand,
                                           const ParameterMap& parameters)
{
    // Slanted lines that start on the two sides of the centre may still cross, or run out of the picture. So may the
    // lines across the band.
    if (band.Length() <= 0 || band.to >= (uprightBand ? photo.m_width : photo.m_height))
        return std::nullopt;

    WorkingPicture cut = photo.Crop(uprightBand ? HoughRect{band.from, 0, band.Length() + 1, photo.m_height}
                                                : HoughRect{0, band.from, photo.m_width, band.Length() + 1});
    LegacyReader strip(std::move(cut.m_rgbpixels), cut.m_width, cut.m_height);
    strip.m_binarypixels = std::move(cut.m_binarypixels);
    strip.LoadParameters(parameters);
    strip.m_HoughMapThreshold *= kStripThresholdShare;

    const bool upright = !uprightBand;
    strip.BuildHoughMap();
    for (int attempt = 0; attempt < kMostAttempts && strip.m_HoughMapThreshold > kLeastThreshold; ++attempt)
    {
        strip.FindLinesClosestTo2(strip.m_width / 2, strip.m_height / 2, upright, band.Length());
        if (strip.ClosestLinesFound(upright))
        {
            const Interval across = BetweenClosestLines(strip, upright);
            if (across.Length() <= 0)
                return std::nullopt;
            const auto [x, y] = uprightBand ? std::pair{band, across} : std::pair{across, band};
            return HoughRect{x.from, y.from, x.Length(), y.Length()};
        }
        strip.m_HoughMapThreshold *= kThresholdDecay;
        strip.RefillBucketList();
    }
    return std::nullopt;
}

int32_t PitchOf(const HoughRect& center0, const HoughRect& center1)
{
    const int32_t side = (center0.m_width + center0.m_height + center1.m_width + center1.m_height) / 4;
    return side + static_cast<int32_t>(side * kStickerGap / kStickerSide);
}

std::vector<HoughRect> GridAround(const HoughRect& center, int32_t pitch, const WorkingPicture& photo)
{
    std::vector<HoughRect> grid(kSquareCount, center);
    for (int square = 0; square < kSquareCount; ++square)
    {
        grid[square].m_x += (square % kSquaresPerRow - 1) * pitch;
        grid[square].m_y += (square / kSquaresPerRow - 1) * pitch;
        grid[square].Cull(photo.m_width, photo.m_height);
    }
    return grid;
}

/// Only the first photo shows the top and bottom middle stickers. Glare can make a centre look white in one of them.
char ChooseLetter(int square, char inPhoto0, char inPhoto1)
{
    if (square == kCenterSquare)
        return inPhoto0 == 'W' ? inPhoto1 : inPhoto0;
    return square == kTopMiddle || square == kBottomMiddle ? inPhoto0 : inPhoto1;
}

FaceColors ReadStickers(HoughReading& reading)
{
    FaceColors colors{};
    for (int square = 0; square < kSquareCount; ++square)
        colors[square] = ChooseLetter(square, reading.rcv0.ObtainPelkosCubeColor(ZoneInfo(reading.rect0list[square])),
                                      reading.rcv1.ObtainPelkosCubeColor(ZoneInfo(reading.rect1list[square])));
    return colors;
}

PelkosCubeErrors LocateStickers(HoughReading& reading, const ParameterMap& parameters)
{
    const std::optional<Interval> column = FindBand(reading.rcv0, true, parameters);
    if (!column)
        return ERROR_NOLINESFOUND;
    const std::optional<Interval> row = FindBand(reading.rcv1, false, parameters);
    if (!row)
        return ERROR_NOLINESFOUND;

    const std::optional<HoughRect> center0 = FindCenterSticker(reading.rcv0, *column, true, parameters);
    if (!center0)
        return ERROR_NOHORIZLINESFOUND;
    const std::optional<HoughRect> center1 = FindCenterSticker(reading.rcv1, *row, false, parameters);
    if (!center1)
        return ERROR_NOVERTLINESFOUND;

    const int32_t pitch = PitchOf(*center0, *center1);
    std::vector<HoughRect> grid0 = GridAround(*center0, pitch, reading.rcv0);
    std::vector<HoughRect> grid1 = GridAround(*center1, pitch, reading.rcv1);
    // A sticker with no pixel in the photo would read as a colour all the same.
    if (std::ranges::any_of(grid0, &HoughRect::IsEmpty) || std::ranges::any_of(grid1, &HoughRect::IsEmpty))
        return ERROR_NOLINESFOUND;

    reading.rect0list = std::move(grid0);
    reading.rect1list = std::move(grid1);
    return ERROR_SUCCESS;
}

} // namespace

HoughReading LegacyReader::DoWorkWithAdaptiveSobelHough(std::span<const uint8_t> photo0,
                                                        std::span<const uint8_t> photo1, const ParameterMap& Parameters)
{
    const int32_t reduction = photo0.size() == kHalfSizePhotoLength ? 2 : 1;
    const int32_t width = kFullWidth / reduction;
    const int32_t height = kFullHeight / reduction;

    HoughReading reading{.rcv0{width, height, photo0}, .rcv1{width, height, photo1}};
    reading.rcv0.LoadParameters(Parameters);
    reading.rcv1.LoadParameters(Parameters);
    reading.error = LocateStickers(reading, Parameters);
    if (reading.error == ERROR_SUCCESS)
        reading.colors = ReadStickers(reading);
    return reading;
}

} // namespace vision
