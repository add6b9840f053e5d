// Every input kept in tests/fuzz/fixtures/<target>/ (the seeds and each one a fuzzer found at
// fault) goes through its target again: none may crash, hang or trip a sanitizer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/targets.h"

namespace fs = std::filesystem;

namespace {

struct Target {
    const char* name;
    int (*run)(const uint8_t*, std::size_t);
};

class FuzzFixtures : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzFixtures, EveryKeptInputIsHandled) {
    fs::path dir = fs::path(QUORVEL_FUZZ_FIXTURES) / GetParam().name;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(GetParam().run(bytes.data(), bytes.size()), 0);
        ++files;
    }
    EXPECT_GT(files, 0) << "no inputs kept in " << dir;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzFixtures,
                         ::testing::Values(Target{"particles", fuzz::particles}, Target{"script", fuzz::script},
                                           Target{"picture", fuzz::picture}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
