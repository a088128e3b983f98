/*
 * Solves a cube in four rounds of search and joins the moves of all rounds into one text.
 * `SolvePelkosCube` sets `phase`, which decides both the moves allowed and what `id` sees, then
 * lets a fresh `MeetingSearch` find the moves and applies them to the state before the next round
 * starts. As `phase` and `m_result` belong to the solver object, one object cannot serve two
 * solves at the same time.
 */
#include "solver/cube_solver.h"

#include "solver/four_phase/state.h"

#include <algorithm>
#include <array>
#include <queue>
#include <vector>

namespace solver {
namespace {

// The order must match `affectedCubies` and the bit groups below. Move 7 is face 2 with two
// quarter turns, so F2.
constexpr std::string_view kFaceLetters = "UDFBLR";
constexpr int32_t kLastPhase = 4;

/// For each phase, bit m allows move m. From the left the groups are R L B F D U.
constexpr std::array<uint32_t, kLastPhase + 1> applicableMoves{0, 0b111'111'111'111'111'111, 0b111'111'010'010'111'111,
                                                               0b010'010'010'010'111'111, 0b010'010'010'010'010'010};

/// One phase's two breadth-first searches, which share a queue.
class MeetingSearch
{
public:
    explicit MeetingSearch(const CubeSolver& solver) : m_solver(solver) {}

    /// Moves that give `current` the identity of `goal`.
    std::vector<int32_t> Connect(const vi& current, const vi& goal)
    {
        // Without this, `Meet` would take the goal for the cube's own identity and note no visit
        // from the goal, so the search could only run dry and throw.
        if (m_solver.id(current) == m_solver.id(goal))
            return {};

        Meet(current, {Direction::FromCube});
        Meet(goal, {Direction::FromGoal});
        // `number` rises with each pop, so it names the state at the front of the queue.
        for (int32_t number = 1; !m_waiting.empty(); ++number, m_waiting.pop())
        {
            for (int32_t move = 0; move < kMoveCount; ++move)
            {
                if ((applicableMoves.at(m_solver.phase) >> move & 1) == 0)
                    continue;
                vi next = m_waiting.front();
                // Copied, because `Meet` may grow `m_visits` and leave a reference into it
                // dangling.
                const Direction direction = VisitOf(number).direction;
                const int32_t met = Meet(CubeSolver::applyMove(move, next), {direction, move, number});
                // A new identity gets this same direction, so only one already met from the other
                // side gets past here.
                if (VisitOf(met).direction == direction)
                    continue;
                // A move found from the goal's side leads away from the goal, so the solution
                // needs its inverse: U1 becomes U3.
                return direction == Direction::FromCube ? Join(number, move, met) : Join(met, InverseOf(move), number);
            }
        }
        throw ImpossibleCubeError("no turns lead through phase " + std::to_string(m_solver.phase));
    }

private:
    /// Identities are numbered from 1 as they are met, which is also their order in the queue.
    static constexpr int32_t kNone = 0;

    enum class Direction
    {
        FromCube,
        FromGoal
    };

    struct Visit
    {
        Direction direction;
        int32_t lastMove = 0;
        int32_t predecessor = kNone;
    };

    /// The number of the state's identity. If that is new, `visit` is noted and the state joins the queue.
    int32_t Meet(const vi& state, Visit visit)
    {
        CReference number(m_numbers, m_solver.id(state));
        if (const int32_t known = number.Value(); known != kNone)
            return known;

        m_visits.push_back(visit);
        m_waiting.push(state);
        const auto fresh = static_cast<int32_t>(m_visits.size());
        number.SetValue(fresh);
        return fresh;
    }

    // Both halves are walked from the meeting point outwards. The cube's half therefore comes last
    // move first and is built from the front; the goal's half is in order but leads the wrong way,
    // hence the inverses.
    std::vector<int32_t> Join(int32_t cubeSide, int32_t move, int32_t goalSide) const
    {
        std::vector<int32_t> moves{move};
        for (Visit visit = VisitOf(cubeSide); visit.predecessor != kNone; visit = VisitOf(visit.predecessor))
            moves.insert(moves.begin(), visit.lastMove);
        for (Visit visit = VisitOf(goalSide); visit.predecessor != kNone; visit = VisitOf(visit.predecessor))
            moves.push_back(InverseOf(visit.lastMove));
        return moves;
    }

    const Visit& VisitOf(int32_t number) const { return m_visits[number - 1]; }

    const CubeSolver& m_solver;
    CReference::Map m_numbers;
    std::vector<Visit> m_visits;
    std::queue<vi> m_waiting;
};

} // namespace

std::string CubeSolver::SolvePelkosCube(std::string_view arg)
{
    vi current = four_phase::ReadState(arg);
    four_phase::RequireSolvable(current);

    const vi goal = four_phase::ReadState(kSolvedPosition);
    m_result.clear();
    for (phase = 1; phase <= kLastPhase; ++phase)
    {
        // Identities of one phase mean nothing in the next, so each phase starts with an empty
        // search.
        for (const int32_t move : MeetingSearch(*this).Connect(current, goal))
        {
            m_result += MoveText(move, kFaceLetters);
            applyMove(move, current);
        }
    }
    return SimplifyResult(m_result);
}

vi& CubeSolver::applyMove(int32_t move, vi& state)
{
    // Otherwise -1 would count as zero quarter turns and pass unnoticed.
    if (move < 0 || move >= kMoveCount)
        throw std::out_of_range("There is no move " + std::to_string(move) + ".");
    for (int turn = 0; turn < QuarterTurnsOf(move); ++turn)
        four_phase::TurnQuarter(FaceOf(move), state);
    return state;
}

vi CubeSolver::id(const vi& state) const
{
    return four_phase::Identity(phase, state);
}

int32_t CubeSolver::inverse(int32_t move)
{
    return InverseOf(move);
}

std::string CubeSolver::SimplifyResult(std::string_view commands)
{
    std::string simplified;
    while (commands.size() >= 2)
    {
        // U2U3 gives (2 + 3) % 4, so U1. The joined pair is not compared again, and a single
        // character left at the end is dropped.
        const bool joinsNext = commands.size() >= 4 && commands[0] == commands[2];
        simplified += commands[0];
        simplified += joinsNext ? static_cast<char>('0' + (commands[1] - '0' + commands[3] - '0') % 4) : commands[1];
        commands.remove_prefix(joinsNext ? 4 : 2);
    }
    return simplified;
}

int32_t CubeSolver::Find(std::span<const std::string_view> values, std::string_view value)
{
    return static_cast<int32_t>(std::ranges::find(values, value) - values.begin());
}

void CubeSolver::Swap(vi& a, vi& b)
{
    std::swap(a, b);
}

} // namespace solver
