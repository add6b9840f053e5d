/*
 * Finds and calls static Java methods from C++ through a Java VM that is loaded at run time. A
 * lookup first makes sure of the VM, then takes the calling thread's environment, and fills a
 * JavaMethod with that environment, the class reference and the method id. The call methods work
 * from that record alone, and the caller hands it to deleteLocalRef when done. The VM pointer is
 * shared by the whole process, and currentEnv() gives null until vm() has succeeded.
 */
#include "jni_bridge.h"

#include <dlfcn.h>

#include <string>
#include <vector>

#include "pf/log.h"

#ifndef QUORVEL_LIBJVM
// The build may name a particular library here; startVm() falls back to the plain name if that one
// does not load.
#define QUORVEL_LIBJVM "libjvm.so"
#endif

namespace pf::jni {
namespace {

using CreateVmFn = jint (*)(JavaVM**, void**, void*);
using CreatedVmsFn = jint (*)(JavaVM**, jsize, jsize*);

JavaVM* gVm = nullptr;
// Set before the first attempt, so a failed start is not repeated and its diagnostic appears once.
bool gTried = false;

void diagnostic(const std::string& what) { systemLog("jni", what.c_str()); }

JavaVM* startVm(const std::string& classPath) {
    void* lib = dlopen(QUORVEL_LIBJVM, RTLD_NOW | RTLD_GLOBAL);
    if (!lib && std::string(QUORVEL_LIBJVM) != "libjvm.so") lib = dlopen("libjvm.so", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) {
        const char* err = dlerror();
        diagnostic(std::string("no Java VM: cannot load ") + QUORVEL_LIBJVM + ": " + (err ? err : "?"));
        return nullptr;
    }
    // Looked up by name, so the program needs no link to libjvm and still starts on a machine
    // without Java.
    auto created = reinterpret_cast<CreatedVmsFn>(dlsym(lib, "JNI_GetCreatedJavaVMs"));
    auto create = reinterpret_cast<CreateVmFn>(dlsym(lib, "JNI_CreateJavaVM"));
    if (!created || !create) {
        diagnostic("no Java VM: libjvm lacks the JNI invocation functions");
        return nullptr;
    }
    JavaVM* existing = nullptr;
    jsize count = 0;
    // A process can hold only one VM, so one that already runs is used as it is; the class path
    // given here then has no effect.
    if (created(&existing, 1, &count) == JNI_OK && count > 0) return existing;

    // The options below point into these strings, so the vector must stay unchanged and alive
    // until the VM is created. -Xrs makes the VM use fewer signals, leaving ones such as SIGINT to
    // the host program.
    std::vector<std::string> texts = {"-Djava.class.path=" + classPath, "-Xrs", "-Xmx64m", "-XX:+UseSerialGC",
                                      "-XX:TieredStopAtLevel=1"};
    std::vector<JavaVMOption> options(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        options[i].optionString = texts[i].data();
        options[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option the VM does not know makes the creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jint rc = create(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK || !vm) {
        diagnostic("no Java VM: JNI_CreateJavaVM failed with " + std::to_string(rc));
        return nullptr;
    }
    return vm;
}

// Clears a pending exception; true if there was one.
bool clearException(JNIEnv* env) {
    // Most JNI functions must not be called while an exception is pending, so this follows each
    // lookup and call.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

class JniBridge : public JavaBridge {
public:
    explicit JniBridge(std::string classPath) : classPath_(std::move(classPath)) {}

    bool getStaticMethodInfo(JavaMethod& out, const char* classPath, const char* method,
                             const char* descriptor) override {
        // Emptied first, so after a failed lookup the record holds nulls and the call methods
        // ignore it.
        out = JavaMethod{};
        if (!classPath || !method || !descriptor) return false;
        // Must come before currentEnv(), which only reads the VM pointer and starts nothing.
        if (!vm(classPath_)) return false;
        JNIEnv* env = currentEnv();
        if (!env) return false;
        clearException(env);  // nothing of an earlier call may leak into this lookup
        // FindClass wants slashes, as in java/lang/String, not dots.
        jclass cls = env->FindClass(classPath);
        if (clearException(env) || !cls) {
            if (cls) env->DeleteLocalRef(cls);
            diagnostic(std::string("class not found: ") + classPath);
            return false;
        }
        jmethodID id = env->GetStaticMethodID(cls, method, descriptor);
        if (clearException(env) || !id) {
            env->DeleteLocalRef(cls);
            diagnostic(std::string("static method not found: ") + classPath + "." + method + descriptor);
            return false;
        }
        out.env = env;
        // A local reference: it now belongs to the caller and, like the environment, is good only
        // on this thread. The failure paths above release it themselves.
        out.classRef = cls;
        out.methodId = id;
        return true;
    }

    void callStaticVoidMethod(const JavaMethod& m) override {
        if (!valid(m)) return;
        JNIEnv* env = static_cast<JNIEnv*>(m.env);
        env->CallStaticVoidMethod(static_cast<jclass>(m.classRef), static_cast<jmethodID>(m.methodId));
        if (clearException(env)) diagnostic("a Java method threw; the exception was cleared");
    }

    // The argument is passed as a jlong, so the method must have been looked up with a descriptor
    // that takes one long, such as (J)V.
    void callStaticVoidMethod(const JavaMethod& m, int64_t arg) override {
        if (!valid(m)) return;
        JNIEnv* env = static_cast<JNIEnv*>(m.env);
        env->CallStaticVoidMethod(static_cast<jclass>(m.classRef), static_cast<jmethodID>(m.methodId),
                                  static_cast<jlong>(arg));
        if (clearException(env)) diagnostic("a Java method threw; the exception was cleared");
    }

    void deleteLocalRef(const JavaMethod& m) override {
        if (!m.env || !m.classRef) return;
        static_cast<JNIEnv*>(m.env)->DeleteLocalRef(static_cast<jobject>(m.classRef));
    }

private:
    static bool valid(const JavaMethod& m) { return m.env && m.classRef && m.methodId; }
    std::string classPath_;
};

}  // namespace

JavaVM* vm(const std::string& classPath) {
    if (!gTried) {
        gTried = true;
        gVm = startVm(classPath);
    }
    return gVm;
}

JNIEnv* currentEnv() {
    if (!gVm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
    // A thread the VM does not know yet is attached here; any other failure, such as an
    // unsupported JNI version, gives null.
    if (rc == JNI_EDETACHED) {
        if (gVm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    } else if (rc != JNI_OK) {
        return nullptr;
    }
    return env;
}

std::unique_ptr<JavaBridge> makeBridge(std::string classPath) {
    return std::make_unique<JniBridge>(std::move(classPath));
}

}  // namespace pf::jni
