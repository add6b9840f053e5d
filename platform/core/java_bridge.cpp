// The Java bridge in use, behind one tracing front so every backend's lookups are traced alike.
#include "pf/java_bridge.h"

#include "pf/log.h"

namespace pf {
namespace {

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

class TracingBridge : public JavaBridge {
public:
    std::unique_ptr<JavaBridge> inner = makeNoneJavaBridge();

    bool getStaticMethodInfo(JavaMethod& out, const char* classPath, const char* method,
                             const char* descriptor) override {
        out = JavaMethod{};
        bool found =
            classPath && method && descriptor && inner->getStaticMethodInfo(out, classPath, method, descriptor);
        trace("bridge %s %s %s", method ? method : "(null)", descriptor ? descriptor : "(null)",
              found ? "found" : "missing");
        return found;
    }
    void callStaticVoidMethod(const JavaMethod& m) override { inner->callStaticVoidMethod(m); }
    void callStaticVoidMethod(const JavaMethod& m, int64_t arg) override { inner->callStaticVoidMethod(m, arg); }
    void deleteLocalRef(const JavaMethod& m) override { inner->deleteLocalRef(m); }
};

TracingBridge& front() {
    static TracingBridge bridge;
    return bridge;
}

}  // namespace

std::unique_ptr<JavaBridge> makeNoneJavaBridge() { return std::make_unique<NoneBridge>(); }

JavaBridge& javaBridge() { return front(); }

void setJavaBridge(std::unique_ptr<JavaBridge> bridge) {
    front().inner = bridge ? std::move(bridge) : makeNoneJavaBridge();
}

}  // namespace pf
