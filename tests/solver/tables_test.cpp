/*
 * Compares the move, merge and pruning tables of the two-phase solver with known contents, both as
 * numbers and in their byte form. Move tables are checked by their first row, and pruning tables
 * by how many entries have each distance, which would expose a wrong or missing entry almost
 * anywhere. Small hand-made tables then show how bytes become entries and where access is refused.
 */
#include "solver/two_phase/bin_load.h"
#include "solver/two_phase/move_tables.h"
#include "solver/two_phase/tp_resource.h"

#include <gmock/gmock.h>

namespace solver {
namespace {

using testing::ElementsAre;
using Numbers = std::vector<int>;

Numbers RowOf(const ShortTable2D& table, size_t row)
{
    // Widening to int lets a row be compared with the plain lists below.
    return {table.Row(row).begin(), table.Row(row).end()};
}

Numbers EntriesPerDistance(const PruneTable& table, size_t size)
{
    // An entry has four bits, so sixteen counters cover every value. Size must be above 0: with no
    // entry counted, the loop below would empty the vector and then call back() on it.
    Numbers counts(16);
    for (size_t index = 0; index < size; ++index)
        ++counts[table[index]];
    while (counts.back() == 0)
        counts.pop_back();
    return counts;
}

TEST(SolverTables, MoveTablesHaveTheKnownRows)
{
    // Row 0 belongs to the solved cube and has one column per move, three for each face in the
    // order URFDLB. Column 3 is R and column 6 is F, so 1494 and 1236 are the coordinates that the
    // cube model gives after these moves.
    const MoveTables& tables = MoveTables::Get();
    EXPECT_EQ(RowOf(tables.moveCO, 0),
              (Numbers{0, 0, 0, 1494, 0, 1494, 1236, 0, 1236, 0, 0, 0, 412, 0, 412, 137, 0, 137}));
    EXPECT_EQ(RowOf(tables.moveEO, 0), (Numbers{0, 0, 0, 0, 0, 0, 550, 0, 550, 0, 0, 0, 0, 0, 0, 137, 0, 137}));
    EXPECT_EQ(RowOf(tables.moveUD, 0), (Numbers{0, 0, 0, 194, 0, 194, 33, 0, 33, 0, 0, 0, 91, 0, 91, 288, 0, 288}));
    EXPECT_EQ(RowOf(tables.moveCP, 0), (Numbers{9, 16, 18, 21021, 36177, 16059, 224, 713, 489, 15120, 11520, 5880, 1230,
                                                4142, 2912, 8064, 28374, 20310}));
    EXPECT_EQ(RowOf(tables.moveEP2, 0), (Numbers{9, 16, 18, 11769, 105, 11793, 11672, 512, 11552, 15120, 11520, 5880,
                                                 10950, 3030, 10230, 5904, 21024, 864}));
    EXPECT_EQ(RowOf(tables.moveUDS, 0),
              (Numbers{0, 0, 0, 4664, 21, 4665, 793, 1, 792, 0, 0, 0, 2189, 2, 2188, 6929, 6, 6928}));
    EXPECT_EQ(RowOf(tables.moveUS, 0),
              (Numbers{9, 16, 18, 4146, 3978, 4074, 1188, 1116, 1212, 0, 0, 0, 342, 270, 366, 168, 96, 192}));
    EXPECT_EQ(RowOf(tables.moveDS, 0),
              (Numbers{0, 0, 0, 210, 96, 138, 372, 265, 396, 18, 16, 9, 1206, 1107, 1230, 4056, 3969, 4080}));

    EXPECT_EQ(RowOf(tables.mergeEP2, 0),
              (Numbers{0,     120,   720,   840,   1440,  1560,  5040,  5160,  5760,  5880,  6480,  6600,
                       10080, 10200, 10800, 10920, 11520, 11640, 15120, 15240, 15840, 15960, 16560, 16680}));
    // 65535 marks pairs that cannot be merged. Of the 11880 * 24 = 285120 entries exactly 8! =
    // 40320 are real, one for each order of eight edges.
    EXPECT_THAT(RowOf(tables.mergeEP2, 11879), testing::Each(65535));
    EXPECT_EQ(std::ranges::count(tables.mergeEP2.Entries(), 65535), 285120 - 40320);
}

TEST(SolverTables, PruningTablesHaveTheKnownDistances)
{
    // The counts start at distance 0, with the solved state alone, and add up to the size of the
    // table, so no entry is left unset. The last count shows the greatest distance, here 9.
    EXPECT_THAT(EntriesPerDistance(PruneTable::pruneCO(), 1082565),
                ElementsAre(1, 4, 50, 586, 6184, 54066, 296322, 582492, 142520, 340));
    EXPECT_THAT(EntriesPerDistance(PruneTable::pruneEO(), 1013760),
                ElementsAre(1, 4, 50, 532, 4804, 41832, 238263, 555636, 172314, 324));
    // The 10 states at distance 1 match the moves of the second phase: six turns of U and D and
    // four half turns.
    EXPECT_THAT(
        EntriesPerDistance(PruneTable::pruneCP(), 967680),
        ElementsAre(1, 10, 67, 404, 2023, 8504, 28545, 69734, 127540, 179700, 189120, 199200, 116112, 44416, 2304));
    EXPECT_THAT(EntriesPerDistance(PruneTable::pruneEP2(), 967680),
                ElementsAre(1, 10, 67, 456, 3063, 18202, 86691, 290812, 434814, 120488, 11818, 1114, 144));
}

TEST(SolverTables, HaveTheKnownByteForm)
{
    const TP_Resource& resource = TP_Resource::Get();
    // ASSERT_EQ returns from this lambda only, which is enough to keep the next line from reading
    // four bytes of a table that is too short.
    const auto expectTable = [](const TP_Resource::Bytes& bytes, size_t size, const Numbers& start) {
        ASSERT_EQ(bytes.size(), size);
        EXPECT_EQ(Numbers(bytes.begin(), bytes.begin() + 4), start);
    };
    expectTable(resource.combi, 990, {0x01, 0x23, 0x01, 0x24});
    expectTable(resource.ep2_merge, 570240, {0, 0, 0, 120});
    // 40320 rows of 18 moves with two bytes each make 1451520 bytes. The high byte comes first, so
    // 0, 9, 0, 16 are the 9 and 16 that begin the row of moveCP above.
    expectTable(resource.cp_move, 1451520, {0, 9, 0, 16});
    expectTable(resource.co_ud_prun, 541283, {0x40, 0x54, 0x45, 0x54});
    expectTable(resource.eo_ud_prun, 506880, {0x30, 0x33, 0x34, 0x33});
    expectTable(resource.cp_ud2_prun, 483840, {0x60, 0x66, 0x86, 0x66});
    expectTable(resource.ep2_ud2_prun, 483840, {0xA0, 0x4A, 0xB4, 0x6A});
    // The 1082565 entries are an odd number, packed two to a byte with the lower half first. The
    // upper half of the last byte is left over and keeps the value 15.
    EXPECT_EQ(resource.co_ud_prun.back() >> 4, 15);

    EXPECT_THAT(TPCube::udToPerm().front(), ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(TPCube::udToPerm().back(), ElementsAre(8, 9, 10, 11));
}

TEST(SolverTables, AreLoadedInWholeRowsAndRefuseIndicesOutside)
{
    const std::vector<uint8_t> bytes{1, 2, 0, 3, 0, 4, 0xFF, 0xFE, 9, 9};
    // Ten bytes make five numbers, but rows of two use only four, so the trailing 9, 9 is dropped.
    const ShortTable2D table = BinLoad::loadShortTable2D(bytes, 2);
    EXPECT_THAT(table.Entries(), ElementsAre(0x0102, 3, 4, 0xFFFE));
    EXPECT_THROW(table(2, 0), std::out_of_range);
    // The column is checked by itself; otherwise index 2 would run on into the next row.
    EXPECT_THROW(table(0, 2), std::out_of_range);
    EXPECT_THROW(BinLoad::loadPruneTable(bytes)[20], std::out_of_range);
    EXPECT_THROW(BinLoad::getUdToPerm(bytes), std::out_of_range);
}

TEST(SolverTables, SettingAPruningEntryOnlyClearsItsBits)
{
    const std::vector<uint8_t> bytes{0xFF, 0x63};
    PruneTable table(bytes);
    // Set combines the old and the new value with a bitwise and. Entry 3 is the upper half of
    // 0x63, so 6 & 3 = 2, while entry 0 starts at 15 and takes the 9 unchanged. A table must
    // therefore be filled with 15 before distances are written; an entry of 0 stays 0, as shown
    // below.
    table.Set(0, 9);
    table.Set(3, 3);
    EXPECT_THAT((std::array{table[0], table[1], table[2], table[3]}), ElementsAre(9, 15, 3, 2));

    PruneTable zeros(size_t{5});
    zeros.Set(3, 7);
    EXPECT_EQ(zeros[3], 0);
    EXPECT_THROW(zeros.Set(4, 0), std::out_of_range);
}

} // namespace
} // namespace solver
