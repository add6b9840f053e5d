// The Java bridge over real JNI. On a phone the platform owns the Java VM; on a desktop the
// bridge starts an embedded one (JNI_CreateJavaVM from the JDK's libjvm, loaded at run time)
// with our classes on its class path, the first time a method is looked up.
#pragma once

#include <jni.h>

#include <memory>
#include <string>

#include "pf/java_bridge.h"

namespace pf::jni {

// The process's Java VM, started on first call with `classPath` (entries separated by ':') if
// none runs yet; later calls return the same VM whatever their class path. Null, with one
// diagnostic, when no JVM can be loaded or started.
JavaVM* vm(const std::string& classPath);

// The calling thread's environment (attached on first use); null without a VM.
JNIEnv* currentEnv();

// A bridge whose lookups are FindClass + GetStaticMethodID on the VM above. A Java exception
// left pending by a lookup or a call is cleared: a missing class or method is a failed lookup.
std::unique_ptr<JavaBridge> makeBridge(std::string classPath);

}  // namespace pf::jni
