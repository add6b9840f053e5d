/*
 * Plays the game with random input for a set number of events, then prints a report and returns 0,
 * or 1 when a check failed. Each event is drawn from a seeded generator and sent through the host,
 * with frames run in between; after every frame the scene's time and the state of the input are
 * noted. Observers on the log and the trace count problems and photos meanwhile, and are removed
 * before the totals are read. A run fails on logged problems, on input that stays off too long, or
 * when it ends before its last event.
 */
#include "app/automation/monkey.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/exit_question.h"
#include "pf/pf.h"

namespace {

using Kind = pf::backend::InputEvent::Kind;
// The design area the launch sets. Random points stay inside it, so the bleed around it is not
// touched.
constexpr float kDesignW = 768.f, kDesignH = 1024.f;

// A small seeded generator (splitmix64): the same seed gives the same events everywhere.
class Dice {
public:
    explicit Dice(uint64_t seed) : s_(seed) {}
    uint64_t next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // With n at zero or below no number is drawn, so the sequence does not move on.
    long upTo(long n) { return n <= 0 ? 0 : static_cast<long>(next() % static_cast<uint64_t>(n)); }  // 0..n-1
    // Both ends are included: between(1, 3) is 1 + upTo(3), so 1, 2 or 3.
    long between(long a, long b) { return a + upTo(b - a + 1); }
    float coordinate(float max) {
        // The top 53 bits divided by 2 to the 53rd give a fraction from 0 to just under 1, which a
        // double holds exactly. The cast to float can round it up to 1, so max itself is possible.
        return static_cast<float>(static_cast<double>(next() >> 11) / 9007199254740992.0) * max;
    }

private:
    uint64_t s_;
};

// The resident set now, in bytes.
long residentBytes() {
    // On Linux the second number in this file is the count of resident pages. Where it cannot be
    // read the result is 0, which leaves the peaks unchanged.
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    // Pages to bytes: 25600 pages of 4096 bytes are 100 MB.
    return resident * sysconf(_SC_PAGESIZE);
}
double mb(long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// A scene is known by the class of its first child, the same name the dump writes as "scene".
// Empty when there is no scene or it has no children.
std::string sceneClass() {
    const pf::Scene* scene = pf::Director::get().getRunningScene();
    if (!scene || scene->getChildren().empty()) return "";
    return scene->getChildren().front()->typeName();
}

// Centres of what a player would touch: visible buttons, icons and pictures on the screen that
// are not the background (less than a third of the screen).
void targets(const pf::Node* n, std::vector<pf::Vec2>& out) {
    // A hidden node hides its whole subtree, so its children are not searched either.
    if (!n->isVisible()) return;
    std::string type = n->typeName();
    // Compares the exact type name. A node of another type is no target itself, but its children
    // are still looked at.
    if (type == "MenuItemImage" || type == "Sprite") {
        pf::Size cs = n->getContentSize();
        pf::Rect r = pf::transformRect(pf::Rect(0, 0, cs.width, cs.height), n->nodeToWorldTransform());
        float cx = r.origin.x + r.size.width / 2, cy = r.origin.y + r.size.height / 2;
        bool onScreen = cx >= 0 && cx <= kDesignW && cy >= 0 && cy <= kDesignH;
        // The limit is 768 x 1024 / 3 = 262144 square units: a 300 x 300 picture (90000) counts, a
        // 768 x 400 one (307200) does not.
        bool small = r.size.width * r.size.height < kDesignW * kDesignH / 3;
        if (onScreen && small && r.size.width > 0 && r.size.height > 0) out.push_back({cx, cy});
    }
    for (const pf::Node* c : n->getChildren()) targets(c, out);
}

// Holds the state of a single run. The counters are not reset, so run() is meant to be called once
// per object.
class Monkey {
public:
    Monkey(const MonkeyHost& host, const MonkeyOptions& o, std::FILE* out)
        : host_(host), o_(o), out_(out), dice_(o.seed) {}

    int run() {
        // Starts from the current game time, so that time spent before the run is not added to the
        // first scene.
        lastTime_ = pf::Director::get().getTime();
        // Both observers capture this object, so they must be removed before it goes; that happens
        // below, ahead of the report.
        pf::setLogObserver([this](const std::string& line) { noteLog(line); });
        pf::setTraceObserver([this](const std::string& line) {
            if (line.find(" photo ") != std::string::npos) ++photos_;  // atomic: any thread
        });
        long done = 0;
        for (; done < o_.events && alive_; ++done) {
            event();
            if ((done + 1) % 100 == 0) sampleMemory();
            // Divides by memoryEvery, which must therefore not be zero.
            if ((done + 1) % o_.memoryEvery == 0) memoryLine(done + 1);
        }
        sampleMemory();
        // Prints a closing line unless the loop has just printed one. With memoryEvery at 1000, a
        // run of 2500 events gives lines at 1000, 2000 and 2500.
        if (done % o_.memoryEvery != 0) memoryLine(done);
        pf::setLogObserver(nullptr);
        pf::setTraceObserver(nullptr);
        return report(done);
    }

private:
    // One frame, with the bookkeeping in game time: the scene's time and how long input has
    // been off (in the background no game time passes).
    bool frame() {
        if (!alive_) return false;
        alive_ = host_.frame();
        pf::Director& d = pf::Director::get();
        double now = d.getTime();
        std::string scene = sceneClass();
        // Visits are counted by class name, so going from one scene straight to another of the
        // same class counts as one visit.
        if (scene != lastScene_) {
            if (!scene.empty()) ++visits_[scene];
            lastScene_ = scene;
        }
        // The frame's time goes to the scene found after it, so a frame that changes scenes counts
        // for the new one.
        sceneTime_[scene] += now - lastTime_;
        lastTime_ = now;
        if (d.isInputEnabled()) {
            offSince_ = -1;
        } else {
            // -1 means input is on. The first frame that finds it off sets the start, and later
            // ones measure from there: off at 12.0 s and still off at 14.5 s gives 2.5 s.
            if (offSince_ < 0) offSince_ = now;
            longestOff_ = std::max(longestOff_, now - offSince_);
        }
        return alive_;
    }
    void frames(long n) {
        for (long i = 0; i < n && frame(); ++i) {}
    }

    pf::Vec2 point(bool aimed) {
        if (aimed) {
            std::vector<pf::Vec2> t;
            if (const pf::Scene* s = pf::Director::get().getRunningScene()) targets(s, t);
            // When nothing on screen qualifies, an aimed point falls through to a random one.
            if (!t.empty()) return t[static_cast<std::size_t>(dice_.upTo(static_cast<long>(t.size())))];
        }
        // Values in braces are evaluated left to right, so x takes the first draw and y the
        // second, and a seed repeats exactly.
        return {dice_.coordinate(kDesignW), dice_.coordinate(kDesignH)};
    }

    // The exit question is never answered yes: a touch that would land on its Yes button goes to
    // its No button instead.
    static pf::Vec2 neverYes(pf::Vec2 p) {
        if (!exit_question::shown() || !exit_question::yesButtonBox().containsPoint(p)) return p;
        pf::Rect no = exit_question::noButtonBox();
        return {no.getMidX(), no.getMidY()};
    }
    void down(pf::Vec2 p) {
        p = neverYes(p);
        host_.pointer(Kind::PointerDown, p.x, p.y);
    }
    void up(pf::Vec2 p) {
        // Checked again for the release, because the question may have appeared in the frames
        // since the press.
        p = neverYes(p);
        host_.pointer(Kind::PointerUp, p.x, p.y);
    }

    void event() {
        // Out of 100: 50 taps, 22 drags, 5 back keys, 3 trips to the background and 20 waits.
        long roll = dice_.upTo(100);
        if (roll < 50) {  // a tap, three in four aimed
            ++taps_;
            pf::Vec2 p = point(dice_.upTo(4) != 0);
            down(p);
            frames(dice_.between(1, 3));
            up(p);
            frame();
        } else if (roll < 72) {  // a drag: a move every frame for 2 frames to 2 s
            ++drags_;
            pf::Vec2 a = point(dice_.upTo(2) != 0), b = point(dice_.upTo(2) != 0);
            long n = dice_.between(2, 120);
            down(a);
            frame();
            for (long i = 1; i <= n && alive_; ++i) {
                // Runs from 1/n to 1, so the last move lands on b before the release there.
                float t = static_cast<float>(i) / static_cast<float>(n);
                host_.pointer(Kind::PointerMove, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
                frame();
            }
            up(b);
            frame();
        } else if (roll < 77) {  // the back key
            ++keys_;
            host_.key(pf::KeyCode::Back);
            frame();
        } else if (roll < 80) {  // away and back, a few frames (that run nothing) between
            ++trips_;
            host_.lifecycle(Kind::Background);
            frames(dice_.between(0, 5));
            host_.lifecycle(Kind::Foreground);
            frame();
        } else {  // a short wait: up to a second
            ++waits_;
            frames(dice_.between(1, 60));
        }
    }

    // Log lines come from worker threads too (pictures read ahead): counted under a lock.
    void noteLog(const std::string& line) {
        std::lock_guard<std::mutex> hold(logLock_);
        static const char* const problems[] = {
            "missing ",       "asset ",     "particle file ", "photo not saved",
            "render target ", "addChild: ", "sound ",         "pictures over budget"};
        for (const char* p : problems)
            if (line.rfind(p, 0) == 0) {
                // The report shows the first ten different lines, while the count below takes in
                // every match, repeats included.
                if (problemLines_.size() < 10 &&
                    std::find(problemLines_.begin(), problemLines_.end(), line) == problemLines_.end())
                    problemLines_.push_back(line);
                ++problems_;
                return;
            }
    }

    // The peak is the highest of these samples, taken every 100 events, so a short rise between
    // two of them can be missed.
    void sampleMemory() {
        long now = residentBytes();
        windowPeak_ = std::max(windowPeak_, now);
    }
    void memoryLine(long done) {
        const pf::TextureCache& cache = pf::TextureCache::get();
        std::fprintf(out_,
                     "monkey: %ld events, peak memory %.1f MB since the last line, %zu scenes visited, %zu pictures "
                     "loaded (%.1f MB of pixels)\n",
                     done, mb(windowPeak_), visits_.size(), cache.loadedCount(),
                     mb(static_cast<long>(cache.loadedBytes())));
        std::fflush(out_);
        // Starts the next line's peak afresh, so growth over a long run shows from line to line.
        windowPeak_ = 0;
    }

    // All three checks are made and printed even after one has failed; any of them sets the status
    // to 1.
    int report(long done) {
        std::fprintf(out_,
                     "monkey: %ld events (seed %llu): %ld taps, %ld drags, %ld back keys, %ld trips to the background, "
                     "%ld waits\n",
                     done, static_cast<unsigned long long>(o_.seed), taps_, drags_, keys_, trips_, waits_);
        std::fprintf(out_, "monkey: scenes visited (visits, game seconds):");
        // Walks the visits, so time gathered under the empty name, when there was no scene, is not
        // printed.
        for (const auto& [scene, n] : visits_)
            std::fprintf(out_, " %s (%ld, %.1f s)", scene.c_str(), n, sceneTime_[scene]);
        std::fprintf(out_, "\n");
        std::fprintf(out_, "monkey: %ld photos taken\n", photos_.load());
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        // On Linux ru_maxrss is in kilobytes, hence the single division. It covers the whole life
        // of the process, start-up included, unlike the sampled peaks above.
        std::fprintf(out_, "monkey: peak memory %.1f MB; longest stretch with input off %.2f s\n",
                     static_cast<double>(ru.ru_maxrss) / 1024.0, longestOff_);
        int status = 0;
        if (problems_ > 0) {
            std::fprintf(out_, "monkey: FAILED: the game logged %ld problems, among them:\n", problems_);
            for (const std::string& l : problemLines_) std::fprintf(out_, "  %s\n", l.c_str());
            status = 1;
        }
        if (longestOff_ > o_.maxInputOffSeconds) {
            std::fprintf(out_, "monkey: FAILED: input stayed off for %.2f s (at most %.1f s allowed)\n", longestOff_,
                         o_.maxInputOffSeconds);
            status = 1;
        }
        if (done < o_.events) {  // the game quit, or a signal ended it (the caller tells which)
            std::fprintf(out_, "monkey: the run ended after %ld of %ld events\n", done, o_.events);
            status = 1;
        }
        std::fflush(out_);
        return status;
    }

    // Kept by reference, so the host must outlive the run.
    const MonkeyHost& host_;
    MonkeyOptions o_;
    std::FILE* out_;
    Dice dice_;
    bool alive_ = true;
    std::string lastScene_;
    std::map<std::string, long> visits_;
    std::map<std::string, double> sceneTime_;
    double lastTime_ = 0, offSince_ = -1, longestOff_ = 0;
    long taps_ = 0, drags_ = 0, keys_ = 0, trips_ = 0, waits_ = 0, problems_ = 0;
    std::atomic<long> photos_{0};
    // Guards problemLines_ and problems_ while the log observer is in place.
    std::mutex logLock_;
    std::vector<std::string> problemLines_;
    long windowPeak_ = 0;
};

}  // namespace

// A null out means standard output. The result can serve as the exit status.
int runMonkey(const MonkeyHost& host, const MonkeyOptions& options, std::FILE* out) {
    Monkey m(host, options, out ? out : stdout);
    return m.run();
}
