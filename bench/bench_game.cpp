// One scripted tour of the whole game (content/record/tour.script) in a real window with every frame drawn
// and finished (glFinish), and right after each frame the same frame's draws replayed through
// plain SDL calls with no scene graph: the same textures in the same order, consecutive quads of
// one texture and blend in one call, straight to the window. Writes what it measured as JSON;
// bench/run_bench.py runs it (all cores and two cores), adds the start-up and memory runs and
// prints the table.
//
//   bench_game --assets DIR --tour FILE --out FILE [--tours N] [--frames N] [--no-replay]
//              [--draw-every N] [--headless] [--save-dir DIR]
//                                          (with --tours, the frames written are the first tour's)
//   bench_game --assets DIR --startup      prints "ready" once the first main-menu frame is shown
//   ... --record FILE                      also writes which pictures each scene asked for (as
//                                          content/record does for the assets' scene-pictures.txt)
//
// Exit status 0 when the run finished, 2 for bad arguments, 1 when the game cannot start.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/automation/script.h"
#include "scenes/common/game_random.h"
#include "scenes/common/globals.h"
#include "bridge/services.h"
#include "pf/backend.h"
#include "pf/pf.h"
#include "pf/renderer.h"
#include "platform/backend/sdl/sdl_internal.h"
#include "platform/core/load_ahead.h"
#include "platform/backend/sdl/sdl_platform.h"

namespace fs = std::filesystem;

namespace {

// Milliseconds on a clock that is never set back, so the difference of two readings is a true
// duration. A single reading means nothing by itself; drawStart and pressMs_ use 0 for "not
// started".
double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The window draws of one frame, kept to be replayed.
class Recorder : public pf::sdl::FrameProbe {
public:
    // Either a clear, which uses only the colour, or a run of `count` vertices beginning at
    // vertices[first].
    struct Op {
        bool clear = false;
        SDL_Color colour{};
        SDL_Texture* texture = nullptr;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        std::size_t first = 0, count = 0;  // vertices
    };
    void cleared(SDL_Color colour) override {
        // The frame's first window operation, clear or draw, marks where its drawing time begins.
        if (ops.empty()) drawStart = nowMs();
        Op op;
        op.clear = true;
        op.colour = colour;
        ops.push_back(op);
    }
    void drawn(SDL_Texture* texture, SDL_BlendMode mode, const SDL_Vertex* v, int n, const int*, int) override {
        if (ops.empty()) drawStart = nowMs();
        ++engineCalls;
        // Only the last op can be extended, so the drawing order is kept. Three quads in a row
        // with one texture and blend count as 3 engineCalls but become one op of 12 vertices; a
        // clear or another texture between them starts a new op.
        Op* last = ops.empty() ? nullptr : &ops.back();
        if (last && !last->clear && last->texture == texture && last->mode == mode) {
            last->count += static_cast<std::size_t>(n);
        } else {
            Op op;
            op.texture = texture;
            op.mode = mode;
            op.first = vertices.size();
            op.count = static_cast<std::size_t>(n);
            ops.push_back(op);
        }
        // Appended after the op is made, so that op.first, taken from the old size, points at the
        // first of these vertices. A merged op stays one unbroken range because vertices are only
        // ever added at the end.
        vertices.insert(vertices.end(), v, v + n);
    }
    void reset() {
        ops.clear();
        vertices.clear();
        drawStart = 0;
        engineCalls = 0;
    }

    // Plain SDL: what a program drawing these quads by hand would do.
    int replay(SDL_Renderer* r) {
        int calls = 0;
        // The ops were recorded for the window, so they go there whatever target the frame left
        // set.
        SDL_SetRenderTarget(r, nullptr);
        for (const Op& op : ops) {
            if (op.clear) {
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, op.colour.r, op.colour.g, op.colour.b, op.colour.a);
                SDL_RenderClear(r);
                continue;
            }
            // Four vertices make a quad; the engine's own indices are not recorded, so the usual
            // two triangles are built here. The list only grows and is kept between frames: quad 1
            // has b = 4 and gets 4, 5, 6, 4, 6, 7.
            std::size_t quads = op.count / 4;
            if (indices.size() < quads * 6) {
                std::size_t from = indices.size() / 6;
                indices.resize(quads * 6);
                for (std::size_t q = from; q < quads; ++q) {
                    int b = static_cast<int>(q * 4);
                    int* i = &indices[q * 6];
                    i[0] = b, i[1] = b + 1, i[2] = b + 2, i[3] = b, i[4] = b + 2, i[5] = b + 3;
                }
            }
            // A textured op takes its blend mode from the texture, an untextured one from the
            // renderer.
            if (op.texture)
                SDL_SetTextureBlendMode(op.texture, op.mode);
            else
                SDL_SetRenderDrawBlendMode(r, op.mode);
            // The vertex pointer starts at the op's own first vertex, so indices counted from 0
            // fit every op and one shared list is enough.
            SDL_RenderGeometry(r, op.texture, &vertices[op.first], static_cast<int>(op.count), indices.data(),
                               static_cast<int>(quads * 6));
            ++calls;
        }
        SDL_RenderPresent(r);
        return calls;
    }

    std::vector<Op> ops;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    double drawStart = 0;
    int engineCalls = 0;
};

// One row of the JSON's "frames" list. The replay fields stay 0 for a frame that was not replayed.
struct Frame {
    std::string scene;
    bool sceneChange = false;
    double frameMs = 0, drawMs = 0, replayMs = 0;
    long quads = 0, culled = 0;
    int calls = 0, replayCalls = 0;
};

// The first child's type names the scene when there is one, else the scene's own type; "none"
// before a scene runs.
std::string sceneName() {
    pf::Scene* s = pf::Director::get().getRunningScene();
    if (!s) return "none";
    return s->getChildren().empty() ? s->typeName() : s->getChildren().front()->typeName();
}

// The second number in statm is the resident size in pages: 25000 pages of 4096 bytes give 25000 *
// 4 = 100000 kB. It stays 0 when the file cannot be read.
long residentKb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Plays the script frame by frame and keeps the measurements. play() turns commands into queued
// input and calls frame(), which times the engine, replays what the recorder caught and looks for
// a finished photo; tourDone() follows each play(), and write() comes last. It refers to the
// platform without owning it, so it must be destroyed before the platform is.
class Bench {
public:
    Bench(pf::sdl::Platform& sdl, bool replay) : sdl_(sdl), replay_(replay) {
        // Null when the platform draws by another class; then nothing is recorded, finished or
        // replayed, and only the frame's own time is measured.
        drawing_ = dynamic_cast<pf::sdl::SdlDrawing*>(&sdl.drawing());
        if (drawing_ && replay_) drawing_->setProbe(&recorder_);
        pf::setTraceObserver([this](const std::string& line) { traced(line); });
    }
    // The probe points into this object and the trace observer captures it, so both are taken away
    // before the members go.
    ~Bench() {
        pf::setTraceObserver(nullptr);
        if (drawing_) drawing_->setProbe(nullptr);
    }

    void setSaveFile(const std::string& path) { saveFile_ = path; }
    void setFrameLimit(long n) { limit_ = n; }
    void setDrawEvery(long n) { drawEvery_ = n > 0 ? n : 1; }
    bool ended() const { return ended_; }

    // Goes by way of window pixels, as a real mouse would, so the director's own conversion from
    // them is part of the frame. The phases are 0 for down, 1 for move and 2 for up.
    void pointer(pf::backend::InputEvent::Kind kind, float x, float y) {
        float px = 0, py = 0;
        const int w = sdl_.window().pixelWidth(), h = sdl_.window().pixelHeight();
        pf::backend::designToWindow({x, y}, w, h, px, py);
        int phase = kind == pf::backend::InputEvent::PointerDown   ? 0
                    : kind == pf::backend::InputEvent::PointerMove ? 1
                                                                   : 2;
        pf::Director::get().queueWindowTouch(0, px, py, w, h, phase);
    }

    bool frame() {
        if (ended_) return false;
        events_.clear();
        sdl_.window().poll(events_);
        // Of the window's real events only Quit counts; a mouse moved over the window cannot
        // disturb the tour.
        for (const auto& e : events_)
            if (e.kind == pf::backend::InputEvent::Quit) ended_ = true;
        pf::Director& d = pf::Director::get();
        pf::Renderer* r = d.getRenderer();
        if (r) r->resetCounters();
        // Emptied before the frame, so that the ops and the call count belong to this frame alone.
        recorder_.reset();
        pf::Scene* before = d.getRunningScene();
        double t0 = nowMs();
        // The counter starts at 0, so the first frame is drawn; with drawEvery_ at 3, frames 0, 3,
        // 6 and so on are. The others still update the game.
        bool draw = (counter_++ % drawEvery_) == 0;
        d.frame(1.0 / 60.0, draw);
        // Waited for before t1 is read, so the time includes the work the drawing calls left
        // queued.
        if (drawing_ && draw) drawing_->finish();
        double t1 = nowMs();
        Frame f;
        f.scene = sceneName();
        f.sceneChange = d.getRunningScene() != before;
        f.frameMs = t1 - t0;
        // From the first recorded operation to the end of the wait. It is 0 when nothing was
        // recorded, as with --no-replay, where the probe is not set.
        f.drawMs = recorder_.drawStart > 0 ? t1 - recorder_.drawStart : 0;
        f.quads = r ? r->quadCount() : 0;
        f.culled = r ? r->culledCount() : 0;
        f.calls = recorder_.engineCalls;
        // Starts after t1, so the replay adds nothing to this frame's frameMs or drawMs.
        if (replay_ && drawing_ && draw) {
            double t2 = nowMs();
            f.replayCalls = recorder_.replay(drawing_->renderer());
            drawing_->finish();
            f.replayMs = nowMs() - t2;
            // Comes after the replay, which still uses the recorded texture pointers.
            drawing_->releaseDeferred();
        }
        checkPhoto();
        // Only the first tour's frames are kept: later tours measure memory, which a list growing
        // by every frame would add to.
        if (rssKb_.empty()) frames_.push_back(f);
        ++played_;
        if (d.quitRequested() || (limit_ > 0 && played_ >= limit_)) ended_ = true;
        return !ended_;
    }

    // Input is only queued by pointer(), so each touch or key is followed by a frame that lets the
    // game take it. A run that has ended stops the script at the next command.
    void play(const std::vector<ScriptCommand>& script) {
        using K = pf::backend::InputEvent;
        for (const ScriptCommand& c : script) {
            if (ended_) return;
            switch (c.kind) {
                case ScriptCommand::Frames:
                    // frame() is the loop's condition, so the wait stops early when the run ends.
                    for (long i = 0; i < c.frames && frame(); ++i) {}
                    break;
                case ScriptCommand::Down:
                case ScriptCommand::Move:
                case ScriptCommand::Up:
                    pointer(c.kind == ScriptCommand::Down   ? K::PointerDown
                            : c.kind == ScriptCommand::Move ? K::PointerMove
                                                            : K::PointerUp,
                            c.x1, c.y1);
                    frame();
                    break;
                case ScriptCommand::Tap:
                    // Down and up go in separate frames, so a tap lasts two frames.
                    pointer(K::PointerDown, c.x1, c.y1);
                    frame();
                    pointer(K::PointerUp, c.x1, c.y1);
                    frame();
                    break;
                case ScriptCommand::Drag: {
                    pointer(K::PointerDown, c.x1, c.y1);
                    frame();
                    long next = 1;
                    for (long f = 1; f <= c.frames && !ended_; ++f) {
                        // Queues every move due by frame f before that frame runs: several moves
                        // may share a frame, and a frame may have none. Points are spaced evenly
                        // by move number: with 4 moves from x 100 to 300 they are 150, 200, 250
                        // and 300.
                        for (; next <= c.moves && dragMoveFrame(next, c.moves, c.frames) <= f; ++next) {
                            float t = static_cast<float>(next) / static_cast<float>(c.moves);
                            pointer(K::PointerMove, c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t);
                        }
                        frame();
                    }
                    pointer(K::PointerUp, c.x2, c.y2);
                    frame();
                    break;
                }
                case ScriptCommand::Key:
                    pf::Director::get().queueKeyReleased(c.key);
                    frame();
                    break;
                // Ends this pass over the script but leaves ended_ alone, so the next tour still
                // plays.
                case ScriptCommand::Quit: return;
                default: break;  // lifecycle, screenshots and dumps are not part of the tour
            }
        }
    }

    // The first entry also marks the end of the first tour: from then on frame() keeps no more
    // rows.
    void tourDone() { rssKb_.push_back(residentKb()); }

    void write(std::FILE* out) const {
        std::fprintf(out, "{\n  \"frames\": [\n");
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            // The values have no keys, so whoever reads them depends on this order. The last row
            // takes no comma, as JSON requires.
            std::fprintf(out, "    [\"%s\", %d, %.4f, %.4f, %.4f, %ld, %ld, %d, %d]%s\n", f.scene.c_str(),
                         f.sceneChange ? 1 : 0, f.frameMs, f.drawMs, f.replayMs, f.quads, f.culled, f.calls,
                         f.replayCalls, i + 1 < frames_.size() ? "," : "");
        }
        std::fprintf(out, "  ],\n  \"photo_ms\": [");
        for (std::size_t i = 0; i < photoMs_.size(); ++i) std::fprintf(out, "%s%.2f", i ? ", " : "", photoMs_[i]);
        std::fprintf(out, "],\n  \"rss_kb_after_tour\": [");
        for (std::size_t i = 0; i < rssKb_.size(); ++i) std::fprintf(out, "%s%ld", i ? ", " : "", rssKb_[i]);
        struct rusage ru {};
        getrusage(RUSAGE_SELF, &ru);
        // Linux gives ru_maxrss in kilobytes, the same unit as residentKb().
        std::fprintf(out, "],\n  \"rss_peak_kb\": %ld\n}\n", ru.ru_maxrss);
    }

private:
    // The camera's click starts a photo; it is done when the file is there anew.
    void traced(const std::string& line) {
        // Finds the click by the text of its trace line, so the timing depends on that wording. A
        // second click before the photo is done starts the clock again.
        if (line.find("effect play camera_Click.wav") != std::string::npos) {
            pressMs_ = nowMs();
            std::error_code ec;
            // With no earlier file the smallest possible time stands in, so whatever file appears
            // counts as new.
            before_ = fs::exists(saveFile_, ec) ? fs::last_write_time(saveFile_, ec) : fs::file_time_type::min();
        }
    }
    // Called once a frame, so a photo's time is only as fine as the frames, and it includes any
    // replays run in between.
    void checkPhoto() {
        if (pressMs_ <= 0 || saveFile_.empty()) return;
        std::error_code ec;
        if (!fs::exists(saveFile_, ec)) return;
        auto t = fs::last_write_time(saveFile_, ec);
        if (ec || t == before_) return;
        photoMs_.push_back(nowMs() - pressMs_);
        // Stops the clock, so one photo is counted once.
        pressMs_ = 0;
    }

    pf::sdl::Platform& sdl_;
    pf::sdl::SdlDrawing* drawing_ = nullptr;
    bool replay_;
    Recorder recorder_;
    std::vector<pf::backend::InputEvent> events_;
    std::vector<Frame> frames_;
    std::vector<long> rssKb_;
    std::vector<double> photoMs_;
    std::string saveFile_;
    double pressMs_ = 0;
    fs::file_time_type before_{};
    long limit_ = 0;
    long drawEvery_ = 1;
    long counter_ = 0;
    long played_ = 0;
    bool ended_ = false;
};

int usage() {
    std::fprintf(stderr,
                 "usage: bench_game --assets DIR (--startup | --tour FILE --out FILE [--tours N] [--frames N] "
                 "[--no-replay] [--draw-every N] [--headless] [--save-dir DIR] [--record FILE])\n");
    return 2;
}

}  // namespace

// Reads the arguments, sets up the game state and runtime, then the SDL platform, and launches the
// app. After that it either shows one frame and prints "ready" or plays the tours and writes the
// results. Bad arguments or an unreadable script return before anything is set up.
int main(int argc, char** argv) {
    std::string assets, tour, out, record, saveDir = (fs::temp_directory_path() / "quorvel-bench-save").string();
    long tours = 1, frameLimit = 0, drawEvery = 1;
    bool replay = true, headless = false, startup = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it; false when there is none, which sends the
        // option down to usage().
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string n;
        if (a == "--assets" && value(assets)) continue;
        if (a == "--tour" && value(tour)) continue;
        if (a == "--out" && value(out)) continue;
        if (a == "--record" && value(record)) continue;
        if (a == "--save-dir" && value(saveDir)) continue;
        // A number that is zero, negative or not a number fails the test, matches no later option
        // and ends in usage().
        if (a == "--tours" && value(n) && (tours = std::atol(n.c_str())) > 0) continue;
        if (a == "--frames" && value(n) && (frameLimit = std::atol(n.c_str())) > 0) continue;
        if (a == "--draw-every" && value(n) && (drawEvery = std::atol(n.c_str())) > 0) continue;
        if (a == "--no-replay") {
            replay = false;
            continue;
        }
        if (a == "--headless") {
            headless = true;
            continue;
        }
        if (a == "--startup") {
            startup = true;
            continue;
        }
        return usage();
    }
    if (assets.empty() || (!startup && (tour.empty() || out.empty()))) return usage();

    std::vector<ScriptCommand> script;
    std::string error;
    if (!startup && !loadScript(tour, script, error)) {
        std::fprintf(stderr, "bench_game: %s\n", error.c_str());
        return 2;
    }
    std::error_code ec;
    // Begins without earlier saves. The whole directory is removed, also one named with
    // --save-dir.
    fs::remove_all(saveDir, ec);
    std::FILE* quiet = std::fopen("/dev/null", "w");
    // Declared before the runtime, so it is destroyed after it.
    GameState state;
    CurrentGameState current(state);
    pf::Runtime runtime;
    pf::setAssetsDir(fs::absolute(assets).string());
    pf::setWritableDir(fs::absolute(saveDir).string());
    if (quiet) runtime.setLogFile(quiet);
    // The same seed each time, so that runs can be compared.
    seedGameRandom(1);
    runtime.setJavaBridge(makeServices("none"));
    quorvel_app_init(nullptr);
    pf::Application* app = pf::Application::getInstance();
    if (!app) return 1;
    // Must come before View::contextAttrs() is read into the options below.
    app->initContextAttrs();
    pf::sdl::Options options;
    options.headless = headless;
    options.width = 768;
    options.height = 1024;
    options.context = pf::View::contextAttrs();
    auto sdl = pf::sdl::Platform::create(options, error);
    if (!sdl) {
        std::fprintf(stderr, "bench_game: cannot start: %s\n", error.c_str());
        return 1;
    }
    // Both callbacks refer to the local `sdl`, and the second destroys the platform. `sdl` is
    // declared after the runtime and would be destroyed first, which is why shutdown() is called
    // before main returns.
    runtime.installBackend([&] { sdl->install(); },
                           [&] {
                               sdl->uninstall();
                               sdl.reset();
                           });
    if (!record.empty()) pf::detail::LoadAhead::get().learnOnly();
    int status = 0;
    if (!app->didFinishLaunching()) {
        status = 1;
    } else if (startup) {
        // One drawn frame, finished before "ready" is printed, since whoever measures the start-up
        // waits for that line.
        pf::Director::get().frame(1.0 / 60.0, true);
        if (auto* d = dynamic_cast<pf::sdl::SdlDrawing*>(&sdl->drawing())) d->finish();
        std::printf("ready\n");
        std::fflush(stdout);
    } else {
        Bench bench(*sdl, replay);
        bench.setSaveFile((fs::path(saveDir) / "Image_Save.png").string());
        bench.setFrameLimit(frameLimit);
        bench.setDrawEvery(drawEvery);
        for (long t = 0; t < tours && !bench.ended(); ++t) {
            bench.play(script);
            // Saves still under way are finished before memory is read, so they do not count
            // towards the tour's figure.
            pf::flushPendingSaves();
            bench.tourDone();
        }
        if (!record.empty()) {
            // Written under another name and renamed when whole, so a failed write leaves an
            // earlier record as it was. fclose() is checked too, because buffered text may fail to
            // reach the disk only then.
            std::string part = record + ".part";
            std::FILE* r = std::fopen(part.c_str(), "w");
            std::string text = pf::detail::LoadAhead::get().record();
            bool ok = r && std::fwrite(text.data(), 1, text.size(), r) == text.size();
            if (r && std::fclose(r) != 0) ok = false;
            if (!ok || std::rename(part.c_str(), record.c_str()) != 0) {
                std::fprintf(stderr, "bench_game: cannot write %s\n", record.c_str());
                std::remove(part.c_str());
                status = 1;
            }
        }
        std::FILE* f = std::fopen(out.c_str(), "w");
        if (!f) {
            std::fprintf(stderr, "bench_game: cannot write %s\n", out.c_str());
            status = 1;
        } else {
            bench.write(f);
            std::fclose(f);
        }
    }
    // The bench is already gone with its block, and the quiet log is closed only after the runtime
    // that writes to it has shut down.
    runtime.shutdown();
    if (quiet) std::fclose(quiet);
    return status;
}
