// What the engine remembers of each file name, in one record a name: the texture cache's
// picture (or that it is missing), that the load-ahead saw it asked for, the picture loader's
// decoding of it, and why reading it was refused. The records are part of the engine's state
// (platform/core/engine_state.h).
//
// Threads: the picture loader's workers and every reader of files (readAsset, on any thread)
// share the records, so every look at them, on any thread, is made holding `lock` (never while
// reading a file, decoding, uploading or logging: look, copy out, let go). An iterator or a
// reference to a record is not kept past letting go of the lock. A record whose parts are all
// empty is removed (forget).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "pf/backend.h"
#include "pf/sprite.h"

namespace pf::detail {

struct FileRecord {
    // The texture cache (the frame thread).
    bool cached = false;    // the cache holds its picture, or knows it missing
    TexturePtr texture;     // null while cached: missing (asking again gives null at once)
    uint64_t lastUsed = 0;  // the scene change count when it was last asked for
    uint64_t madeOn = 0;    // the frame its texture was made on

    // The load-ahead (the frame thread): asked for in this round of asking (FileRecords::round).
    uint64_t askedRound = 0;

    // The picture loader (its workers and the frame thread).
    enum class Decode { None, Queued, Decoding, Done };
    Decode decode = Decode::None;
    std::shared_ptr<backend::DecodedPicture> decoded;  // Done: null when it cannot be decoded
    uint64_t decodedOrder = 0;                         // when it was decoded, for letting go

    // The files (any thread): why reading it was refused, told once; empty: never refused.
    std::string refused;
};

class FileRecords {
public:
    using Map = std::unordered_map<std::string, FileRecord>;

    // Held for every look at the records (see above).
    std::mutex lock;
    Map records;
    // The load-ahead's round of asking: a record was asked for in this round when its askedRound
    // is this (a new round forgets every mark at once).
    uint64_t round = 1;

    // The record of `name`, made empty if there is none.
    FileRecord& of(const std::string& name) { return records[name]; }
    // The record of `name`, or null.
    FileRecord* find(const std::string& name) {
        auto it = records.find(name);
        return it == records.end() ? nullptr : &it->second;
    }
    // Removes the record at `it` if nothing in it is still remembered; the next record.
    Map::iterator forgetIfEmpty(Map::iterator it) {
        const FileRecord& r = it->second;
        bool empty = !r.cached && r.decode == FileRecord::Decode::None && r.refused.empty() && r.askedRound != round;
        return empty ? records.erase(it) : std::next(it);
    }
    void forgetIfEmpty(const std::string& name) {
        auto it = records.find(name);
        if (it != records.end()) forgetIfEmpty(it);
    }
    void forgetEmpty() {
        for (auto it = records.begin(); it != records.end();) it = forgetIfEmpty(it);
    }
};

}  // namespace pf::detail
