/// Prepares a move string for four arms that hold the L, U, R and D faces. The robot itself has a simpler rewrite.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace solver {

/// A command sequence is a move string without F and B, in which T0 turns the whole cube about the vertical axis and
/// T1 about the horizontal one.
class SequenceMinimizer
{
public:
    /// Tries T0 and then T1 before every F and B, which doubles the work each time, and leaves the first of the
    /// shortest command sequences in `m_shortestSeq`. Throws `std::out_of_range` if a letter to be replaced is unknown.
    void FindShortestSequence(std::string seq);

    /// The arm motions for a command sequence. R, O, N and I are one arm's turn right, move far, turn neutral and move
    /// near; o, i and r are a pair's move far, move near, and turn of the first right and the second neutral. Each is
    /// followed by its `EncodeArm` character. Throws `std::invalid_argument` for a command that does not exist.
    static std::string EncodeCommands(std::string_view seq);

    /// The arms are L 0, U 1, R 2 and D 3. Any other letter counts as L.
    static char EncodeArm(char cmd);
    static char EncodeArm(int32_t arm);
    static char EncodeArm(int32_t arm1, int32_t arm2);

    /// What a letter is called after T0 and after T1.
    const std::map<char, char> ReplacementMapVertical{{'F', 'R'}, {'R', 'B'}, {'B', 'L'}, {'L', 'F'},
                                                      {'U', 'U'}, {'D', 'D'}, {'T', 'T'}};
    const std::map<char, char> ReplacementMapHorizontal{{'F', 'D'}, {'U', 'F'}, {'B', 'U'}, {'D', 'B'},
                                                        {'L', 'L'}, {'R', 'R'}, {'T', 'T'}};

    /// The best result and the number of rewritings examined, over all calls.
    std::string m_shortestSeq;
    int32_t m_count = 0;
};

} // namespace solver
