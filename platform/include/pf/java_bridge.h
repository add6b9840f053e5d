// The bridge to the app's Java part: look a static method up by class path, name and
// descriptor, call it, release the local class reference. Backends: real JNI, a native desktop
// stand-in for the Java part, and none (every lookup fails).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace pf {

struct JavaMethod {
    void* env = nullptr;       // the current thread's environment (JNIEnv* for JNI)
    void* classRef = nullptr;  // a local reference to the class
    void* methodId = nullptr;
};

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    // False (and a diagnostic of the bridge's own) when the class or method does not exist.
    // Every lookup made through javaBridge() is traced as "bridge METHOD DESCRIPTOR found|missing".
    virtual bool getStaticMethodInfo(JavaMethod& out, const char* classPath, const char* method,
                                     const char* descriptor) = 0;
    virtual void callStaticVoidMethod(const JavaMethod& m) = 0;
    virtual void callStaticVoidMethod(const JavaMethod& m, int64_t arg) = 0;
    virtual void deleteLocalRef(const JavaMethod& m) = 0;
};

// The bridge in use (set at start-up by --services; defaults to none). What it returns traces
// each lookup and hands every call on to the bridge that was set.
JavaBridge& javaBridge();
// Null puts the none bridge back.
void setJavaBridge(std::unique_ptr<JavaBridge> bridge);

// A bridge whose every lookup fails: a Java part that has none of the methods.
std::unique_ptr<JavaBridge> makeNoneJavaBridge();

}  // namespace pf
