#include "raster/scaling.h"

#include "raster/pixel_format.h"

namespace raster {
namespace {

constexpr int64_t kMaxSourceRowBytes = 1 << 26;

/// `in` neighbouring source pixels become `out` scaled ones; one of the two is 1.
struct Step
{
    int in;
    int out;
};

/// Deals the larger of two sizes out over the smaller as evenly as whole steps allow.
class BoxSteps
{
public:
    BoxSteps(int source, int scaled)
        : m_shrinks(scaled < source), m_count(std::min(source, scaled)), m_quotient(std::max(source, scaled) / m_count),
          m_remainder(std::max(source, scaled) % m_count)
    {}

    int shortestIn() const { return m_shrinks ? m_quotient : 1; }

    Step next()
    {
        m_error += m_remainder;
        const bool longer = m_error >= m_count;
        m_error -= longer ? m_count : 0;
        const int length = m_quotient + longer;
        return m_shrinks ? Step{length, 1} : Step{1, length};
    }

private:
    bool m_shrinks;
    int m_count;
    int m_quotient;
    int m_remainder;
    int64_t m_error = 0;
};

/// Turns the sum over a box into a byte, by a multiplication in place of a division.
class Averager
{
public:
    Averager(uint64_t area, bool isMask)
        : m_area(area), m_isMask(isMask), m_reciprocal((uint64_t{isMask ? kOpaque : 1U} << kShift) / area)
    {}

    uint8_t operator()(uint64_t sum) const
    {
        // The reciprocal is rounded down, which would leave a full mask just short of opaque.
        if (m_isMask && sum == m_area)
            return kOpaque;
        if (m_area > kLargestAreaForReciprocal)
            return sum * (m_isMask ? kOpaque : 1) / m_area;
        return sum * m_reciprocal >> kShift;
    }

private:
    static constexpr int kShift = 23;
    /// Beyond this the reciprocal has too few digits: the result would darken, in the end to black.
    static constexpr uint64_t kLargestAreaForReciprocal = 1 << (kShift - 8);

    uint64_t m_area;
    bool m_isMask;
    uint64_t m_reciprocal;
};

/// One plane of the image on its way from source rows to scaled rows.
class Plane
{
public:
    Plane(int srcWidth, int scaledWidth, int channels, bool isMask)
        : m_srcWidth(srcWidth), m_scaledWidth(scaledWidth), m_channels(channels), m_isMask(isMask),
          m_source(static_cast<size_t>(srcWidth) * channels), m_sums(m_source.size())
    {}

    std::span<uint8_t> sourceRow() { return m_source; }

    void addSourceRow()
    {
        for (size_t i = 0; i < m_source.size(); ++i)
            m_sums[i] += m_isMask ? m_source[i] != 0 : m_source[i];
        ++m_rowsAdded;
    }

    /// Writes the average of the rows added since the last call, scaled across.
    void takeScaledRow(RavenColorMode mode, std::span<uint8_t> row)
    {
        BoxSteps columns(m_srcWidth, m_scaledWidth);
        const uint64_t narrowest = columns.shortestIn();
        const std::array averagers{Averager(m_rowsAdded * narrowest, m_isMask),
                                   Averager(m_rowsAdded * (narrowest + 1), m_isMask)};
        for (int from = 0, to = 0; to < m_scaledWidth;)
        {
            const Step step = columns.next();
            RavenColor pixel;
            for (int channel = 0; channel < componentCount(mode); ++channel)
                pixel[channel] = averagers[step.in - narrowest](sumOf(channel, from, step.in));
            for (int i = 0; i < step.out; ++i)
                writePixel(mode, row, to++, pixel);
            from += step.in;
        }
        std::ranges::fill(m_sums, 0);
        m_rowsAdded = 0;
    }

private:
    uint64_t sumOf(int channel, int firstColumn, int columns) const
    {
        uint64_t sum = 0;
        for (int x = firstColumn; x < firstColumn + columns; ++x)
            sum += m_sums[x * m_channels + channel];
        return sum;
    }

    int m_srcWidth;
    int m_scaledWidth;
    int m_channels;
    bool m_isMask;
    std::vector<uint8_t> m_source;
    std::vector<uint64_t> m_sums;
    uint64_t m_rowsAdded = 0;
};

struct Source
{
    RavenImageSource readRow;
    int width;
    int height;
    int channels;
    bool isMask;
};

RavenBitmap makeDestination(int width, int height, RavenColorMode mode, bool alpha)
{
    if (width < 1 || height < 1)
        throw std::invalid_argument("A scaled image needs pixels.");
    return {width, height, 1, mode, alpha};
}

void scale(const Source& source, RavenBitmap& dest)
{
    const RavenColorMode mode = dest.getMode();
    if (source.width < 1 || source.height < 1 || !dest.contains(0, 0) || source.channels < componentCount(mode))
        throw std::invalid_argument("An image to scale needs pixels, and all components of its mode.");
    if (int64_t{source.width} * source.channels > kMaxSourceRowBytes)
        throw std::length_error("The image is too wide to scale.");

    Plane colors(source.width, dest.getWidth(), source.channels, source.isMask);
    Plane alphas(dest.hasAlpha() ? source.width : 0, dest.getWidth(), 1, false);
    BoxSteps rows(source.height, dest.getHeight());
    for (int y = 0; y < dest.getHeight();)
    {
        const Step step = rows.next();
        for (int i = 0; i < step.in; ++i)
        {
            source.readRow(RavenColorPtr(colors.sourceRow()), alphas.sourceRow());
            colors.addSourceRow();
            alphas.addSourceRow();
        }
        if (mode != ravenModeMono1)
            colors.takeScaledRow(mode, dest.row(y));
        if (dest.hasAlpha())
            alphas.takeScaledRow(ravenModeMono8, dest.alphaRow(y));
        for (int i = 1; i < step.out; ++i)
        {
            std::ranges::copy(dest.row(y), dest.row(y + i).begin());
            std::ranges::copy(dest.alphaRow(y), dest.alphaRow(y + i).begin());
        }
        y += step.out;
    }
}

void swapStarts(std::span<uint8_t> a, std::span<uint8_t> b, size_t bytes)
{
    std::ranges::swap_ranges(a.first(std::min(bytes, a.size())), b);
}

} // namespace

RavenBitmap scaleImage(const RavenImageSource& src, RavenColorMode srcMode, int nComps, bool srcAlpha, int srcWidth,
                       int srcHeight, int scaledWidth, int scaledHeight)
{
    RavenBitmap dest = makeDestination(scaledWidth, scaledHeight, srcMode, srcAlpha);
    scaleImageInto(src, nComps, srcWidth, srcHeight, dest);
    return dest;
}

RavenBitmap scaleMask(const RavenImageMaskSource& src, int srcWidth, int srcHeight, int scaledWidth, int scaledHeight)
{
    RavenBitmap dest = makeDestination(scaledWidth, scaledHeight, ravenModeMono8, false);
    scaleMaskInto(src, srcWidth, srcHeight, dest);
    return dest;
}

void scaleImageInto(const RavenImageSource& src, int nComps, int srcWidth, int srcHeight, RavenBitmap& dest)
{
    scale({src, srcWidth, srcHeight, nComps, false}, dest);
}

void scaleMaskInto(const RavenImageMaskSource& src, int srcWidth, int srcHeight, RavenBitmap& dest)
{
    if (dest.getMode() != ravenModeMono8 || dest.hasAlpha())
        throw std::invalid_argument("A scaled mask is grey and has no alpha.");
    const auto readRow = [&](RavenColorPtr row, std::span<uint8_t>) { return src(row); };
    scale({readRow, srcWidth, srcHeight, 1, true}, dest);
}

void vertFlipImage(RavenBitmap& img, int width, int height, int nComps)
{
    if (std::min({width, height, nComps}) < 1)
        return;
    if (!img.contains(width - 1, height - 1))
        throw std::out_of_range("The rectangle to flip is larger than the bitmap.");
    for (int upper = 0, lower = height - 1; upper < lower; ++upper, --lower)
    {
        swapStarts(img.row(upper), img.row(lower), static_cast<size_t>(width) * nComps);
        swapStarts(img.alphaRow(upper), img.alphaRow(lower), width);
    }
}

} // namespace raster
