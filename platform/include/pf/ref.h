// Intrusive reference counting for nodes.
//
// Objects made by a `create` function start with one reference that belongs to the autorelease
// pool: the pool drops it at the end of the frame (pf::drainAutoreleasePool, called by the
// director once a frame). Adding a node to a parent, or running a scene, takes a reference of
// its own, so a node that was added somewhere lives as long as its parent keeps it; one that
// nobody took is deleted with the pool.
#pragma once

namespace pf {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refs_; }
    // Drops one reference; deletes the object when none is left.
    void release();
    // Hands one reference to the autorelease pool, which releases it at the end of the frame.
    Ref* autorelease();
    int referenceCount() const { return refs_; }

private:
    int refs_ = 1;
};

// Releases every object handed to the pool since the last drain. Called by the director at the
// end of each frame; tests may call it directly.
void drainAutoreleasePool();

}  // namespace pf
