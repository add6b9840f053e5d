// The core's drawing front: nodes turn themselves into quads here; the renderer batches them for
// the drawing backend. Scenes do not use it directly.
#pragma once

#include <vector>

#include "pf/backend.h"
#include "pf/types.h"

namespace pf {

class Texture;

class Renderer {
public:
    explicit Renderer(backend::Drawing* d) : drawing_(d) {}
    backend::Drawing* drawing() const { return drawing_; }

    // A textured quad covering the rectangle (0, 0, w, h) of a node's space, mapped through
    // nodeToWorld; uv rectangle in 0..1 (v = 0 at the picture's top row).
    void quad(backend::TextureHandle* tex, float w, float h, const Affine& nodeToWorld, Color4B color,
              float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1,
              backend::Blend blend = backend::Blend{});
    void quads(backend::TextureHandle* tex, const backend::Vertex* v, int count, backend::Blend blend);
    // Sends what is batched to the backend.
    void flush();
    // Number of quads sent since the last reset (benchmarks).
    long quadCount() const { return quads_; }
    void resetCounters() { quads_ = 0; }

private:
    backend::Drawing* drawing_;
    backend::TextureHandle* batchTex_ = nullptr;
    backend::Blend batchBlend_;
    std::vector<backend::Vertex> batch_;
    long quads_ = 0;
};

}  // namespace pf
