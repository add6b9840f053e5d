// The worker that reads and decodes effects ahead of their first play, in the order asked
// (AudioPlayer::loadAhead).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pf/backend.h"

namespace pf::detail {

class EffectLoader {
public:
    EffectLoader() = default;
    ~EffectLoader();
    EffectLoader(const EffectLoader&) = delete;
    EffectLoader& operator=(const EffectLoader&) = delete;

    void want(backend::Audio* audio, const std::vector<std::string>& names);
    // True when `name` was asked for ahead and its decoding has begun: `sound` is what it gave
    // (null: it could not be read or decoded), waited for if need be. False: not asked for, or
    // not begun (then the caller decodes it as quickly itself).
    bool take(const std::string& name, std::shared_ptr<backend::DecodedSound>& sound);
    // Forgets everything asked and decoded, after the effect being decoded (its device may go).
    void stop();

private:
    enum class State { Queued, Decoding, Done };
    struct Entry {
        State state = State::Queued;
        std::shared_ptr<backend::DecodedSound> sound;
    };

    void loop();

    std::mutex mutex_;
    std::condition_variable work_, done_;
    std::map<std::string, Entry> entries_;
    std::deque<std::string> queue_;
    backend::Audio* audio_ = nullptr;
    uint64_t run_ = 0;
    bool busy_ = false;
    bool quitting_ = false;
    std::thread thread_;
};

}  // namespace pf::detail
