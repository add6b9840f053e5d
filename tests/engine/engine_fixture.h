// The engine on the no-GL backend: a temporary assets folder with a few small pictures, the log
// and trace captured, and a director reset between tests. Frames are a fixed 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "pf/pf.h"

class EngineTest : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;
    // The no-GL backend; a fixture that puts a drawing of its own in front of it takes it away
    // here, after the engine is done with it (the scenes, the textures, the workers loading ahead).
    virtual void installBackend();
    virtual void uninstallBackend();

    // The engine's state for one test (its one shutdown is in TearDown).
    pf::Runtime runtime;

    // A PNG of the given size written into the assets folder.
    void writePicture(const std::string& name, int w, int h);
    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes);
    static std::vector<uint8_t> pngBytes(int w, int h);

    // A running scene with one full-window layer, returned.
    pf::Layer* runLayerScene();

    void frames(int n, bool draw = false);
    void touch(int phase, float x, float y, int id = 0) { pf::Director::get().queueTouch(id, {x, y}, phase); }
    // Queues a whole tap (down and up dispatched in one frame each).
    void tap(float x, float y) {
        touch(0, x, y);
        frames(1);
        touch(2, x, y);
        frames(1);
    }

    int countLog(const std::string& line) const;
    int countTrace(const std::string& event) const;

    std::string dir;
    std::vector<std::string> logLines;
    std::vector<std::string> traceLines;  // without the time
    // What probes and listeners journal (outlives the scene torn down after the test).
    std::vector<std::string> record;
};

// A readable test name from a case's description ("scale 0: box" -> "scale_0__box").
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string n = info.param.what;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

// A node that records when it is drawn, entered, exited and destroyed.
struct Probe : pf::Node {
    static Probe* make(const std::string& name, std::vector<std::string>* journal) {
        auto* p = new Probe();
        p->setName(name);
        p->journal = journal;
        p->setContentSize({10, 10});
        p->autorelease();
        return p;
    }
    ~Probe() override {
        if (journal) journal->push_back("~" + getName());
    }
    void draw(pf::Renderer&, const pf::Affine&, float opacity) override {
        if (journal) journal->push_back(getName());
        lastOpacity = opacity;
    }
    void onEnter() override {
        if (journal) journal->push_back("enter " + getName());
    }
    void onExit() override {
        if (journal) journal->push_back("exit " + getName());
    }
    void tick(float) {
        ++ticks;
        if (journal) journal->push_back("tick " + getName());
    }
    void tock(float) {
        ++tocks;
        if (journal) journal->push_back("tock " + getName());
    }
    std::vector<std::string>* journal = nullptr;
    float lastOpacity = -1;
    int ticks = 0;
    int tocks = 0;
};
