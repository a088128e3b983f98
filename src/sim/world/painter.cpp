#include "sim/world/painter.h"

#include "sim/world/random.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <stdexcept>
#include <string>

namespace sim {
namespace {

constexpr double kViewWidth = 640;
constexpr double kViewHeight = 480;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// In pitches, from the middle of a sticker or of the face.
constexpr float kStickerHalfSide = 15.6f / 19.6f / 2;
constexpr float kStickerRounding = 0.08f;
constexpr float kBodyHalfSide = 1.5f;
constexpr float kGripperHalfWidth = 0.46f;
constexpr float kGripperTip = 0.54f;

constexpr size_t kChannels = 3;

struct Color
{
    float blue, green, red;
};

constexpr Color Rgb(float red, float green, float blue)
{
    return {blue, green, red};
}

constexpr Color kBody = Rgb(16, 16, 18);
constexpr Color kBackground = Rgb(74, 70, 66);
constexpr Color kGripper = Rgb(52, 54, 58);

Color StickerColor(char letter)
{
    constexpr std::string_view kLetters = "WROYGB.";
    constexpr std::array kColors{Rgb(190, 200, 220),
                                 Rgb(190, 28, 32),
                                 Rgb(220, 106, 26),
                                 Rgb(215, 210, 45),
                                 Rgb(22, 165, 118),
                                 Rgb(22, 78, 200),
                                 kBody};
    const size_t index = kLetters.find(letter);
    if (index == std::string_view::npos)
        throw std::invalid_argument(std::string("Not a sticker colour: ") + letter);
    return kColors[index];
}

/// The front of the robot in pitches from the middle of the face, x to the right and y downwards.
class Scene
{
public:
    Scene(std::string_view colors, NearGrippers near, float pixelsPerPitch) : m_near(near), m_sharpness(pixelsPerPitch)
    {
        if (colors.size() != m_stickers.size())
            throw std::invalid_argument("A face has nine stickers.");
        std::ranges::transform(colors, m_stickers.begin(), StickerColor);
    }

    Color At(float x, float y) const
    {
        Color color = Over(kBackground, kBody, kBodyHalfSide - std::max(std::abs(x), std::abs(y)));

        const int column = (x > 0.5f) - (x < -0.5f);
        const int row = (y > 0.5f) - (y < -0.5f);
        color = Over(color, m_stickers[4 + 3 * row + column], DepthInSticker(x - column, y - row));

        const bool sideways = std::abs(x) > std::abs(y);
        if (!m_near[sideways ? (x < 0 ? 0 : 2) : (y < 0 ? 1 : 3)])
            return color;
        const float along = std::abs(sideways ? x : y);
        const float across = std::abs(sideways ? y : x);
        return Over(color, kGripper, std::min(along - kGripperTip, kGripperHalfWidth - across));
    }

private:
    static float DepthInSticker(float x, float y)
    {
        const float beyondX = std::abs(x) - (kStickerHalfSide - kStickerRounding);
        const float beyondY = std::abs(y) - (kStickerHalfSide - kStickerRounding);
        if (beyondX > 0 && beyondY > 0)
            return kStickerRounding - std::sqrt(beyondX * beyondX + beyondY * beyondY);
        return kStickerRounding - std::max(beyondX, beyondY);
    }

    /// A pixel whose centre lies `depth` inside a shape; one on the outline takes some of both colours.
    Color Over(Color ground, Color shape, float depth) const
    {
        const float share = 0.5f + depth * m_sharpness;
        if (share <= 0)
            return ground;
        if (share >= 1)
            return shape;
        return {ground.blue + (shape.blue - ground.blue) * share, ground.green + (shape.green - ground.green) * share,
                ground.red + (shape.red - ground.red) * share};
    }

    std::array<Color, 9> m_stickers;
    NearGrippers m_near;
    float m_sharpness;
};

/// The light that reaches the sensor: blue, green and red for each pixel.
struct Image
{
    size_t width;
    size_t height;
    std::vector<float> samples = std::vector<float>(width * height * kChannels);

    std::span<float> Row(size_t y) { return std::span(samples).subspan(y * width * kChannels, width * kChannels); }
};

/// A quantity that changes evenly across the picture.
struct Ramp
{
    Ramp(double stepX, double stepY, double x, double y, double valueThere)
        : perX(static_cast<float>(stepX)), perY(static_cast<float>(stepY)),
          atOrigin(static_cast<float>(valueThere - stepX * x - stepY * y))
    {}

    float At(int x, int y) const { return atOrigin + perY * static_cast<float>(y) + perX * static_cast<float>(x); }

    float perX, perY, atOrigin;
};

Ramp Lighting(const Conditions& conditions, const CameraSetup& setup)
{
    const double towardsX = std::cos(conditions.lightDirectionDegrees * kRadiansPerDegree);
    const double towardsY = std::sin(conditions.lightDirectionDegrees * kRadiansPerDegree);
    const double slope =
        conditions.lightChange / (std::abs(towardsX) * setup.width + std::abs(towardsY) * setup.height);
    return {slope * towardsX, slope * towardsY, setup.width / 2.0, setup.height / 2.0, 1};
}

Image Project(std::string_view colors, NearGrippers near, const Conditions& conditions, const CameraSetup& setup,
              double scale)
{
    const double pitch = conditions.pitch * scale;
    const double mounting = setup.upsideDown ? -1 : 1;
    const double cosine = mounting * std::cos(conditions.tiltDegrees * kRadiansPerDegree) / pitch;
    const double sine = mounting * std::sin(conditions.tiltDegrees * kRadiansPerDegree) / pitch;
    const double middleX = (setup.width - 1) / 2.0 + mounting * conditions.shiftX * scale;
    const double middleY = (setup.height - 1) / 2.0 + mounting * conditions.shiftY * scale;
    const Ramp sceneX(cosine, sine, middleX, middleY, 0);
    const Ramp sceneY(-sine, cosine, middleX, middleY, 0);
    const Ramp lighting = Lighting(conditions, setup);
    const Color cast = Rgb(static_cast<float>(setup.cast.red), static_cast<float>(setup.cast.green),
                           static_cast<float>(setup.cast.blue));
    const Scene scene(colors, near, static_cast<float>(pitch));

    Image image{static_cast<size_t>(setup.width), static_cast<size_t>(setup.height)};
    float* sample = image.samples.data();
    for (int y = 0; y < setup.height; ++y)
    {
        for (int x = 0; x < setup.width; ++x)
        {
            const Color color = scene.At(sceneX.At(x, y), sceneY.At(x, y));
            const float light = lighting.At(x, y);
            *sample++ = color.blue * cast.blue * light;
            *sample++ = color.green * cast.green * light;
            *sample++ = color.red * cast.red * light;
        }
    }
    return image;
}

std::vector<float> GaussianKernel(double sigma)
{
    const int radius = static_cast<int>(std::lround(2.5 * sigma));
    std::vector<float> weights;
    float sum = 0;
    for (int offset = -radius; offset <= radius; ++offset)
        sum += weights.emplace_back(offset == 0 ? 1 : std::exp(-offset * offset / (2 * sigma * sigma)));
    for (float& weight : weights)
        weight /= sum;
    return weights;
}

void AddWeighted(std::span<float> sums, const float* samples, float weight)
{
    float* sum = sums.data();
    for (size_t i = 0, count = sums.size(); i < count; ++i)
        sum[i] += samples[i] * weight;
}

/// Row `y` of the blurred image. Beyond its borders the image goes on as it ends.
std::vector<float> BlurredRow(Image& image, size_t y, std::span<const float> kernel)
{
    const size_t radius = kernel.size() / 2;
    const size_t margin = radius * kChannels;
    const size_t length = image.width * kChannels;

    std::vector<float> padded(length + 2 * margin);
    for (size_t tap = 0; tap < kernel.size(); ++tap)
    {
        const size_t source = std::clamp(y + tap, radius, image.height - 1 + radius) - radius;
        AddWeighted(std::span(padded).subspan(margin, length), image.Row(source).data(), kernel[tap]);
    }
    for (size_t i = 0; i < margin; ++i)
    {
        padded[i] = padded[margin + i % kChannels];
        padded[margin + length + i] = padded[margin + length - kChannels + i % kChannels];
    }

    std::vector<float> row(length);
    for (size_t tap = 0; tap < kernel.size(); ++tap)
        AddWeighted(row, &padded[tap * kChannels], kernel[tap]);
    return row;
}

/// Turns light into bytes, adding Gaussian noise to every channel of every pixel.
class Sensor
{
public:
    explicit Sensor(const Conditions& conditions) : m_random(conditions.noiseSeed)
    {
        // Picking from a small stock is much quicker than making each value afresh.
        for (size_t i = 0; i < kStockSize; i += 2)
        {
            const double size = std::sqrt(-2 * std::log(1 - m_random.Between(0, 1)));
            const double angle = m_random.Between(0, 2 * std::numbers::pi);
            m_noise[i] = static_cast<float>(conditions.noiseSigma * size * std::cos(angle));
            m_noise[i + 1] = -m_noise[i];
        }
    }

    /// Returns the end of the pixels written.
    uint8_t* Read(std::span<const float> row, uint8_t* pixels)
    {
        Random random(m_random.Next());
        for (const float *sample = row.data(), *end = sample + row.size(); sample != end;)
        {
            uint64_t bits = random.Next();
            for (size_t channel = 0; channel < kChannels; ++channel, bits /= kStockSize)
            {
                const int level = static_cast<int>(*sample++ + m_noise[bits % kStockSize] + 0.5f);
                *pixels++ = static_cast<uint8_t>(std::clamp(level, 0, 255));
            }
            *pixels++ = 255;
        }
        return pixels;
    }

private:
    static constexpr size_t kStockSize = 4096;

    Random m_random;
    std::array<float, kStockSize> m_noise;
};

} // namespace

Conditions Conditions::FromSeed(uint64_t seed)
{
    Random random(seed);
    return {.pitch = random.Between(116, 148),
            .tiltDegrees = random.Between(-5, 5),
            .shiftX = random.Between(-35, 35),
            .shiftY = random.Between(-35, 35),
            .blurSigma = random.Between(0, 1.5),
            .noiseSigma = random.Between(0, 7),
            .lightChange = random.Between(0, 0.3),
            .lightDirectionDegrees = random.Between(0, 360),
            .noiseSeed = random.Next()};
}

std::vector<uint8_t> PaintFace(std::string_view colors, NearGrippers near, const Conditions& conditions,
                               const CameraSetup& setup)
{
    const double scale = std::min(setup.width / kViewWidth, setup.height / kViewHeight);
    Image image = Project(colors, near, conditions, setup, scale);
    const std::vector<float> kernel = GaussianKernel(conditions.blurSigma * scale);
    Sensor sensor(conditions);

    std::vector<uint8_t> pixels(image.width * image.height * (kChannels + 1));
    uint8_t* next = pixels.data();
    for (size_t y = 0; y < image.height; ++y)
        next = sensor.Read(BlurredRow(image, y, kernel), next);
    return pixels;
}

} // namespace sim
