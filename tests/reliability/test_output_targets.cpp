// What the game writes replaces only regular files: a screenshot, a dump or the photo aimed at a
// device, a FIFO, a folder or a symbolic link is refused by name and leaves it as it was; links
// planted at the temporary names are never followed; a log or trace at a FIFO with no reader is
// refused at once. And scripts whose drags are long start at once in little memory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/reliability/child.h"

namespace fs = std::filesystem;
using reliability::Child;
using reliability::Ended;

namespace {

constexpr double kLimit = 60;  // the test's own bound on a run: past it the game is hung
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMemoryLimitKb = 1200 * 1024;  // AddressSanitizer's shadow and quarantine on top
#else
constexpr long kMemoryLimitKb = 400 * 1024;
#endif

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> withArgs(std::vector<std::string> a, const std::vector<std::string>& more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// What stood at a path, to tell that it is still there as it was.
struct Standing {
    fs::file_type type = fs::file_type::none;
    std::string linkTo, text;
};
Standing standing(const fs::path& p) {
    Standing s;
    s.type = fs::symlink_status(p).type();
    if (s.type == fs::file_type::symlink) {
        s.linkTo = fs::read_symlink(p).string();
        s.text = reliability::readText(fs::path(p).replace_filename(s.linkTo).string());
    }
    return s;
}

struct Target {
    const char* what;
    // Makes the thing at `p`; false when it cannot be made here (a device node needs root).
    std::function<bool(const fs::path& p)> make;
    const char* kind;  // as the refusal names it
};

const std::vector<Target>& targets() {
    static const std::vector<Target> t = {
        {"device node",
         [](const fs::path& p) { return ::geteuid() == 0 && ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         "a device"},
        {"FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, "a FIFO"},
        {"folder", [](const fs::path& p) { return fs::create_directories(p); }, "a folder"},
        {"symbolic link to a file",
         [](const fs::path& p) {
             std::ofstream(p.string() + ".victim") << "someone else's file";
             fs::create_symlink(p.filename().string() + ".victim", p);
             return true;
         },
         "a symbolic link"},
    };
    return t;
}

struct Writer {
    const char* what;
    std::string script;   // with FILE for the target's name
    const char* message;  // the refusal on stderr, before the reason
};

TEST(OutputTargets, OnlyARegularFileIsReplaced) {
    const Writer writers[] = {
        {"screenshot", "wait 0.1\nscreenshot FILE\n", "quorvel: line 2: cannot write the screenshot FILE: "},
        {"dump", "wait 0.1\ndump FILE\n", "quorvel: line 2: cannot write the dump FILE: "},
        // The photo view's camera, then long enough for the writer's report.
        {"photo", "wait 1.5\ntap 85 750\nwait 1.5\n", "quorvel: the photo was not saved: "},
    };
    for (const Writer& w : writers)
        for (const Target& t : targets()) {
            SCOPED_TRACE(std::string(w.what) + " at a " + t.what);
            std::string dir = reliability::freshDir(std::string("target-") + w.what);
            fs::create_directories(fs::path(dir) / "save");
            bool photo = std::string(w.what) == "photo";
            fs::path at = photo ? fs::path(dir) / "save" / "Image_Save.png" : fs::path(dir) / "out.target";
            if (!t.make(at)) continue;  // not here: no device node without root
            Standing before = standing(at);
            std::string script = w.script;
            if (!photo) script.replace(script.find("FILE"), 4, at.string());
            std::ofstream(fs::path(dir) / "run.script") << script;
            std::vector<std::string> args = reliability::gameArgs(QUORVEL_RELIABILITY_ASSETS);
            if (photo) args.insert(args.end(), {"--start", "photo_view_playarea"});
            Ended r = Child(dir, withArgs(args, {"--script", "run.script"})).wait(kLimit);
            EXPECT_FALSE(r.hung);
            EXPECT_EQ(r.exitCode, 1) << r.err;
            std::string message = w.message;
            if (!photo) message.replace(message.find("FILE"), 4, at.string());
            std::string reason = std::string("it is ") + t.kind + ", not a regular file: left as it is";
            EXPECT_TRUE(has(r.err, message)) << r.err;
            EXPECT_TRUE(has(r.err, reason)) << r.err;
            Standing after = standing(at);
            EXPECT_EQ(after.type, before.type) << "replaced";
            EXPECT_EQ(after.linkTo, before.linkTo);
            EXPECT_EQ(after.text, before.text) << "the link's target was written";
            EXPECT_LT(r.peakKb, kMemoryLimitKb);
        }
}

// Links planted under the names the temporary files had before (the game's PID and a serial
// number) point at a file of someone else's; none is followed, and the outputs are whole files.
TEST(OutputTargets, LinksPlantedAtTheTemporaryNamesAreNeverFollowed) {
    std::string dir = reliability::freshDir("planted-links");
    fs::path save = fs::path(dir) / "save";
    fs::create_directories(save);
    std::ofstream(fs::path(dir) / "victim") << "someone else's file";
    std::ofstream(fs::path(dir) / "run.script")
        << "wait 1.5\ntap 85 750\nwait 1.5\nscreenshot shot.png\ndump state.json\n";
    Child game(dir, withArgs(reliability::gameArgs(QUORVEL_RELIABILITY_ASSETS),
                             {"--start", "photo_view_playarea", "--script", "run.script"}));
    // Planted while the game starts up, long before its first file.
    const std::string pid = std::to_string(game.pid());
    std::vector<fs::path> planted;
    for (const char* name : {"shot.png", "state.json"})
        for (int n = 0; n < 4; ++n)
            planted.push_back(fs::path(dir) / ("." + std::string(name) + ".tmp" + pid + "-" + std::to_string(n)));
    for (int n = 0; n < 4; ++n) planted.push_back(save / (".Image_Save.png.tmp" + pid + "-" + std::to_string(n)));
    for (const fs::path& p : planted) fs::create_symlink(fs::path(dir) / "victim", p);
    Ended r = game.wait(kLimit);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(reliability::readText(dir + "/victim"), "someone else's file");
    for (const fs::path& out : {fs::path(dir) / "shot.png", fs::path(dir) / "state.json", save / "Image_Save.png"}) {
        EXPECT_EQ(fs::symlink_status(out).type(), fs::file_type::regular) << out;
        EXPECT_GT(fs::file_size(out), 100u) << out;
    }
    for (const fs::path& p : planted) EXPECT_TRUE(fs::is_symlink(fs::symlink_status(p))) << "left alone: " << p;
}

TEST(OutputTargets, ALogOrTraceAtAFifoWithNoReaderIsRefusedAtOnce) {
    for (const char* stream : {"--log", "--trace"}) {
        std::string dir = reliability::freshDir(std::string("fifo") + stream);
        ASSERT_EQ(::mkfifo((fs::path(dir) / "nobody").c_str(), 0644), 0);
        std::ofstream(fs::path(dir) / "run.script") << "wait 0.1\n";
        Ended r = Child(dir, {"--headless", "--assets", QUORVEL_RELIABILITY_ASSETS, "--save-dir", "save", "--script",
                              "run.script", stream, "nobody"})
                      .wait(kLimit);
        EXPECT_FALSE(r.hung) << stream;
        EXPECT_EQ(r.exitCode, 1) << stream;
        std::string what = std::string(stream) == "--log" ? "log" : "trace";
        EXPECT_TRUE(has(r.err, "cannot open the " + what + " file nobody: nobody: a FIFO that no one reads")) << r.err;
    }
}

TEST(OutputTargets, ALogOrTraceIntoAFolderIsRefusedAndARegularFileIsEmptied) {
    std::string dir = reliability::freshDir("log-folder");
    fs::create_directories(fs::path(dir) / "folder");
    std::ofstream(fs::path(dir) / "old.txt") << std::string(100000, 'x');
    std::ofstream(fs::path(dir) / "run.script") << "wait 0.1\n";
    Ended folder =
        Child(dir, {"--headless", "--assets", QUORVEL_RELIABILITY_ASSETS, "--script", "run.script", "--log", "folder"})
            .wait(kLimit);
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_TRUE(has(folder.err, "cannot open the log file folder: cannot open folder: Is a directory")) << folder.err;
    Ended file = Child(dir, {"--headless", "--assets", QUORVEL_RELIABILITY_ASSETS, "--script", "run.script", "--trace",
                             "old.txt"})
                     .wait(kLimit);
    EXPECT_EQ(file.exitCode, 0) << file.err;
    std::string trace = reliability::readText(dir + "/old.txt");
    EXPECT_TRUE(has(trace, "scene HelloWorld"));
    EXPECT_FALSE(has(trace, "xxx")) << "the old content goes";
}

// ---- long drags ------------------------------------------------------------------------------

struct LongLine {
    const char* script;
    int status;           // 2: refused; 3: accepted, played until SIGTERM
    const char* refusal;  // for 2
};

TEST(ScriptBounds, LongDragsAreSteppedAsTheyPlayAndATotalPastTheBoundIsRefusedByLine) {
    const LongLine cases[] = {
        // 99,999,960 frames and as many moves: past the bound of 100,000,000.
        {"drag 0 0 1 1 1666666\n", 2,
         "run.script:1: the script's frames and moves add up to more than 100000000: drag 0 0 1 1 1666666"},
        // 48,000,000 frames and moves fit; a second such line does not.
        {"drag 0 0 1 1 800000\ndrag 0 0 1 1 800000\n", 2,
         "run.script:2: the script's frames and moves add up to more than 100000000: drag 0 0 1 1 800000"},
        // 6 + 99,999,993 + 2 = 100,000,001.
        {"wait 0.1\nframes 99999993\ntap 1 1\n", 2,
         "run.script:3: the script's frames and moves add up to more than 100000000: tap 1 1"},
        // At the bound: played, one frame at a time, until the signal.
        {"drag 100 100 600 600 800000\n", 3, nullptr},
        {"frames 100000000\n", 3, nullptr},
    };
    for (const LongLine& c : cases) {
        SCOPED_TRACE(c.script);
        std::string dir = reliability::freshDir("long-drag");
        std::ofstream(fs::path(dir) / "run.script") << c.script;
        Child game(dir, withArgs(reliability::gameArgs(QUORVEL_RELIABILITY_ASSETS),
                                 {"--script", "run.script", "--trace", "trace.txt"}));
        if (c.status == 3) {
            // Under way: its first second of frames, then SIGTERM ends it at the next frame.
            EXPECT_TRUE(game.waitForText("trace.txt", "scene HelloWorld", kLimit));
            EXPECT_TRUE(game.waitForText("trace.txt", "music play", kLimit));
            game.signal(SIGTERM);
        }
        Ended r = game.wait(kLimit);
        EXPECT_FALSE(r.hung);
        EXPECT_EQ(r.exitCode, c.status) << r.err;
        if (c.refusal) {
            EXPECT_TRUE(has(r.err, c.refusal)) << r.err;
        } else {
            EXPECT_TRUE(has(r.err, "the run was interrupted by SIGTERM at line ")) << r.err;
        }
        EXPECT_LT(r.peakKb, kMemoryLimitKb);
    }
}

}  // namespace
