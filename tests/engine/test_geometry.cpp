// Node geometry: transforms, bounding boxes, conversions and drawing order.
#include <cmath>

#include "tests/engine/engine_fixture.h"

namespace {

// Checks how position, anchor, scale and rotation shape a node's box and its point conversions,
// and how the tree decides what is drawn and when. The box cases come from a table: a fresh node
// is set up from one row and its box compared to within a thousandth. The other tests build small
// trees by hand. The drawing ones hang probes under a running layer, clear the shared record once
// the tree is ready and then run one frame, so the names compared come from that frame alone.
struct BoxCase {
    const char* what;
    pf::Size content;
    pf::Vec2 anchor;
    pf::Vec2 position;
    float sx, sy, rotation;
    // When true, position places the lower-left corner of the unscaled content, but scaling still
    // works about the anchor. A height of 1024 at 0.85 gives up 153.6, half of it below the
    // centre, so the box starts at y 76.8.
    bool ignoreAnchor;
    // Origin is the lowest x and y and the size stays positive even when mirrored: scale -1 from x
    // 300 covers 200 to 300, so x is 200 and width 100.
    pf::Rect expected;
};

class BoundingBox : public EngineTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBox, IsTheBoxOfTheTransformedContent) {
    const BoxCase& c = GetParam();
    pf::Node* n = pf::Node::create();
    n->setContentSize(c.content);
    n->setAnchorPoint(c.anchor);
    n->setPosition(c.position);
    n->setScale(c.sx, c.sy);
    // Degrees. The box stays upright around the turned content, so a 100 by 100 square at 45 grows
    // to 141.42 a side.
    n->setRotation(c.rotation);
    n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    pf::Rect b = n->getBoundingBox();
    EXPECT_NEAR(b.origin.x, c.expected.origin.x, 1e-3) << c.what;
    EXPECT_NEAR(b.origin.y, c.expected.origin.y, 1e-3) << c.what;
    EXPECT_NEAR(b.size.width, c.expected.size.width, 1e-3) << c.what;
    EXPECT_NEAR(b.size.height, c.expected.size.height, 1e-3) << c.what;
}

// Without rotation, the origin is position minus anchor times scaled size: for the row scaled 2 by
// 0.5, 300 - 0.5 * 200 = 200 and 200 - 0.5 * 20 = 190.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBox,
    ::testing::Values(
        BoxCase{"centre anchor", {100, 40}, {0.5f, 0.5f}, {300, 200}, 1, 1, 0, false, {250, 180, 100, 40}},
        BoxCase{"corner anchor", {100, 40}, {0, 0}, {300, 200}, 1, 1, 0, false, {300, 200, 100, 40}},
        BoxCase{"top-right anchor", {100, 40}, {1, 1}, {300, 200}, 1, 1, 0, false, {200, 160, 100, 40}},
        BoxCase{"scaled about its anchor", {100, 40}, {0.5f, 0.5f}, {300, 200}, 2, 0.5f, 0, false, {200, 190, 200, 20}},
        BoxCase{"negative scale mirrors", {100, 40}, {0, 0}, {300, 200}, -1, 1, 0, false, {200, 200, 100, 40}},
        BoxCase{
            "turned 90 about its centre", {100, 40}, {0.5f, 0.5f}, {300, 200}, 1, 1, 90, false, {280, 150, 40, 100}},
        BoxCase{"turned 45",
                {100, 100},
                {0.5f, 0.5f},
                {0, 0},
                1,
                1,
                45,
                false,
                {-70.7107f, -70.7107f, 141.4214f, 141.4214f}},
        BoxCase{
            "scale 0: zero box at the position", {100, 40}, {0.5f, 0.5f}, {300, 200}, 0, 0, 0, false, {300, 200, 0, 0}},
        BoxCase{"layer squashed about its centre",
                {768, 1024},
                {0.5f, 0.5f},
                {0, 0},
                1,
                0.85f,
                0,
                true,
                {0, 76.8f, 768, 870.4f}},
        BoxCase{"ignoring the anchor, moved", {100, 40}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, true, {10, 20, 100, 40}}),
    caseName<BoxCase>);

TEST_F(EngineTest, RotationIsClockwise) {
    pf::Node* n = pf::Node::create();
    n->setRotation(90);
    pf::Vec2 p = n->convertToWorldSpace({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, -1, 1e-5);  // +x turns towards -y (down the screen)
}

struct SquashCase {
    pf::Vec2 world, local;
};

TEST_F(EngineTest, PointsConvertIntoASquashedLayer) {
    pf::Layer* layer = runLayerScene();
    layer->setScaleY(0.85f);
    // Going into the layer divides the distance from the centre height 512 by 0.85, so world y
    // 1000 becomes 512 + 574.12 = 1086.12.
    const SquashCase cases[] = {
        {{384, 512}, {384, 512}},          // the centre stays
        {{0, 0}, {0, 512 - 512 / 0.85f}},  // below the squashed content
        {{100, 1000}, {100, 512 + 488 / 0.85f}},
    };
    for (const auto& c : cases) {
        pf::Vec2 p = layer->convertToNodeSpace(c.world);
        EXPECT_NEAR(p.x, c.local.x, 1e-2) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(p.y, c.local.y, 1e-2) << c.world.x << "," << c.world.y;
        pf::Vec2 back = layer->convertToWorldSpace(p);
        EXPECT_NEAR(back.y, c.world.y, 1e-2);
    }
}

TEST_F(EngineTest, ConversionThroughAScaleZeroAncestorIsInsideNothing) {
    pf::Node* parent = pf::Node::create();
    pf::Node* child = pf::Node::create();
    parent->addChild(child);
    // A scale of 0 flattens the subtree to a point, so there is no inverse to convert with and
    // both coordinates come out as NaN.
    parent->setScale(0);
    pf::Vec2 p = child->convertToNodeSpace({5, 5});
    EXPECT_TRUE(std::isnan(p.x) && std::isnan(p.y));
    // Ordered comparisons with NaN are false, so even this huge rectangle must refuse the point.
    EXPECT_FALSE(pf::Rect(-1e9f, -1e9f, 2e9f, 2e9f).containsPoint(p));
}

TEST_F(EngineTest, ChildrenDrawByZThenInsertionBelowZeroBeforeTheParent) {
    std::vector<std::string>& drawn = record;
    pf::Layer* layer = runLayerScene();
    Probe* parent = Probe::make("parent", &drawn);
    layer->addChild(parent);
    parent->addChild(Probe::make("z2", &drawn), 2);
    parent->addChild(Probe::make("a0", &drawn), 0);
    parent->addChild(Probe::make("under", &drawn), -1);
    parent->addChild(Probe::make("b0", &drawn), 0);
    pf::Node* late = Probe::make("late-1", &drawn);
    // At z 5 this would draw last, so an order left stale by the change below would show in the
    // result.
    parent->addChild(late, 5);
    late->setLocalZOrder(-1);  // z changes re-sort; insertion still breaks the tie with "under"
    drawn.clear();
    frames(1, true);
    EXPECT_EQ(drawn, (std::vector<std::string>{"under", "late-1", "parent", "a0", "b0", "z2"}));
}

TEST_F(EngineTest, InvisibleNodesHideTheirSubtreeAndOpacityCascades) {
    std::vector<std::string>& drawn = record;
    pf::Layer* layer = runLayerScene();
    Probe* outer = Probe::make("outer", &drawn);
    Probe* inner = Probe::make("inner", &drawn);
    Probe* hidden = Probe::make("hidden", &drawn);
    Probe* underHidden = Probe::make("underHidden", &drawn);
    layer->addChild(outer);
    outer->addChild(inner);
    outer->addChild(hidden);
    hidden->addChild(underHidden);
    // Only this node is switched off; underHidden stays visible itself and is skipped because of
    // its parent.
    hidden->setVisible(false);
    outer->setOpacity(128);
    inner->setOpacity(128);
    drawn.clear();
    frames(1, true);
    EXPECT_EQ(drawn, (std::vector<std::string>{"outer", "inner"}));
    // Opacity multiplies down the tree as fractions of 255: 0.502 * 0.502 is about 0.252.
    EXPECT_NEAR(inner->lastOpacity, (128.f / 255.f) * (128.f / 255.f), 1e-5);
    EXPECT_EQ(hidden->getBoundingBox().size.width, 10);  // keeps its box
}

}  // namespace
