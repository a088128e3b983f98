/*
 * Writes a move number as two characters and cuts a position string into pieces.
 */
#include "solver/notation.h"

namespace solver {

std::string MoveText(int move, std::string_view faceLetters)
{
    return {faceLetters.at(FaceOf(move)), static_cast<char>('0' + QuarterTurnsOf(move))};
}

std::vector<std::string_view> SplitAtBlanks(std::string_view text)
{
    std::vector<std::string_view> pieces;
    for (size_t blank = text.find(' '); blank != std::string_view::npos; blank = text.find(' '))
    {
        pieces.push_back(text.substr(0, blank));
        text.remove_prefix(blank + 1);
    }
    // The rest is a piece even when empty, so the result has at least one. Pieces point into the
    // caller's text, which must outlive them.
    pieces.push_back(text);
    return pieces;
}

} // namespace solver
