// Loading pictures ahead: worker threads read and decode picture files while the game runs, so
// that the texture cache, when a scene asks for one, only has to make the texture. What to load
// comes from the cache: every picture of the assets folder once the game runs (the menus give
// time before the first scene that needs them), and on later visits the pictures a scene asked
// for last time, when the scene before it starts. Nothing of what the game sees changes: the cache
// still asks in the same order and a picture that cannot be decoded is reported when asked, as
// before; only where the decoding happens moves.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "pf/backend.h"

namespace pf::detail {

struct EngineState;
class FileRecords;

class PictureLoader {
public:
    static PictureLoader& get();
    ~PictureLoader();

    // Decodes these pictures ahead with this drawing backend (one that decodesAhead), those not
    // already decoded or on their way, in this order after what is already queued (before it,
    // when `first`).
    void want(backend::Drawing* drawing, const std::vector<std::string>& names, bool first = false);
    // The decoded picture of `name` if it was loaded ahead (waiting for it while a worker is on
    // it); null when it was not, or could not be decoded: the caller then loads it itself.
    std::shared_ptr<backend::DecodedPicture> take(const std::string& name);
    // As take, but a picture not on its way (or not asked for) is decoded here and now, so what
    // comes back never depends on how far the workers got (one over kMaxAheadPicture is not).
    std::shared_ptr<backend::DecodedPicture> takeOrDecode(const std::string& name, backend::Drawing* drawing);
    // Lets go of every picture queued or decoded that is not among these (the scenes they were
    // loaded for did not come).
    void keepOnly(const std::vector<std::string>& names);
    // Forgets everything queued and decoded, waiting for the workers' current pictures (the
    // drawing backend is about to go, or a run starts anew).
    void stop();

    // Decoded pictures waiting, and their memory (tests, benchmarks).
    std::size_t waiting() const;
    std::size_t waitingBytes() const;
    // Decoded pictures not taken are let go, decoded longest ago first, beyond this much memory.
    static constexpr std::size_t kBudget = 96u << 20;
    // A larger picture (by the size its header gives) is never decoded ahead: the cache decodes
    // it when it is asked for, within its own budget (the largest real picture holds 5 MB).
    static constexpr std::size_t kMaxAheadPicture = 16u << 20;

private:
    friend struct EngineState;  // the one loader is the runtime's
    // What it decodes is kept in the records of the pictures' names.
    explicit PictureLoader(FileRecords& records);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pf::detail
