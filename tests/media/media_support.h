// Small helpers shared by the media tests: a scratch folder, captured log and trace, files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pf/log.h"
#include "platform/core/png_codec.h"

namespace media_test {

namespace fs = std::filesystem;

// Gives each media test an empty folder of its own, named after the tag and the running test,
// along with whole-file reading and writing, PNG decoding to RGBA, and a capture of log and trace
// lines. scratch() needs a test to be running, since it asks GoogleTest for the current one. A
// Captured object receives lines only while it lives.
inline fs::path scratch(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterised tests have slashes in their names, which would otherwise create nested
    // folders.
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path p = fs::temp_directory_path() / ("quorvel-" + tag + "-" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

inline std::vector<uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    // (x, y) with y counted from the top row of the file.
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

inline bool readPng(const fs::path& p, Picture& out) {
    std::vector<uint8_t> bytes = readFile(p);
    std::string error;
    return pf::png::decode(bytes.data(), bytes.size(), out.rgba, out.width, out.height, error);
}

// Log and trace lines of one test (trace without its time stamp).
class Captured {
public:
    Captured() {
        pf::setLogFile(devNull());
        pf::setLogObserver([this](const std::string& l) { log.push_back(l); });
        // Cuts through the first space; a line without one is kept whole, since npos + 1 wraps to
        // 0.
        pf::setTraceObserver([this](const std::string& l) { trace.push_back(l.substr(l.find(' ') + 1)); });
    }
    ~Captured() {
        // The observers hold `this`, so they must go before the vectors do.
        pf::setLogObserver(nullptr);
        pf::setTraceObserver(nullptr);
        pf::setLogFile(nullptr);
    }
    std::vector<std::string> log, trace;

private:
    static std::FILE* devNull() {
        static std::FILE* f = std::fopen("/dev/null", "w");
        return f;
    }
};

}  // namespace media_test
