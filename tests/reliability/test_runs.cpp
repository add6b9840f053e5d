// The built game as a process: scripts it refuses, the signals it answers, broken output
// streams, the photo's leftovers, a damaged picture at start-up, and the monkey.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/reliability/child.h"

namespace fs = std::filesystem;
using reliability::Child;
using reliability::Ended;

namespace {

constexpr double kLimit = 120;  // the test's own bound on a run: past it the game is hung

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The base list is taken by value, so the caller's vector stays as it was, and the extra options
// end up behind the base ones.
std::vector<std::string> withArgs(std::vector<std::string> a, const std::vector<std::string>& more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// An empty script text means no script at all: neither the file nor the --script option is made.
// The script is written inside the run's folder but passed by its bare name, so this relies on the
// child running in that folder, and the game's messages then say "run.script:2" without a path.
Ended runWith(const std::string& name, const std::vector<std::string>& extra, const std::string& script = "") {
    std::string dir = reliability::freshDir(name);
    std::vector<std::string> args = reliability::gameArgs(QUORVEL_RELIABILITY_ASSETS);
    if (!script.empty()) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the game is started to read it.
        std::ofstream(fs::path(dir) / "run.script") << script;
        args.insert(args.end(), {"--script", "run.script"});
    }
    // The temporary Child lives until the end of the full expression, so it is still there while
    // wait() runs.
    return Child(dir, withArgs(args, extra)).wait(kLimit);
}

// ---- scripts ---------------------------------------------------------------------------------

struct BadScriptFile {
    const char* what;
    std::string path;
    // The words expected right after "cannot read the script PATH: ", so they must match the
    // game's message exactly.
    const char* reason;
};

// Reading any of these as an ordinary file could go on for ever or block, so the test checks for
// no hang as well as for the refusal.
TEST(ScriptLimits, AScriptThatIsNotARegularFileIsRefusedAtOnce) {
    std::string dir = reliability::freshDir("script-kinds");
    std::string fifo = dir + "/fifo.script";
    // Nobody opens this FIFO for writing, so a plain blocking open for reading would never return.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const BadScriptFile cases[] = {
        {"endless device", "/dev/zero", "not a regular file"},
        {"folder", dir, "a folder, not a file"},
        {"process memory", "/proc/self/mem", "Input/output error"},
        {"FIFO with no writer", fifo, "not a regular file"},
    };
    for (const BadScriptFile& c : cases) {
        // The cases share one folder, which is also the path given in the "folder" case.
        Ended r =
            Child(dir, withArgs(reliability::gameArgs(QUORVEL_RELIABILITY_ASSETS), {"--script", c.path})).wait(kLimit);
        EXPECT_FALSE(r.hung) << c.what;
        // Status 2 is a refusal of the script or the command line; 0 is a run that went well, 1 a
        // monkey run that failed and 3 an interrupted one.
        EXPECT_EQ(r.exitCode, 2) << c.what << ": " << r.err;
        EXPECT_TRUE(has(r.err, "cannot read the script " + c.path + ": " + c.reason)) << r.err;
    }
}

TEST(ScriptLimits, ADragMayDispatchAtMostSixteenMovesAFrame) {
    // One second is 60 frames: 960 moves fit, 961 do not; 10^8 in one frame is refused by line.
    Ended fits = runWith("drag-fits", {}, "drag 100 100 600 600 1 960\n");
    EXPECT_EQ(fits.exitCode, 0) << fits.err;
    Ended over = runWith("drag-over", {}, "wait 0.1\ndrag 100 100 600 600 1 961\n");
    EXPECT_EQ(over.exitCode, 2);
    EXPECT_TRUE(
        has(over.err, "run.script:2: at most 16 moves a frame (960 over 60 frames): drag 100 100 600 600 1 961"))
        << over.err;
    // A drag of 0 seconds still counts as one frame, so the limit quoted is 16 over 1 frame.
    Ended bomb = runWith("drag-bomb", {}, "drag 0 0 700 700 0 100000000\n");
    EXPECT_EQ(bomb.exitCode, 2);
    EXPECT_TRUE(has(bomb.err, "run.script:1: at most 16 moves a frame (16 over 1 frame)")) << bomb.err;
    // The figure is in kilobytes, so the bound is 400 MB. Laying out 10^8 moves before checking
    // them would pass it: at only 8 bytes a move they take 800 MB.
    EXPECT_LT(bomb.peakKb, 400 * 1024);
}

TEST(ScriptLimits, AScriptLargerThanOneMebibyteIsRefused) {
    std::string line = "# " + std::string(1021, 'x') + "\n";  // 1024 bytes
    std::string text;
    for (int i = 0; i < 1024; ++i) text += line;
    // Checks the sum the test rests on: 1024 lines of 2 + 1021 + 1 bytes make 1048576, exactly the
    // limit.
    ASSERT_EQ(text.size(), 1u << 20);
    Ended fits = runWith("script-size-fits", {}, text);
    EXPECT_EQ(fits.exitCode, 0) << fits.err;
    // One more newline gives 1048577 bytes, so together with the run above this shows that the
    // limit itself is still allowed.
    Ended over = runWith("script-size-over", {}, text + "\n");
    EXPECT_EQ(over.exitCode, 2);
    EXPECT_TRUE(has(over.err, "cannot read the script run.script: larger than 1048576 bytes")) << over.err;
}

// ---- signals ---------------------------------------------------------------------------------

struct Ending {
    int signal;
    const char* name;
};

TEST(Signals, EndingSignalsEndAScriptRunCleanlyWithItsOwnStatus) {
    for (Ending e : {Ending{SIGTERM, "SIGTERM"}, Ending{SIGINT, "SIGINT"}, Ending{SIGHUP, "SIGHUP"}}) {
        std::string dir = reliability::freshDir(std::string("signal-") + e.name);
        // The second wait is 6,000,000 frames at 60 a second, there to keep the script unfinished
        // when the signal arrives.
        std::ofstream(fs::path(dir) / "run.script") << "wait 1\nwait 100000\n";
        Child game(dir, withArgs(reliability::gameArgs(QUORVEL_RELIABILITY_ASSETS),
                                 {"--script", "run.script", "--trace", "trace.txt"}));
        // The signal must not be sent before the game is up: until a handler is installed, the
        // default action of these signals kills the process, and the checks below would fail.
        ASSERT_TRUE(game.waitForText("trace.txt", "scene HelloWorld", kLimit)) << e.name;
        game.signal(e.signal);
        Ended r = game.wait(kLimit);
        EXPECT_FALSE(r.hung) << e.name;
        // A non-zero signal here would mean the process died of it instead of catching it and
        // exiting by itself.
        EXPECT_EQ(r.signal, 0) << e.name << " killed it";
        EXPECT_EQ(r.exitCode, 3) << e.name;
        EXPECT_TRUE(has(r.err, std::string("the run was interrupted by ") + e.name)) << r.err;
    }
}

// Free play has no script to cut short, so the same signal that gives a script run status 3 ends
// this one with 0.
TEST(Signals, SigtermEndsFreePlayWithAWord) {
    std::string dir = reliability::freshDir("signal-free-play");
    Child game(dir, withArgs(reliability::gameArgs(QUORVEL_RELIABILITY_ASSETS), {"--trace", "trace.txt"}));
    ASSERT_TRUE(game.waitForText("trace.txt", "scene HelloWorld", kLimit));
    game.signal(SIGTERM);
    Ended r = game.wait(kLimit);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(has(r.err, "quorvel: ended by SIGTERM")) << r.err;
}

TEST(Signals, ABrokenTraceOrLogPipeIsReportedOnceAndTheRunGoesOn) {
    for (const char* stream : {"--trace", "--log"}) {
        std::string dir = reliability::freshDir(std::string("pipe") + stream);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        ::close(fds[0]);  // the reader is gone before the first line
        std::ofstream(fs::path(dir) / "run.script") << "wait 2\ntap 384 300\nwait 1\n";
        // The child inherits the pipe's write end under the same number and opens it by path,
        // /dev/fd/5 if fds[1] is 5. The parent may therefore close its own copy only after the
        // child has been started.
        Child game(dir, {"--headless", "--assets", QUORVEL_RELIABILITY_ASSETS, "--save-dir", "save", "--script",
                         "run.script", stream, "/dev/fd/" + std::to_string(fds[1])});
        ::close(fds[1]);
        Ended r = game.wait(kLimit);
        // Writing to a pipe without a reader raises SIGPIPE, which kills a process by default, so
        // 0 shows that the game survived it.
        EXPECT_EQ(r.signal, 0) << stream;
        EXPECT_EQ(r.exitCode, 0) << stream << ": " << r.err;
        // The comparison needs a std::string, since == on two char pointers would compare
        // addresses and not the text.
        std::string what = std::string(stream) == "--log" ? "log" : "trace";
        std::string report =
            "quorvel: the " + what + " cannot be written (Broken pipe); its lines are dropped from now on";
        std::size_t first = r.err.find(report);
        EXPECT_NE(first, std::string::npos) << r.err;
        // The second search starts one character past the first hit. If there was no hit, npos + 1
        // wraps to 0 and the whole text is searched again, which also finds nothing.
        EXPECT_EQ(r.err.find(report, first + 1), std::string::npos) << "reported more than once";
    }
}

TEST(Signals, StderrIntoAClosedPipeDoesNotEndTheGame) {
    std::string dir = reliability::freshDir("pipe-stderr");
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    std::ofstream(fs::path(dir) / "run.script") << "wait 1\ntap 384 300\nwait 1\n";
    // Here the broken pipe is the child's stderr, so no message can be read back, and only the way
    // the process ended is checked.
    Child game(dir,
               {"--headless", "--assets", QUORVEL_RELIABILITY_ASSETS, "--save-dir", "save", "--script", "run.script"},
               -1, fds[1]);
    ::close(fds[1]);
    Ended r = game.wait(kLimit);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 0);
}

// ---- the photo's leftovers -------------------------------------------------------------------

TEST(StartUp, RemovesTheTemporaryPhotosOfKilledRunsOnly) {
    std::string dir = reliability::freshDir("stale-photos");
    fs::path save = fs::path(dir) / "save";
    fs::create_directories(save);
    const std::string dead = ".Image_Save.png.tmp999999999-0";  // above any pid the kernel gives
    const std::string dead2 = ".Image_Save.png.tmp999999998-17";
    // The number after "tmp" is the writer's process id. This test's own id belongs to a process
    // that is surely alive during the run.
    const std::string live = ".Image_Save.png.tmp" + std::to_string(::getpid()) + "-3";  // this test, running
    const std::string other = ".Other.png.tmp999999999-0";
    for (const std::string& n : {dead, dead2, live, other}) std::ofstream(save / n) << "half a photo";
    std::ofstream(save / "Image_Save.png") << "the last photo";
    std::ofstream(fs::path(dir) / "run.script") << "wait 0.1\n";
    Ended r = Child(dir, withArgs(reliability::gameArgs(QUORVEL_RELIABILITY_ASSETS), {"--script", "run.script"}))
                  .wait(kLimit);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(fs::exists(save / dead));
    EXPECT_FALSE(fs::exists(save / dead2));
    EXPECT_TRUE(fs::exists(save / live)) << "a running writer's file stays";
    EXPECT_TRUE(fs::exists(save / other)) << "only the photo's leftovers go";
    EXPECT_EQ(reliability::readText((save / "Image_Save.png").string()), "the last photo");
    // The count covers the two dead writers' files alone, neither the live one nor the other
    // picture's.
    EXPECT_TRUE(
        has(reliability::readText(dir + "/log.txt"), "removed 2 unfinished Image_Save.png left by an earlier run"));
}

// ---- a damaged picture at start-up -----------------------------------------------------------

TEST(StartUp, AOneByteDamagedBackgroundIsMissingNotAHang) {
    std::string assets = reliability::shadowAssets("damaged-bg");
    fs::path bg = fs::path(assets) / "main_bg.png";
    // The shadow folder holds links to the real assets, so the bytes are read from the link's
    // target.
    std::string bytes = reliability::readText(fs::read_symlink(bg).string());
    // The link has to go before the write below, which would otherwise follow it and damage the
    // real picture.
    fs::remove(bg);
    // A PNG starts with an 8-byte signature and a 25-byte IHDR chunk, so byte 33 is the highest
    // byte of the next chunk's big-endian length. Setting it to 2 claims 33554438 bytes, far more
    // than the chunk holds.
    bytes[33] = 0x02;  // the bKGD chunk now claims 0x02000006 bytes
    std::ofstream(bg, std::ios::binary) << bytes;
    std::string dir = fs::path(assets).parent_path().string();
    std::ofstream(fs::path(dir) / "run.script") << "wait 1\ntap 384 300\nwait 1\n";
    Ended r = Child(dir, withArgs(reliability::gameArgs(assets), {"--script", "run.script"})).wait(kLimit);
    EXPECT_FALSE(r.hung);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(has(reliability::readText(dir + "/log.txt"), "missing picture: main_bg.png"));
    EXPECT_LT(r.err.size(), 4096u) << "no stream of library warnings";
}

// ---- the monkey ------------------------------------------------------------------------------

// The report without its memory figures (which vary from run to run).
std::string withoutMemory(const std::string& report) {
    std::string out, line;
    for (char c : report) {
        line += c;
        // A line is judged only once its newline has arrived, so text after the last newline is
        // left out of the result.
        if (c != '\n') continue;
        if (!has(line, "memory")) out += line;
        line.clear();
    }
    return out;
}

// 600 events are enough to leave the main menu, come back and be asked the exit question; the
// three runs play side by side.
TEST(Monkey, IsRepeatableAndReportsWhatItDid) {
    auto start = [](const std::string& name, const char* seed) {
        return std::make_unique<Child>(
            reliability::freshDir(name),
            withArgs(reliability::gameArgs(QUORVEL_RELIABILITY_ASSETS), {"--monkey", "600", "--seed", seed}));
    };
    // All three are started before the first wait, which lets them overlap.
    auto runA = start("monkey-a", "7"), runB = start("monkey-b", "7"), runC = start("monkey-c", "8");
    Ended a = runA->wait(kLimit), b = runB->wait(kLimit), c = runC->wait(kLimit);
    ASSERT_EQ(a.exitCode, 0) << a.out << a.err;
    EXPECT_EQ(withoutMemory(a.out), withoutMemory(b.out)) << "the same seed plays the same run";
    EXPECT_TRUE(has(a.out, "monkey: 600 events (seed 7): ")) << a.out;
    EXPECT_TRUE(has(a.out, "monkey: scenes visited (visits, game seconds): ")) << a.out;
    EXPECT_TRUE(has(a.out, "level_screen (")) << "it left the main menu: " << a.out;
    EXPECT_TRUE(has(a.out, " photos taken")) << a.out;
    EXPECT_TRUE(has(a.out, "monkey: peak memory ")) << a.out;
    // The back key on the main menu asks the game's exit question; the monkey never says yes.
    EXPECT_TRUE(has(a.err, "extiDialog: asking")) << a.err;
    EXPECT_FALSE(has(a.err, "extiDialog: quitting")) << a.err;
    // These words belong to the report of an interrupted run, as the signal test below expects
    // them.
    EXPECT_FALSE(has(a.out, "the run ended after")) << a.out;
    EXPECT_NE(withoutMemory(a.out), withoutMemory(c.out)) << "another seed, another run";
}

TEST(Monkey, FailsWhenTheGameLogsAProblem) {
    std::string assets = reliability::shadowAssets("monkey-missing");
    // Removes the link in the shadow folder only; the real sound stays for the other tests.
    fs::remove(fs::path(assets) / "click.mp3");
    std::string dir = fs::path(assets).parent_path().string();
    Ended r = Child(dir, withArgs(reliability::gameArgs(assets), {"--monkey", "400", "--seed", "2"})).wait(kLimit);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_TRUE(has(r.out, "monkey: FAILED: the game logged")) << r.out;
    EXPECT_TRUE(has(r.out, "  missing sound: click.mp3")) << r.out;
}

TEST(Monkey, CommandLine) {
    // One value just below the range, a negative one, one that is no number, and one just above
    // the top.
    for (const char* bad : {"0", "-3", "x", "1000000001"}) {
        Ended r = runWith(std::string("monkey-bad-") + bad, {"--monkey", bad});
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_TRUE(has(r.err, "--monkey wants a number of events from 1 to 1000000000")) << r.err;
    }
    // Each option is valid by itself, so the refusal can only come from the pair.
    Ended both = runWith("monkey-and-script", {"--monkey", "5"}, "wait 1\n");
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_TRUE(has(both.err, "--monkey and --script cannot be used together")) << both.err;
}

TEST(Monkey, ASignalEndsItWithTheInterruptedStatus) {
    std::string dir = reliability::freshDir("monkey-signal");
    Child game(dir, withArgs(reliability::gameArgs(QUORVEL_RELIABILITY_ASSETS),
                             {"--monkey", "100000000", "--trace", "trace.txt"}));
    // Waiting for this scene means the monkey has already left the main menu, so the signal lands
    // in the middle of play.
    ASSERT_TRUE(game.waitForText("trace.txt", "scene level_screen", kLimit));
    game.signal(SIGTERM);
    Ended r = game.wait(kLimit);
    EXPECT_EQ(r.exitCode, 3) << r.err;
    // The interrupted monkey still writes its report to stdout, while the reason for stopping goes
    // to stderr.
    EXPECT_TRUE(has(r.out, "monkey: the run ended after ")) << r.out;
    EXPECT_TRUE(has(r.err, "the run was interrupted by SIGTERM before its end")) << r.err;
}

}  // namespace
