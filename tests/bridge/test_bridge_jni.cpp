// The whole bridge table against our Java activity on an embedded JVM, through real JNI.
#include <gtest/gtest.h>

#include <jni.h>

#include <memory>
#include <string>

#include "bridge/AdmobHelper.h"
#include "bridge/services.h"
#include "bridge_cases.h"
#include "jni_bridge.h"
#include "pf/java_bridge.h"
#include "pf/log.h"

namespace {

// The activity class leaves this one out: its lookup must fail.
constexpr const char* kLackedMethod = "Adcolony_V4V_Video";

// Asked for anew at each use and not stored, because a JNIEnv is valid only on its own thread.
JNIEnv* env() { return pf::jni::currentEnv(); }

// What AppActivity recorded since the last take, one call a line.
std::string takeCalls() {
    JNIEnv* e = env();
    jclass cls = e->FindClass("org/quorvel/app/AppActivity");
    // A failed FindClass leaves a Java exception pending, and most JNI calls are not allowed until
    // it is cleared. The text returned matches no expected call, so the test fails with a readable
    // reason.
    if (!cls) {
        e->ExceptionClear();
        return "(no AppActivity)";
    }
    jmethodID take = e->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(e->CallStaticObjectMethod(cls, take));
    const char* utf = e->GetStringUTFChars(text, nullptr);
    // Copied into a std::string before the release, after which utf must not be used.
    std::string out = utf;
    e->ReleaseStringUTFChars(text, utf);
    // This thread does not return to Java between calls, so local references are not freed by
    // themselves and would pile up over the table.
    e->DeleteLocalRef(text);
    e->DeleteLocalRef(cls);
    return out;
}

class JniBridge : public ::testing::Test {
protected:
    // The VM must exist before SetUp asks for an environment. The two class directories are joined
    // with ':' into one class path.
    static void SetUpTestSuite() {
        // The game's classes and a throwing test class, on the one VM of this process.
        pf::jni::vm(std::string(QUORVEL_APP_JAVA_CLASSES) + ":" + QUORVEL_TEST_JAVA_CLASSES);
    }
    void SetUp() override {
        // A failed ASSERT in SetUp skips the test's body, but TearDown still runs. It only resets
        // globals, so it copes with a setup that stopped here.
        ASSERT_NE(env(), nullptr) << "no embedded JVM";
        pf::setJavaBridge(makeServices("jni"));
        pf::setLogObserver([this](const std::string& l) { logs.push_back(l); });
        pf::setTraceObserver([this](const std::string& l) { traces.push_back(l); });
        // AppActivity's record lives in the VM and outlasts a test, so anything left by an earlier
        // one is thrown away first.
        takeCalls();
    }
    void TearDown() override {
        pf::setLogObserver(nullptr);
        pf::setTraceObserver(nullptr);
        pf::setJavaBridge(nullptr);
        AdmobHelper::isAdShowing = true;
    }
    bool traced(const std::string& event) const {
        for (const auto& t : traces) {
            if (endsWith(t, event)) return true;
        }
        return false;
    }
    std::vector<std::string> logs;
    std::vector<std::string> traces;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test next to the one from JniBridge.
class JniBridgeTable : public JniBridge, public ::testing::WithParamInterface<BridgeCase> {};

TEST_P(JniBridgeTable, CallsItsJavaMethodWithItsArgument) {
    const BridgeCase& c = GetParam();
    bool present = std::string(c.method) != kLackedMethod;
    // Rows that show the ad start from false and must end true; the others start from true, so
    // hiding ends false and no effect leaves true.
    AdmobHelper::isAdShowing = c.ad != AdEffect::shows;  // so a change shows

    c.call();

    std::string expectedCall;
    // With an argument of 7 the record reads as the method name followed by "(7)". For the lacked
    // method it stays empty, as nothing reaches Java.
    if (present) expectedCall = std::string(c.method) + (c.arg ? "(" + std::to_string(*c.arg) + ")" : "");
    EXPECT_EQ(takeCalls(), expectedCall);
    EXPECT_TRUE(traced(std::string("bridge ") + c.method + " " + c.descriptor + (present ? " found" : " missing")));
    std::vector<std::string> lines;
    if (c.debugLine) lines.push_back(c.debugLine);
    EXPECT_EQ(logs, lines);
    // These checks do not look at present, and a missing method leaves the flag alone, so
    // kLackedMethod must name a row with no effect on the ad.
    if (c.ad == AdEffect::hides) {
        EXPECT_FALSE(AdmobHelper::isAdShowing);
    } else if (c.ad == AdEffect::shows) {
        EXPECT_TRUE(AdmobHelper::isAdShowing);
    } else {
        EXPECT_EQ(AdmobHelper::isAdShowing, true);
    }
    EXPECT_FALSE(env()->ExceptionCheck());
}

INSTANTIATE_TEST_SUITE_P(EveryFunction, JniBridgeTable, ::testing::ValuesIn(bridgeCases()), caseName);

// Failed lookups and throwing methods leave no exception pending: the next call goes through.
TEST_F(JniBridge, FailuresLeaveNothingPending) {
    struct Lookup {
        const char* classPath;
        const char* method;
        const char* descriptor;
        bool found;
    };
    const Lookup lookups[] = {
        {"org/quorvel/app/AppActivity", "shareFb", "()V", true},
        {"org/quorvel/app/AppActivity", "Submit_Score", "(J)V", true},
        {"org/quorvel/app/AppActivity", "Submit_Score", "()V", false},
        {"org/quorvel/app/AppActivity", "shareFb", "(J)V", false},
        {"org/quorvel/app/AppActivity", "shareFb", "not a descriptor", false},
        {"org/quorvel/app/AppActivity", "ShareFb", "()V", false},
        {"org/quorvel/app/NoSuchActivity", "shareFb", "()V", false},
        {"org.quorvel.app.AppActivity", "shareFb", "()V", false},
        {"", "shareFb", "()V", false},
    };
    pf::JavaBridge& bridge = pf::javaBridge();
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(std::string(l.classPath) + " " + l.method + " " + l.descriptor);
        pf::JavaMethod m;
        EXPECT_EQ(bridge.getStaticMethodInfo(m, l.classPath, l.method, l.descriptor), l.found);
        // Checked after each lookup, so a pending exception is pinned to the lookup that caused
        // it. ExceptionCheck only looks and clears nothing.
        EXPECT_FALSE(env()->ExceptionCheck());
        if (l.found) bridge.deleteLocalRef(m);
    }

    // One handle serves both throwing methods, so the first is released before the second lookup
    // overwrites it. Both overloads are tried, with and without an argument.
    pf::JavaMethod fail;
    ASSERT_TRUE(bridge.getStaticMethodInfo(fail, "org/quorvel/testing/Throwing", "fail", "()V"));
    bridge.callStaticVoidMethod(fail);
    EXPECT_FALSE(env()->ExceptionCheck());
    bridge.deleteLocalRef(fail);
    ASSERT_TRUE(bridge.getStaticMethodInfo(fail, "org/quorvel/testing/Throwing", "failWith", "(J)V"));
    bridge.callStaticVoidMethod(fail, 7);
    EXPECT_FALSE(env()->ExceptionCheck());
    bridge.deleteLocalRef(fail);

    // Empties the record, so that what is read next can come only from the ordinary call made
    // after all the failures.
    takeCalls();
    AdmobHelper::ShareFb();
    EXPECT_EQ(takeCalls(), "shareFb");
}

}  // namespace
