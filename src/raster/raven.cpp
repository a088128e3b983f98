#include "raster/raven.h"

#include "raster/dash.h"
#include "raster/flatten.h"
#include "raster/stroke.h"

namespace raster {

Raven::Raven(RavenBitmap& bitmapA, bool vectorAntialias, const std::optional<RavenScreenParams>& screenParams)
    : Raven(bitmapA, vectorAntialias, RavenScreen(screenParams))
{}

Raven::Raven(RavenBitmap& bitmapA, bool vectorAntialias, RavenScreen screen)
    : bitmap(bitmapA), state(bitmapA.getWidth(), bitmapA.getHeight(), vectorAntialias, std::move(screen))
{
    if (vectorAntialias)
        m_aaBuf = makeAABuffer(bitmap.bounds().xMax + 1);
    clearModRegion();
}

RavenError Raven::clipToPath(const RavenPath& path, bool eo)
{
    return state.clip.clipToPath(path, state.matrix, state.flatness, eo);
}

RavenPath Raven::makeDashedPath(const RavenPath& path) const
{
    return cutIntoDashes(path, state.lineDash, state.lineDashPhase);
}

RavenPath Raven::makeStrokePath(const RavenPath& path, double w, bool flatten) const
{
    const Pen pen{w, state.lineCap, state.lineJoin, state.miterLimit, state.strokeAdjust};
    if (!flatten)
        return outlineOfStroke(path, pen);
    const RavenPath flat = flattenPath(path, state.matrix, state.flatness);
    return outlineOfStroke(state.lineDash.empty() ? flat : makeDashedPath(flat), pen);
}

RavenError Raven::restoreState()
{
    if (m_savedStates.empty())
        return ravenErrNoSave;
    state = std::move(m_savedStates.back());
    m_savedStates.pop_back();
    return ravenOk;
}

void Raven::setInNonIsolatedGroup(const RavenBitmap& alpha0Bitmap, int alpha0X, int alpha0Y)
{
    m_backdrop = {&alpha0Bitmap, alpha0X, alpha0Y};
    state.inNonIsolatedGroup = true;
}

bool Raven::hasBackdropAlpha() const
{
    return state.inNonIsolatedGroup && m_backdrop.bitmap && m_backdrop.bitmap->hasAlpha();
}

uint8_t Raven::backdropAlpha(int x, int y) const
{
    if (!hasBackdropAlpha() || !m_backdrop.bitmap->contains(int64_t{m_backdrop.x} + x, int64_t{m_backdrop.y} + y))
        return 0;
    return m_backdrop.bitmap->getAlpha(m_backdrop.x + x, m_backdrop.y + y);
}

void Raven::updateModX(int x)
{
    m_modRegion.xMin = std::min(m_modRegion.xMin, x);
    m_modRegion.xMax = std::max(m_modRegion.xMax, x);
}

void Raven::updateModY(int y)
{
    m_modRegion.yMin = std::min(m_modRegion.yMin, y);
    m_modRegion.yMax = std::max(m_modRegion.yMax, y);
}

} // namespace raster
