/// Where a fill takes its colour from.
#pragma once

#include "raster/types.h"

#include <memory>

namespace raster {

class RavenPattern
{
public:
    virtual ~RavenPattern() = default;

    virtual std::unique_ptr<RavenPattern> copy() const = 0;
    /// The colour at a device pixel.
    virtual RavenColor getColor(int x, int y) const = 0;
    /// A static pattern is asked once for each fill, any other once for each painted pixel.
    virtual bool isStatic() const = 0;
};

class RavenSolidColor final : public RavenPattern
{
public:
    explicit RavenSolidColor(const RavenColor& color) : m_color(color) {}

    std::unique_ptr<RavenPattern> copy() const override { return std::make_unique<RavenSolidColor>(m_color); }
    RavenColor getColor(int, int) const override { return m_color; }
    bool isStatic() const override { return true; }

private:
    RavenColor m_color;
};

} // namespace raster
