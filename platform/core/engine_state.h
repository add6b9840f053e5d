// The engine's state: everything the engine keeps from one call to the next, in one object that
// pf::Runtime owns. Its members are made in the order they are written and go in the reverse
// order, so each may use, while it goes, only what is written above it: the log and the files
// outlive the workers that read and log, the scheduler's lists outlive the nodes, the textures
// outlive the scenes, and the director goes first.
//
// Every X::get() of the engine reaches its member here through engine(): the state of the
// runtime alive (a runtime made inside another, a game run inside a test, shares the outer
// one's), or, in a program that holds no runtime (a unit test of one part), a state of the
// process's own, made at its first use.
//
// Threads: the state of a runtime is made before any worker starts and goes after the workers
// it owns have ended (their members join them), so a worker's engine() always finds it. Members
// that workers reach (the log, the records of file names) lock themselves.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "pf/audio.h"
#include "pf/backend.h"
#include "pf/director.h"
#include "pf/java_bridge.h"
#include "pf/sprite.h"
#include "platform/core/effect_loader.h"
#include "platform/core/file_records.h"
#include "platform/core/load_ahead.h"
#include "platform/core/particle_file.h"
#include "platform/core/photo_writer.h"
#include "platform/core/picture_loader.h"
#include "platform/core/scheduler.h"

namespace pf {
class Ref;
}

namespace pf::detail {

// The log and the trace (log.cpp).
struct LogState {
    std::FILE* logFile = nullptr;  // null: stderr
    std::FILE* traceFile = nullptr;
    // One line at a time, whichever thread writes it; held while the observers run.
    std::recursive_mutex lines;
    std::function<void(const std::string&)> logObserver, traceObserver;
    // A stream that can no longer be written is told about once and then dropped.
    bool logBroken = false, traceBroken = false;
};

// The folders the game reads and writes (files.cpp); what was refused is in the file's record.
struct FilesState {
    std::string assets = "assets";
    std::string writable;
    std::function<float(const std::string&)> assetsProbe;
    // Whether the platform has given up on a scene's assets, and its new try at them.
    std::function<bool(const std::string&)> assetsFailed;
    std::function<void(const std::string&)> assetsRetry;
};

// The Java bridge in use, behind one tracing front so every backend's lookups are traced alike
// (java_bridge.cpp).
class TracingBridge : public JavaBridge {
public:
    TracingBridge();
    bool getStaticMethodInfo(JavaMethod& out, const char* classPath, const char* method,
                             const char* descriptor) override;
    void callStaticVoidMethod(const JavaMethod& m) override;
    void callStaticVoidMethod(const JavaMethod& m, int64_t arg) override;
    void deleteLocalRef(const JavaMethod& m) override;

    std::unique_ptr<JavaBridge> inner;
};

// Particle files as read, by path, shared by every system made from them; a file that failed is
// remembered too, so it is logged once (particle.cpp).
struct ParticleFiles {
    std::map<std::string, std::shared_ptr<const ParticleDefinition>> loaded;  // null: the file is bad
    std::set<std::string> badPictures;  // embedded pictures already reported undecodable
    uint64_t systemsMade = 0;           // each system's random seed counts them
};

// Font files, read once; a font that cannot be used is logged once (label.cpp).
struct Fonts {
    std::map<std::string, std::shared_ptr<std::vector<uint8_t>>> files;
    std::set<std::string> reported;
};

// Targets being drawn into, innermost last, with the renderer's bounds from before each; the
// view lies below them all (render_target.cpp).
struct TargetStacks {
    std::vector<backend::TextureHandle*> targets;
    std::vector<Rect> bounds;
};

// How views are made, the drawing surface's attributes and the application object
// (director.cpp).
struct ViewSettings {
    std::function<std::shared_ptr<View>(const std::string&)> factory;
    ContextAttrs attrs;
    Application* app = nullptr;
};

struct EngineState {
    LogState log;
    FileRecords records;
    FilesState files;
    TracingBridge bridge;
    backend::Platform platform;
    std::vector<Ref*> autoreleasePool;
    SchedulerLists scheduler;
    ParticleFiles particles;
    Fonts fonts;
    EffectLoader effects;
    AudioPlayer audio;
    TextureCache textures;
    LoadAhead loadAhead;
    PictureLoader pictures{records};
    TargetStacks targets;
    ViewSettings view;
    PhotoWriter photos;
    Director director;
};

// The state in use (see above).
EngineState& engine();

// A runtime's hold on the state: the first runtime makes it, one made while it lives shares it,
// and it goes with the last of them.
std::shared_ptr<EngineState> holdEngine();

}  // namespace pf::detail
