// AdmobHelper over a recording Java part, the none and desktop parts, and the --services factory.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/AdmobHelper.h"
#include "bridge/desktop_services.h"
#include "bridge/exit_question.h"
#include "bridge/services.h"
#include "bridge_cases.h"
#include "pf/backend.h"
#include "pf/director.h"
#include "pf/files.h"
#include "pf/java_bridge.h"
#include "pf/log.h"
#include "pf/pf.h"

namespace {

// Strips trailing '\n' and '\r' in a loop, so "LINE\r\n" becomes "LINE". The empty() test comes
// first because back() on an empty string is undefined.
std::string chomp(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// Everything the bridge does, in order: the Java part's calls, the debug log and the trace.
struct Recording {
    // The Java part and the log observer append to this one list, so a test can check that a log
    // line comes after the release and not just that both happened.
    std::vector<std::string> events;  // "lookup ...", "call ...", "delete ...", "log LINE"
    std::vector<std::string> traces;

    // Both observers capture this, so a Recording must stay where it was built. A copy would not
    // receive events of its own.
    Recording() {
        pf::setLogObserver([this](const std::string& line) { events.push_back("log " + chomp(line)); });
        pf::setTraceObserver([this](const std::string& line) { traces.push_back(chomp(line)); });
    }
    // Clears the observers instead of putting earlier ones back, so Recordings don't nest: the end
    // of an inner one would silence the outer one too.
    ~Recording() {
        pf::setLogObserver(nullptr);
        pf::setTraceObserver(nullptr);
    }
    // Only the end of a trace is compared, so whatever stands in front of the event on the line
    // does not matter.
    bool traced(const std::string& event) const {
        for (const auto& t : traces) {
            if (endsWith(t, event)) return true;
        }
        return false;
    }
    // rfind with position 0 matches only at the start of the event, and substr(4) drops the "log "
    // mark: "log CHARTBOOST VIDEO_ADD CALLED" comes back as "CHARTBOOST VIDEO_ADD CALLED".
    std::vector<std::string> logLines() const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            if (e.rfind("log ", 0) == 0) out.push_back(e.substr(4));
        }
        return out;
    }
};

// A Java part that has every method (or none) and writes down what it is asked, checking that
// calls and releases get the very method and class reference its lookup handed out.
class RecordingJava : public pf::JavaBridge {
public:
    // Keeps a reference to the Recording, which must therefore be alive whenever a lookup, call or
    // release comes in.
    RecordingJava(Recording& rec, bool hasMethods) : rec_(rec), has_(hasMethods) {}

    // The lookup is written down before has_ is consulted, so a failed one shows in the events as
    // well. On failure out is left untouched.
    bool getStaticMethodInfo(pf::JavaMethod& out, const char* classPath, const char* method,
                             const char* descriptor) override {
        rec_.events.push_back(std::string("lookup ") + classPath + " " + method + " " + descriptor);
        if (!has_) return false;
        ++lookups_;
        out.env = this;
        out.classRef = &classRef_;
        // The method id is just the running number of the lookup dressed as a pointer: 1 for the
        // first, 2 for the second. It is compared, never dereferenced.
        out.methodId = reinterpret_cast<void*>(static_cast<intptr_t>(lookups_));
        return true;
    }
    // A handle that differs from the one handed out adds " (not ours)" to the event, which makes
    // the test's comparison of whole event lists fail.
    void callStaticVoidMethod(const pf::JavaMethod& m) override {
        rec_.events.push_back(std::string("call") + (handedOut(m) ? "" : " (not ours)"));
    }
    // The argument becomes part of the event, so 7 is recorded as "call(7)" and a wrong or
    // truncated value shows up in the comparison.
    void callStaticVoidMethod(const pf::JavaMethod& m, int64_t arg) override {
        rec_.events.push_back("call(" + std::to_string(arg) + ")" + (handedOut(m) ? "" : " (not ours)"));
    }
    void deleteLocalRef(const pf::JavaMethod& m) override {
        rec_.events.push_back(std::string("delete") + (handedOut(m) ? "" : " (not ours)"));
    }

private:
    // Matches the latest lookup only: once a second lookup has been made, the handle from the
    // first counts as not ours.
    bool handedOut(const pf::JavaMethod& m) const {
        return m.env == this && m.classRef == &classRef_ &&
               m.methodId == reinterpret_cast<void*>(static_cast<intptr_t>(lookups_));
    }
    Recording& rec_;
    bool has_;
    int lookups_ = 0;
    // Only the address of this field is used, as a class reference unique to this object. Its
    // value is never read.
    int classRef_ = 0;
};

class BridgeTable : public ::testing::TestWithParam<BridgeCase> {
protected:
    // The bridge and isAdShowing are global, so both go back to their resting values.
    // NoneServicesFindNothingAndStillLog relies on the flag being true when it begins.
    void TearDown() override {
        pf::setJavaBridge(nullptr);
        AdmobHelper::isAdShowing = true;
    }
};

// Each row runs four times, for a found and a missing method and for both starting values of the
// flag. One starting value would not do: a row that shows an ad leaves true as true, and only the
// run from false proves that it sets the flag.
TEST_P(BridgeTable, LooksUpCallsReleasesThenLogs) {
    const BridgeCase& c = GetParam();
    for (bool found : {true, false}) {
        for (bool adBefore : {true, false}) {
            SCOPED_TRACE(std::string(found ? "found" : "missing") + ", isAdShowing was " +
                         (adBefore ? "true" : "false"));
            Recording rec;
            // A new Java part for each run starts its lookup count afresh, and the new Recording
            // above starts with empty lists.
            pf::setJavaBridge(std::make_unique<RecordingJava>(rec, found));
            AdmobHelper::isAdShowing = adBefore;

            c.call();

            // A found method with argument 7 and a debug line gives four events: lookup,
            // "call(7)", "delete", log. A missing one gives two, the lookup and the log.
            std::vector<std::string> expected = {std::string("lookup org/quorvel/app/AppActivity ") + c.method + " " +
                                                 c.descriptor};
            // Only a successful lookup hands out a reference, so a release after a failed one
            // would be an error and must not appear.
            if (found) {
                expected.push_back(c.arg ? "call(" + std::to_string(*c.arg) + ")" : "call");
                expected.push_back("delete");
            }
            if (c.debugLine) expected.push_back(std::string("log ") + c.debugLine);
            // The whole list is compared, so an extra call, a forgotten release or a log line
            // written before the release fails here.
            EXPECT_EQ(rec.events, expected);

            std::string event =
                std::string("bridge ") + c.method + " " + c.descriptor + " " + (found ? "found" : "missing");
            EXPECT_TRUE(rec.traced(event)) << event;
            EXPECT_EQ(rec.traces.size(), 1u);

            // The flag may change only when the method was found. With a missing method it keeps
            // its old value even for rows that show or hide the ad.
            bool adAfter = adBefore;
            if (found && c.ad == AdEffect::hides) adAfter = false;
            if (found && c.ad == AdEffect::shows) adAfter = true;
            EXPECT_EQ(AdmobHelper::isAdShowing, adAfter);
        }
    }
}

// With --services none nothing is found, and every line is written all the same.
TEST_P(BridgeTable, NoneServicesFindNothingAndStillLog) {
    const BridgeCase& c = GetParam();
    Recording rec;
    pf::setJavaBridge(makeServices("none"));
    c.call();
    EXPECT_TRUE(rec.traced(std::string("bridge ") + c.method + " " + c.descriptor + " missing"));
    std::vector<std::string> lines;
    if (c.debugLine) lines.push_back(c.debugLine);
    EXPECT_EQ(rec.logLines(), lines);
    // The flag started as true, so a row that hides the ad would show here if it changed the flag
    // despite the failed lookup.
    EXPECT_TRUE(AdmobHelper::isAdShowing);
}

// The desktop part has every method the game calls, with the descriptor it calls it by.
TEST_P(BridgeTable, DesktopServicesHaveEveryMethod) {
    const BridgeCase& c = GetParam();
    // The window pointer is global and is put back at the end. The checks in between are EXPECTs,
    // which do not return early, so a failed one still reaches that line.
    pf::backend::Window* before = pf::backend::current().window;
    pf::backend::current().window = nullptr;  // no dialog, no clipboard
    Recording rec;
    // The quit function does nothing, so the exit row can run like the others without ending
    // anything.
    pf::setJavaBridge(makeDesktopServices([] {}));
    c.call();
    EXPECT_TRUE(rec.traced(std::string("bridge ") + c.method + " " + c.descriptor + " found"));
    // The game's log holds the row's debug line and nothing of the desktop part's own.
    std::vector<std::string> lines;
    if (c.debugLine) lines.push_back(c.debugLine);
    EXPECT_EQ(rec.logLines(), lines);
    pf::backend::current().window = before;
}

// Makes one instance of each TEST_P above for each row of bridgeCases(), so a new row is covered
// by all three without further code here.
INSTANTIATE_TEST_SUITE_P(EveryFunction, BridgeTable, ::testing::ValuesIn(bridgeCases()), caseName);

// A plain TEST does not use the BridgeTable fixture in spite of the shared name, so its TearDown
// does not run and the lambda has to remove the bridge itself.
TEST(BridgeTable, RewardedVideoAndVideoAdCallTheSameMethodWithTheirOwnLines) {
    auto run = [](void (*fn)()) {
        Recording rec;
        pf::setJavaBridge(std::make_unique<RecordingJava>(rec, true));
        fn();
        // The Java part refers to rec, which dies when the lambda returns, so it is taken out
        // first. The returned events are a copy made before that.
        pf::setJavaBridge(nullptr);
        return rec.events;
    };
    std::vector<std::string> rewarded = run(&AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO);
    std::vector<std::string> video = run(&AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD);
    // Four events are the lookup, the call, the release and the log line. ASSERT is needed because
    // the lines below index up to 3.
    ASSERT_EQ(rewarded.size(), 4u);
    ASSERT_EQ(video.size(), 4u);
    EXPECT_EQ(rewarded[0], "lookup org/quorvel/app/AppActivity showChartboost_VIDEOADD ()V");
    EXPECT_EQ(rewarded[0], video[0]);
    EXPECT_EQ(rewarded[3], "log CHARTBOOST REWARDED_VIDEO CALLED");
    EXPECT_EQ(video[3], "log CHARTBOOST VIDEO_ADD CALLED");
}

// Nothing in the game hides the banner, so a fresh process reads true (CTest runs each test in
// a process of its own).
TEST(BridgeTable, AdShowingFromTheStart) { EXPECT_TRUE(AdmobHelper::isAdShowing); }

// A name the factory does not know gives null, and names are matched exactly: "Desktop" with a
// capital is refused.
TEST(Services, KindsOfTheCommandLine) {
    EXPECT_NE(makeServices("desktop"), nullptr);
    EXPECT_NE(makeServices("none"), nullptr);
    EXPECT_EQ(makeServices(""), nullptr);
    EXPECT_EQ(makeServices("Desktop"), nullptr);
    EXPECT_EQ(makeServices("android"), nullptr);
}

// ---- the desktop Java part ------------------------------------------------------------------

class FakeWindow : public pf::backend::Window {
public:
    // Keeps each text in order rather than just the last, so a test can also see how many times
    // the clipboard was written.
    std::vector<std::string> clipboard;

    int pixelWidth() const override { return 768; }
    int pixelHeight() const override { return 1024; }
    // Delivers no input. The tests put keys and touches straight into the Director's queue
    // instead.
    void poll(std::vector<pf::backend::InputEvent>&) override {}
    double now() const override { return 0; }
    void sleep(double) override {}
    void setClipboardText(const std::string& text) override { clipboard.push_back(text); }
};

class DesktopServices : public ::testing::Test {
protected:
    // The first function swaps the fake window in and remembers the old one, the second puts the
    // old one back. The quit function counts in quits, so a test can check how often the game was
    // asked to end.
    void SetUp() override {
        runtime.installBackend(
            [this] {
                saved_ = pf::backend::current().window;
                pf::backend::current().window = &window;
            },
            [this] { pf::backend::current().window = saved_; });
        runtime.setJavaBridge(makeDesktopServices([this] { ++quits; }));
    }
    // Shut down here, while window, quits and saved_, which the functions given to the runtime
    // use, are all still alive.
    void TearDown() override { runtime.shutdown(); }
    FakeWindow window;
    int quits = 0;
    pf::Runtime runtime;

private:
    pf::backend::Window* saved_ = nullptr;
};

// A scene behind the question: a layer with key handling on that journals what reaches it.
struct Behind : pf::Layer {
    void onKeyReleased(int code, pf::Event*) override { keys.push_back(code); }
    std::vector<int> keys;
    int touches = 0;
};

class ExitQuestion : public DesktopServices {
protected:
    // The base part must come first, since it sets up the window and the bridge. The layer has its
    // keyboard on from the start so that tests can see the question switch it off and on again.
    void SetUp() override {
        DesktopServices::SetUp();
        behind = new Behind();
        behind->init();
        behind->autorelease();
        behind->setKeyboardEnabled(true);
        pf::TouchListener l;
        // Returning true claims the touch. The count goes up for each touch that gets this far, so
        // it stays at 0 while the question takes them.
        l.onBegan = [this](pf::Touch*, pf::Event*) {
            ++behind->touches;
            return true;
        };
        behind->addTouchListener(std::move(l));
        pf::Scene* scene = pf::Scene::create();
        scene->addChild(behind);
        pf::Director::get().runWithScene(scene);
    }
    void TearDown() override { DesktopServices::TearDown(); }
    void frame() { pf::Director::get().frame(1.0 / 60, false); }
    // Queued input is handled by the next frame, so each helper runs one before it returns and the
    // caller can check the outcome at once.
    void key(int code) {
        pf::Director::get().queueKeyReleased(code);
        frame();
    }
    // Press (phase 0) and release (phase 2) go into separate frames, and the two points may
    // differ, which lets a test start on one button and end on another.
    void tap(pf::Vec2 down, pf::Vec2 up) {
        pf::Director::get().queueTouch(0, down, 0);
        frame();
        pf::Director::get().queueTouch(0, up, 2);
        frame();
    }
    void tap(const pf::Rect& r) { tap({r.getMidX(), r.getMidY()}, {r.getMidX(), r.getMidY()}); }
    Behind* behind = nullptr;
};

// Asked inside the game: the question stays until answered, takes every touch and key meanwhile,
// and quits only on yes (Enter or its Yes button).
TEST_F(ExitQuestion, AnsweredOnlyByItsButtonsEnterAndEscape) {
    AdmobHelper::exitDialog();
    ASSERT_NE(exit_question::shown(), nullptr);
    // The panel and the buttons are there (as plain boxes where their pictures cannot be read).
    for (const char* part : {"exit_question_panel", "exit_question_yes", "exit_question_no"})
        EXPECT_NE(exit_question::shown()->getChildByName(part), nullptr) << part;
    AdmobHelper::exitDialog();  // a second back key while it is shown: still one question
    // Adds a bool for each child of the scene, 1 where the name matches, so the sum is the number
    // of questions shown.
    int questions = 0;
    for (pf::Node* c : pf::Director::get().getRunningScene()->getChildren())
        questions += c->getName() == "exit_question";
    EXPECT_EQ(questions, 1);

    // A touch beside the buttons, and one that starts on Yes but ends on No, answer nothing.
    tap({384, 900}, {384, 900});
    tap({exit_question::yesButtonBox().getMidX(), exit_question::yesButtonBox().getMidY()},
        {exit_question::noButtonBox().getMidX(), exit_question::noButtonBox().getMidY()});
    key(pf::KeyCode::Other);
    EXPECT_NE(exit_question::shown(), nullptr);
    EXPECT_EQ(behind->touches, 0);
    EXPECT_TRUE(behind->keys.empty());

    // quits is the running total after this answer, not the answer's own share: 0 after Escape and
    // No, 1 after Enter, 2 after Yes. Reordering the rows means working these out again.
    struct Answer {
        const char* how;
        std::function<void()> give;
        int quits;
    };
    const Answer answers[] = {
        {"Escape", [this] { key(pf::KeyCode::Back); }, 0},
        {"No", [this] { tap(exit_question::noButtonBox()); }, 0},
        {"Enter", [this] { key(pf::KeyCode::Enter); }, 1},
        {"Yes", [this] { tap(exit_question::yesButtonBox()); }, 2},
    };
    for (const Answer& a : answers) {
        // In the first round the question from the top of the test is still open, so this is one
        // more repeated request. In later rounds it opens a new one.
        AdmobHelper::exitDialog();
        ASSERT_NE(exit_question::shown(), nullptr) << a.how;
        EXPECT_FALSE(behind->isKeyboardEnabled()) << a.how;
        a.give();
        EXPECT_EQ(exit_question::shown(), nullptr) << a.how;
        EXPECT_EQ(quits, a.quits) << a.how;
        EXPECT_TRUE(behind->isKeyboardEnabled()) << a.how;
        // The scene's keyboard is on again by now, so this catches a key that closes the question
        // and is then passed on to the scene in the same frame.
        EXPECT_TRUE(behind->keys.empty()) << a.how << ": the answer's key reached the scene";
    }
    // Closed, the scene has its keys and touches again.
    key(pf::KeyCode::Back);
    // The same point tapped earlier, when the question took it. Now it reaches the layer, so the
    // count goes from 0 to 1.
    tap({384, 900}, {384, 900});
    EXPECT_EQ(behind->keys, (std::vector<int>{pf::KeyCode::Back}));
    EXPECT_EQ(behind->touches, 1);
}

// On a view that grows past the design area, the question's dim covers the bleed too: it bleeds
// and spans the whole bleed box.
TEST_F(ExitQuestion, ItsDimCoversTheBleedAroundTheArea) {
    auto view = std::make_shared<pf::View>("quorvel");
    // The area of 768 x 1024 grows by 192 on the left and right and by 320 at the top and bottom,
    // so the dim must span x from -192 to 768 + 192 = 960 and y from -320 to 1024 + 320 = 1344.
    view->setBleed(192, 320);
    pf::Director::get().setView(view);
    AdmobHelper::exitDialog();
    ASSERT_NE(exit_question::shown(), nullptr);
    const pf::Node* dim = nullptr;
    for (pf::Node* c : exit_question::shown()->getChildren())
        if (c->getName() == "exit_question_dim") dim = c;
    ASSERT_NE(dim, nullptr);
    EXPECT_TRUE(dim->bleeds());
    const pf::Rect box = dim->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), -192);
    EXPECT_FLOAT_EQ(box.getMaxX(), 960);
    EXPECT_FLOAT_EQ(box.getMinY(), -320);
    EXPECT_FLOAT_EQ(box.getMaxY(), 1344);
    key(pf::KeyCode::Back);
    // The Director is shared by the whole process, so the view is taken off again before the next
    // test.
    pf::Director::get().setView(nullptr);
}

// This fixture runs no scene, so there is nothing to put the question on. The request must then
// pass without a question and, above all, without quitting.
TEST_F(DesktopServices, ExitDialogWithNoSceneStays) {
    AdmobHelper::exitDialog();
    EXPECT_EQ(exit_question::shown(), nullptr);
    EXPECT_EQ(quits, 0);
}

// The directory is set after the bridge was made, so the path has to be read when sharing happens.
// Only the text is compared; the test puts no picture there.
TEST_F(DesktopServices, SharingPutsThePhotoPathOrTheGameOnTheClipboard) {
    std::string before = pf::writableDir();
    pf::setWritableDir("/tmp/quorvel-share-test");
    AdmobHelper::ShareFb();
    AdmobHelper::shareTwitter();
    AdmobHelper::shareApp();
    pf::setWritableDir(before);
    EXPECT_EQ(window.clipboard, (std::vector<std::string>{"/tmp/quorvel-share-test/Image_Save.png",
                                                          "/tmp/quorvel-share-test/Image_Save.png", "quorvel"}));
}

TEST_F(DesktopServices, OtherServicesLeaveDialogAndClipboardAlone) {
    for (const BridgeCase& c : bridgeCases()) {
        std::string m = c.method;
        // These four act on the dialog or the clipboard and have tests of their own. They are
        // matched by the table's Java names, "extiDialog" included, so a name changed there must
        // change here too.
        if (m == "extiDialog" || m == "shareFb" || m == "shareTwitter" || m == "shareApp") continue;
        c.call();
    }
    EXPECT_EQ(exit_question::shown(), nullptr);
    EXPECT_TRUE(window.clipboard.empty());
    EXPECT_EQ(quits, 0);
}

// Class path, method name and descriptor must all match exactly. In a descriptor "()V" takes
// nothing and "(J)V" takes a long, so a right name with the other descriptor is still not found.
TEST_F(DesktopServices, OnlyTheActivitysMethodsWithTheirDescriptorsExist) {
    struct Lookup {
        const char* classPath;
        const char* method;
        const char* descriptor;
        bool found;
    };
    const Lookup lookups[] = {
        {"org/quorvel/app/AppActivity", "shareFb", "()V", true},
        {"org/quorvel/app/AppActivity", "Submit_Score", "(J)V", true},
        {"org/quorvel/app/AppActivity", "shareFb", "(J)V", false},
        {"org/quorvel/app/AppActivity", "Submit_Score", "()V", false},
        {"org/quorvel/app/AppActivity", "ShareFb", "()V", false},  // the C++ name, not the Java one
        {"org/quorvel/app/AppActivity", "showLeaderboards", "()V", false},
        {"org/quorvel/app/AppActivity", "", "()V", false},
        {"org/quorvel/app/Other", "shareFb", "()V", false},
        {"org.quorvel.app.AppActivity", "shareFb", "()V", false},
    };
    for (const Lookup& l : lookups) {
        pf::JavaMethod m;
        EXPECT_EQ(pf::javaBridge().getStaticMethodInfo(m, l.classPath, l.method, l.descriptor), l.found)
            << l.classPath << " " << l.method << " " << l.descriptor;
    }
}

TEST(DesktopServicesQuit, YesAsksTheDirectorToQuit) {
    pf::Runtime runtime;
    // Comes from the factory and not from makeDesktopServices with a counter, so this checks the
    // quit function that the factory itself supplies.
    runtime.setJavaBridge(makeServices("desktop"));
    // The question needs a running scene; without one exitDialog shows nothing and Enter would
    // have nothing to answer.
    pf::Director::get().runWithScene(pf::Scene::create());
    AdmobHelper::exitDialog();
    pf::Director::get().queueKeyReleased(pf::KeyCode::Enter);
    pf::Director::get().frame(1.0 / 60, false);
    EXPECT_TRUE(pf::Director::get().quitRequested());
    runtime.shutdown();
}

}  // namespace
