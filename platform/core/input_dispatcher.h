// The input dispatcher: the touch gate, the queue of touches and keys between the platform and
// the frame, the fingers as the platform reports them, and the dispatch of the queued events to
// the running scene at step 2 of the director's frame.
//
// Single touches go to the listeners of the running scene's nodes, front-most first; the
// listeners that claim a began get that touch's moved and ended. Key releases go to the
// scene's layers that have key handling on, in tree order.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "pf/director.h"

namespace pf {

class InputDispatcher {
public:
    // The gate: while off, touches and keys are dropped, not queued, except the end of a touch
    // that a listener claimed: it is held, and delivered once after the gate opens (see
    // Director::setInputEnabled).
    void setInputEnabled(bool on);
    bool isInputEnabled() const { return input_; }

    void queueTouch(int id, Vec2 designPoint, int phase);
    void queueKeyReleased(int keyCode);

    // Step 2 of the frame: the held ends, then the queued events go to the running scene (the
    // rest is dropped once a handler switches input off; the ends among it are held).
    void dispatchQueued();
    // The game waits (a stand-in shows): what is queued goes undispatched.
    void dropQueued() { queue_.clear(); }
    // After each timer of step 3 and after step 4 of the frame: the ends held by a gate that has
    // opened go to the listeners that had their touches.
    void deliverHeldEnds();
    // A new scene runs: the touches under way, and the ends held for them, are forgotten.
    void clear() { touches_.clear(); }
    // Between runs: the touches under way, the queue and the fingers are forgotten.
    void forgetAll();
    // The gate open again without a trace line (the end of the director's reset).
    void reopen() { input_ = true; }

private:
    struct Queued {
        bool key;
        int id;
        Vec2 p;
        int phase;
        int keyCode;
        uint64_t serial;
    };
    void touch(Scene* scene, int id, uint64_t serial, Vec2 p, int phase, bool held = false);
    // The end of the claimed touch `serial` came while input was off: it waits for the gate.
    void holdEnd(int id, uint64_t serial, Vec2 p, int phase);
    // Holds the ends among queued events that will not be dispatched.
    void holdEndsOf(const std::vector<Queued>& events, size_t from);
    void key(Scene* scene, int keyCode);

    struct Claim {
        std::weak_ptr<TouchListener> listener;
        const Node* node;
    };
    struct Active {
        Touch touch;
        std::vector<Claim> claims;
        // Its end, held by the gate: where and how (ended or cancelled) it ended.
        bool endHeld = false;
        Vec2 heldAt;
        int heldPhase = 2;
    };

    // Listeners in reverse drawing order over the whole tree.
    static void collectFrontToBack(Node* n, std::vector<std::pair<std::weak_ptr<TouchListener>, const Node*>>& out);
    static void collectLayers(Node* n, std::vector<Layer*>& out);
    void began(Scene* scene, int id, uint64_t serial, Vec2 p);

    std::map<int, Active> touches_;

    bool input_ = true;
    std::vector<Queued> queue_;
    struct Finger {
        uint64_t serial = 0;
        bool down = false;
    };
    std::map<int, Finger> fingers_;
    uint64_t lastSerial_ = 0;
};

}  // namespace pf
