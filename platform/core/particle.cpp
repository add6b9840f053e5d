// Particle systems: emission, the two motion modes, and drawing through the parent's transform.
//
// Each particle keeps the point where it was born (the emitter's position in its parent at that
// moment) and its own offset from there, in the emitter's units. Moving the emitter later moves
// neither; the emitter's current scale and rotation map offsets and sizes into the parent.
#include "pf/particle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "pf/director.h"
#include "pf/files.h"
#include "pf/log.h"
#include "pf/renderer.h"
#include "pf/sprite.h"
#include "platform/core/engine_state.h"
#include "platform/core/particle_file.h"

namespace pf {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;

// The engine's own generator (splitmix64), one per system: runs are repeatable and the game's
// random source is left alone.
class Generator {
public:
    explicit Generator(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [-1, 1].
    double signedUnit() { return static_cast<double>(next() >> 11) * (2.0 / 9007199254740991.0) - 1.0; }

private:
    uint64_t state_;
};

uint64_t nameHash(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Parsed files by path, shared by every system made from them; a file that failed is remembered
// too (null), so it is logged once.
std::map<std::string, std::shared_ptr<const ParticleDefinition>>& loadedFiles() {
    return detail::engine().particles.loaded;
}

std::shared_ptr<const ParticleDefinition> loadDefinition(const std::string& file) {
    std::string key = isSafeAssetPath(file) ? assetPath(file) : file;
    auto hit = loadedFiles().find(key);
    if (hit != loadedFiles().end()) return hit->second;
    std::shared_ptr<const ParticleDefinition>& entry = loadedFiles()[key];
    std::vector<uint8_t> bytes;
    std::string error;
    auto def = std::make_shared<ParticleDefinition>();
    if (!isSafeAssetPath(file))
        error = "not a file of the assets folder";
    else if (!readAsset(file, bytes))
        error = "cannot be read";
    else if (parseParticleDefinition(bytes.data(), bytes.size(), *def, error))
        entry = def;
    if (!entry) log("particle file %s not loaded: %s", file.c_str(), error.c_str());
    return entry;
}

// The particle's picture: the file if it can be read, else the picture embedded in the
// definition. Null when neither is there (the system then runs undrawn).
TexturePtr textureFor(const std::string& file, const ParticleDefinition& def) {
    TextureCache& cache = TextureCache::get();
    const std::string& name = def.textureFileName;
    if (def.textureImage.empty()) return name.empty() ? nullptr : cache.addImage(name);
    // The named file when there is one that decodes (a name that failed before is not read
    // again), else the embedded picture.
    if (!name.empty() && !cache.isMissing(name)) {
        std::vector<uint8_t> probe;
        if (cache.isCached(name) || readAsset(name, probe)) {
            if (TexturePtr t = cache.addImage(name)) return t;
        }
    }
    std::string key = file + "#textureImageData";
    if (TexturePtr t = cache.addImageData(key, def.textureImage.data(), def.textureImage.size())) return t;
    if (detail::engine().particles.badPictures.insert(key).second) {
        log("particle file %s: its embedded picture cannot be decoded", file.c_str());
    }
    return nullptr;
}

// How far from the emitter a particle of this definition can reach in its life, with its size:
// its spawn spread, then its radius, or its speed and accelerations.
double reachOf(const ParticleDefinition& d) {
    double life = std::max(0.0, d.particleLifespan + std::fabs(d.particleLifespanVariance));
    double spread = std::max(std::fabs(d.sourcePositionVariancex), std::fabs(d.sourcePositionVariancey));
    double size = std::max(d.startParticleSize + std::fabs(d.startParticleSizeVariance),
                           d.finishParticleSize + std::fabs(d.finishParticleSizeVariance));
    double travel;
    if (d.radiusMode) {
        travel = std::max(std::fabs(d.maxRadius) + std::fabs(d.maxRadiusVariance),
                          std::fabs(d.minRadius) + std::fabs(d.minRadiusVariance));
    } else {
        double speed = std::fabs(d.speed) + std::fabs(d.speedVariance);
        double accel = std::hypot(d.gravityx, d.gravityy) + std::fabs(d.radialAcceleration) +
                       std::fabs(d.radialAccelVariance) + std::fabs(d.tangentialAcceleration) +
                       std::fabs(d.tangentialAccelVariance);
        travel = speed * life + 0.5 * accel * life * life;
    }
    return spread + travel + std::max(0.0, size) * 0.75;  // a turned square reaches 0.71 of its side
}

}  // namespace

struct ParticleSystem::State {
    struct Particle {
        Vec2 born;              // where the emitter was, in the parent's space
        double x = 0, y = 0;    // offset from `born`, emitter units
        double ox = 0, oy = 0;  // the spawn spread part of it
        double r, g, b, a, dr, dg, db, da;
        double size, dsize;
        double rotation, drotation;
        double life;
        // gravity mode
        double vx = 0, vy = 0, radialAccel = 0, tangentialAccel = 0;
        // radius mode
        double angle = 0, degreesPerSecond = 0, radius = 0, dradius = 0;
    };

    explicit State(uint64_t seed) : random(seed) {}
    Generator random;
    std::vector<Particle> particles;
    TexturePtr texture;
    double rate = 0;  // particles per second
    double emitCounter = 0;
    double elapsed = 0;
    bool active = true;  // still emitting
    bool finished = false;
    double reach = 0;  // how far from the emitter a particle can show, in emitter units
    std::vector<backend::Vertex> vertices;
};

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    std::shared_ptr<const ParticleDefinition> def = loadDefinition(plistFile);
    if (!def) return nullptr;
    auto* ps = new ParticleSystem();
    ps->init();
    ps->file_ = plistFile;
    ps->def_ = def;
    ps->state_ = std::make_unique<State>(nameHash(plistFile) ^
                                         (++detail::engine().particles.systemsMade * 0xD1B54A32D192ED03ull));
    State& s = *ps->state_;
    s.texture = textureFor(plistFile, *def);
    if (def->particleLifespan > 0) s.rate = def->capacity / def->particleLifespan;
    // A system that can never emit has nothing to show: it is finished from the start.
    if (def->capacity == 0 || s.rate <= 0 || def->duration == 0) {
        s.active = false;
        s.finished = true;
        s.texture.reset();
    } else {
        s.particles.reserve(static_cast<std::size_t>(def->capacity));
    }
    s.reach = reachOf(*def);
    ps->setAnchorPoint(Vec2(0.5f, 0.5f));
    ps->autorelease();
    trace("particle %s", plistFile.c_str());
    return ps;
}

bool ParticleSystem::isFinished() const { return state_->finished; }
int ParticleSystem::getParticleCount() const { return static_cast<int>(state_->particles.size()); }

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (!state_->finished) Director::get().joinFrameSteps(this, [this](double dt) { update(dt); });
}

void ParticleSystem::onExit() {
    Director::get().leaveFrameSteps(this);
    Node::onExit();
}

void ParticleSystem::emitOne() {
    const ParticleDefinition& d = *def_;
    State& s = *state_;
    Generator& g = s.random;
    State::Particle p;
    p.life = d.particleLifespan + d.particleLifespanVariance * g.signedUnit();
    if (!(p.life > 0)) return;  // born dead
    Affine toParent = nodeToParentTransform();
    p.born =
        toParent.apply(Vec2(getAnchorPoint().x * getContentSize().width, getAnchorPoint().y * getContentSize().height));
    p.x = p.ox = d.sourcePositionVariancex * g.signedUnit();
    p.y = p.oy = d.sourcePositionVariancey * g.signedUnit();

    auto colour = [&](const ParticleRgba& c, const ParticleRgba& v, double out[4]) {
        out[0] = clamp01(c.r + v.r * g.signedUnit());
        out[1] = clamp01(c.g + v.g * g.signedUnit());
        out[2] = clamp01(c.b + v.b * g.signedUnit());
        out[3] = clamp01(c.a + v.a * g.signedUnit());
    };
    double start[4], finish[4];
    colour(d.startColor, d.startColorVariance, start);
    colour(d.finishColor, d.finishColorVariance, finish);
    p.r = start[0], p.g = start[1], p.b = start[2], p.a = start[3];
    p.dr = (finish[0] - start[0]) / p.life;
    p.dg = (finish[1] - start[1]) / p.life;
    p.db = (finish[2] - start[2]) / p.life;
    p.da = (finish[3] - start[3]) / p.life;

    p.size = std::max(0.0, d.startParticleSize + d.startParticleSizeVariance * g.signedUnit());
    if (d.finishParticleSize == -1) {
        p.dsize = 0;
    } else {
        double end = std::max(0.0, d.finishParticleSize + d.finishParticleSizeVariance * g.signedUnit());
        p.dsize = (end - p.size) / p.life;
    }
    double rotStart = d.rotationStart + d.rotationStartVariance * g.signedUnit();
    double rotEnd = d.rotationEnd + d.rotationEndVariance * g.signedUnit();
    p.rotation = rotStart;
    p.drotation = (rotEnd - rotStart) / p.life;

    double angle = (d.angle + d.angleVariance * g.signedUnit()) * kDegToRad;
    if (d.radiusMode) {
        p.radius = d.maxRadius + d.maxRadiusVariance * g.signedUnit();
        double end = d.minRadius + d.minRadiusVariance * g.signedUnit();
        p.dradius = (end - p.radius) / p.life;
        p.angle = angle;
        p.degreesPerSecond = (d.rotatePerSecond + d.rotatePerSecondVariance * g.signedUnit()) * kDegToRad;
        p.x += std::cos(p.angle) * p.radius;
        p.y += std::sin(p.angle) * p.radius;
    } else {
        double speed = d.speed + d.speedVariance * g.signedUnit();
        p.vx = std::cos(angle) * speed;
        p.vy = std::sin(angle) * speed;
        p.radialAccel = d.radialAcceleration + d.radialAccelVariance * g.signedUnit();
        p.tangentialAccel = d.tangentialAcceleration + d.tangentialAccelVariance * g.signedUnit();
        if (d.rotationIsDir != 0) p.rotation = -std::atan2(p.vy, p.vx) / kDegToRad;
    }
    s.particles.push_back(p);
}

void ParticleSystem::update(double dt) {
    State& s = *state_;
    if (s.finished || !(dt > 0)) return;
    const ParticleDefinition& d = *def_;

    if (s.active) {
        s.elapsed += dt;
        // Parked where nothing it emits could reach the view, it only lets its time run.
        if (!canReachView()) {
            s.emitCounter = 0;
        } else if (static_cast<int>(s.particles.size()) < d.capacity) {
            s.emitCounter += dt * s.rate;
            while (s.emitCounter >= 1.0 && static_cast<int>(s.particles.size()) < d.capacity) {
                emitOne();
                s.emitCounter -= 1.0;
            }
        }
        if (d.duration >= 0 && s.elapsed >= d.duration) s.active = false;
    }

    std::size_t alive = 0;
    for (std::size_t i = 0; i < s.particles.size(); ++i) {
        State::Particle& p = s.particles[i];
        p.life -= dt;
        if (p.life <= 0) continue;
        if (d.radiusMode) {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.dradius * dt;
            p.x = p.ox + std::cos(p.angle) * p.radius;
            p.y = p.oy + std::sin(p.angle) * p.radius;
        } else {
            // Radial acceleration points away from where the particle was born, tangential
            // acceleration a quarter turn counter-clockwise from it.
            double len = std::sqrt(p.x * p.x + p.y * p.y);
            double rx = len > 0 ? p.x / len : 0, ry = len > 0 ? p.y / len : 0;
            double ax = d.gravityx + rx * p.radialAccel - ry * p.tangentialAccel;
            double ay = d.gravityy + ry * p.radialAccel + rx * p.tangentialAccel;
            p.vx += ax * dt;
            p.vy += ay * dt;
            p.x += p.vx * dt;
            p.y += p.vy * dt;
            if (d.rotationIsDir != 0) p.rotation = -std::atan2(p.vy, p.vx) / kDegToRad;
        }
        p.r = clamp01(p.r + p.dr * dt);
        p.g = clamp01(p.g + p.dg * dt);
        p.b = clamp01(p.b + p.db * dt);
        p.a = clamp01(p.a + p.da * dt);
        p.size = std::max(0.0, p.size + p.dsize * dt);
        if (d.rotationIsDir == 0) p.rotation += p.drotation * dt;
        if (alive != i) s.particles[alive] = p;
        ++alive;
    }
    s.particles.resize(alive);

    if (!s.active && s.particles.empty()) {
        s.finished = true;
        Director::get().leaveFrameSteps(this);  // from now on it costs nothing
        // ... and holds nothing: the node stays, its buffers and picture go.
        std::vector<State::Particle>().swap(s.particles);
        std::vector<backend::Vertex>().swap(s.vertices);
        s.texture.reset();
    }
}

bool ParticleSystem::canReachView() const {
    if (!getParent()) return true;
    Affine m = nodeToWorldTransform();
    Vec2 at = m.apply(Vec2(getAnchorPoint().x * getContentSize().width, getAnchorPoint().y * getContentSize().height));
    float stretch = std::max(std::fabs(m.a) + std::fabs(m.c), std::fabs(m.b) + std::fabs(m.d));
    float reach = static_cast<float>(state_->reach) * stretch;
    Size view = Director::get().getWinSize();
    return at.x + reach >= 0 && at.x - reach <= view.width && at.y + reach >= 0 && at.y - reach <= view.height;
}

bool ParticleSystem::holdsBuffers() const {
    return state_->particles.capacity() > 0 || state_->vertices.capacity() > 0 || state_->texture != nullptr;
}

void ParticleSystem::draw(Renderer& r, const Affine& nodeToWorld, float opacity) {
    State& s = *state_;
    if (s.finished || s.particles.empty() || !s.texture || !(opacity > 0)) return;
    Affine toParent = nodeToParentTransform();
    if (toParent.determinant() == 0.f) return;  // scaled to nothing
    // Particles live in the parent's space; the emitter's own turn and scale (no translation)
    // map their offsets and sizes into it.
    Affine parentToWorld = nodeToWorld * toParent.inverted();
    Affine linear = toParent;
    linear.tx = linear.ty = 0;
    const bool premultiplied = def_->blend.src == backend::BlendFactor::One;

    s.vertices.resize(s.particles.size() * 4);
    int quads = 0;
    for (const State::Particle& p : s.particles) {
        double alpha = p.a * opacity;
        uint8_t a = static_cast<uint8_t>(std::lround(255.0 * clamp01(alpha)));
        if (a == 0 || p.size <= 0) continue;
        double k = premultiplied ? clamp01(alpha) : 1.0;
        auto channel = [k](double c) { return static_cast<uint8_t>(std::lround(255.0 * clamp01(c * k))); };
        uint8_t cr = channel(p.r), cg = channel(p.g), cb = channel(p.b);

        // The particle's own turn is clockwise, like a node's.
        double rad = p.rotation * kDegToRad;
        float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
        float h = static_cast<float>(p.size * 0.5);
        Affine local{cs, -sn, sn, cs, static_cast<float>(p.x), static_cast<float>(p.y)};
        Affine m = parentToWorld * Affine{1, 0, 0, 1, p.born.x, p.born.y} * linear * local;
        const Vec2 corners[4] = {m.apply({-h, h}), m.apply({h, h}), m.apply({h, -h}), m.apply({-h, -h})};
        static const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int c = 0; c < 4; ++c)
            s.vertices[quads * 4 + c] = backend::Vertex{corners[c].x, corners[c].y, uv[c][0], uv[c][1], cr, cg, cb, a};
        ++quads;
    }
    if (quads > 0) r.quads(s.texture->handle(), s.vertices.data(), quads, def_->blend);
}

void ParticleSystem::forgetLoadedFiles() { loadedFiles().clear(); }

}  // namespace pf
