// The scene graph: hierarchy, geometry, and the per-node actions and timers (the engine's
// per-frame lists that run them are the scheduler's, platform/core/scheduler.cpp).
#include <algorithm>
#include <cmath>

#include "pf/action.h"
#include "pf/director.h"
#include "pf/log.h"
#include "pf/node.h"
#include "pf/renderer.h"
#include "platform/core/engine_internal.h"

namespace pf {

namespace detail {

// ---- tree helpers ---------------------------------------------------------------------------
void enterTree(Node* node) {
    if (NodeAccess::running(node)) return;
    // Set before onEnter, so a child added from inside onEnter is entered by addChild at once; the
    // loop below then finds it running and passes over it.
    NodeAccess::running(node) = true;
    node->onEnter();
    // A copy, because an onEnter may change the list being walked.
    std::vector<Node*> kids = node->getChildren();
    for (Node* c : kids) enterTree(c);
}

void exitTree(Node* node) {
    if (!NodeAccess::running(node)) return;
    std::vector<Node*> kids = node->getChildren();
    // Leaving runs the other way round from entering: children first, then the node, whose flag
    // stays set until its onExit has returned.
    for (Node* c : kids) exitTree(c);
    node->onExit();
    NodeAccess::running(node) = false;
}

void cleanupTree(Node* node) {
    node->stopAllActions();
    node->unscheduleAllTimers();
    for (Node* c : node->getChildren()) cleanupTree(c);
}

bool isInScene(const Node* node, const Node* scene) {
    if (!scene) return false;
    // The walk starts at the node itself, so a scene counts as being in itself.
    for (const Node* n = node; n; n = n->getParent())
        if (n == scene) return true;
    return false;
}

}  // namespace detail

// ---- Node -----------------------------------------------------------------------------------
namespace {
uint64_t nextOrder = 1;
}

Node* Node::create() {
    Node* n = new Node();
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    n->autorelease();
    return n;
}

Node::Node() = default;

Node::~Node() {
    // Actions, timers, steps and listeners die with the node.
    detail::leaveActionList(this);
    actions_.clear();
    detail::cancelTimersOf(this);
    detail::leaveSteps(this);
    listeners_.clear();
    std::vector<Node*> kids;
    // The list is emptied before anything is released. A child that someone else still retains
    // lives on with a null parent.
    kids.swap(children_);
    for (Node* c : kids) {
        c->parent_ = nullptr;
        c->release();
    }
}

// The short forms keep the child's own z and tag. Null gets placeholder values here and is turned
// away by the full form.
void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0); }
void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this) return;
    // A loop in the parent chain would make the upward walks, such as nodeToWorldTransform(), run
    // for ever.
    for (const Node* a = this; a; a = a->parent_)
        if (a == child) {
            pf::log("addChild: a node cannot be added under itself");
            return;
        }
    // Adding a child again to the same parent changes only its z and tag. order_ stays, so among
    // equal z it keeps its place.
    if (child->parent_ == this) {
        child->z_ = localZOrder;
        child->tag_ = tag;
        markDrawOrderDirty();
        return;
    }
    // Taken before the old parent's reference is given up below, so the count cannot reach zero
    // during the move.
    child->retain();
    if (Node* old = child->parent_) {
        // Moved from another parent: keeps its actions and timers.
        auto& v = old->children_;
        v.erase(std::remove(v.begin(), v.end(), child), v.end());
        old->markDrawOrderDirty();
        child->parent_ = nullptr;
        // Between two running parents the child gets neither onExit nor onEnter, as enterTree()
        // returns at once for a running node.
        if (child->running_ && !running_) detail::exitTree(child);
        child->release();
    }
    child->parent_ = this;
    child->z_ = localZOrder;
    child->tag_ = tag;
    // A fresh number on each add to a new parent puts the child in front of siblings with the same
    // z.
    child->order_ = nextOrder++;
    children_.push_back(child);
    markDrawOrderDirty();
    // Last, so that onEnter already sees the parent, the z and the tag.
    if (running_) detail::enterTree(child);
}

void Node::removeChild(Node* child) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    // While a child is leaving, its parent_ is still set but it is no longer in the list. This
    // check stops a removeFromParent() called from its onExit from releasing it twice.
    if (it == children_.end()) return;
    children_.erase(it);
    markDrawOrderDirty();
    detail::exitTree(child);
    detail::cleanupTree(child);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
    std::vector<Node*> kids;
    // The children are taken out first, so an onExit that removes or adds nodes works on the
    // emptied list and not on the one being walked.
    kids.swap(children_);
    markDrawOrderDirty();
    for (Node* c : kids) {
        detail::exitTree(c);
        detail::cleanupTree(c);
        c->parent_ = nullptr;
        c->release();
    }
}

// Sorted only when something marked the order dirty. Children with z 0 added third, z 0 added
// first and z -1 added last come out as -1, then the first, then the third.
const std::vector<Node*>& Node::drawOrder() const {
    if (drawOrderDirty_) {
        drawOrder_ = children_;
        std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
            if (a->z_ != b->z_) return a->z_ < b->z_;
            return a->order_ < b->order_;
        });
        drawOrderDirty_ = false;
    }
    return drawOrder_;
}

// Returned by value, so a caller may change the tree while walking the result.
std::vector<Node*> Node::sortedChildren() const { return drawOrder(); }

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void Node::setPosition(Vec2 p) { position_ = p; }
void Node::setAnchorPoint(Vec2 a) { anchor_ = a; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
void Node::setContentSize(Size s) { contentSize_ = s; }
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}
void Node::setRotation(float degreesClockwise) { rotation_ = degreesClockwise; }
void Node::setOpacity(int opacity) { opacity_ = std::clamp(opacity, 0, 255); }
void Node::setLocalZOrder(int z) {
    z_ = z;
    // The order cache belongs to the parent, so that is the one to mark.
    if (parent_) parent_->markDrawOrderDirty();
}

Affine Node::nodeToParentTransform() const {
    float rad = rotation_ * 3.14159265358979323846f / 180.f;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    // Clockwise with y up: x' = x cos + y sin, y' = -x sin + y cos; then scale is applied first.
    m.a = cs * scaleX_;
    m.b = -sn * scaleX_;
    m.c = sn * scaleY_;
    m.d = cs * scaleY_;
    // The anchor is found in the node's own units and `moved` is where scale and rotation take it;
    // the translation makes up the difference. With size 100x50, anchor (0.5, 0.5), position (200,
    // 100), scale 2 and no rotation, ap is (50, 25), moved is (100, 50) and the translation is
    // (100, 50), which lands the anchor on (200, 100).
    Vec2 ap(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    Vec2 moved(m.a * ap.x + m.c * ap.y, m.b * ap.x + m.d * ap.y);
    // Here the position places the unscaled lower left corner, while scale and rotation still turn
    // about the anchor. The same numbers give a translation of (150, 75).
    if (ignoreAnchor_) {
        m.tx = position_.x + ap.x - moved.x;
        m.ty = position_.y + ap.y - moved.y;
    } else {
        m.tx = position_.x - moved.x;
        m.ty = position_.y - moved.y;
    }
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each parent is multiplied on the left, so the node's own transform acts first and the root's
    // last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Rect Node::getBoundingBox() const {
    return transformRect(Rect(0, 0, contentSize_.width, contentSize_.height), nodeToParentTransform());
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// ---- actions --------------------------------------------------------------------------------
void Node::runAction(ActionPtr action) {
    if (!action) return;
    // Started before it is listed, and before the move below empties `action`.
    action->start(this);
    auto e = std::make_unique<ActionEntry>();
    e->action = std::move(action);
    e->startFrame = detail::currentFrame();
    actions_.push_back(std::move(e));
    detail::joinActionList(this);
}

void Node::stopAllActions() {
    if (steppingActions_) {
        // The step is walking actions_ at this moment, so the entries are only marked and the list
        // is left whole.
        for (auto& e : actions_) e->dead = true;  // freed once the running step returns
        return;
    }
    actions_.clear();
    detail::leaveActionList(this);
}

std::size_t Node::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (const auto& e : actions_)
        if (!e->dead) ++n;
    return n;
}

// ---- timers ---------------------------------------------------------------------------------
void Node::scheduleOnceKeyed(const std::string& key, float delay, std::function<void(float)> fn) {
    detail::scheduleTimer(this, key, delay, std::move(fn));
}
void Node::unscheduleKeyed(const std::string& key) { detail::cancelTimer(this, key); }
bool Node::isScheduledKeyed(const std::string& key) const { return detail::hasTimer(this, key); }
void Node::unscheduleAllTimers() { detail::cancelTimersOf(this); }

// ---- input ----------------------------------------------------------------------------------
void Node::addTouchListener(TouchListener listener) {
    // Held by shared_ptr so that the input dispatcher can keep weak ones: removing the listener
    // lets a touch under way see that it is gone.
    listeners_.push_back(std::make_shared<TouchListener>(std::move(listener)));
}
void Node::removeTouchListeners() { listeners_.clear(); }
bool Node::hasTouchListener() const { return !listeners_.empty(); }

// ---- drawing --------------------------------------------------------------------------------
void Node::visit() {
    Renderer* r = Director::get().getRenderer();
    if (!r) return;
    // A visit may start in the middle of the tree, so the transform and the opacity that a walk
    // from the root would have passed down are gathered from the parents first.
    Affine parentToWorld = parent_ ? parent_->nodeToWorldTransform() : Affine::identity();
    float op = 1.f;
    for (const Node* p = parent_; p; p = p->parent_) op *= static_cast<float>(p->opacity_) / 255.f;
    visitWith(*r, parentToWorld, op);
}

void Node::visitWith(Renderer& r, const Affine& parentToWorld, float parentOpacity) {
    if (!visible_) return;
    if (children_.empty() && hasNothingToDraw()) return;
    // Only the outermost bleeding node switches the mode. One nested inside finds it on and goes
    // straight to visitTree(), so it cannot switch it off while the outer one is still drawing.
    if (bleeds_ && !r.bleeding()) {
        r.setBleeding(true);
        visitTree(r, parentToWorld, parentOpacity);
        r.setBleeding(false);
        return;
    }
    visitTree(r, parentToWorld, parentOpacity);
}

void Node::visitTree(Renderer& r, const Affine& parentToWorld, float parentOpacity) {
    Affine m = parentToWorld * nodeToParentTransform();
    // Opacity multiplies down the tree: 0.5 from the parent and 102 here give 0.5 * 102 / 255 =
    // 0.2.
    float op = parentOpacity * static_cast<float>(opacity_) / 255.f;
    if (children_.empty()) {
        draw(r, m, op);
        return;
    }
    // Drawing never changes the tree, so the cached order stays valid while it is walked.
    const std::vector<Node*>& kids = drawOrder();
    size_t i = 0;
    // Children with a negative z are drawn behind the node's own picture and the rest in front.
    // The list is sorted, so the first z of 0 or more ends this loop: with -1, 0 and 2, one child
    // comes before draw() and two after.
    for (; i < kids.size() && kids[i]->z_ < 0; ++i) kids[i]->visitWith(r, m, op);
    draw(r, m, op);
    for (; i < kids.size(); ++i) kids[i]->visitWith(r, m, op);
}

void Node::draw(Renderer&, const Affine&, float) {}

void Node::onEnter() {}
void Node::onExit() {}

// ---- Scene, Layer, LayerColor -----------------------------------------------------------------
Scene* Scene::create() {
    Scene* s = new Scene();
    s->init();
    s->autorelease();
    return s;
}

bool Scene::init() {
    setContentSize(Director::get().getWinSize());
    // Position (0, 0) thus covers the window from its lower left corner, while scaling and turning
    // still go about the centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

Layer* Layer::create() {
    Layer* l = new Layer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init() {
    setContentSize(Director::get().getWinSize());
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Layer::onKeyReleased(int, Event*) {}

// The address is kept, not the value, so the field has to live as long as the layer uses it. Each
// entry has one of its two pointers set, which tells an int from a bool.
void Layer::expose(const char* name, int* field) { fields_.push_back(Field{name, field, nullptr}); }
void Layer::expose(const char* name, bool* field) { fields_.push_back(Field{name, nullptr, field}); }

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    LayerColor* l = new LayerColor();
    l->init();
    l->color_ = color;
    l->setContentSize(Size(width, height));
    l->autorelease();
    return l;
}

LayerColor* LayerColor::create(Color4B color) {
    // The window size is read once, at creation; the layer does not follow a later change.
    Size w = Director::get().getWinSize();
    return create(color, w.width, w.height);
}

void LayerColor::draw(Renderer& r, const Affine& nodeToWorld, float opacity) {
    Color4B c = color_;
    // Rounded, so alpha 200 at opacity 0.5 becomes 100, while alpha 1 at 0.4 becomes 0 and nothing
    // is drawn.
    c.a = static_cast<uint8_t>(std::lround(c.a * opacity));
    if (c.a == 0) return;
    r.quad(nullptr, getContentSize().width, getContentSize().height, nodeToWorld, c);
}

}  // namespace pf
