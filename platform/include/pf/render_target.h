// Off-screen rendering: draw a node into a texture of a given size, show it with a sprite, save it.
//
//   auto* rt = RenderTarget::create(768, 1024);
//   rt->begin(); layer->visit(); rt->end();
//   rt->saveToFile("Image_Save.png");          // PNG with alpha, written off the frame loop
//   auto* photo = Sprite::createWithTexture(rt->getTexture());
//   photo->setFlippedY(true);                  // the target stores its picture upside down
//
// Saving: the pixels are read back from the target's own texture at the end of the frame, then
// encoded and written on a worker thread into the writable directory (created if missing), to a
// temporary name that is renamed over the file, so the file is always the new complete picture
// or the previous one. Saves are written in the order asked; one still being written at quit is
// finished first. A failure logs one line with the reason, "photo not saved: PATH: REASON". Each saved photo is traced
// as "photo PATH WxH". What became of a save is reported at the end of the frame kSaveReportFrames after its read-back
// (waiting for the writer if it is not done by then), or at flushPendingSaves if that comes first: the same frame
// however fast the writer is, so runs on the fixed step give the same trace every time. A build without threads (the
// browser page) encodes and writes each photo at its read-back and reports it on that same frame. Every file goes
// through the backend's safe write (backend::Files::write).
#pragma once

#include <string>
#include <vector>

#include "pf/sprite.h"

namespace pf {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr int kSaveReportFrames = 0;
#else
constexpr int kSaveReportFrames = 30;
#endif

class RenderTarget : public Node {
public:
    static RenderTarget* create(int width, int height);
    const char* typeName() const override { return "RenderTarget"; }

    // Everything visited between begin and end is drawn into the target (cleared to transparent
    // at begin).
    void begin();
    void end();
    const TexturePtr& getTexture() const { return texture_; }
    bool saveToFile(const std::string& fileName);

    // A target placed in the scene shows its picture upright (never while drawing into itself).
    void draw(Renderer& r, const Affine& nodeToWorld, float opacity) override;

private:
    TexturePtr texture_;
    int width_ = 0, height_ = 0;
};

// Waits until every queued save is written, and reports them now (called at quit, before a photo
// is shared, and by tests).
void flushPendingSaves();

// What became of the last photo saved under a file name: Writing from saveToFile until it is
// reported (see above), then Saved, or Failed with the reason (also for a name refused at once).
// None when no photo was asked for under that name in this run.
struct PhotoOutcome {
    enum State { None, Writing, Saved, Failed };
    State state = None;
    std::string reason;
};
PhotoOutcome photoOutcome(const std::string& fileName);
// Every photo that failed in this run, as "PATH: REASON", oldest first.
const std::vector<std::string>& photoFailures();

// The view's last drawn frame (opaque) as a PNG at `path`, through the photo's encoder and the
// backend's safe write. False with the reason when it cannot.
bool saveScreenshot(const std::string& path, std::string& error);

}  // namespace pf
