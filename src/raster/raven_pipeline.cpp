// The pixel pipeline: what becomes of a pixel once it is known to be covered.
#include "raster/pixel_format.h"
#include "raster/raven.h"

namespace raster {
namespace {

constexpr auto div255 = RavenMath::div255;

/// Pixels up to this brightness are the cube's body or shadow, and are not sampled.
constexpr int kDarkestIgnored = 10;

int brightness(const RavenColor& pixel)
{
    return (307 * pixel[0] + 601 * pixel[1] + 117 * pixel[2]) >> 10;
}

void pipeRunSample(Raven& engine, const RavenPipe& pipe, int begin, int end)
{
    const auto row = engine.bitmap.row(pipe.y);
    const auto makeRoom = [&](std::vector<uint8_t>& list) {
        list.resize(list.size() + (end - begin));
        return std::span(list).last(end - begin);
    };
    const auto reds = makeRoom(engine.m_Rs);
    const auto greens = makeRoom(engine.m_Gs);
    const auto blues = makeRoom(engine.m_Bs);

    // A dark pixel is written too, and then overwritten: on a noisy photo a branch would be mispredicted.
    size_t kept = 0;
    for (int x = begin; x < end; ++x)
    {
        const RavenColor pixel = readPixel(ravenModeRGB8, row, x);
        reds[kept] = pixel[0];
        greens[kept] = pixel[1];
        blues[kept] = pixel[2];
        kept += brightness(pixel) > kDarkestIgnored;
    }
    for (auto* list : {&engine.m_Rs, &engine.m_Gs, &engine.m_Bs})
        list->resize(list->size() - (reds.size() - kept));
}

/// One row of the bitmap as the painting routines see it.
template <RavenColorMode kMode>
class TargetRow
{
public:
    TargetRow(Raven& engine, int y)
        : m_state(engine.state), m_y(y), m_pixels(engine.bitmap.row(y)), m_alphas(engine.bitmap.alphaRow(y))
    {}

    RavenColor color(int x) const { return readPixel(kMode, m_pixels, x); }
    uint8_t alpha(int x) const { return m_alphas.empty() ? kOpaque : m_alphas[x]; }

    void paint(int x, const RavenColor& color, uint8_t alpha)
    {
        if constexpr (componentCount(kMode) == 1)
            store(x, {m_state.grayTransfer[color[0]]}, alpha);
        else
            store(x, {m_state.rgbTransferR[color[0]], m_state.rgbTransferG[color[1]], m_state.rgbTransferB[color[2]]},
                  alpha);
    }

    /// Lays a source of alpha `aSrc` over the pixel, which itself lies over a backdrop of alpha `aBackdrop`.
    void blend(int x, const RavenColor& source, int aSrc, int aBackdrop)
    {
        const uint8_t aResult = unite(aSrc, alpha(x));
        const int aTotal = unite(aResult, aBackdrop);
        if (aTotal == 0)
            return store(x, {}, aResult);
        RavenColor mixed = color(x);
        for (int i = 0; i < componentCount(kMode); ++i)
            mixed[i] = ((aTotal - aSrc) * mixed[i] + aSrc * source[i]) / aTotal;
        paint(x, mixed, aResult);
    }

private:
    static uint8_t unite(int a, int b) { return a + b - div255(a * b); }

    void store(int x, const RavenColor& color, uint8_t alpha)
    {
        if constexpr (kMode == ravenModeMono1)
            writeBit(m_pixels, x, m_state.screen.test(x, m_y, color[0]));
        else
            writePixel(kMode, m_pixels, x, color);
        if (!m_alphas.empty())
            m_alphas[x] = alpha;
    }

    const RavenState& m_state;
    int m_y;
    std::span<uint8_t> m_pixels;
    std::span<uint8_t> m_alphas;
};

RavenColor sourceColor(const RavenPipe& pipe, int x)
{
    return pipe.pattern ? pipe.pattern->getColor(x, pipe.y) : pipe.cSrc;
}

uint8_t sourceAlpha(const RavenState& state, const RavenPipe& pipe, int x)
{
    uint8_t alpha = pipe.aInput;
    if (state.softMask)
    {
        RavenColor mask;
        state.softMask->getPixel(x, pipe.y, mask);
        alpha = div255(alpha * mask[0]);
    }
    return pipe.usesShape ? div255(alpha * pipe.shape) : alpha;
}

/// A non-isolated group was drawn over a copy of its backdrop, which must not count twice.
RavenColor withoutBackdrop(RavenColor group, int shape, const RavenColor& backdrop, int aBackdrop)
{
    const int excess = aBackdrop * 255 / shape - aBackdrop;
    for (int i = 0; i < RavenColor::ravenMaxColorComps; ++i)
        group[i] = RavenMath::clip255(group[i] + (group[i] - backdrop[i]) * excess / 255);
    return group;
}

template <RavenColorMode kMode>
void pipeRunSimple(Raven& engine, const RavenPipe& pipe, int begin, int end)
{
    TargetRow<kMode> row(engine, pipe.y);
    for (int x = begin; x < end; ++x)
        row.paint(x, sourceColor(pipe, x), kOpaque);
}

template <RavenColorMode kMode>
void pipeRunAA(Raven& engine, const RavenPipe& pipe, int begin, int end)
{
    TargetRow<kMode> row(engine, pipe.y);
    const int aSrc = div255(pipe.aInput * pipe.shape);
    for (int x = begin; x < end; ++x)
    {
        if constexpr (kMode == ravenModeMono1)
            row.paint(x, {div255((kOpaque - aSrc) * row.color(x)[0] + aSrc * pipe.cSrc[0])}, kOpaque);
        else
            row.blend(x, pipe.cSrc, aSrc, 0);
    }
}

template <RavenColorMode kMode>
void pipeRunGeneral(Raven& engine, const RavenPipe& pipe, int begin, int end)
{
    TargetRow<kMode> row(engine, pipe.y);
    for (int x = begin; x < end; ++x)
    {
        RavenColor source = sourceColor(pipe, x);
        if (pipe.nonIsolatedGroup && pipe.shape != 0)
            source = withoutBackdrop(source, pipe.shape, row.color(x), row.alpha(x));
        row.blend(x, source, sourceAlpha(engine.state, pipe, x), engine.backdropAlpha(x, pipe.y));
    }
}

constexpr PipeFunc pipeRunSimpleMono1 = pipeRunSimple<ravenModeMono1>;
constexpr PipeFunc pipeRunSimpleMono8 = pipeRunSimple<ravenModeMono8>;
constexpr PipeFunc pipeRunSimpleRGB8 = pipeRunSimple<ravenModeRGB8>;
constexpr PipeFunc pipeRunSimpleBGR8 = pipeRunSimple<ravenModeBGR8>;
constexpr PipeFunc pipeRunAAMono1 = pipeRunAA<ravenModeMono1>;
constexpr PipeFunc pipeRunAAMono8 = pipeRunAA<ravenModeMono8>;
constexpr PipeFunc pipeRunAARGB8 = pipeRunAA<ravenModeRGB8>;
constexpr PipeFunc pipeRunAABGR8 = pipeRunAA<ravenModeBGR8>;

struct Routines
{
    PipeFunc opaque;
    PipeFunc onlyShape;
    PipeFunc general;
};

constexpr std::array kRoutinesForMode{
    Routines{pipeRunSimpleMono1, pipeRunAAMono1, pipeRunGeneral<ravenModeMono1>},
    Routines{pipeRunSimpleMono8, pipeRunAAMono8, pipeRunGeneral<ravenModeMono8>},
    Routines{pipeRunSimpleRGB8, pipeRunAARGB8, pipeRunGeneral<ravenModeRGB8>},
    Routines{pipeRunSimpleBGR8, pipeRunAABGR8, pipeRunGeneral<ravenModeBGR8>},
};

PipeFunc routineFor(const Raven& engine, const RavenPipe& pipe)
{
    const RavenColorMode mode = engine.bitmap.getMode();
    const Routines& routines = kRoutinesForMode.at(static_cast<size_t>(mode));
    const bool hasAlpha = engine.bitmap.hasAlpha();
    if (pipe.noTransparency)
        return mode == ravenModeRGB8 && !hasAlpha ? pipeRunSample : routines.opaque;
    const bool onlyShape = pipe.usesShape && !pipe.pattern && !pipe.nonIsolatedGroup && !engine.state.softMask &&
                           !engine.hasBackdropAlpha();
    // The one-bit shortcut takes the pixel beneath for opaque.
    return onlyShape && !(mode == ravenModeMono1 && hasAlpha) ? routines.onlyShape : routines.general;
}

} // namespace

void Raven::pipeInit(RavenPipe& pipe, int x, int y, const RavenPattern* pattern, const RavenColor& cSrc, uint8_t aInput,
                     bool usesShape, bool nonIsolatedGroup) const
{
    pipeSetXY(pipe, x, y);
    const bool isStatic = pattern && pattern->isStatic();
    pipe.pattern = isStatic ? nullptr : pattern;
    pipe.cSrc = isStatic ? pattern->getColor(x, y) : cSrc;
    pipe.aInput = aInput;
    pipe.usesShape = usesShape;
    pipe.nonIsolatedGroup = nonIsolatedGroup;
    pipe.noTransparency =
        aInput == kOpaque && !state.softMask && !usesShape && !state.inNonIsolatedGroup && !nonIsolatedGroup;
    pipe.run = routineFor(*this, pipe);
}

void Raven::pipeSetXY(RavenPipe& pipe, int x, int y)
{
    pipe.x = x;
    pipe.y = y;
}

void Raven::pipeIncX(RavenPipe& pipe, int64_t pixels)
{
    const int64_t room = int64_t{std::numeric_limits<int>::max()} - pipe.x;
    pipe.x = static_cast<int>(pipe.x + std::clamp<int64_t>(pixels, 0, room));
}

void Raven::pipeRun(RavenPipe& pipe, int64_t pixels)
{
    if (!pipe.run)
        throw std::logic_error("The pipe has not been prepared.");
    const int begin = std::max(pipe.x, 0);
    pipeIncX(pipe, pixels);
    const int end = std::min(pipe.x, bitmap.getWidth());
    if (begin < end && bitmap.contains(begin, pipe.y))
        pipe.run(*this, pipe, begin, end);
}

} // namespace raster
