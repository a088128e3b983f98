/*
 * Applies face turns to a cube and builds, inverts, joins and prints sequences of them. Every turn
 * comes down to quarter turns, for which `TurnQuarter` looks up in the move tables where each
 * slot's new cubie comes from. Reading a text does not reject an unknown piece; its code stays in
 * the list until `Checked` throws, when the sequence is applied, inverted or printed.
 */
#include "solver/two_phase/tp_move.h"

#include "solver/tools.h"

#include <random>
#include <stdexcept>
#include <utility>

namespace solver {
namespace {

uint8_t Checked(uint8_t move)
{
    if (move >= kMoveCount)
        throw std::out_of_range("There is no move with the code " + std::to_string(move) + ".");
    return move;
}

template <int Orientations, size_t Slots>
void TurnQuarter(std::array<Cubie, Slots>& cubies, const std::array<TPMove::Source, Slots>& sources)
{
    // The copy is needed because slots feed each other: U fills slot 0 from slot 3 and then slot 1
    // from the old slot 0, which has been overwritten by then.
    const std::array<Cubie, Slots> before = cubies;
    for (size_t slot = 0; slot < Slots; ++slot)
    {
        const auto [from, turn] = sources[slot];
        cubies[slot] = {before[from].pos, static_cast<uint8_t>((before[from].orient + turn) % Orientations)};
    }
}

bool TurnParallelFaces(uint8_t a, uint8_t b)
{
    // Codes 0 (U) and 9 (D) have axes 0 and 3, both 0 modulo 3.
    return FaceOf(a) % kOppositeAxisOffset == FaceOf(b) % kOppositeAxisOffset;
}

} // namespace

const TPMove TPMove::None;

TPMove::TPMove(std::vector<uint8_t> codes) : m_moveList(std::move(codes)) {}

TPMove::TPMove(std::string_view movestr)
{
    for (const std::string_view piece : SplitAtBlanks(movestr))
        m_moveList.push_back(static_cast<uint8_t>(Tools::Index(strmove, piece)));
}

TPMove TPMove::randmove(int32_t maneuverLen)
{
    if (maneuverLen < 1)
        throw std::out_of_range("A random sequence needs at least one move.");

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution anyMove(0, kMoveCount - 1);
    std::vector<uint8_t> moves;
    while (std::ssize(moves) < maneuverLen)
    {
        const auto move = static_cast<uint8_t>(anyMove(random));
        // A rejected move is drawn again, so the length is still reached and each of the 12 codes
        // allowed after a move is equally likely.
        if (moves.empty() || !TurnParallelFaces(moves.back(), move))
            moves.push_back(move);
    }
    return TPMove(std::move(moves));
}

TPCube TPMove::apply(TPCube cube, uint8_t move, uint8_t ap)
{
    // Checked before the axis indexes the tables. Code 5 (R') is axis 1 with three quarter turns,
    // so R is done three times.
    const int axis = FaceOf(Checked(move));
    for (int turn = 0; turn < QuarterTurnsOf(move); ++turn)
    {
        if (ap & kTurnCorners)
            TurnQuarter<kCornerOrientations>(cube.corners, cornMoveTable[axis]);
        if (ap & kTurnEdges)
            TurnQuarter<kEdgeOrientations>(cube.edges, edgeMoveTable[axis]);
    }
    return cube;
}

TPCube TPMove::apply(TPCube cube) const
{
    for (const uint8_t move : m_moveList)
        cube = apply(cube, move, kTurnCorners | kTurnEdges);
    return cube;
}

TPMove TPMove::inverse() const
{
    // The last move has to be undone first: "R U2" becomes "U2 R'".
    std::vector<uint8_t> moves(m_moveList.rbegin(), m_moveList.rend());
    for (uint8_t& move : moves)
        move = static_cast<uint8_t>(InverseOf(Checked(move)));
    return TPMove(std::move(moves));
}

TPMove TPMove::operator+(const TPMove& then) const
{
    // Nothing is cancelled where the two meet: R + R' has length 2.
    std::vector<uint8_t> moves = m_moveList;
    moves.insert(moves.end(), then.m_moveList.begin(), then.m_moveList.end());
    return TPMove(std::move(moves));
}

std::string TPMove::ToString() const
{
    if (m_moveList.empty())
        return "None";

    std::string text;
    for (const uint8_t move : m_moveList)
        text.append(text.empty() ? "" : " ").append(strmove[Checked(move)]);
    return text;
}

} // namespace solver
