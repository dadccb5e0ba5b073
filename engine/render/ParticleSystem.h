#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Particle.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShape { Cone, Sphere };

// Smoke, spray and confetti. Simulated on the CPU every frame from the system's own random
// generator (never the game's), so particle counts and emission state are the same in a window
// and in any run that draws (a screenshot's); the GL renderer draws the particles as
// camera-facing quads. A run that never draws does not simulate them: the game reads none of it.
class ParticleSystem : public Behaviour {
public:
    // A value drawn uniformly between min and max for each new particle.
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };
    struct Burst {
        float time = 0.0f;  // seconds into each cycle
        int count = 0;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    // Main settings.
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds > 0.0f ? seconds : 0.01f; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Plays when first active and again, from its start, each time it is switched back on.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    Range startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { SetStartLifetime({seconds, seconds}); }
    void SetStartLifetime(Range seconds);
    Range startSpeed() const { return startSpeed_; }
    void SetStartSpeed(float metresPerSecond) { SetStartSpeed({metresPerSecond, metresPerSecond}); }
    void SetStartSpeed(Range metresPerSecond);
    Range startSize() const { return startSize_; }
    void SetStartSize(float metres) { SetStartSize({metres, metres}); }
    void SetStartSize(Range metres);
    // New particles take startColor, or a random blend towards startColor2 when that is set.
    const Color& startColor() const { return startColor_; }
    void SetStartColor(const Color& color);
    void SetStartColorRandomBetween(const Color& a, const Color& b);
    bool randomStartRotation() const { return randomStartRotation_; }
    void SetRandomStartRotation(bool random) { randomStartRotation_ = random; }
    Range angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Range degreesPerSecond) { angularVelocity_ = degreesPerSecond; }
    float gravityModifier() const { return gravityModifier_; }
    void SetGravityModifier(float modifier) { gravityModifier_ = modifier; }
    // Slows particles down: the share of speed lost per second (0..1).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    int maxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count) { maxParticles_ = count > 0 ? count : 0; }
    ParticleSystemSimulationSpace simulationSpace() const { return simulationSpace_; }
    void SetSimulationSpace(ParticleSystemSimulationSpace space) { simulationSpace_ = space; }

    // Over a particle's life its size goes from 1 to sizeAtDeath times its start size and its
    // alpha from 1 to alphaAtDeath times its start alpha.
    float sizeAtDeath() const { return sizeAtDeath_; }
    void SetSizeAtDeath(float factor) { sizeAtDeath_ = factor > 0.0f ? factor : 0.0f; }
    float alphaAtDeath() const { return alphaAtDeath_; }
    void SetAlphaAtDeath(float factor) { alphaAtDeath_ = Mathf::Clamp01(factor); }

    // Emission.
    bool emissionEnabled() const { return emissionEnabled_; }
    void SetEmissionEnabled(bool enabled) { emissionEnabled_ = enabled; }
    float rateOverTime() const { return rateOverTime_; }
    void SetRateOverTime(float particlesPerSecond);
    void AddBurst(Burst burst) { bursts_.push_back(burst); }
    void ClearBursts() { bursts_.clear(); }

    // Shape: a cone along local +z (angle in degrees from the axis, emitted from a disc of
    // `radius`) or a sphere of `radius` emitting outwards.
    ParticleSystemShape shape() const { return shape_; }
    void SetShape(ParticleSystemShape shape) { shape_ = shape; }
    float shapeAngle() const { return shapeAngle_; }
    void SetShapeAngle(float degrees) { shapeAngle_ = Mathf::Clamp(degrees, 0.0f, 90.0f); }
    float shapeRadius() const { return shapeRadius_; }
    void SetShapeRadius(float metres) { shapeRadius_ = metres > 0.0f ? metres : 0.0f; }

    // How the particles look; "Particles/Alpha Blended" with a soft round texture by default.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material);

    // Playback.
    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Pause() { paused_ = true; }
    void Clear() { particles_.clear(); }
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Playing with emission on: new particles are appearing.
    bool isEmitting() const { return isPlaying() && emissionEnabled_ && !cycleOver_; }
    bool isAlive() const { return isPlaying() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // The seed of the system's own generator; setting it restarts the sequence.
    std::uint64_t randomSeed() const { return seed_; }
    void SetRandomSeed(std::uint64_t seed);

    // Advances the simulation; Update calls it with the frame's scaled time.
    void Simulate(float dt);
    // Where the particles are, in world space (for culling).
    Bounds bounds() const;
    // A particle's position in world space.
    Vector3 WorldPosition(const Particle& particle) const;

    static const std::vector<ParticleSystem*>& running() { return running_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::uint32_t NextRandom();
    float Random01() { return static_cast<float>(NextRandom() >> 8) * (1.0f / 16777216.0f); }
    float Draw(Range r) { return r.min + (r.max - r.min) * Random01(); }
    void Spawn();
    void EmitOverTime(float dt);
    void Age(float dt);

    static inline std::vector<ParticleSystem*> running_;
    static inline std::uint64_t created_ = 0;

    float duration_ = 5.0f;
    bool loop_ = true;
    bool playOnAwake_ = true;
    Range startLifetime_{5.0f, 5.0f};
    Range startSpeed_{5.0f, 5.0f};
    Range startSize_{1.0f, 1.0f};
    Color startColor_ = Color::white();
    Color startColor2_ = Color::white();
    bool randomColor_ = false;
    bool randomStartRotation_ = false;
    Range angularVelocity_{0.0f, 0.0f};
    float gravityModifier_ = 0.0f;
    float drag_ = 0.0f;
    int maxParticles_ = 1000;
    ParticleSystemSimulationSpace simulationSpace_ = ParticleSystemSimulationSpace::Local;
    float sizeAtDeath_ = 1.0f;
    float alphaAtDeath_ = 1.0f;

    bool emissionEnabled_ = true;
    float rateOverTime_ = 10.0f;
    std::vector<Burst> bursts_;
    ParticleSystemShape shape_ = ParticleSystemShape::Cone;
    float shapeAngle_ = 25.0f;
    float shapeRadius_ = 1.0f;
    std::shared_ptr<Material> material_;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool cycleOver_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::uint64_t seed_ = 0;
    std::uint64_t state_ = 0;
};

}  // namespace engine
