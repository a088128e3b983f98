/// From a trace, which is a tree of pixels, to a closed outline with a rectangle around it.
#pragma once

#include "vision/contours/canny_contour.h"
#include "vision/contours/detection.h"

#include <optional>

namespace vision {

/// All the steps below. Gives nothing for a single pixel, or for a trace too tangled to be a sticker.
std::optional<CannyContour> ShapeCandidate(const CannyContour& trace, const PhotoLayout& layout);

/// The pixels along the longest path through the trace, in order. Those where it branches are there twice.
CannyContour RebuildContour(const CannyContour& trace);

/// Drops the inner points of straight runs.
void SimplifyContour(CannyContour& contour);

/// Measures the gap between the ends and closes it, around the corner of the photo if that is what cut it off.
void ComplimentContour(CannyContour& contour, const PhotoLayout& layout);

/// Fewer than two points are a `std::out_of_range`.
void ComputeMinimalRectangle(CannyContour& contour);

} // namespace vision
