// The Java part the game talks to, chosen on the command line (--services):
//   desktop  the app's Java part written natively for a desktop player (the default);
//   none     a Java part with none of the methods: every lookup fails;
//   jni      the real JNI bridge to our Java activity, on an embedded JVM (when built with a JDK).
#pragma once

#include <memory>
#include <string>

#include "pf/java_bridge.h"

// Null for an unknown kind, and for "jni" in a build without a JDK (logged).
std::unique_ptr<pf::JavaBridge> makeServices(const std::string& kind);
