/// The two texts that the solver exchanges with the rest of the program.
///
/// A position string lists what sits in the twelve edge slots and the eight corner slots, with blanks between. Each
/// sticker is written as the letter of the face whose centre has its colour.
///
/// A move string has two characters for each move: the face letter and the number of clockwise quarter turns.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace solver {

inline constexpr std::string_view kSolvedPosition =
    "UF UR UB UL DF DR DB DL FR FL BR BL UFR URB UBL ULF DRF DFL DLB DBR";

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

inline constexpr size_t kCornerCount = 8;
inline constexpr size_t kEdgeCount = 12;
inline constexpr int kCornerOrientations = 3;
inline constexpr int kEdgeOrientations = 2;

/// The stickers that are not centres, and so the letters of a position string.
inline constexpr size_t kFaceletCount = 3 * kCornerCount + 2 * kEdgeCount;

/// A face turns by one, two or three quarters. Move number 3 × face + quarter turns - 1 names each of these.
inline constexpr int kFaceCount = 6;
inline constexpr int kMovesPerFace = 3;
inline constexpr int kMoveCount = kFaceCount * kMovesPerFace;

constexpr int MoveOf(int face, int quarterTurns)
{
    return kMovesPerFace * face + quarterTurns - 1;
}

constexpr int FaceOf(int move)
{
    return move / kMovesPerFace;
}

constexpr int QuarterTurnsOf(int move)
{
    return move % kMovesPerFace + 1;
}

constexpr int InverseOf(int move)
{
    return MoveOf(FaceOf(move), 4 - QuarterTurnsOf(move));
}

/// A move as a move string has it. `faceLetters` says how the caller numbers the faces.
std::string MoveText(int move, std::string_view faceLetters);

/// Two blanks in a row have an empty piece between them.
std::vector<std::string_view> SplitAtBlanks(std::string_view text);

} // namespace solver
