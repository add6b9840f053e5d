// One SDL backend (offscreen video, dummy sound) for the whole test program: SDL is opened once.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pf/director.h"
#include "pf/runtime.h"
#include "platform/backend/sdl/sdl_platform.h"

namespace media_test {

inline pf::sdl::Platform* sdlPlatform(std::string& error) {
    static std::string why;
    static std::unique_ptr<pf::sdl::Platform> p = [] {
        pf::sdl::Options o;
        o.headless = true;
        return pf::sdl::Platform::create(o, why);
    }();
    error = why;
    return p.get();
}

// Installs the SDL backend for one test and removes it after.
class SdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        sdl = sdlPlatform(error);
        ASSERT_NE(sdl, nullptr) << "the SDL offscreen backend cannot start: " << error;
        runtime.installBackend([this] { sdl->install(); }, [this] { sdl->uninstall(); });
    }
    void TearDown() override { runtime.shutdown(); }
    pf::sdl::Platform* sdl = nullptr;
    pf::Runtime runtime;
};

}  // namespace media_test
