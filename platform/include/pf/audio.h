// The audio player: one looping background music and sound effects by file name.
// Volumes are fractions of full volume (0 .. 1). Effects are played even at volume 0.
// A missing or broken sound plays nothing and is logged once by name ("missing sound: NAME").
// Traced as "effect play NAME loop=0|1", "effects stop", "music play NAME loop=0|1",
// "music volume V", "effect volume V", "music resume" (V with 2 decimals).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pf {

namespace backend {
class Audio;
}

class AudioPlayer {
public:
    static AudioPlayer& get();
    // The device behind the player (the SDL mixer, or silence). Set by the platform at start;
    // with none, the player is silent. Sounds decoded on one device are not reused on another.
    void setBackend(backend::Audio* audio);

    // Music whose file has not arrived yet while the platform is still bringing assets in
    // (sceneAssetsArrived("") < 1: the browser) waits, unreported, and starts in assetsArrived.
    void playBackgroundMusic(const std::string& file, bool loop);
    // The platform has brought more assets in: waiting music starts if its file is there now (and
    // is reported missing if it is not and nothing more is coming).
    void assetsArrived();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    void playEffect(const std::string& file, bool loop = false);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectVolume_; }
    void stopAllEffects();
    // Decodes these effects on a worker thread, those not decoded yet, so that their first play
    // finds them ready (it waits for one still being decoded). Nothing heard, traced or logged
    // changes: a sound that cannot be decoded is still reported when it is played.
    void loadAhead(const std::vector<std::string>& files);

    // Forgets the decoded sounds and the names already reported, and sets both volumes back to
    // full (between runs and tests). The device stays.
    void reset();

private:
    backend::Audio* backend_ = nullptr;
    float musicVolume_ = 1.f;
    float effectVolume_ = 1.f;
    std::unordered_map<std::string, int> effects_;  // file -> backend sound id (-1 = broken)
    std::unordered_set<std::string> reported_;      // names already logged as missing
    std::string waitingMusic_;                      // music asked before its file arrived
    bool waitingMusicLoops_ = false;
    bool reportMissing(const std::string& file, bool effect = false);
};

}  // namespace pf
