// The monkey against a stand-in frame loop, in process: how long input may stay off.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/automation/monkey.h"
#include "pf/pf.h"
#include "platform/backend/headless/headless.h"

namespace {

// Input off from the first frame for `offFrames` frames of game time, then on for good.
int monkeyWithInputOff(long offFrames, std::string& report) {
    pf::Runtime runtime;
    runtime.installBackend(pf::headless::install, pf::headless::uninstall);
    pf::Director& d = pf::Director::get();
    long frames = 0;
    d.setInputEnabled(false);
    MonkeyHost host{[](pf::backend::InputEvent::Kind, float, float) {}, [](int) {},
                    [](pf::backend::InputEvent::Kind) {},
                    [&] {
                        if (frames++ == offFrames) d.setInputEnabled(true);
                        d.frame(1.0 / 60.0, false);
                        return true;
                    }};
    MonkeyOptions o;
    o.events = 400;
    o.seed = 11;
    std::FILE* out = std::tmpfile();
    int status = runMonkey(host, o, out);
    std::rewind(out);
    char buf[4096];
    report.assign(buf, std::fread(buf, 1, sizeof buf, out));
    std::fclose(out);
    d.setInputEnabled(true);
    runtime.shutdown();
    return status;
}

TEST(MonkeyInputGate, InputOffForUpToFiveSecondsPassesLongerFails) {
    std::string report;
    EXPECT_EQ(monkeyWithInputOff(295, report), 0) << report;  // off from the first frame to 4.9 s later
    EXPECT_NE(report.find("longest stretch with input off 4.90 s"), std::string::npos) << report;
    EXPECT_EQ(monkeyWithInputOff(307, report), 1) << report;  // 5.1 s
    EXPECT_NE(report.find("monkey: FAILED: input stayed off for 5.10 s (at most 5.0 s allowed)"), std::string::npos)
        << report;
}

}  // namespace
