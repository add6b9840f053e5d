// The Java bridge in use, behind one tracing front so every backend's lookups are traced alike.
#include "pf/java_bridge.h"

#include "pf/log.h"
#include "platform/core/engine_state.h"

namespace pf {
namespace {

// Every lookup fails and every call does nothing. It fills the tracing front when no real backend
// is set, so callers get a plain "missing" and never meet a null bridge.
class NoneBridge : public JavaBridge {
public:
    bool getStaticMethodInfo(JavaMethod& out, const char*, const char*, const char*) override {
        out = JavaMethod{};
        return false;
    }
    void callStaticVoidMethod(const JavaMethod&) override {}
    void callStaticVoidMethod(const JavaMethod&, int64_t) override {}
    void deleteLocalRef(const JavaMethod&) override {}
};

}  // namespace

namespace detail {

TracingBridge::TracingBridge() : inner(makeNoneJavaBridge()) {}

bool TracingBridge::getStaticMethodInfo(JavaMethod& out, const char* classPath, const char* method,
                                        const char* descriptor) {
    // Cleared first, because a null argument ends the && chain before the inner bridge is asked.
    // The caller then gets an empty method, not what `out` held before.
    out = JavaMethod{};
    bool found = classPath && method && descriptor && inner->getStaticMethodInfo(out, classPath, method, descriptor);
    // Misses are traced as well as finds.
    trace("bridge %s %s %s", method ? method : "(null)", descriptor ? descriptor : "(null)",
          found ? "found" : "missing");
    return found;
}
// Calls pass straight through; only lookups leave a trace line.
void TracingBridge::callStaticVoidMethod(const JavaMethod& m) { inner->callStaticVoidMethod(m); }
void TracingBridge::callStaticVoidMethod(const JavaMethod& m, int64_t arg) { inner->callStaticVoidMethod(m, arg); }
void TracingBridge::deleteLocalRef(const JavaMethod& m) { inner->deleteLocalRef(m); }

}  // namespace detail

std::unique_ptr<JavaBridge> makeNoneJavaBridge() { return std::make_unique<NoneBridge>(); }

JavaBridge& javaBridge() { return detail::engine().bridge; }

void setJavaBridge(std::unique_ptr<JavaBridge> bridge) {
    // Only the inner bridge changes, so a reference from javaBridge() stays good. Null brings back
    // the do-nothing bridge.
    detail::engine().bridge.inner = bridge ? std::move(bridge) : makeNoneJavaBridge();
}

}  // namespace pf
