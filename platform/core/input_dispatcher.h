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
    // The gate: while off, touches and keys are dropped, not queued (see Director::setInputEnabled).
    void setInputEnabled(bool on);
    bool isInputEnabled() const { return input_; }

    void queueTouch(int id, Vec2 designPoint, int phase);
    void queueKeyReleased(int keyCode);
    bool isTouchDown(uint64_t serial) const;
    bool lastTouchLocation(uint64_t serial, Vec2& at) const;

    // Step 2 of the frame: the queued events go to the running scene (the rest is dropped once
    // a handler switches input off).
    void dispatchQueued();
    // The game waits (a stand-in shows): what is queued goes undispatched.
    void dropQueued() { queue_.clear(); }
    // A new scene runs: the touches under way are forgotten.
    void clear() { touches_.clear(); }
    // Between runs: the touches under way, the queue and the fingers are forgotten.
    void forgetAll();
    // The gate open again without a trace line (the end of the director's reset).
    void reopen() { input_ = true; }

private:
    void touch(Scene* scene, int id, uint64_t serial, Vec2 p, int phase);
    void key(Scene* scene, int keyCode);

    struct Claim {
        std::weak_ptr<TouchListener> listener;
        const Node* node;
    };
    struct Active {
        Touch touch;
        std::vector<Claim> claims;
    };

    // Listeners in reverse drawing order over the whole tree.
    static void collectFrontToBack(Node* n, std::vector<std::pair<std::weak_ptr<TouchListener>, const Node*>>& out);
    static void collectLayers(Node* n, std::vector<Layer*>& out);
    void began(Scene* scene, int id, uint64_t serial, Vec2 p);

    std::map<int, Active> touches_;

    bool input_ = true;
    struct Queued {
        bool key;
        int id;
        Vec2 p;
        int phase;
        int keyCode;
        uint64_t serial;
    };
    std::vector<Queued> queue_;
    struct Finger {
        uint64_t serial = 0;
        bool down = false;
        Vec2 at;
    };
    std::map<int, Finger> fingers_;
    uint64_t lastSerial_ = 0;
};

}  // namespace pf
