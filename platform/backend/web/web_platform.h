// The browser backend (WebAssembly): WebGL 1 drawing through the GLES2 API, Web Audio sound,
// touch / mouse / key events of the page's canvas, and the page's file system (the assets
// preloaded into it, the save folder on IndexedDB). Text is laid out by the page's 2D canvas with
// the game's own font. Built only by emscripten (make web).
//
//   std::string error;
//   auto web = pf::web::Platform::create("#canvas", pf::View::contextAttrs(), error);
//   web->install();  ...  web->uninstall();
#pragma once

#include <memory>
#include <string>

#include "pf/backend.h"
#include "pf/director.h"

namespace pf::web {

class Platform {
public:
    // Opens WebGL on the canvas (a CSS selector), Web Audio and the page's events. Null with the
    // reason in `error` when the page cannot draw.
    static std::unique_ptr<Platform> create(const std::string& canvas, const ContextAttrs& context, std::string& error);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Makes these the current backends, the audio player's device and the director's renderer.
    void install();
    void uninstall();

    struct Impl;

private:
    explicit Platform(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Hands a saved file to the browser's share sheet (with the file, where the browser can share
// files), else downloads it under `downloadName`. What happened goes to the system log.
void shareFile(const std::string& path, const std::string& downloadName);

}  // namespace pf::web
