// Files: content read from the assets folder, and the app's writable directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pf {

// A relative path that stays inside the assets folder: not empty, not absolute, no ".." part,
// no backslash or NUL.
bool isSafeAssetPath(const std::string& relative);

// The most a file of each kind may hold; a larger one is refused while it is read.
constexpr std::size_t kMaxPictureFileBytes = 16u << 20;  // .png
constexpr std::size_t kMaxSoundFileBytes = 16u << 20;    // .mp3, .wav, .ogg
constexpr std::size_t kMaxParticleFileBytes = 8u << 20;  // .plist
constexpr std::size_t kMaxFontFileBytes = 8u << 20;      // .ttf, .otf
constexpr std::size_t kMaxOtherAssetBytes = 16u << 20;
// The cap for an asset, by the kind its name ends in.
std::size_t assetSizeLimit(const std::string& name);

// Reads a file of the assets folder, at most its kind's cap. False for an unsafe path, a missing
// file, or one that is refused (not a regular file, too large, unreadable); a refusal is logged
// once by name ("asset NAME refused: REASON").
bool readAsset(const std::string& relative, std::vector<uint8_t>& out);

// Reads any file (a script, ...) through the platform's one bounded reader: a regular file of at
// most `maxBytes`. False with the reason in `error`.
bool readFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& out, std::string& error);
std::string assetPath(const std::string& relative);

// How much of a scene's assets has arrived, from 0 to 1. On the desktop everything is there from
// the start; the browser brings the assets in packages by scene behind the main menu's, and the
// game waits before it changes to a scene whose assets are not all there (goToScene). An empty
// name asks for every asset of the game.
float sceneAssetsArrived(const std::string& scene);
// The platform's answer (null: everything has arrived).
void setSceneAssetsProbe(std::function<float(const std::string& scene)> probe);
// Whether the platform has given up on an asset the scene needs (a download that failed every
// time it was tried): the game says so instead of waiting. retrySceneAssets has it try again.
bool sceneAssetsFailed(const std::string& scene);
void retrySceneAssets(const std::string& scene);
// The platform's answers for those (null: nothing ever fails).
void setSceneAssetsFailure(std::function<bool(const std::string& scene)> failed,
                           std::function<void(const std::string& scene)> retry);

void setAssetsDir(const std::string& dir);
const std::string& assetsDir();
void setWritableDir(const std::string& dir);
const std::string& writableDir();

}  // namespace pf
