// What the spa's build routine makes, in drawing order: the face's nodes and the places in that
// order of the tools' own nodes (made from the tools' rows).
#include <string>

#include "content/placed_pictures.h"
#include "scenes/common/scene_nodes.h"
#include "scenes/spa/spa_screen_playarea.h"
#include "scenes/spa/spa_steps.h"
#include "scenes/spa/spa_tools.h"

namespace {

using S = spa_screen_playarea;
using pf::Vec2;

// --- what the build routine makes, in drawing order ----------------------------------------

// Which field a face row fills: a sprite or one of a numbered group.
struct Slot {
    pf::Sprite* S::*sprite = nullptr;
    pf::Sprite* (S::*six)[7] = nullptr;
    pf::Sprite* (S::*ten)[11] = nullptr;
};

// The parts of a tool the build makes from its row.
enum ToolPart { kHeldPart, kMarkerPart, kParticlePart, kToolPartCount };

// A row of the build: a node of the face, or the place in the drawing order of one of a tool's
// own nodes (made from the tool's row). Nodes of tools without a place here are drawn after all
// of them.
struct BuiltNode {
    Slot slot;
    SpaNode node;
    int index = 0;                // in a numbered group: the number of this row
    const Vec2* spots = nullptr;  // or: one node per spot, numbered from 1
    int spotCount = 0;
    int toolsUpTo = 0;  // or: here the tools' nodes drawn at places up to this one
};

BuiltNode face(pf::Sprite* S::*field, const char* name, const char* picture, float x, float y, unsigned flags = 0) {
    BuiltNode row;
    row.slot.sprite = field;
    row.node = {name, picture, x, y, 1, 0, flags};
    return row;
}
// A layer of the face, named and placed by the table of placed pictures.
BuiltNode layer(pf::Sprite* S::*field, const char* name, const placed::PlacedPicture& at, unsigned flags = 0) {
    return face(field, name, at.name, float(at.x), float(at.y), flags);
}
// Eyebrow hair `index` (1-6), from the table's six.
BuiltNode hair(int index, unsigned flags = 0) {
    const placed::PlacedPicture& at = placed::spa::kBrowHairs[index - 1];
    BuiltNode row;
    row.slot.six = &S::eyebrow_hairs;
    row.node = {"eyebrow_hairs", at.name, float(at.x), float(at.y), 1, 0, flags};
    row.index = index;
    return row;
}
BuiltNode onBlemishSpots(pf::Sprite* (S::*group)[7], const char* name, const char* picture) {
    BuiltNode row;
    row.slot.six = group;
    row.node = {name, picture, 0, 0, 1, 0, 0};
    row.spots = kBlemishSpots;
    row.spotCount = 6;
    return row;
}
BuiltNode onDropSpots() {
    BuiltNode row;
    row.slot.ten = &S::water_drops;
    row.node = {"water_drops", "Water_Drop.png", 0, 0, 0, 0, 0};
    row.spots = kDropSpots;
    row.spotCount = 10;
    return row;
}
BuiltNode toolsUpTo(int place) {
    BuiltNode row;
    row.toolsUpTo = place;
    return row;
}

const BuiltNode kBuiltNodes[] = {
    face(&S::background, "background", "spa_I Pad Size.png", 384, 512),
    layer(&S::eye_white, "eye_white", placed::spa::kEyeWhites),
    layer(&S::left_eye_ball, "left_eye_ball", placed::spa::kLeftEyeBall),
    layer(&S::right_eye_ball, "right_eye_ball", placed::spa::kRightEyeBall),
    layer(&S::character, "character", placed::spa::kCharacter),
    layer(&S::head_towel, "head_towel", placed::spa::kHeadTowel),
    layer(&S::lips, "lips", placed::spa::kLips),
    face(&S::tool_panel_lower, "tool_panel_lower", placed::spa::kToolShelf.name, float(placed::spa::kToolShelf.lower_x),
         float(placed::spa::kToolShelf.lower_y)),
    face(&S::tool_panel_upper, "tool_panel_upper", placed::spa::kToolShelf.name, float(placed::spa::kToolShelf.upper_x),
         float(placed::spa::kToolShelf.upper_y)),
    layer(&S::dirt_mask, "dirt_mask", placed::spa::kDirt),
    hair(1),
    hair(2),
    hair(3, kTurned),
    hair(4),
    hair(5),
    hair(6),
    onBlemishSpots(&S::pimple_dots, "pimple_dots", "Pimple-Dots'.png"),
    onBlemishSpots(&S::pimples, "pimples", "Pimple.png"),
    layer(&S::dark_circle_left, "dark_circle_left", placed::spa::kLeftDarkCircle),
    layer(&S::dark_circle_right, "dark_circle_right", placed::spa::kRightDarkCircle),
    face(&S::tool_next_button, "tool_next_button", "down_panal_next_button.png", 735000.42f, 380.33f),
    face(&S::tool_back_button, "tool_back_button", "down_panal_back_button.png", -50, 360.33f),
    layer(&S::cream_mask, "cream_mask", placed::spa::kClayMask, kTransparent),
    toolsUpTo(2),
    onDropSpots(),
    toolsUpTo(17),
    layer(&S::cucumber_left_on_eye, "cucumber_left_on_eye", placed::spa::kLeftCucumber, kInvisible),
    layer(&S::cucumber_right_on_eye, "cucumber_right_on_eye", placed::spa::kRightCucumber, kInvisible),
    toolsUpTo(23),
    layer(&S::cream2_mask, "cream2_mask", placed::spa::kCreamMask, kTransparent),
    toolsUpTo(31),
};

// Next-page presses that show the player where the treatment goes on.
}  // namespace

void spa_screen_playarea::setUp(pf::Node* node, const SpaNode& row, int index) {
    if (!node) return;
    node->setName(index ? scene_nodes::indexedName(row.name, index) : std::string(row.name));
    if (row.flags & kSparklePoint)
        node->setPosition(win_size.width * row.x / 1024.f, win_size.height * row.y / 768.f);
    else
        node->setPosition(design(row.x, row.y));
    node->setScale(row.factor * scale_x, row.factor * scale_y);
    if (row.flags & kTransparent) node->setOpacity(0);
    if (row.flags & kInvisible) node->setVisible(false);
    if (row.flags & kShowerAnchor) node->setAnchorPoint(Vec2(0.9f, 0.1f));
    if (row.flags & kTurned) node->setRotation(180);
    addChild(node, row.z);
}

void spa_screen_playarea::buildToolPart(int number, int part) {
    if (number < 1 || number > toolCount()) return;
    ToolNodes& made = tool_nodes_[number];
    const unsigned bit = 1u << part;
    if (made.built & bit) return;
    made.built |= bit;
    const SpaTool& t = tool(number);
    switch (part) {
        case kHeldPart:
            if (!t.held.picture) return;
            made.held = pf::Sprite::create(t.held.picture);
            setUp(made.held, t.held, 0);
            return;
        case kMarkerPart:
            if (!t.marker.picture) return;
            made.marker = pf::Sprite::create(t.marker.picture);
            setUp(made.marker, t.marker, 0);
            return;
        default:
            if (!t.particle.picture) return;
            made.particle = pf::ParticleSystem::create(t.particle.picture);
            setUp(made.particle, t.particle, 0);
            return;
    }
}

// The tools' nodes whose place in the drawing order is at most `place` and that are not made
// yet, by their places (a tie: in the order of the treatment).
void spa_screen_playarea::buildToolsDrawnUpTo(int place) {
    for (int at = 1; at <= place; ++at)
        for (int n = 1; n <= toolCount(); ++n) {
            const SpaTool& t = tool(n);
            const SpaNode* parts[kToolPartCount] = {&t.held, &t.marker, &t.particle};
            for (int part = 0; part < kToolPartCount; ++part)
                if (parts[part]->drawnAt == at) buildToolPart(n, part);
        }
}

void spa_screen_playarea::buildFace() {
    for (const BuiltNode& row : kBuiltNodes) {
        if (row.toolsUpTo) {
            buildToolsDrawnUpTo(row.toolsUpTo);
            continue;
        }
        const int count = row.spots ? row.spotCount : 1;
        for (int i = 0; i < count; ++i) {
            const int index = row.spots ? i + 1 : row.index;
            SpaNode at = row.node;
            if (row.spots) {
                at.x = row.spots[i].x;
                at.y = row.spots[i].y;
            }
            pf::Sprite* sprite = pf::Sprite::create(at.picture);
            if (row.slot.sprite) this->*row.slot.sprite = sprite;
            if (row.slot.six) (this->*row.slot.six)[index] = sprite;
            if (row.slot.ten) (this->*row.slot.ten)[index] = sprite;
            setUp(sprite, at, index);
        }
    }
    // The tools the drawing order above does not place, on top, in the order of the treatment.
    for (int n = 1; n <= toolCount(); ++n)
        for (int part = 0; part < kToolPartCount; ++part) buildToolPart(n, part);
}
