/// Which pixels of a zone give its colour, what they measure, and how that is shown.
#pragma once

#include "vision/legacy/working_picture.h"
#include "vision/legacy/zones.h"

#include <cstdint>

namespace vision {

enum class ZonePart : int32_t
{
    Whole = 0,
    BottomStrip = 1,
    RightStrip = 2,
    LeftStrip = 3,
    TopStrip = 4
};

/// The box of a part of a zone. A strip is 15 % of `stickerSize` deep.
HoughRect SampleBox(const WorkingPicture& picture, const ZoneInfo& zone, ZonePart part, int32_t stickerSize);

struct ZoneSample
{
    /// Of the pixels that are neither black nor glaring; black when there are none.
    RGB median;
    /// Nearly all of the box glares.
    bool overexposed = false;
};

ZoneSample SampleColor(const WorkingPicture& picture, const HoughRect& box);

/// Outlines the box, and paints a swatch of the zone's median colour into its corner.
void DrawSampleBox(WorkingPicture& picture, const HoughRect& box, const ZoneInfo& zone);

} // namespace vision
