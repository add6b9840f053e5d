// Helpers shared by every backend: GL blend codes, window <-> design space, the current platform.
#include "pf/backend.h"

#include "pf/director.h"

namespace pf::backend {

bool blendFactorFromGL(int gl, BlendFactor& out) {
    static const struct {
        int gl;
        BlendFactor f;
    } table[] = {
        {0, BlendFactor::Zero},       {1, BlendFactor::One},
        {768, BlendFactor::SrcColor}, {769, BlendFactor::OneMinusSrcColor},
        {770, BlendFactor::SrcAlpha}, {771, BlendFactor::OneMinusSrcAlpha},
        {772, BlendFactor::DstAlpha}, {773, BlendFactor::OneMinusDstAlpha},
        {774, BlendFactor::DstColor}, {775, BlendFactor::OneMinusDstColor},
    };
    for (const auto& row : table)
        if (row.gl == gl) {
            out = row.f;
            return true;
        }
    return false;
}

Size designSize() { return Director::get().getWinSize(); }

Vec2 windowToDesign(float px, float py, int windowW, int windowH, Size design) {
    if (windowW <= 0 || windowH <= 0) return {};
    return {px * design.width / static_cast<float>(windowW),
            design.height - py * design.height / static_cast<float>(windowH)};
}

void designToWindow(Vec2 p, int windowW, int windowH, Size design, float& px, float& py) {
    px = design.width > 0 ? p.x * static_cast<float>(windowW) / design.width : 0.f;
    py = design.height > 0 ? (design.height - p.y) * static_cast<float>(windowH) / design.height : 0.f;
}

Platform& current() {
    static Platform p;
    return p;
}

}  // namespace pf::backend
