/// The engine's graphics state: everything that a save keeps and a restore brings back.
#pragma once

#include "raster/clip.h"
#include "raster/pattern.h"
#include "raster/screen.h"

#include <numeric>

namespace raster {

/// Maps a component to the value that is written for it.
using TransferTable = std::array<uint8_t, 256>;

inline constexpr TransferTable kIdentityTransfer = [] {
    TransferTable table{};
    std::iota(table.begin(), table.end(), 0);
    return table;
}();

/// Copies are independent: what they share, the patterns and the soft mask, cannot be changed through them.
struct RavenState
{
    RavenState(int width, int height, bool vectorAntialias, RavenScreen screenA)
        : screen(std::move(screenA)), clip(0, 0, width, height, vectorAntialias)
    {}
    RavenState(int width, int height, bool vectorAntialias, const std::optional<RavenScreenParams>& screenParams)
        : RavenState(width, height, vectorAntialias, RavenScreen(screenParams))
    {}
    RavenState copy() const { return *this; }

    void setStrokePattern(std::shared_ptr<const RavenPattern> pattern) { strokePattern = std::move(pattern); }
    void setFillPattern(std::shared_ptr<const RavenPattern> pattern) { fillPattern = std::move(pattern); }
    void setScreen(RavenScreen screenA) { screen = std::move(screenA); }
    void setSoftMask(std::shared_ptr<const RavenBitmap> mask) { softMask = std::move(mask); }
    void setLineDash(std::vector<double> dash, double phase)
    {
        lineDash = std::move(dash);
        lineDashPhase = phase;
    }

    Matrix matrix = kIdentity;
    std::shared_ptr<const RavenPattern> strokePattern = std::make_shared<RavenSolidColor>(RavenColor{});
    std::shared_ptr<const RavenPattern> fillPattern = strokePattern;
    RavenScreen screen;
    double strokeAlpha = 1;
    double fillAlpha = 1;
    double lineWidth = 0;
    LineCap lineCap = ravenLineCapButt;
    LineJoin lineJoin = ravenLineJoinMiter;
    double miterLimit = 10;
    double flatness = 1;
    std::vector<double> lineDash; ///< Empty for a solid line.
    double lineDashPhase = 0;
    bool strokeAdjust = false;
    RavenClip clip;
    std::shared_ptr<const RavenBitmap> softMask; ///< Grey; hides whatever lies beyond its edges.
    bool inNonIsolatedGroup = false;
    TransferTable rgbTransferR = kIdentityTransfer;
    TransferTable rgbTransferG = kIdentityTransfer;
    TransferTable rgbTransferB = kIdentityTransfer;
    TransferTable grayTransfer = kIdentityTransfer;
    uint32_t overprintMask = 0xFFFFFFFF;
};

} // namespace raster
