/*
 * Pins down how numbers are shortened to text and how keys are sorted.
 */
#include "vision/report/text_format.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace vision {
namespace {

TEST(TextFormat, DecimalsAreRoundedAndLoseTrailingZeros)
{
    for (auto [value, text] :
         {std::pair{0.0, "0"}, {1.0, "1"}, {0.3, "0.3"}, {0.132, "0.13"}, {0.996, "1"}, {100.0, "100"}, {-0.001, "0"}})
        EXPECT_EQ(FormatDecimals(value, 2), text);
    EXPECT_EQ(FormatDecimals(0.4567, 3), "0.457");
    EXPECT_EQ(FormatDecimals(220, 0), "220");
    // One sign and 309 integer digits make 310 characters; the zero decimals are dropped.
    EXPECT_EQ(FormatDecimals(-1.7e308, 2).size(), 310u);
}

TEST(TextFormat, KeysAreOrderedAsInADictionary)
{
    // Case only breaks ties: "ab", "Ab" and "AB" precede "abc", and "c" precedes "Z".
    const std::vector<std::string> ordered = {"_x", "1", "ab", "Ab", "AB", "abc", "BatchID", "Batchz", "c", "Z", "é"};
    std::vector<std::string> keys(ordered.rbegin(), ordered.rend());
    std::ranges::sort(keys, KeyComesBefore);
    EXPECT_EQ(keys, ordered);
}

} // namespace
} // namespace vision
