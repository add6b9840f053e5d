// The scene graph: nodes, scenes, layers and colour layers.
//
// Geometry (all in the parent's space unless said otherwise):
//  - position is where the anchor point sits in the parent;
//  - anchor point is a fraction of the content size (0.5, 0.5 = centre);
//  - rotation is in degrees, clockwise; scale x and y are independent;
//  - node-to-parent = T(position) * R(rotation) * S(scale) * T(-anchor * content size), or, for a
//    node that ignores its anchor for its position (layers, menus), the origin of its content is
//    at `position` and it scales and turns about anchor * content size:
//    T(position) * T(ap) * R * S * T(-ap);
//  - the bounding box is the axis-aligned box of the transformed content rectangle (0, 0, w, h);
//    a node scaled to 0 has a zero-size box at the transformed anchor point.
// Drawing order: children sorted by z-order, insertion order breaking ties (later on top);
// children with z < 0 draw before their parent's own content, the rest after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "pf/ref.h"
#include "pf/types.h"

namespace pf {

class Action;
class Renderer;
struct Touch;
struct Event;
namespace detail {
struct NodeAccess;
}

using ActionPtr = std::unique_ptr<Action>;

// A single-touch listener. `onBegan` returns true to claim the touch; the claiming listener then
// gets that touch's moved and ended. A swallowing listener that claims a touch hides its began
// from every listener behind it.
struct TouchListener {
    std::function<bool(Touch*, Event*)> onBegan;
    std::function<void(Touch*, Event*)> onMoved;
    std::function<void(Touch*, Event*)> onEnded;
    std::function<void(Touch*, Event*)> onCancelled;
    bool swallowTouches = false;
};

class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;

    // Builds the node; false means the node cannot be used. Subclasses call the base first.
    virtual bool init() { return true; }

    // --- hierarchy ---------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    // Removes a child (stopping its subtree's actions and timers) and drops the parent's reference.
    void removeChild(Node* child);
    void removeFromParent();
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    // Children in insertion order (not sorted).
    const std::vector<Node*>& getChildren() const { return children_; }
    // Children sorted in drawing order.
    std::vector<Node*> sortedChildren() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    // --- properties --------------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }

    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degreesClockwise);
    float getRotation() const { return rotation_; }

    // 0 (transparent) .. 255 (opaque). Opacity cascades: what is drawn is the product of the
    // node's opacity and its ancestors'.
    void setOpacity(int opacity);
    int getOpacity() const { return opacity_; }

    // An invisible node hides its whole subtree; it keeps its bounding box.
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // A bleeding node (a scene's full-screen background) and its subtree show over the whole
    // view, past the design area into the bleed (see ViewFit); everything else in the view is
    // cut to the design area, so what waits or slides just outside it never shows.
    void setBleeds(bool on) { bleeds_ = on; }
    bool bleeds() const { return bleeds_; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }

    // --- geometry ----------------------------------------------------------------------------
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const;
    Rect getBoundingBox() const;
    // A world (design-space) point in this node's own space; NaN when the node or an ancestor is
    // scaled to 0, so the result is inside no rectangle.
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // True when this node and every ancestor is visible.
    bool isVisibleInTree() const;

    // --- actions -----------------------------------------------------------------------------
    // Starts an action on this node; it is stepped from the next frame on.
    void runAction(ActionPtr action);
    void stopAllActions();
    std::size_t getNumberOfRunningActions() const;

    // --- one-shot timers ---------------------------------------------------------------------
    // Calls `method` on this node once, `delay` seconds from now (0 = next frame). Arming a timer
    // that is still pending leaves it unchanged. Timers due in the same frame fire in the order
    // in which they were armed.
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnceKeyed(methodKey(method), delay, [self, method](float dt) { (self->*method)(dt); });
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unscheduleKeyed(methodKey(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return isScheduledKeyed(methodKey(method));
    }
    void scheduleOnceKeyed(const std::string& key, float delay, std::function<void(float)> fn);
    void unscheduleKeyed(const std::string& key);
    bool isScheduledKeyed(const std::string& key) const;
    void unscheduleAllTimers();

    // --- input -------------------------------------------------------------------------------
    // Registers a single-touch listener with this node's place in the scene graph: listeners are
    // asked front-most first (the reverse of drawing order). Removed with the node.
    void addTouchListener(TouchListener listener);
    void removeTouchListeners();
    bool hasTouchListener() const;

    // --- drawing -----------------------------------------------------------------------------
    // Draws this node and its visible children into the current render target (see
    // RenderTarget::begin), with the node's world transform.
    void visit();
    // Internal: draws the subtree with the given parent transform and parent opacity.
    void visitWith(Renderer& r, const Affine& parentToWorld, float parentOpacity);

private:
    void visitTree(Renderer& r, const Affine& parentToWorld, float parentOpacity);

public:
    // Draws the node's own content in its own space.
    virtual void draw(Renderer& r, const Affine& nodeToWorld, float opacity);
    // True when the node's own content would draw nothing at all (a finished particle system):
    // a childless node that says so costs nothing to visit.
    virtual bool hasNothingToDraw() const { return false; }

    // --- description (for the automation dump) ------------------------------------------------
    virtual const char* typeName() const { return "Node"; }
    // The picture file the node shows, or "" for none.
    virtual std::string pictureName() const { return {}; }

    // Set by the engine: true while the node is part of the running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

protected:
    template <class M>
    static std::string methodKey(M method) {
        std::string key(typeid(M).name());
        key.push_back('#');
        key.append(reinterpret_cast<const char*>(&method), sizeof method);
        return key;
    }

private:
    friend class Director;
    friend class InputDispatcher;
    friend struct detail::NodeAccess;
    struct ActionEntry;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    // Children in drawing order, rebuilt only after the children or their z-orders change.
    const std::vector<Node*>& drawOrder() const;
    void markDrawOrderDirty() { drawOrderDirty_ = true; }
    mutable std::vector<Node*> drawOrder_;
    mutable bool drawOrderDirty_ = true;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    int opacity_ = 255;
    bool visible_ = true;
    bool bleeds_ = false;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    int z_ = 0;
    uint64_t order_ = 0;  // insertion order among siblings
    int tag_ = -1;
    std::string name_;
    std::vector<std::shared_ptr<TouchListener>> listeners_;
    // Running actions (owned by the node) and the node's place in the engine's lists.
    std::vector<std::unique_ptr<ActionEntry>> actions_;
    bool steppingActions_ = false;
    long actionListIndex_ = -1;
    int timerCount_ = 0;
    bool stepped_ = false;
};

// The root of what the director runs. Its content size is the window (design) size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

// A full-window node: content size = window size, anchor (0.5, 0.5), ignores its anchor for its
// position (so at (0, 0) it covers the window and scales about its centre (384, 512)).
// A layer may receive the back key and exposes its int and bool fields to the dump.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* typeName() const override { return "Layer"; }

    // Key releases reach onKeyReleased only while key handling is on (off by default).
    void setKeyboardEnabled(bool on) { keyboard_ = on; }
    bool isKeyboardEnabled() const { return keyboard_; }
    virtual void onKeyReleased(int keyCode, Event* event);

    // Names a field for the dump's "state" object. The pointer must live as long as the layer.
    void expose(const char* name, int* field);
    void expose(const char* name, bool* field);
    struct Field {
        std::string name;
        int* i = nullptr;
        bool* b = nullptr;
    };
    const std::vector<Field>& exposedFields() const { return fields_; }

private:
    bool keyboard_ = false;
    std::vector<Field> fields_;
};

// A layer filled with one colour (drawn only where its alpha is above 0), of a given size.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color, float width, float height);
    static LayerColor* create(Color4B color);  // window size
    const char* typeName() const override { return "LayerColor"; }
    void setColor(Color4B c) { color_ = c; }
    Color4B getColor() const { return color_; }
    void draw(Renderer& r, const Affine& nodeToWorld, float opacity) override;

private:
    Color4B color_{0, 0, 0, 0};
};

}  // namespace pf
