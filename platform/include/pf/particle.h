// Particle systems from property-list definition files (see docs/particles.md).
// A system runs with the settings of its file; particles are born at the emitter's current
// position and then live in the coordinates of the emitter's parent, so moving the emitter leaves
// the particles already born where they are. A finished system (duration over, last particle
// dead) stays in the scene but costs nothing to update or draw and frees its buffers.
#pragma once

#include <memory>
#include <string>

#include "pf/node.h"

namespace pf {

struct ParticleDefinition;  // parsed file; see platform/core/particle_file.h

class ParticleSystem : public Node {
public:
    // Loads the file from the assets folder. A file that cannot be read or parsed yields null and
    // one log line naming it. Each system made is traced as "particle NAME".
    static ParticleSystem* create(const std::string& plistFile);
    ~ParticleSystem() override;
    const char* typeName() const override { return "ParticleSystem"; }
    std::string pictureName() const override { return file_; }

    bool isFinished() const;
    int getParticleCount() const;
    // Whether a particle emitted now could show in the view (768 x 1024 design space), given
    // where the emitter stands in the world and how far its particles reach. An emitter parked
    // beyond that does not emit (its duration still runs out); moved back, it emits again.
    bool canReachView() const;
    // Whether it still holds particle memory or its picture (a finished system holds neither).
    bool holdsBuffers() const;
    const ParticleDefinition& definition() const { return *def_; }

    void draw(Renderer& r, const Affine& nodeToWorld, float opacity) override;
    bool hasNothingToDraw() const override { return isFinished(); }

    // Engine internal: advance the simulation by dt. The director calls it at the actions step
    // of every frame for the systems that joined with Director::joinFrameSteps (join in
    // onEnter, leave in onExit and once finished; a destroyed node leaves by itself).
    void update(double dt);

    // Joins the director's stepped nodes while in the running scene and not finished; leaves on
    // exit.
    void onEnter() override;
    void onExit() override;

    // Files are parsed once and remembered (a bad one too, so it is logged once); tests that
    // rewrite a file under the same name forget them first.
    static void forgetLoadedFiles();

private:
    ParticleSystem();
    void emitOne();
    struct State;
    std::string file_;
    std::shared_ptr<const ParticleDefinition> def_;
    std::unique_ptr<State> state_;
};

}  // namespace pf
