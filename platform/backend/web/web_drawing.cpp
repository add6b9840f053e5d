// Drawing on WebGL 1 through the GLES2 API: one shader, the core's batched quads streamed into one
// vertex buffer as they come (the core's vertex layout is the buffer's), framebuffer textures for
// render targets, and the SDL backend's blending rule. Pictures are decoded, trimmed and packed
// into pages by the core; text is laid out by the page's 2D canvas with the game's font and read back.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/backend/web/web_internal.h"

namespace pf::web {

namespace {

// Draws batches of quads with one shader into the canvas or a texture, and builds its GL objects
// again when the browser gives back a lost context. makeObjects leaves the program, both buffers
// and the vertex layout bound, and drawQuads counts on that. bindTarget sets the framebuffer,
// viewport and the scale and offset for whatever target_ names. make builds a WebTexture from what
// the object itself records, and textures_ holds weak references so that contextRestored can run
// make on those still in use. lost_ and generation_ keep GL calls away from names of a dead
// context.
const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 colour;
uniform vec2 scale;
uniform vec2 offset;
varying vec2 vUv;
varying vec4 vColour;
void main() {
    vUv = uv;
    vColour = colour;
    gl_Position = vec4(position * scale + offset, 0.0, 1.0);
})";

// The picture's colour times the vertex colour. With the 1 x 1 white texture the product is the
// vertex colour itself, so plain quads need no second shader.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vUv;
varying vec4 vColour;
void main() { gl_FragColor = texture2D(picture, vUv) * vColour; })";

GLenum toGl(backend::BlendFactor f) {
    using F = backend::BlendFactor;
    switch (f) {
        case F::Zero: return GL_ZERO;
        case F::One: return GL_ONE;
        case F::SrcColor: return GL_SRC_COLOR;
        case F::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case F::SrcAlpha: return GL_SRC_ALPHA;
        case F::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case F::DstAlpha: return GL_DST_ALPHA;
        case F::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case F::DstColor: return GL_DST_COLOR;
        case F::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    }
    // Reached by a value outside the enum; the cases above cover the named factors.
    return GL_ONE;
}

// Returns 0 after noting the compiler's log, with nothing left to delete; makeObjects tests for
// that 0.
GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        note(std::string("cannot compile the shader: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The caller owns the returned name, and the texture stays bound. With null rgba the storage is
// set aside without a picture, as a render target needs.
GLuint newTexture(int w, int h, const uint8_t* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Any size: no mipmaps, clamped (as WebGL 1 asks of pictures whose sides are not powers of 2).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return t;
}

}  // namespace

// One line of text in the page's canvas: RGBA rows (straight alpha), top row first, in a buffer
// the caller frees; its size in out[0], out[1] (0 x 0: the font cannot be used).
// clang-format off
EM_JS(uint8_t*, quorvel_render_text, (const uint8_t* font, int fontSize, int pointSize, const char* text, int r,
                                      int g, int b, int a, int* out), {
    const fonts = Module.quorvelFonts || (Module.quorvelFonts = []);
    const bytes = HEAPU8.subarray(font, font + fontSize);
    let face = null;
    for (const f of fonts)
        if (f.bytes.length === bytes.length && f.bytes.every((v, i) => v === bytes[i])) face = f;
    if (!face) {
        // bytes is a view into the program's heap, which the caller may change or free later, so
        // the face keeps a copy. That copy is also what later calls compare with, so equal fonts
        // share one face.
        face = {bytes: bytes.slice(), family: 'quorvel-font-' + fonts.length, ok: true};
        try {
            const ff = new FontFace(face.family, face.bytes);
            document.fonts.add(ff);
            // Loading fails after this call has returned, so the failure shows in later calls,
            // which then give 0 x 0.
            ff.load().catch(() => { face.ok = false; });
        } catch (e) {
            face.ok = false;
        }
        // A face that failed is kept too, so the same bad font is not tried again for each line of
        // text.
        fonts.push(face);
    }
    HEAP32[out >> 2] = 0;
    HEAP32[(out >> 2) + 1] = 0;
    if (!face.ok) return 0;
    const canvas = Module.quorvelTextCanvas || (Module.quorvelTextCanvas = document.createElement('canvas'));
    const ctx = canvas.getContext('2d', {willReadFrequently: true});
    const css = pointSize + 'px "' + face.family + '"';
    ctx.font = css;
    const line = UTF8ToString(text);
    const m = ctx.measureText(line);
    const ascent = Math.ceil(m.fontBoundingBoxAscent || pointSize * 0.8);
    const descent = Math.ceil(m.fontBoundingBoxDescent || pointSize * 0.2);
    const w = Math.max(1, Math.ceil(m.width));
    const h = Math.max(1, ascent + descent);
    canvas.width = w;
    canvas.height = h;
    ctx.font = css;
    ctx.textBaseline = 'alphabetic';
    ctx.fillStyle = 'rgba(' + r + ',' + g + ',' + b + ',' + (a / 255) + ')';
    ctx.clearRect(0, 0, w, h);
    ctx.fillText(line, 0, ascent);
    const pixels = ctx.getImageData(0, 0, w, h).data;
    const ptr = _malloc(pixels.length);
    if (!ptr) return 0;
    HEAPU8.set(pixels, ptr);
    HEAP32[out >> 2] = w;
    HEAP32[(out >> 2) + 1] = h;
    return ptr;
});
// clang-format on

WebDrawing::WebDrawing(int context) : context_(context) { makeObjects(); }

WebDrawing::~WebDrawing() {
    // A lost context took its objects with it, so there is nothing to delete.
    if (lost_) return;
    for (auto& weak : textures_)
        if (auto t = weak.lock()) {
            if (t->framebuffer) glDeleteFramebuffers(1, &t->framebuffer);
            if (t->texture) glDeleteTextures(1, &t->texture);
            // Handles can outlive this object because others share them; zeroing the names leaves
            // no deleted texture behind in them.
            t->texture = t->framebuffer = 0;
        }
    if (white_) glDeleteTextures(1, &white_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (program_) glDeleteProgram(program_);
}

// Expects a fresh context with nothing made in it. On failure program_ stays 0, and drawQuads then
// draws nothing.
bool WebDrawing::makeObjects() {
    blendSrc_ = blendDst_ = 0;  // a new context has the default blend
    program_ = 0;
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Locations take effect when the program is linked, so they are bound before that. The numbers
    // 0, 1 and 2 are the ones given to glVertexAttribPointer below.
    glBindAttribLocation(p, 0, "position");
    glBindAttribLocation(p, 1, "uv");
    glBindAttribLocation(p, 2, "colour");
    glLinkProgram(p);
    // GL keeps a deleted shader while it is attached, so the program still has both for linking
    // and they go when it goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        note("cannot link the shader");
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    glUseProgram(p);
    uScale_ = glGetUniformLocation(p, "scale");
    uOffset_ = glGetUniformLocation(p, "offset");
    uTexture_ = glGetUniformLocation(p, "picture");
    // Texture unit 0, the default one; no code here selects another, so a plain glBindTexture sets
    // what the shader reads.
    glUniform1i(uTexture_, 0);
    glGenBuffers(1, &buffer_);
    glGenBuffers(1, &indexBuffer_);
    indexQuads_ = 0;
    // glVertexAttribPointer records the array buffer bound at the time, so this comes before the
    // layout. Both buffers then stay bound, and drawQuads uploads without binding them.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const GLsizei stride = sizeof(backend::Vertex);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(backend::Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(backend::Vertex, u)));
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(backend::Vertex, r)));
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = newTexture(1, 1, white);
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    // A GPU that allows 16384 is held to 8192 and one that allows 4096 keeps 4096. A reading below
    // 1024, such as the 0 of a failed query, counts as 4096.
    maxTextureSide_ = side >= 1024 ? (side < 8192 ? side : 8192) : 4096;
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // A target chosen earlier belongs to the old context. bindTarget then writes the uniforms, so
    // it comes after glUseProgram and the uniform lookups.
    target_ = nullptr;
    bindTarget();
    return true;
}

// Asked afresh at each call, so a resized canvas is seen without any event.
int WebDrawing::viewWidth() const {
    int w = 0, h = 0;
    emscripten_webgl_get_drawing_buffer_size(context_, &w, &h);
    return w;
}
int WebDrawing::viewHeight() const {
    int w = 0, h = 0;
    emscripten_webgl_get_drawing_buffer_size(context_, &w, &h);
    return h;
}

// Makes the GL side of t from its kind, size and text, both for a new texture and after a lost
// context. The old names are dropped without deleting, because they are either 0 or from the dead
// context. A target that fails can leave names in t, which createTarget deletes.
bool WebDrawing::make(WebTexture& t, const uint8_t* rgba) {
    t.generation = generation_;
    t.texture = t.framebuffer = 0;
    switch (t.kind) {
        case WebTexture::Pixels:
            if (t.width > maxTextureSide_ || t.height > maxTextureSide_) return false;
            t.texture = newTexture(t.width, t.height, rgba);
            return true;
        case WebTexture::Text: {
            int size[2] = {0, 0};
            // The buffer comes from _malloc in the page's code, so each way out below frees it
            // with std::free.
            uint8_t* rgba = quorvel_render_text(t.font.data(), static_cast<int>(t.font.size()), t.pointSize,
                                                t.text.c_str(), t.color.r, t.color.g, t.color.b, t.color.a, size);
            if (!rgba) return false;
            if (size[0] > maxTextureSide_ || size[1] > maxTextureSide_) {
                std::free(rgba);
                note("text refused: a line wider than the GPU's largest texture");
                return false;
            }
            // The size is known once the page has measured the line, so a text texture has its
            // width and height from here on, also when it is made again.
            t.width = size[0];
            t.height = size[1];
            t.texture = newTexture(size[0], size[1], rgba);
            std::free(rgba);
            return true;
        }
        case WebTexture::Target: {
            if (t.width > maxTextureSide_ || t.height > maxTextureSide_) return false;
            t.texture = newTexture(t.width, t.height, nullptr);
            glGenFramebuffers(1, &t.framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
            bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
            if (complete) {
                glViewport(0, 0, t.width, t.height);
                glClearColor(0, 0, 0, 0);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            // Making a target bound its framebuffer and viewport. This puts back the one in use,
            // or the next quads would land in the new texture.
            bindTarget();
            return complete;
        }
    }
    return false;
}

void WebDrawing::remember(const std::shared_ptr<WebTexture>& t) {
    // Forget the textures already released once the list has doubled since the last look.
    if (textures_.size() >= 2 * rememberedAtPrune_ + 64) {
        std::vector<std::weak_ptr<WebTexture>> alive;
        for (auto& weak : textures_)
            if (!weak.expired()) alive.push_back(weak);
        textures_.swap(alive);
        rememberedAtPrune_ = textures_.size();
    }
    textures_.push_back(t);
}

// Tells whether t's names can be used now. The generation is compared because a new context may
// hand out the same numbers again for other textures.
bool WebDrawing::live(WebTexture* t) { return t && !lost_ && t->generation == generation_ && t->texture; }

std::shared_ptr<backend::TextureHandle> WebDrawing::createTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || lost_) return nullptr;
    auto t = std::make_shared<WebTexture>();
    t->kind = WebTexture::Pixels;
    t->width = width;
    t->height = height;
    if (!make(*t, rgba)) return nullptr;
    // Kept as a weak reference: the caller's handle decides how long the texture lives, and the
    // list is there for contextRestored.
    remember(t);
    return t;
}

bool WebDrawing::updateTexture(backend::TextureHandle& texture, int x, int y, int width, int height,
                               const uint8_t* rgba) {
    auto* t = static_cast<WebTexture*>(&texture);
    if (!rgba || t->kind != WebTexture::Pixels || !live(t)) return false;
    // A part that sticks out is refused whole, not cut: 64 pixels at x = 200 end at 264, too far
    // for a texture 256 wide.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > t->width || y + height > t->height) return false;
    glBindTexture(GL_TEXTURE_2D, t->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return true;
}

void WebDrawing::pictureRefused(const std::string& reason) { note("picture refused: " + reason); }

std::shared_ptr<backend::TextureHandle> WebDrawing::renderText(const std::vector<uint8_t>& fontFile, int pointSize,
                                                               const std::string& text, Color4B color) {
    if (fontFile.size() < 12 || pointSize <= 0 || lost_) return nullptr;
    auto t = std::make_shared<WebTexture>();
    t->kind = WebTexture::Text;
    // The font, size, text and colour are copied into the handle because make needs them to draw
    // the line again after a lost context.
    t->font = fontFile;
    t->pointSize = pointSize;
    t->text = text;
    t->color = color;
    // This handle has no GL texture, so live is false for it and drawQuads skips it. It is not
    // remembered either, as there is nothing to make again.
    if (text.empty()) {  // nothing to draw, one line tall
        t->height = pointSize;
        return t;
    }
    if (!make(*t)) return nullptr;
    remember(t);
    return t;
}

std::shared_ptr<backend::TextureHandle> WebDrawing::createTarget(int width, int height) {
    if (width <= 0 || height <= 0 || lost_) return nullptr;
    auto t = std::make_shared<WebTexture>();
    t->kind = WebTexture::Target;
    t->width = width;
    t->height = height;
    if (!make(*t)) {
        // make can fail after creating both names, when the framebuffer is not complete, and t has
        // not been remembered, so they are deleted here.
        if (t->framebuffer) glDeleteFramebuffers(1, &t->framebuffer);
        if (t->texture) glDeleteTextures(1, &t->texture);
        return nullptr;
    }
    remember(t);
    return t;
}

void WebDrawing::bindTarget() {
    if (lost_) return;
    if (target_) {
        glDisable(GL_SCISSOR_TEST);  // the view's clip is not a target's
        glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer);
        glViewport(0, 0, target_->width, target_->height);
        // Maps 0..width to -1..1. For a target 200 wide the scale is 0.01, so x = 0 gives -1 and x
        // = 200 gives 2 - 1 = 1.
        glUniform2f(uScale_, 2.f / static_cast<float>(target_->width), 2.f / static_cast<float>(target_->height));
        glUniform2f(uOffset_, -1.f, -1.f);
    } else {
        // The view: what shows of design space (the view's fit) fills its box of the canvas.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const int h = viewHeight();
        ViewFit fit = backend::viewFit(viewWidth(), h);
        // GL counts from the bottom and fit.top from the top. With h = 1000, top = 50 and height =
        // 800, the box starts at 150.
        glViewport(fit.left, h - fit.top - fit.height, fit.width, fit.height);
        const Rect& r = fit.shown;
        // An empty view gets scale 0, which collapses the quads to nothing, instead of a division
        // by zero.
        const float sx = r.size.width > 0 ? 2.f / r.size.width : 0.f;
        const float sy = r.size.height > 0 ? 2.f / r.size.height : 0.f;
        glUniform2f(uScale_, sx, sy);
        // Moves the left and bottom edges of what shows to -1. If 768 units show from x = -100,
        // then sx = 2 / 768, and x = -100 gives -100 * sx - 1 + 100 * sx = -1.
        glUniform2f(uOffset_, -1.f - r.getMinX() * sx, -1.f - r.getMinY() * sy);
    }
}

// Clips the view to a rectangle in design space. bindTarget drops the clip when a target is chosen
// and does not bring it back, so it has to be set again for the view.
void WebDrawing::setClip(bool on, const Rect& rect) {
    if (lost_ || target_) return;  // the view's alone
    if (!on) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const int h = viewHeight();
    ViewFit fit = backend::viewFit(viewWidth(), h);
    // Design space has y upwards and the window downwards, so the rectangle's largest y gives the
    // top edge. The edges are rounded, not the size, so two rectangles that share an edge meet
    // without a gap.
    Vec2 a = fit.toWindow({rect.getMinX(), rect.getMaxY()}), b = fit.toWindow({rect.getMaxX(), rect.getMinY()});
    const int x0 = static_cast<int>(std::lround(a.x)), top = static_cast<int>(std::lround(a.y));
    const int x1 = static_cast<int>(std::lround(b.x)), bottom = static_cast<int>(std::lround(b.y));
    glEnable(GL_SCISSOR_TEST);
    // With h = 1000, top = 200 and bottom = 500 the box starts at 500 from below and is 300 tall.
    // The maxima are there because GL refuses a negative size.
    glScissor(x0, h - bottom, std::max(0, x1 - x0), std::max(0, bottom - top));
}

// Null goes back to the view. A handle that is not a live target is ignored and the present target
// stays. target_ is a plain pointer, so the caller keeps the handle alive until another target is
// set.
void WebDrawing::setTarget(backend::TextureHandle* target) {
    auto* t = static_cast<WebTexture*>(target);
    if (target && (t->kind != WebTexture::Target || !live(t))) return;
    target_ = t;
    bindTarget();
}

void WebDrawing::clear(Color4B c) {
    if (lost_) return;
    if (!target_) bindTarget();  // the canvas may have been resized
    glClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
    // An enabled scissor test limits glClear too, so with a clip set just that box is cleared.
    glClear(GL_COLOR_BUFFER_BIT);
}

// Draws quadCount quads from v, four vertices each, in the order given, into whatever bindTarget
// last set up.
void WebDrawing::drawQuads(backend::TextureHandle* texture, const backend::Vertex* v, int quadCount,
                           backend::Blend blend) {
    if (!v || quadCount <= 0 || lost_ || !program_) return;
    if (texture && texture->mapped()) {  // a packed or trimmed picture drawn by itself
        drawFitted(*texture, v, quadCount, blend);
        return;
    }
    GLuint tex = white_;
    if (texture) {
        auto* t = static_cast<WebTexture*>(texture);
        if (!live(t)) return;      // an empty picture (no text, a lost texture) draws nothing
        if (t == target_) return;  // a target cannot be drawn into itself
        tex = t->texture;
    }
    glBindTexture(GL_TEXTURE_2D, tex);
    // Colour as asked; alpha accumulates as coverage (a source-alpha factor counts as one), so a
    // target keeps a meaningful alpha channel, as on the desktop.
    GLenum src = toGl(blend.src), dst = toGl(blend.dst);
    if (src != blendSrc_ || dst != blendDst_) {  // most batches share the last one's
        // Drawing alpha 0.5 on an empty target stores 0.5 * 1 = 0.5 here, where the plain factor
        // would store 0.5 * 0.5 = 0.25. The alpha factors follow from src and dst, so comparing
        // those two is enough to skip the call.
        glBlendFuncSeparate(src, dst, blend.src == backend::BlendFactor::SrcAlpha ? GL_ONE : src, dst);
        blendSrc_ = src;
        blendDst_ = dst;
    }
    // This makes 16384 quads a pass, whose last index is 65535. A call with 20000 quads is drawn
    // as 16384 and then 3616.
    constexpr int kMaxQuads = 65536 / 4;  // 16-bit indices
    while (quadCount > 0) {
        int n = quadCount < kMaxQuads ? quadCount : kMaxQuads;
        // The pattern of indices is the same for all batches, so it is filled once at full size;
        // makeObjects sets indexQuads_ to 0 so that a new context gets it again.
        if (n > indexQuads_) {
            std::vector<uint16_t> idx(static_cast<std::size_t>(kMaxQuads) * 6);
            for (int q = 0; q < kMaxQuads; ++q) {
                // First vertex of the quad. Quad 1 gets the triangles 4, 5, 6 and 4, 6, 7, which
                // share the diagonal from 4 to 6.
                uint16_t b = static_cast<uint16_t>(q * 4);
                uint16_t* i = &idx[static_cast<std::size_t>(q) * 6];
                i[0] = b;
                i[1] = b + 1;
                i[2] = b + 2;
                i[3] = b;
                i[4] = b + 2;
                i[5] = b + 3;
            }
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
            indexQuads_ = kMaxQuads;
        }
        // Replaces the buffer's whole storage, so the driver need not wait for a batch it is still
        // drawing. The vertex layout refers to the buffer itself and stays valid.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n) * 4 * sizeof(backend::Vertex), v, GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_SHORT, nullptr);
        v += static_cast<std::size_t>(n) * 4;
        quadCount -= n;
    }
}

// Reads a target, or the view when target is null. The outputs are left untouched on failure. A
// target's rows come back in GL's order with their own alpha; the view's are turned over and made
// opaque.
bool WebDrawing::readPixels(backend::TextureHandle* target, std::vector<uint8_t>& rgba, int& width, int& height) {
    if (lost_) return false;
    auto* t = static_cast<WebTexture*>(target);
    if (target && (t->kind != WebTexture::Target || !live(t))) return false;
    int w = t ? t->width : viewWidth(), h = t ? t->height : viewHeight();
    if (w <= 0 || h <= 0) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, t ? t->framebuffer : 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Puts back the framebuffer in use, since the one read may be another.
    bindTarget();
    if (!t) {
        // GL's rows come bottom first; the view's read-back is top first and opaque.
        std::size_t stride = static_cast<std::size_t>(w) * 4;
        std::vector<uint8_t> row(stride);
        // Swaps rows from both ends inwards. With h = 5 it swaps 0 with 4 and 1 with 3, and row 2
        // stays where it is.
        for (int y = 0; y < h / 2; ++y) {
            uint8_t* a = &rgba[static_cast<std::size_t>(y) * stride];
            uint8_t* b = &rgba[static_cast<std::size_t>(h - 1 - y) * stride];
            std::memcpy(row.data(), a, stride);
            std::memcpy(a, b, stride);
            std::memcpy(b, row.data(), stride);
        }
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    }
    width = w;
    height = h;
    return true;
}

void WebDrawing::present() {
    // The browser shows the canvas when this animation frame returns; the drawing buffer is
    // kept (preserveDrawingBuffer) so the last frame can be read back.
}

// From here the methods that draw, make textures or read back return early. The names stay in the
// textures, and contextRestored makes them out of date by raising the generation.
void WebDrawing::contextLost() {
    lost_ = true;
    note("the WebGL context was lost; waiting for it to come back");
}

void WebDrawing::contextRestored() {
    // Cleared first because bindTarget, which makeObjects calls, does nothing while it is set. The
    // generation goes up before make runs, so that remade textures carry the new number and the
    // rest stop being live.
    lost_ = false;
    ++generation_;
    if (!makeObjects()) return;
    std::vector<std::weak_ptr<WebTexture>> alive;
    int made = 0;
    for (auto& weak : textures_)
        if (auto t = weak.lock()) {
            // The same WebTexture object gets new names, so handles the game already holds work
            // again. One that cannot be made stays in the list for the next time.
            if (make(*t)) ++made;
            alive.push_back(weak);
        }
    textures_.swap(alive);
    // The loop passes make no pixels, so picture textures have their size back but not their
    // content; this comes after it, when they have storage again.
    refillPictures();
    note("the WebGL context is back; " + std::to_string(made) + " textures made again");
}

}  // namespace pf::web
