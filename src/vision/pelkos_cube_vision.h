/// The front of the operations on a whole cube: checking its colours, and writing it down for the solver and the arms.
#pragma once

#include "vision/colors/angles.h"
#include "vision/colors/color_validation.h"
#include "vision/colors/cube_layout.h"
#include "vision/colors/position_string.h"
#include "vision/legacy/legacy_reader.h"
#include "vision/robot_commands.h"

namespace vision {

/// An instance is one of the older readers; a run uses only what is declared here.
class PelkosCubeVision : public LegacyReader
{
public:
    using LegacyReader::LegacyReader;

    static constexpr auto& m_validcentercombinations = kCenterOrders;

    // Each of these is described where it is declared.
    static constexpr auto& ValidateAndFixColors = vision::ValidateAndFixColors;
    static constexpr auto& CornerMatches = vision::CornerMatches;
    static constexpr auto& MatchCount = vision::MatchCount;
    static constexpr auto& FromColorArrayToCanonicalNotation = vision::FromColorArrayToCanonicalNotation;
    static constexpr auto& IsCubeUnsolvable = vision::IsCubeUnsolvable;
    static constexpr auto& RemoveFrontAndBackCommands = vision::RemoveFrontAndBackCommands;
    static constexpr auto& AngularDifference = vision::AngularDifference;
};

} // namespace vision
