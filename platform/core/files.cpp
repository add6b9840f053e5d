// Reading content from the assets folder.
#include "pf/files.h"

#include <fstream>
#include <iterator>

#include "pf/backend.h"

namespace pf {
namespace {
std::string& assets() {
    static std::string d = "assets";
    return d;
}
std::string& writable() {
    static std::string d;
    return d;
}
}  // namespace

bool isSafeAssetPath(const std::string& rel) {
    if (rel.empty() || rel.front() == '/') return false;
    if (rel.find('\\') != std::string::npos || rel.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string::npos) end = rel.size();
        if (rel.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string assetPath(const std::string& relative) {
    const std::string& dir = assets();
    if (dir.empty()) return relative;
    if (dir.back() == '/') return dir + relative;
    return dir + "/" + relative;
}

bool readAsset(const std::string& relative, std::vector<uint8_t>& out) {
    out.clear();
    if (!isSafeAssetPath(relative)) return false;
    std::string path = assetPath(relative);
    if (backend::Files* f = backend::current().files) return f->read(path, out);
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void setAssetsDir(const std::string& dir) { assets() = dir; }
const std::string& assetsDir() { return assets(); }
void setWritableDir(const std::string& dir) { writable() = dir; }
const std::string& writableDir() { return writable(); }

}  // namespace pf
