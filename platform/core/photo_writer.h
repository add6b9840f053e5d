// The photo writer: saves asked during a frame are read back from their targets at its end and
// handed to one worker thread, which encodes each PNG and writes it through the backend's safe
// write (so the file is always a whole picture). One worker means the saves land in the order
// they were asked. What the worker did is reported (trace or log) on the frame thread, a fixed
// number of frames after the read-back (waiting for the worker if need be) or in flush, so a
// fixed-step run traces it on the same frame every time; the outcome of each file name is kept
// for the scene that asked (photoOutcome).
//
// A run is one life of the director's end-of-frame hook: Director::reset drops the hook, and the
// next save or flush finds it gone and starts a new run. Saves asked but never read back are
// then dropped, and what the worker finishes for the old run is not reported into the new one.
#pragma once

#include <memory>
#include <string>

#include "pf/render_target.h"
#include "pf/sprite.h"

namespace pf::detail {

struct EngineState;

class PhotoWriter {
public:
    static PhotoWriter& get();
    ~PhotoWriter();

    // `path` in the writable directory, `name` the file name the scene knows it by.
    void ask(TexturePtr texture, const std::string& name, const std::string& path);
    // A save refused before it could be asked (a bad name): its outcome is a failure at once.
    void refuse(const std::string& name, const std::string& reason);
    // Reads back what was asked and waits for every save handed to the worker; reports them all.
    void flush();
    PhotoOutcome outcome(const std::string& name) const;
    const std::vector<std::string>& failures() const;

private:
    friend struct EngineState;  // the one writer is the runtime's
    PhotoWriter();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pf::detail
