// The input dispatcher: the touch gate, the input queue, the fingers, and the dispatch.
#include "platform/core/input_dispatcher.h"

#include "pf/log.h"
#include "platform/core/engine_internal.h"

namespace pf {

// ---- the gate, the queue and the fingers ------------------------------------------------------
void InputDispatcher::setInputEnabled(bool on) {
    if (on == input_) return;
    input_ = on;
    if (!on) {
        // Must come before the queue is emptied: moves and new touches may be lost, but a listener
        // that claimed a touch still has to hear that it ended.
        holdEndsOf(queue_, 0);
        queue_.clear();
    }
    trace(on ? "input on" : "input off");
}

void InputDispatcher::holdEnd(int id, uint64_t serial, Vec2 p, int phase) {
    auto it = touches_.find(id);
    // The system may use an id again, so the serial must match too: an end from serial 5 can't
    // finish serial 6 under the same id. A touch that no listener claimed has no record here and
    // needs no end.
    if (it == touches_.end() || it->second.touch.serial != serial) return;
    it->second.endHeld = true;
    it->second.heldAt = p;
    it->second.heldPhase = phase;
}

void InputDispatcher::holdEndsOf(const std::vector<Queued>& events, size_t from) {
    for (size_t i = from; i < events.size(); ++i) {
        const Queued& e = events[i];
        if (!e.key && (e.phase == 2 || e.phase == 3)) holdEnd(e.id, e.serial, e.p, e.phase);
    }
}

void InputDispatcher::deliverHeldEnds() {
    if (!input_) return;
    // The ids are copied first because touch() erases records and handlers may change the map,
    // which would upset a direct walk over it.
    std::vector<int> ids;
    for (const auto& [id, a] : touches_)
        if (a.endHeld) ids.push_back(id);
    for (int id : ids) {
        if (!input_) return;  // a handler closed the gate again: the rest wait for it
        auto it = touches_.find(id);
        if (it == touches_.end() || !it->second.endHeld) continue;
        const Active& a = it->second;
        touch(Director::get().getRunningScene(), id, a.touch.serial, a.heldAt, a.heldPhase, true);
    }
}

// Phase 0 begins a touch, 1 moves it, 2 ends it and 3 cancels it. Fingers are tracked even while
// input is off, so serials keep in step: id 0 pressed, lifted and pressed again gets serials 1 and
// 2. A touch begun while input is off is never queued, so its later events find no claim and are
// dropped.
void InputDispatcher::queueTouch(int id, Vec2 designPoint, int phase) {
    // The fingers already up are forgotten when a new touch begins: the record stays as small as
    // the number of fingers down.
    if (phase == 0)
        for (auto it = fingers_.begin(); it != fingers_.end();)
            it = it->second.down ? std::next(it) : fingers_.erase(it);
    Finger& f = fingers_[id];
    if (phase == 0) {
        f.serial = ++lastSerial_;
        f.down = true;
    }
    if (phase == 2 || phase == 3) f.down = false;
    if (!input_) {
        if (phase == 2 || phase == 3) holdEnd(id, f.serial, designPoint, phase);
        return;
    }
    queue_.push_back(Queued{false, id, designPoint, phase, 0, f.serial});
}

void InputDispatcher::queueKeyReleased(int keyCode) {
    if (!input_) return;
    queue_.push_back(Queued{true, 0, {}, 0, keyCode, 0});
}

void InputDispatcher::dispatchQueued() {
    // Held ends go before the queue, since a queued touch may reuse the same id, and began()
    // erases the old record without telling its listeners.
    deliverHeldEnds();
    std::vector<Queued> events;
    // Handlers may queue more input while this runs; it lands in the emptied queue_ and waits for
    // the next call, so the walk over events stays valid.
    events.swap(queue_);
    for (size_t i = 0; i < events.size(); ++i) {
        const Queued& e = events[i];
        if (!input_) {  // a handler switched input off: the rest is dropped, the ends held
            holdEndsOf(events, i);
            break;
        }
        if (e.key)
            key(Director::get().getRunningScene(), e.keyCode);
        else
            touch(Director::get().getRunningScene(), e.id, e.serial, e.p, e.phase);
    }
}

void InputDispatcher::forgetAll() {
    clear();
    queue_.clear();
    fingers_.clear();
    lastSerial_ = 0;
}

// ---- dispatch ---------------------------------------------------------------------------------
void InputDispatcher::touch(Scene* scene, int id, uint64_t serial, Vec2 p, int phase, bool held) {
    if (phase == 0) {
        began(scene, id, serial, p);
        return;
    }
    auto it = touches_.find(id);
    if (it == touches_.end() || it->second.touch.serial != serial) return;
    Active& a = it->second;
    a.touch.previousLocation = a.touch.location;
    a.touch.location = p;
    Touch t = a.touch;
    t.liftedWhileInputOff = held;
    // The claims and the touch are copied, and a finished record erased, before any handler runs,
    // so handlers can change touches_ without disturbing this loop.
    std::vector<Claim> claims = a.claims;
    if (phase == 2 || phase == 3) touches_.erase(it);
    Event ev;
    for (Claim& c : claims) {
        std::shared_ptr<TouchListener> l = c.listener.lock();
        // Tested for each claim, because an earlier handler may have dropped the listener or
        // changed the running scene.
        if (!l || !detail::isInScene(c.node, Director::get().getRunningScene())) continue;
        // A cancel falls back to onEnded, so a listener that sets only onEnded still learns that
        // its touch is over.
        auto& fn = phase == 1 ? l->onMoved : (phase == 2 ? l->onEnded : (l->onCancelled ? l->onCancelled : l->onEnded));
        if (fn) fn(&t, &ev);
    }
}

void InputDispatcher::key(Scene* scene, int keyCode) {
    if (!scene) return;
    std::vector<Layer*> layers;
    collectLayers(scene, layers);
    // All layers are retained before the first handler runs, as a handler may remove a later layer
    // from the scene; each is released once all have been visited.
    for (Layer* l : layers) l->retain();
    Event ev;
    for (Layer* l : layers)
        if (l->isKeyboardEnabled() && detail::isInScene(l, Director::get().getRunningScene()))
            l->onKeyReleased(keyCode, &ev);
    for (Layer* l : layers) l->release();
}

// Lists listeners front to back: children with z-order 0 or more from last to first, then the
// node's own listeners, newest first, then the children below zero. Children at -1, 0 and 5 give
// 5, 0, the node itself, -1. The split relies on sortedChildren() putting negative orders first.
void InputDispatcher::collectFrontToBack(Node* n,
                                         std::vector<std::pair<std::weak_ptr<TouchListener>, const Node*>>& out) {
    std::vector<Node*> kids = n->sortedChildren();
    size_t split = 0;
    while (split < kids.size() && kids[split]->getLocalZOrder() < 0) ++split;
    for (size_t i = kids.size(); i > split; --i) collectFrontToBack(kids[i - 1], out);
    for (auto it = n->listeners_.rbegin(); it != n->listeners_.rend(); ++it) out.push_back({*it, n});
    for (size_t i = split; i > 0; --i) collectFrontToBack(kids[i - 1], out);
}

void InputDispatcher::collectLayers(Node* n, std::vector<Layer*>& out) {
    if (auto* l = dynamic_cast<Layer*>(n)) out.push_back(l);
    // A node is never null here; the analyzer reads the dynamic_cast above as a null check.
    for (Node* c : n->getChildren()) collectLayers(c, out);  // NOLINT(clang-analyzer-core.CallAndMessage)
}

void InputDispatcher::began(Scene* scene, int id, uint64_t serial, Vec2 p) {
    touches_.erase(id);
    if (!scene) return;
    Active a;
    a.touch.id = id;
    a.touch.serial = serial;
    a.touch.location = a.touch.previousLocation = a.touch.startLocation = p;
    std::vector<std::pair<std::weak_ptr<TouchListener>, const Node*>> order;
    collectFrontToBack(scene, order);
    Touch t = a.touch;
    Event ev;
    for (auto& [weak, node] : order) {
        std::shared_ptr<TouchListener> l = weak.lock();
        if (!l || !l->onBegan || !detail::isInScene(node, Director::get().getRunningScene())) continue;
        // A listener that returns false lets the touch pass to the next. If the first declines,
        // the second claims without swallowing and the third claims and swallows, both claimants
        // get the later moves and the end, and listeners behind them are not asked.
        if (!l->onBegan(&t, &ev)) continue;
        a.claims.push_back({weak, node});
        if (l->swallowTouches) break;
    }
    // A touch nobody claimed leaves no record, which is how touch() knows to ignore the rest of
    // its events.
    if (!a.claims.empty()) touches_[id] = std::move(a);
}

}  // namespace pf
