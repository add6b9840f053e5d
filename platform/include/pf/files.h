// Files: content read from the assets folder, and the app's writable directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pf {

// A relative path that stays inside the assets folder: not empty, not absolute, no ".." part,
// no backslash or NUL.
bool isSafeAssetPath(const std::string& relative);

// Reads a file of the assets folder. False for an unsafe path or a missing/unreadable file.
bool readAsset(const std::string& relative, std::vector<uint8_t>& out);
std::string assetPath(const std::string& relative);

void setAssetsDir(const std::string& dir);
const std::string& assetsDir();
void setWritableDir(const std::string& dir);
const std::string& writableDir();

}  // namespace pf
