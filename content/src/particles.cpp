// The ten particle definitions, written as XML property lists in the particle designer's format.
#include "particles.h"

#include <cairo.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "canvas.h"
#include "catalog.h"

namespace content {

namespace {

// A tagged value: kind says which one of the three fields counts, and the others stay zero or
// empty.
struct Value {
    enum Kind { Real, Int, Str } kind;
    double real = 0;
    long integer = 0;
    std::string str;
};

// An ordered list of keys and values. A vector keeps the order of the calls, which becomes the
// order in the XML, and a key added twice would be written twice.
struct Plist {
    std::vector<std::pair<std::string, Value>> entries;
    void real(const std::string& k, double v) { entries.push_back({k, Value{Value::Real, v, 0, ""}}); }
    void integer(const std::string& k, long v) { entries.push_back({k, Value{Value::Int, 0, v, ""}}); }
    void str(const std::string& k, const std::string& v) { entries.push_back({k, Value{Value::Str, 0, 0, v}}); }
    // Spreads one colour over four real entries: the prefix startColor gives startColorRed,
    // startColorGreen, startColorBlue and startColorAlpha.
    void color(const std::string& prefix, double r, double g, double b, double a) {
        real(prefix + "Red", r);
        real(prefix + "Green", g);
        real(prefix + "Blue", b);
        real(prefix + "Alpha", a);
    }
};

// Keeps six significant digits and drops trailing zeros, so 0.35 is written as 0.35 and 260.0 as
// 260. The longest result is far shorter than the buffer.
std::string fmt(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// Keys and strings are written as they are, without XML escaping, so they must not contain & or <.
// The fixed keys, texture paths and base64 text used here meet that.
std::string to_xml(const Plist& p) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      << "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [k, v] : p.entries) {
        o << "\t<key>" << k << "</key>\n";
        switch (v.kind) {
            case Value::Real: o << "\t<real>" << fmt(v.real) << "</real>\n"; break;
            case Value::Int: o << "\t<integer>" << v.integer << "</integer>\n"; break;
            case Value::Str: o << "\t<string>" << v.str << "</string>\n"; break;
        }
    }
    o << "</dict>\n</plist>\n";
    return o.str();
}

// Common shape of a definition; each file then sets what makes it what it is.
struct Emitter {
    // Angles are in degrees, 90 up and 270 down, and times in seconds. A _var field is the spread
    // to either side of its base value: an angle of 90 with a variance of 70 covers 20 to 160.
    int max = 60;
    double duration = 0.5;  // -1 loops for ever
    // Also decides which fields reach the file: to_plist writes the gravity, speed and
    // acceleration fields only for 0, and the radius and rotate_per_s fields only otherwise.
    int type = 0;           // 0 gravity, 1 radius
    double life = 1.0, life_var = 0.3;
    double angle = 90, angle_var = 180;
    double speed = 150, speed_var = 50;
    double gx = 0, gy = 0;
    double radial = 0, radial_var = 0, tangential = 0, tangential_var = 0;
    double pos_var_x = 0, pos_var_y = 0;
    double size0 = 40, size0_var = 10, size1 = 10, size1_var = 5;
    double rot0 = 0, rot0_var = 0, rot1 = 0, rot1_var = 0;
    // Red, green, blue and alpha from 0 to 1, at birth (c0) and at death (c1). The defaults fade
    // from opaque white to clear white.
    double c0[4] = {1, 1, 1, 1}, c0_var[4] = {0, 0, 0, 0};
    double c1[4] = {1, 1, 1, 0}, c1_var[4] = {0, 0, 0, 0};
    double max_radius = 0, max_radius_var = 0, min_radius = 0, min_radius_var = 0;
    double rotate_per_s = 0, rotate_per_s_var = 0;
    // The numbers are OpenGL's GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA.
    int blend_src = 770, blend_dst = 771;  // normal blending: colours stay strong on pastel backgrounds
    std::string texture;
    std::string texture_data;  // base64 of a zlib-compressed PNG
};

// Maps the short field names to the keys of the file format. A new Emitter field has no effect
// until it is given a key here.
Plist to_plist(const Emitter& e) {
    Plist p;
    p.integer("maxParticles", e.max);
    p.real("duration", e.duration);
    p.integer("emitterType", e.type);
    p.real("particleLifespan", e.life);
    p.real("particleLifespanVariance", e.life_var);
    p.real("angle", e.angle);
    p.real("angleVariance", e.angle_var);
    p.real("sourcePositionx", 0);
    p.real("sourcePositiony", 0);
    p.real("sourcePositionVariancex", e.pos_var_x);
    p.real("sourcePositionVariancey", e.pos_var_y);
    p.real("startParticleSize", e.size0);
    p.real("startParticleSizeVariance", e.size0_var);
    p.real("finishParticleSize", e.size1);
    p.real("finishParticleSizeVariance", e.size1_var);
    p.real("rotationStart", e.rot0);
    p.real("rotationStartVariance", e.rot0_var);
    p.real("rotationEnd", e.rot1);
    p.real("rotationEndVariance", e.rot1_var);
    p.color("startColor", e.c0[0], e.c0[1], e.c0[2], e.c0[3]);
    p.color("startColorVariance", e.c0_var[0], e.c0_var[1], e.c0_var[2], e.c0_var[3]);
    p.color("finishColor", e.c1[0], e.c1[1], e.c1[2], e.c1[3]);
    p.color("finishColorVariance", e.c1_var[0], e.c1_var[1], e.c1_var[2], e.c1_var[3]);
    p.integer("blendFuncSource", e.blend_src);
    p.integer("blendFuncDestination", e.blend_dst);
    if (e.type == 0) {
        p.real("gravityx", e.gx);
        p.real("gravityy", e.gy);
        p.real("speed", e.speed);
        p.real("speedVariance", e.speed_var);
        p.real("radialAcceleration", e.radial);
        p.real("radialAccelVariance", e.radial_var);
        p.real("tangentialAcceleration", e.tangential);
        p.real("tangentialAccelVariance", e.tangential_var);
        p.integer("rotationIsDir", 0);
    } else {
        p.real("maxRadius", e.max_radius);
        p.real("maxRadiusVariance", e.max_radius_var);
        p.real("minRadius", e.min_radius);
        p.real("minRadiusVariance", e.min_radius_var);
        p.real("rotatePerSecond", e.rotate_per_s);
        p.real("rotatePerSecondVariance", e.rotate_per_s_var);
    }
    p.str("textureFileName", e.texture);
    // Left out when there is no embedded picture, so the other definitions carry just a texture
    // name.
    if (!e.texture_data.empty()) p.str("textureImageData", e.texture_data);
    p.integer("yCoordFlipped", 1);
    return p;
}

void set4(double* d, double a, double b, double c, double e) {
    d[0] = a;
    d[1] = b;
    d[2] = c;
    d[3] = e;
}

// Cairo hands over the PNG in pieces, so each call appends to the vector behind closure rather
// than replacing its contents.
cairo_status_t append_png(void* closure, const unsigned char* data, unsigned int len) {
    auto* v = static_cast<std::vector<unsigned char>*>(closure);
    v->insert(v->end(), data, data + len);
    return CAIRO_STATUS_SUCCESS;
}

// Turns each three bytes into four characters of six bits. The loop tests i + 2 < size, since size
// - 2 would wrap round for an input shorter than two bytes.
std::string base64(const std::vector<unsigned char>& in) {
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        unsigned v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out += t[(v >> 18) & 63];
        out += t[(v >> 12) & 63];
        out += t[(v >> 6) & 63];
        out += t[v & 63];
    }
    // One or two bytes are left over, and = pads them to four characters: the single byte 77 gives
    // TQ==, the bytes 77 and 97 give TWE=. An input whose length is a multiple of three skips
    // this.
    if (i < in.size()) {
        unsigned v = in[i] << 16;
        if (i + 1 < in.size()) v |= in[i + 1] << 8;
        out += t[(v >> 18) & 63];
        out += t[(v >> 12) & 63];
        out += (i + 1 < in.size()) ? t[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace

// The picture passes through memory only: cairo draws it, append_png collects the PNG, zlib
// compresses it and base64 makes it fit for a plist string.
std::string embedded_ring_texture() {
    // A soft white ring, drawn here and carried inside ExplodingRing.plist.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 48, 48);
    cairo_t* cr = cairo_create(s);
    // The gradient runs from radius 8 to 23, so the opaque stop at 0.55 lies at 8 + 0.55 * 15 =
    // 16.25 pixels. The white fades out to both sides of it, leaving the middle clear.
    cairo_pattern_t* g = cairo_pattern_create_radial(24, 24, 8, 24, 24, 23);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 24, 24, 23, 0, 6.2831853);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
    std::vector<unsigned char> png;
    cairo_surface_write_to_png_stream(s, append_png, &png);
    cairo_surface_destroy(s);
    // Here n is the room for the worst case. compress2 replaces it with the length really used,
    // and the resize below cuts off the unused tail before encoding.
    uLongf n = compressBound(png.size());
    std::vector<unsigned char> z(n);
    if (compress2(z.data(), &n, png.data(), png.size(), 9) != Z_OK) throw std::runtime_error("zlib");
    z.resize(n);
    return base64(z);
}

// Builds the definitions in memory, keyed by file name, and writes nothing itself. Each block
// starts from a fresh Emitter, so a setting cannot leak from one effect into the next.
std::map<std::string, std::string> particle_definitions() {
    std::map<std::string, Emitter> m;
    {  // reward 1: hearts bursting upwards and floating away
        Emitter e;
        e.max = 40;
        e.duration = 0.35;
        e.life = 1.4;
        e.life_var = 0.4;
        e.angle = 90;
        e.angle_var = 70;
        e.speed = 260;
        e.speed_var = 90;
        // A heart sent straight up at 260 still rises at 260 - 160 * 1.4 = 36 when its average
        // life ends, so it drifts off instead of falling back.
        e.gy = -160;
        e.size0 = 46;
        e.size0_var = 14;
        e.size1 = 22;
        e.size1_var = 8;
        e.rot0_var = 25;
        e.rot1_var = 40;
        set4(e.c0, 1.0, 0.36, 0.62, 1.0);
        set4(e.c0_var, 0.0, 0.15, 0.15, 0.0);
        set4(e.c1, 1.0, 0.55, 0.8, 0.0);
        // Equal to the default in Emitter. Changing that default would therefore not reach this
        // definition, nor the eyebrow, shower and steam ones, which set it too.
        e.blend_dst = 771;
        e.texture = "particles/heart.png";
        m["like.plist"] = e;
    }
    {  // reward 2: golden stars fountain
        Emitter e;
        e.max = 60;
        e.duration = 0.4;
        e.life = 1.3;
        e.life_var = 0.4;
        e.angle = 90;
        e.angle_var = 45;
        e.speed = 380;
        e.speed_var = 120;
        // Strong enough to bend the stars back down: one shot straight up at 380 turns after 380 /
        // 520 = 0.73 seconds, well within its life of 1.3.
        e.gy = -520;
        e.size0 = 40;
        e.size0_var = 12;
        e.size1 = 14;
        e.size1_var = 6;
        // The start angle is anywhere in a full circle, and the end lies one turn further on
        // average, so the stars neither line up nor spin in step.
        e.rot0_var = 180;
        e.rot1 = 360;
        e.rot1_var = 180;
        set4(e.c0, 1.0, 0.85, 0.25, 1.0);
        set4(e.c0_var, 0.0, 0.1, 0.2, 0.0);
        set4(e.c1, 1.0, 0.6, 0.2, 0.0);
        e.texture = "particles/star.png";
        m["ToolCompleteParticle.plist"] = e;
    }
    {  // reward 3: confetti twinkles in every colour
        Emitter e;
        e.max = 80;
        e.duration = 0.3;
        e.life = 1.5;
        e.life_var = 0.5;
        e.angle = 90;
        e.angle_var = 180;
        e.speed = 300;
        e.speed_var = 120;
        e.gy = -200;
        e.size0 = 34;
        e.size0_var = 12;
        e.size1 = 12;
        e.size1_var = 4;
        e.rot0_var = 180;
        e.rot1 = 540;
        e.rot1_var = 180;
        set4(e.c0, 0.7, 0.6, 0.8, 1.0);
        // Each channel has its own wide spread: red 0.4 to 1, green 0.2 to 1, blue 0.6 to 1. That
        // mixes many hues while keeping them bright and within range.
        set4(e.c0_var, 0.3, 0.4, 0.2, 0.0);
        set4(e.c1, 1.0, 1.0, 1.0, 0.0);
        e.texture = "particles/twinkle.png";
        m["dress.plist"] = e;
    }
    {  // spa card: a ring of sparks flying out (its texture travels inside the file)
        Emitter e;
        e.max = 70;
        e.duration = 0.15;
        e.life = 0.9;
        e.life_var = 0.2;
        e.angle = 0;
        e.angle_var = 180;
        e.speed = 420;
        // A small spread next to the speed of 420 keeps the sparks at nearly the same distance, so
        // that they read as a ring.
        e.speed_var = 30;
        // Pulls back towards the centre: after 0.9 seconds a spark has slowed from 420 to about
        // 240.
        e.radial = -200;
        e.size0 = 44;
        e.size0_var = 8;
        e.size1 = 16;
        e.size1_var = 4;
        set4(e.c0, 1.0, 0.35, 0.7, 1.0);
        set4(e.c0_var, 0.0, 0.15, 0.2, 0.0);
        set4(e.c1, 0.35, 0.65, 1.0, 0.0);
        e.texture = "particles/ring.png";  // not a file: the embedded picture is used
        e.texture_data = embedded_ring_texture();
        m["ExplodingRing.plist"] = e;
    }
    {  // blue star burst
        Emitter e;
        e.max = 50;
        e.duration = 0.3;
        e.life = 1.1;
        e.life_var = 0.3;
        e.angle = 90;
        e.angle_var = 180;
        e.speed = 320;
        e.speed_var = 100;
        e.gy = -120;
        e.size0 = 44;
        e.size0_var = 12;
        e.size1 = 8;
        e.size1_var = 4;
        e.rot0_var = 180;
        e.rot1 = 300;
        e.rot1_var = 120;
        set4(e.c0, 0.35, 0.65, 1.0, 1.0);
        // Blue stays at full while red covers 0.25 to 0.45 and green 0.5 to 0.8, so every star
        // remains blue.
        set4(e.c0_var, 0.1, 0.15, 0.0, 0.0);
        set4(e.c1, 0.7, 0.9, 1.0, 0.0);
        e.texture = "particles/star.png";
        m["Complete_Star_Blue_Particle.plist"] = e;
    }
    {  // spa tool done: stars swirling in towards the centre (radius mode)
        Emitter e;
        // In this mode to_plist leaves out speed and gravity, so setting them here would change
        // nothing.
        e.type = 1;
        e.max = 60;
        e.duration = 0.6;
        e.life = 1.2;
        e.life_var = 0.3;
        e.angle = 90;
        e.angle_var = 180;
        // Stars start 200 to 320 from the centre and close in to min_radius. At 200 degrees a
        // second, an average life of 1.2 seconds sweeps 240 degrees, two thirds of a turn.
        e.max_radius = 260;
        e.max_radius_var = 60;
        e.min_radius = 10;
        e.rotate_per_s = 200;
        e.rotate_per_s_var = 40;
        e.size0 = 40;
        e.size0_var = 10;
        e.size1 = 18;
        e.size1_var = 6;
        e.rot1 = 360;
        set4(e.c0, 1.0, 0.9, 0.4, 1.0);
        set4(e.c0_var, 0.0, 0.1, 0.4, 0.0);
        set4(e.c1, 1.0, 0.5, 0.85, 0.0);
        e.texture = "particles/star.png";
        m["attrection_star.plist"] = e;
    }
    {  // tweezers: a tiny puff where a hair comes out
        Emitter e;
        e.max = 14;
        e.duration = 0.1;
        e.life = 0.45;
        e.life_var = 0.1;
        e.angle = 90;
        e.angle_var = 180;
        // At 80 for 0.45 seconds a puff travels about 36 units, so it stays close to the spot.
        e.speed = 80;
        e.speed_var = 30;
        e.size0 = 22;
        e.size0_var = 6;
        e.size1 = 4;
        e.size1_var = 2;
        set4(e.c0, 1.0, 1.0, 1.0, 0.9);
        set4(e.c1, 1.0, 0.85, 0.95, 0.0);
        e.blend_dst = 771;
        e.texture = "particles/puff.png";
        m["eyebrow.plist"] = e;
    }
    {  // lotion: a rainbow sparkle that follows the applier (loops). Strong pinks, violets and
        // golds, large and opaque at first, so that it shows on her light skin.
        Emitter e;
        e.max = 60;
        e.duration = -1;
        e.life = 0.9;
        e.life_var = 0.3;
        e.angle = 90;
        e.angle_var = 180;
        e.speed = 55;
        e.speed_var = 30;
        // Sparkles are born up to 34 units from the emitter on both axes, which gives a patch
        // rather than a point.
        e.pos_var_x = 34;
        e.pos_var_y = 34;
        e.size0 = 38;
        e.size0_var = 12;
        e.size1 = 10;
        e.size1_var = 4;
        e.rot1 = 180;
        e.rot1_var = 90;
        set4(e.c0, 0.92, 0.38, 0.72, 1.0);
        // The spreads for red and blue just reach 1, and green runs from 0.08 to 0.68. Raising a
        // base colour without narrowing its spread would push values past 1.
        set4(e.c0_var, 0.08, 0.3, 0.28, 0.0);
        set4(e.c1, 1.0, 0.78, 0.2, 0.0);
        e.texture = "particles/twinkle.png";
        m["multicolor_shine_star copy.plist"] = e;
    }
    {  // shower spray falling from the head onto the face (loops)
        Emitter e;
        e.max = 140;
        e.duration = -1;
        // Life sets the length of the spray: a drop falls about 260 * 0.45 + 500 * 0.45 * 0.45 / 2
        // = 168 units before it ends.
        e.life = 0.45;
        e.life_var = 0.1;
        e.angle = 270;
        e.angle_var = 16;
        e.speed = 260;
        e.speed_var = 40;
        e.gy = -500;
        // Wide and almost flat, so the drops leave along a line as wide as the shower head.
        e.pos_var_x = 24;
        e.pos_var_y = 2;
        e.size0 = 24;
        e.size0_var = 6;
        e.size1 = 14;
        e.size1_var = 4;
        set4(e.c0, 0.45, 0.78, 1.0, 0.95);
        set4(e.c0_var, 0.05, 0.05, 0.0, 0.05);
        // Alpha ends at 0.3, not 0, so the drops are still visible when they disappear.
        set4(e.c1, 0.7, 0.9, 1.0, 0.3);
        e.blend_dst = 771;
        e.texture = "particles/drop.png";
        m["shower_particle.plist"] = e;
    }
    {  // steam rising and spreading from the steamer (loops)
        Emitter e;
        e.max = 50;
        e.duration = -1;
        e.life = 1.6;
        e.life_var = 0.4;
        e.angle = 95;
        e.angle_var = 18;
        e.speed = 90;
        e.speed_var = 25;
        // Positive, unlike the falling effects: it pushes the steam upwards, from 90 to about 122
        // over an average life.
        e.gy = 20;
        e.pos_var_x = 12;
        e.pos_var_y = 4;
        e.size0 = 34;
        e.size0_var = 10;
        // Each puff grows to about three times its size while its alpha drops from 0.55 to 0,
        // which looks like vapour thinning out.
        e.size1 = 110;
        e.size1_var = 20;
        e.rot0_var = 180;
        e.rot1_var = 90;
        set4(e.c0, 1.0, 1.0, 1.0, 0.55);
        set4(e.c1, 0.95, 0.97, 1.0, 0.0);
        e.blend_dst = 771;
        e.texture = "particles/puff.png";
        m["steam.plist"] = e;
    }
    std::map<std::string, std::string> out;
    // The map is sorted by name, so the result does not depend on the order of the blocks above.
    for (const auto& [name, e] : m) out[name] = to_xml(to_plist(e));
    return out;
}

// The directory must already exist. Files of the same name are overwritten, and the first failure
// throws, leaving those written before it in place.
void write_particles(const std::string& dir) {
    for (const auto& [name, xml] : particle_definitions()) {
        std::ofstream f(dir + "/" + name, std::ios::binary);
        f << xml;
        // Catches a failed open as well, because the stream then stays in its failed state through
        // the write.
        if (!f) throw std::runtime_error("cannot write " + name);
    }
}

}  // namespace content
