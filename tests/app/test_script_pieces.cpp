// The pieces of the script runner and the dump that a whole run would hide: how a drag spreads
// its moves over its frames, and JSON text for odd strings and numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/automation/dump.h"
#include "app/automation/script.h"

namespace {

TEST(DragMoves, SpreadEvenlyAndTheLastLandsOnTheLastFrame) {
    struct Case {
        long moves, frames;
        std::vector<long> want;  // the frame of each move
    } cases[] = {
        {4, 4, {1, 2, 3, 4}},        // the default: one a frame
        {2, 6, {3, 6}},              // fewer moves than frames
        {6, 3, {1, 1, 2, 2, 3, 3}},  // more: several in one frame, none before the first
        {1, 1, {1}},
    };
    for (const Case& c : cases) {
        std::vector<long> got;
        for (long i = 1; i <= c.moves; ++i) got.push_back(dragMoveFrame(i, c.moves, c.frames));
        EXPECT_EQ(got, c.want) << c.moves << " over " << c.frames;
    }
}

TEST(ScriptText, WaitsAreWholeFramesAndCommentsAndBlanksAreSkipped) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(parseScript("# a tour\n\n  wait 0.51   # rounds to 31 frames\ndrag 1 2 3 4 0.25\n"
                            "screenshot shots/a b.png\n",
                            "t", cmds, error))
        << error;
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].frames, 31);
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_EQ(cmds[1].frames, 15);
    EXPECT_EQ(cmds[1].moves, 15);
    EXPECT_EQ(cmds[2].file, "shots/a b.png");
}

TEST(DumpText, StringsAreEscapedAndNonFiniteNumbersAreNull) {
    EXPECT_EQ(jsonString("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
    EXPECT_EQ(jsonNumber(std::nan("")), "null");
    EXPECT_EQ(jsonNumber(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(jsonNumber(0.85f), "0.85");
    EXPECT_EQ(jsonNumber(-0.0), "0");
    EXPECT_EQ(jsonNumber(94099999.273621f), "9.41e+07");  // a far-away button stays a number
}

}  // namespace
