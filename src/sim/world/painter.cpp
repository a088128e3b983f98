/*
 * Paints a face in three stages, keeping light in floats until the last. Project finds, for each
 * pixel of the picture, the point of the Scene it looks at, and multiplies the colour there by
 * ramps and spots of light. BlurredRow then smooths one row at a time, and a Sensor turns that row
 * into bytes with noise. Chance comes from seeded Random draws in a fixed order, so a seed repeats
 * its picture, and a draw added, dropped or moved changes what the later ones yield.
 */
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
// A gripper begins here, beyond the middle sticker's edge at about 0.4, so the middle sticker
// stays in view whichever grippers are near.
constexpr float kGripperTip = 0.54f;

constexpr size_t kChannels = 3;

struct Color
{
    // Kept in the order in which samples and output bytes are laid out, while Rgb takes its
    // arguments red first.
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
    // A letter's position here picks the colour at the same position in kColors, so both lists
    // must keep one order. The last, '.', gives the body's colour, which makes a peeled-off
    // sticker vanish into the body.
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
    Scene(std::string_view colors, NearGrippers near, float pixelsPerPitch, const Conditions& conditions)
        : m_near(near), m_sharpness(pixelsPerPitch),
          m_gripper(Scaled(kGripper, static_cast<float>(conditions.gripperLight))),
          m_gripperHalfWidth(static_cast<float>(conditions.gripperHalfWidth))
    {
        if (colors.size() != m_stickers.size())
            throw std::invalid_argument("A face has nine stickers.");
        std::ranges::transform(colors, m_stickers.begin(), StickerColor);
    }

    // Paints from back to front: background, body, sticker, then gripper, each laid over the
    // colour so far.
    Color At(float x, float y) const
    {
        Color color = Over(kBackground, kBody, kBodyHalfSide - std::max(std::abs(x), std::abs(y)));

        // Column and row are -1, 0 or 1, and points outside the face count towards the nearest
        // edge sticker. For x = 0.8 and y = -1.1 they are 1 and -1, which picks sticker 4 - 3 + 1
        // = 2, the top right one, at (-0.2, -0.1) from its middle.
        const int column = (x > 0.5f) - (x < -0.5f);
        const int row = (y > 0.5f) - (y < -0.5f);
        color = Over(color, m_stickers[4 + 3 * row + column], DepthInSticker(x - column, y - row));

        // The diagonals cut the picture into four triangles, one for each arm, so at most one
        // gripper has to be tested per point.
        const bool sideways = std::abs(x) > std::abs(y);
        if (!m_near[sideways ? (x < 0 ? 0 : 2) : (y < 0 ? 1 : 3)])
            return color;
        // Seen along its own arm, each gripper is the same shape: it starts at the tip and runs
        // outwards without end. The depth is the distance to the nearer of its tip and its side.
        const float along = std::abs(sideways ? x : y);
        const float across = std::abs(sideways ? y : x);
        return Over(color, m_gripper, std::min(along - kGripperTip, m_gripperHalfWidth - across));
    }

private:
    static float DepthInSticker(float x, float y)
    {
        // Measured from the centre of the corner's arc. Only where both are positive does the
        // rounding matter, and the depth is then the radius less the distance to that centre.
        // Elsewhere the nearest straight side decides: the middle of a sticker gets 0.08 + 0.318,
        // its half side.
        const float beyondX = std::abs(x) - (kStickerHalfSide - kStickerRounding);
        const float beyondY = std::abs(y) - (kStickerHalfSide - kStickerRounding);
        if (beyondX > 0 && beyondY > 0)
            return kStickerRounding - std::sqrt(beyondX * beyondX + beyondY * beyondY);
        return kStickerRounding - std::max(beyondX, beyondY);
    }

    /// A pixel whose centre lies `depth` inside a shape; one on the outline takes some of both colours.
    Color Over(Color ground, Color shape, float depth) const
    {
        // Depth times pixels per pitch is depth in pixels, so the blend is one pixel wide. At 132
        // pixels per pitch, a depth of 0.002 gives a share of 0.5 + 0.264 = 0.764.
        const float share = 0.5f + depth * m_sharpness;
        if (share <= 0)
            return ground;
        if (share >= 1)
            return shape;
        return {ground.blue + (shape.blue - ground.blue) * share, ground.green + (shape.green - ground.green) * share,
                ground.red + (shape.red - ground.red) * share};
    }

    static Color Scaled(Color color, float gain)
    {
        return {std::min(color.blue * gain, 255.0f), std::min(color.green * gain, 255.0f),
                std::min(color.red * gain, 255.0f)};
    }

    std::array<Color, 9> m_stickers;
    NearGrippers m_near;
    float m_sharpness;
    Color m_gripper;
    float m_gripperHalfWidth;
};

/// The light that reaches the sensor: blue, green and red for each pixel.
struct Image
{
    size_t width;
    size_t height;
    // Sized from the two members above, so it must stay declared after them.
    std::vector<float> samples = std::vector<float>(width * height * kChannels);

    std::span<float> Row(size_t y) { return std::span(samples).subspan(y * width * kChannels, width * kChannels); }
};

/// A quantity that changes evenly across the picture.
struct Ramp
{
    // Takes the value at one point and stores the one at pixel (0, 0), which leaves At two
    // products and two sums. A step of 0.001 per x with value 1 at x = 320 gives 0.68 there.
    Ramp(double stepX, double stepY, double x, double y, double valueThere)
        : perX(static_cast<float>(stepX)), perY(static_cast<float>(stepY)),
          atOrigin(static_cast<float>(valueThere - stepX * x - stepY * y))
    {}

    float At(int x, int y) const { return atOrigin + perY * static_cast<float>(y) + perX * static_cast<float>(x); }

    float perX, perY, atOrigin;
};

/// A change by `change` from one edge of the picture to the other, in that direction, with `middle` in the middle.
Ramp Across(double change, double directionDegrees, double middle, const CameraSetup& setup)
{
    const double towardsX = std::cos(directionDegrees * kRadiansPerDegree);
    const double towardsY = std::sin(directionDegrees * kRadiansPerDegree);
    // The divisor is the picture's extent in that direction, so the whole change lies between the
    // two outermost corners. A change of 0.3 at 0 degrees around a middle of 1 runs from 0.85 at
    // the left edge to 1.15 at the right.
    const double slope = change / (std::abs(towardsX) * setup.width + std::abs(towardsY) * setup.height);
    return {slope * towardsX, slope * towardsY, setup.width / 2.0, setup.height / 2.0, middle};
}

Ramp Lighting(const Conditions& conditions, const CameraSetup& setup)
{
    Ramp lighting = Across(conditions.lightChange, conditions.lightDirectionDegrees, 1, setup);
    if (conditions.photoLightChange == 0)
        return lighting;
    // Drawn apart from the sensor's noise, which starts from the seed itself.
    Random random(~conditions.noiseSeed);
    // Drawn in a statement of its own, because C++ does not fix the order in which arguments are
    // evaluated, and the change must come before the direction for a seed to repeat.
    const double change = random.Between(0, conditions.photoLightChange);
    const Ramp photo = Across(change, random.Between(0, 360), 0, setup);
    // Two even changes add up to one. The photo's own is 0 in the middle, so the light there stays
    // at 1.
    lighting.perX += photo.perX;
    lighting.perY += photo.perY;
    lighting.atOrigin += photo.atOrigin;
    return lighting;
}

/// A spot of light that fades as a bell curve, in pixels of the picture.
struct Spot
{
    // One radius away from the middle, the spot still has exp(-0.5), about 0.61, of its strength.
    Spot(double middleX, double middleY, double radius, double share)
        : x(static_cast<float>(middleX)), y(static_cast<float>(middleY)),
          falloff(static_cast<float>(-1 / (2 * radius * radius))), strength(static_cast<float>(share))
    {}

    float At(int px, int py) const
    {
        // An absent spot skips the exponential, which would otherwise be worked out for each
        // pixel.
        if (strength == 0)
            return 0;
        const float dx = static_cast<float>(px) - x;
        const float dy = static_cast<float>(py) - y;
        return strength * std::exp((dx * dx + dy * dy) * falloff);
    }

    float x, y, falloff, strength;
};

/// The light of a warm lamp, for each channel. At warmth 1 it is a bulb's: half as much green as red, a fifth as much
/// blue.
Color LampLight(double warmth)
{
    constexpr double kGreenLack = 0.45;
    constexpr double kBlueLack = 0.8;
    // Red stays at 1 and the others fall evenly: warmth 0.5 gives green 0.775 and blue 0.6.
    return Rgb(1, static_cast<float>(1 - kGreenLack * warmth), static_cast<float>(1 - kBlueLack * warmth));
}

// Glare pulls all channels towards this level times their gain, so it takes on the camera's cast
// too.
constexpr float kGlareLevel = 250;

Image Project(std::string_view colors, NearGrippers near, const Conditions& conditions, const CameraSetup& setup,
              double scale)
{
    const double pitch = conditions.pitch * scale;
    // Negating both cosine and sine turns the scene by 180 degrees, and the shifts change sign
    // with it. Lamp, shade and light ramps are placed in the picture itself and do not turn.
    const double mounting = setup.upsideDown ? -1 : 1;
    // Division by the pitch makes the ramps below yield pitches from pixels. With pitch 132 and no
    // tilt, the pixel 132 to the right of the middle gets x = 1, the next sticker's centre.
    const double cosine = mounting * std::cos(conditions.tiltDegrees * kRadiansPerDegree) / pitch;
    const double sine = mounting * std::sin(conditions.tiltDegrees * kRadiansPerDegree) / pitch;
    // Pixel centres lie at whole numbers, so the middle of 640 columns is 319.5.
    const double middleX = (setup.width - 1) / 2.0 + mounting * conditions.shiftX * scale;
    const double middleY = (setup.height - 1) / 2.0 + mounting * conditions.shiftY * scale;
    const Ramp sceneX(cosine, sine, middleX, middleY, 0);
    const Ramp sceneY(-sine, cosine, middleX, middleY, 0);
    const Ramp lighting = Lighting(conditions, setup);
    const ColorCast& balance = conditions.balance;
    const Color cast =
        Rgb(static_cast<float>(setup.cast.red * balance.red), static_cast<float>(setup.cast.green * balance.green),
            static_cast<float>(setup.cast.blue * balance.blue));
    const Scene scene(colors, near, static_cast<float>(pitch), conditions);
    const Spot lamp((setup.width - 1) / 2.0 + conditions.lampX * scale,
                    (setup.height - 1) / 2.0 + conditions.lampY * scale, conditions.lampRadius * scale,
                    conditions.lampStrength);
    const Spot glare(lamp.x, lamp.y, conditions.glareRadius * scale, conditions.glare);
    const Spot shade((setup.width - 1) / 2.0 + conditions.shadeX * scale,
                     (setup.height - 1) / 2.0 + conditions.shadeY * scale, conditions.shadeRadius * scale,
                     conditions.shade);
    // Zero in the middle, where WhiteBalance then gives gains of 1 and leaves `balance` alone.
    const Ramp tint = Across(conditions.balanceChange, conditions.balanceDirectionDegrees, 0, setup);
    const bool evenBalance = conditions.balanceChange == 0;
    const Color lampLight = LampLight(conditions.lampWarmth);
    // The camera exposes for the brightest light, so what the lamp does not reach looks darker.
    const auto exposure = static_cast<float>(1 / (1 + conditions.lampStrength));

    Image image{static_cast<size_t>(setup.width), static_cast<size_t>(setup.height)};
    // Walks through the samples once, row by row, so the loops must keep y outside and the
    // channels in blue, green, red order.
    float* sample = image.samples.data();
    for (int y = 0; y < setup.height; ++y)
    {
        for (int x = 0; x < setup.width; ++x)
        {
            const Color color = scene.At(sceneX.At(x, y), sceneY.At(x, y));
            const float light = lighting.At(x, y);
            const float lit = lamp.At(x, y);
            const float washed = glare.At(x, y);
            // With lamp strength 1 the exposure is 0.5. Red at the lamp's middle then gets (1 + 1)
            // * 0.5 = 1 in even light, and places out of its reach get 0.5.
            const float unshaded = (1 - shade.At(x, y)) * exposure;
            const ColorCast here = evenBalance ? ColorCast{} : WhiteBalance(tint.At(x, y));
            // Light comes first and glare last, since glare covers whatever is lit or shaded below
            // it. A level seen as 100 with gain 1 and a glare of 0.4 becomes 100 + 150 * 0.4 =
            // 160.
            const auto channel = [&](float level, float gain, float lampShare) {
                const float seen = level * gain * ((light + lit * lampShare) * unshaded);
                return seen + (kGlareLevel * gain - seen) * washed;
            };
            *sample++ = channel(color.blue, cast.blue * static_cast<float>(here.blue), lampLight.blue);
            *sample++ = channel(color.green, cast.green * static_cast<float>(here.green), lampLight.green);
            *sample++ = channel(color.red, cast.red * static_cast<float>(here.red), lampLight.red);
        }
    }
    return image;
}

std::vector<float> GaussianKernel(double sigma)
{
    // The length is always odd, 2 * radius + 1: sigma 1.5 gives radius 4 and nine weights. Sigma 0
    // gives the single weight 1, which leaves the image as it is; the special case for offset 0
    // avoids dividing 0 by 0.
    const int radius = static_cast<int>(std::lround(2.5 * sigma));
    std::vector<float> weights;
    float sum = 0;
    for (int offset = -radius; offset <= radius; ++offset)
        sum += weights.emplace_back(offset == 0 ? 1 : std::exp(-offset * offset / (2 * sigma * sigma)));
    // The weights must add up to 1, or blurring would change the brightness.
    for (float& weight : weights)
        weight /= sum;
    return weights;
}

// `samples` must have at least as many values as `sums`.
void AddWeighted(std::span<float> sums, const float* samples, float weight)
{
    float* sum = sums.data();
    for (size_t i = 0, count = sums.size(); i < count; ++i)
        sum[i] += samples[i] * weight;
}

/// Row `y` of the blurred image. Beyond its borders the image goes on as it ends.
std::vector<float> BlurredRow(Image& image, size_t y, std::span<const float> kernel)
{
    // A Gaussian blur splits into a vertical and a horizontal pass. The first gathers the rows
    // around `y` into the middle of `padded`, then the margins are filled, and the second slides
    // along the result.
    const size_t radius = kernel.size() / 2;
    const size_t margin = radius * kChannels;
    const size_t length = image.width * kChannels;

    std::vector<float> padded(length + 2 * margin);
    for (size_t tap = 0; tap < kernel.size(); ++tap)
    {
        // Clamped before the radius is taken off, because an unsigned index cannot go below 0.
        // With radius 4, row 0 and tap 0 give 4 - 4 = row 0.
        const size_t source = std::clamp(y + tap, radius, image.height - 1 + radius) - radius;
        AddWeighted(std::span(padded).subspan(margin, length), image.Row(source).data(), kernel[tap]);
    }
    for (size_t i = 0; i < margin; ++i)
    {
        // The remainder keeps each margin value in its own channel while the border pixel is
        // repeated.
        padded[i] = padded[margin + i % kChannels];
        padded[margin + length + i] = padded[margin + length - kChannels + i % kChannels];
    }

    // Taps move by whole pixels so that channels do not mix, and the last one ends exactly where
    // `padded` does.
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
            // Box-Muller. Between never reaches 1, so the logarithm never gets 0.
            const double size = std::sqrt(-2 * std::log(1 - m_random.Between(0, 1)));
            const double angle = m_random.Between(0, 2 * std::numbers::pi);
            m_noise[i] = static_cast<float>(conditions.noiseSigma * size * std::cos(angle));
            // Each value is stored with its opposite, so the stock averages zero and noise does
            // not brighten or darken the picture.
            m_noise[i + 1] = -m_noise[i];
        }
    }

    /// Returns the end of the pixels written.
    uint8_t* Read(std::span<const float> row, uint8_t* pixels)
    {
        // Each row starts its own generator from the next draw, so rows must be read from the top
        // down for a seed to repeat.
        Random random(m_random.Next());
        for (const float *sample = row.data(), *end = sample + row.size(); sample != end;)
        {
            // One draw serves a whole pixel: each channel uses up 12 bits, 36 of the 64.
            uint64_t bits = random.Next();
            for (size_t channel = 0; channel < kChannels; ++channel, bits /= kStockSize)
            {
                // The half turns truncation into rounding: 100.2 with noise 3.6 becomes 104.
                const int level = static_cast<int>(*sample++ + m_noise[bits % kStockSize] + 0.5f);
                *pixels++ = static_cast<uint8_t>(std::clamp(level, 0, 255));
            }
            *pixels++ = 255;
        }
        return pixels;
    }

private:
    // Must stay even for the pairs, and a power of two so that the remainders pick all entries
    // equally often.
    static constexpr size_t kStockSize = 4096;

    Random m_random;
    std::array<float, kStockSize> m_noise;
};

} // namespace

std::string_view NameOf(Surroundings surroundings)
{
    switch (surroundings)
    {
    case Surroundings::Today:
        return "today";
    case Surroundings::KitchenTable:
        return "kitchen-table";
    case Surroundings::HarshLamp:
        return "harsh-lamp";
    }
    return "";
}

std::optional<Surroundings> SurroundingsNamed(std::string_view name)
{
    // A new kind must be added to this list as well as to NameOf, or its name will not be found.
    for (const Surroundings surroundings : {Surroundings::Today, Surroundings::KitchenTable, Surroundings::HarshLamp})
        if (NameOf(surroundings) == name)
            return surroundings;
    return std::nullopt;
}

ColorCast WhiteBalance(double tint)
{
    // The gains of red and green that turn white (190, 200, 220) to hue 175 and to hue 260; blue stays.
    constexpr ColorCast kCyan{0.926, 1.12, 1};
    constexpr ColorCast kViolet{1.053, 0.95, 1};
    const ColorCast& towards = tint < 0 ? kCyan : kViolet;
    // Tints beyond -1 and 1 count as those. A tint of -0.5 goes halfway to cyan: red 0.963, green
    // 1.06.
    const double share = std::min(std::abs(tint), 1.0);
    return {1 + (towards.red - 1) * share, 1 + (towards.green - 1) * share, 1};
}

Conditions Conditions::FromSeed(uint64_t seed, Surroundings surroundings)
{
    Random random(seed);
    // Initialisers in braces run in the order written, so each field keeps its own draw.
    Conditions conditions{.pitch = random.Between(116, 148),
                          .tiltDegrees = random.Between(-5, 5),
                          .shiftX = random.Between(-35, 35),
                          .shiftY = random.Between(-35, 35),
                          .blurSigma = random.Between(0, 1.5),
                          .noiseSigma = random.Between(0, 7),
                          .lightChange = random.Between(0, 0.3),
                          .lightDirectionDegrees = random.Between(0, 360),
                          .noiseSeed = random.Next()};
    if (surroundings == Surroundings::Today)
        return conditions;

    // Today's draws come first and stay as they are, so each seed keeps its cube's place in the picture.
    const bool harsh = surroundings == Surroundings::HarshLamp;
    conditions.balance = WhiteBalance(random.Between(-1, 1));
    conditions.lightChange = random.Between(0, 0.5);
    // Either branch takes exactly one draw, here and below, so both kinds stay in step for the
    // same seed.
    conditions.lampStrength = harsh ? random.Between(0.5, 1.5) : random.Between(0, 0.5);
    conditions.lampWarmth = harsh ? random.Between(0.5, 1) : random.Between(0, 0.6);
    const double lampReach = harsh ? 150 : 200;
    conditions.lampX = random.Between(-lampReach, lampReach);
    conditions.lampY = random.Between(-lampReach, lampReach);
    conditions.lampRadius = harsh ? random.Between(80, 200) : random.Between(100, 250);
    conditions.glare = harsh ? random.Between(0.4, 0.9) : random.Between(0, 0.4);
    conditions.glareRadius = harsh ? random.Between(30, 90) : random.Between(15, 50);
    conditions.gripperLight = harsh ? random.Between(1.5, 3) : random.Between(1, 2.5);
    conditions.gripperHalfWidth = random.Between(0.46, harsh ? 0.54 : 0.52);
    if (harsh)
        return conditions;

    conditions.photoLightChange = random.Between(0, 0.6);
    conditions.shade = random.Between(0.3, 0.7);
    conditions.shadeX = random.Between(-200, 200);
    conditions.shadeY = random.Between(-200, 200);
    conditions.shadeRadius = random.Between(40, 120);
    conditions.balanceChange = random.Between(0.4, 1.2);
    conditions.balanceDirectionDegrees = random.Between(0, 360);
    return conditions;
}

std::vector<uint8_t> PaintFace(std::string_view colors, NearGrippers near, const Conditions& conditions,
                               const CameraSetup& setup)
{
    // The smaller ratio lets the whole view fit: 1280 x 720 gives 1.5, not 2.
    const double scale = std::min(setup.width / kViewWidth, setup.height / kViewHeight);
    Image image = Project(colors, near, conditions, setup, scale);
    const std::vector<float> kernel = GaussianKernel(conditions.blurSigma * scale);
    Sensor sensor(conditions);

    std::vector<uint8_t> pixels(image.width * image.height * (kChannels + 1));
    uint8_t* next = pixels.data();
    // Blurred rows never go back into the image, so each row is made from unblurred neighbours.
    for (size_t y = 0; y < image.height; ++y)
        next = sensor.Read(BlurredRow(image, y, kernel), next);
    return pixels;
}

} // namespace sim
