// The pieces of the script runner and the dump that a whole run would hide: how a drag spreads
// its moves over its frames, and the dump's JSON for odd strings and numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/automation/dump.h"
#include "app/automation/script.h"
#include "pf/pf.h"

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
    ASSERT_TRUE(
        parseScript("# a tour\n\n  wait 0.51   # rounds to 31 frames\ndrag 1 2 3 4 0.25\n"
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

TEST(DumpText, OddNamesAndNumbersStayValidJson) {
    pf::Node* n = pf::Node::create();
    n->setName("a\"b\\c\n\x01\xff");          // quotes, a control byte and a byte that is not UTF-8
    n->setPosition(0.85f, 94099999.273621f);  // a far-away button stays a number
    n->setRotation(std::numeric_limits<float>::quiet_NaN());
    n->setScale(2.0f);
    const std::string text = dumpText(nodeJson(n));
    pf::drainAutoreleasePool();

    const DumpJson back = DumpJson::parse(text);  // throws if the text is not JSON
    EXPECT_EQ(back.at("name"), "a\"b\\c\n\x01\xef\xbf\xbd");
    EXPECT_EQ(back.at("x").dump(), "0.85");
    EXPECT_EQ(back.at("y").get<double>(), static_cast<double>(94099999.273621f));
    EXPECT_TRUE(back.at("rotation").is_null());
    EXPECT_EQ(back.at("scale").dump(), "[2,2]");  // whole numbers are written as integers
    EXPECT_TRUE(back.at("children").is_array());
}

}  // namespace
