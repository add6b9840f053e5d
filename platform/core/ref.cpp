#include "pf/ref.h"

#include <vector>

#include "platform/core/engine_state.h"

namespace pf {
namespace {
std::vector<Ref*>& pool() { return detail::engine().autoreleasePool; }
}  // namespace

void Ref::release() {
    if (refs_ <= 0) return;  // already dying: a second release must not delete twice
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    pool().push_back(this);
    return this;
}

void drainAutoreleasePool() {
    // Destructors may hand further objects to the pool; drain until it stays empty.
    while (!pool().empty()) {
        std::vector<Ref*> batch;
        batch.swap(pool());
        for (Ref* r : batch) r->release();
    }
}

}  // namespace pf
