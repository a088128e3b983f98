/// Finds the stickers when not all seven have an outline: the others tell where the grid lies.
#pragma once

#include "vision/contours/canny_contour.h"
#include "vision/contours/canny_contour_matrix.h"
#include "vision/contours/detection.h"
#include "vision/detector_log.h"
#include "vision/parameters.h"

#include <optional>
#include <span>
#include <vector>

namespace vision {

class FallbackSearch
{
public:
    using Contours = std::vector<CannyContour>;

    FallbackSearch(const PhotoLayout& layout, const OutlineParameters& parameters, DetectorLog& log)
        : m_layout(layout), m_parameters(parameters), m_log(log)
    {}

    /// All the steps below, in their order.
    Detection Run(Contours contours);

    /// Removes what differs in angle or size from the typical whole sticker.
    void FilterContoursBasedOnAngleAndSize(Contours& contours) const;

    /// Of two that overlap, keeps the longer outline.
    static void FilterOutOverlappingContours(Contours& contours);

    /// Removes the least closed contours until most seeds see a grid of three by three, and fills its centre if that
    /// is empty.
    void Find3x3Grid(Contours& contours);

    /// Takes the seed with the most neighbours for the centre; in doubt, what lies nearest to the middle of the photo.
    void FindCenterContour(Contours& contours);

    /// Removes what lies where the grippers are.
    void FilterOutStrayContours(Contours& contours) const;

    /// The centre, which must have been found, and for each other sticker the contour at its place or else the place.
    StickerOutlines FindSevenCubies(const Contours& contours);

    const std::optional<CannyContour>& CenterContour() const { return m_centerContour; }

private:
    /// A seed is square enough to be a whole sticker.
    bool IsSeed(const CannyContour& contour) const;
    bool IsAtBorder(const CannyContour& contour) const;

    /// The grid that most seeds see around themselves, if there is a seed.
    struct Vote
    {
        CannyContourMatrix grid;
        bool unanimous;
    };
    std::optional<Vote> VoteOnGrid(const Contours& contours) const;

    std::vector<size_t> CenterCandidates(const Contours& contours) const;
    void FindContourClosestToCenter(Contours& contours, std::span<const size_t> searchAmong);
    void SetCenter(CannyContour& contour);
    void ShiftSevenCubiesIfNecessary(StickerOutlines& cubies);

    PhotoLayout m_layout;
    OutlineParameters m_parameters;
    DetectorLog& m_log;
    std::optional<CannyContour> m_centerContour;
};

} // namespace vision
