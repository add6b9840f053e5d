// A drawing backend for engine tests that keeps every batch it is sent and draws nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pf/backend.h"

// Each drawQuads call becomes one entry in calls, in the order sent, so a test can check both how
// quads were grouped and where their corners lie. Text, targets and pixel reads report failure.
struct RecordingDrawing : pf::backend::Drawing {
    struct Call {
        pf::backend::TextureHandle* texture;
        std::vector<pf::backend::Vertex> vertices;
    };
    std::vector<Call> calls;
    std::shared_ptr<pf::backend::TextureHandle> renderText(const std::vector<uint8_t>&, int, const std::string&,
                                                           pf::Color4B) override {
        return nullptr;
    }
    std::shared_ptr<pf::backend::TextureHandle> createTarget(int, int) override { return nullptr; }
    void setTarget(pf::backend::TextureHandle*) override {}
    void clear(pf::Color4B) override {}
    void drawQuads(pf::backend::TextureHandle* t, const pf::backend::Vertex* v, int n, pf::backend::Blend) override {
        // n counts quads, four vertices each; they are copied so that the record does not lean on
        // the caller's buffer.
        calls.push_back({t, std::vector<pf::backend::Vertex>(v, v + n * 4)});
    }
    bool readPixels(pf::backend::TextureHandle*, std::vector<uint8_t>&, int&, int&) override { return false; }
    void present() override {}
};
