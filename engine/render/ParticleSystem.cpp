/*
 * Runs a particle effect on the CPU. Update hands the frame time to Simulate, which cuts it into
 * short steps; each step ages the live particles first and then, while the system plays, emits new
 * ones through Emit and Spawn. Play and Stop set the flags that Simulate reads, so a stopped
 * system still ages what is left. The random numbers come from the system's own state_, which
 * makes the order of draws in Spawn part of the result. Systems list themselves in running_ while
 * enabled.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/BuiltinTextures.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// Makes a usable range from any input: a non-finite min becomes 0, a non-finite max becomes min,
// and reversed ends are swapped. {5, 2} gives {2, 5}.
ParticleSystem::Range Sorted(ParticleSystem::Range r) {
    if (!std::isfinite(r.min)) r.min = 0.0f;
    if (!std::isfinite(r.max)) r.max = r.min;
    if (r.max < r.min) std::swap(r.min, r.max);
    return r;
}

}  // namespace

ParticleSystem::ParticleSystem() {
    // The creation count gives each system a different default seed, repeatable as long as systems
    // are created in the same order.
    SetRandomSeed(0x2545F4914F6CDD1DULL + 0x9E3779B97F4A7C15ULL * ++created_);
    auto material = std::make_shared<Material>(Shader::Find("Particles/Alpha Blended"));
    material->SetMainTexture(BuiltinTextures::softDisc());
    material_ = std::move(material);
}

ParticleSystem::~ParticleSystem() {
    // The list holds raw pointers, so a destroyed system must not stay in it.
    std::erase(running_, this);
}

void ParticleSystem::Awake() {
    if (playOnAwake_) Play();
}

// An effect switched off and on again plays from its start, as a fresh one would.
void ParticleSystem::OnEnable() {
    if (std::find(running_.begin(), running_.end(), this) == running_.end())
        running_.push_back(this);
    // If Awake has already started the system, this finds playing_ set and leaves the cycle time
    // alone; after OnDisable it starts from zero.
    if (playOnAwake_) Play();
}

void ParticleSystem::OnDisable() {
    std::erase(running_, this);
    Stop(true);
}

void ParticleSystem::Update() {
    if (Application::showsPictures()) Simulate(Time::deltaTime());
}

void ParticleSystem::SetStartLifetime(Range seconds) {
    startLifetime_ = Sorted(seconds);
    // A new particle must have some life left when Age tests it. Max is raised after min, so the
    // order holds: {-2, 0} becomes {0.001, 0.001}.
    startLifetime_.min = std::max(startLifetime_.min, 0.001f);
    startLifetime_.max = std::max(startLifetime_.max, startLifetime_.min);
}
void ParticleSystem::SetStartSpeed(Range metresPerSecond) {
    startSpeed_ = Sorted(metresPerSecond);
}
void ParticleSystem::SetStartSize(Range metres) {
    startSize_ = Sorted(metres);
    startSize_.min = std::max(startSize_.min, 0.0f);
    startSize_.max = std::max(startSize_.max, 0.0f);
}

void ParticleSystem::SetStartColor(const Color& color) {
    startColor_ = color;
    randomColor_ = false;
}

void ParticleSystem::SetStartColorRandomBetween(const Color& a, const Color& b) {
    startColor_ = a;
    startColor2_ = b;
    randomColor_ = true;
}

void ParticleSystem::SetDrag(float drag) {
    drag_ = std::isfinite(drag) ? Mathf::Clamp01(drag) : 0.0f;
}

void ParticleSystem::SetRateOverTime(float particlesPerSecond) {
    // The rate must be finite and not negative because EmitOverTime adds it to a debt that it
    // converts to int.
    rateOverTime_ = std::isfinite(particlesPerSecond) ? std::max(particlesPerSecond, 0.0f) : 0.0f;
}

void ParticleSystem::SetMaterial(std::shared_ptr<Material> material) {
    if (material) material_ = std::move(material);
}

void ParticleSystem::Play() {
    // Pause leaves playing_ set, so Play after a pause resumes mid-cycle, while Play after a stop
    // or a finished cycle starts over.
    if (!playing_ || cycleOver_) {
        time_ = 0.0f;
        emitDebt_ = 0.0f;
        cycleOver_ = false;
    }
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    paused_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::SetRandomSeed(std::uint64_t seed) {
    seed_ = seed;
    state_ = seed * 6364136223846793005ULL + 1442695040888963407ULL;
}

// PCG32: the system's own stream, independent of the game's generator.
std::uint32_t ParticleSystem::NextRandom() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by rot. The mask keeps the left shift below 32, which matters when rot is 0: a
    // shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

void ParticleSystem::Emit(int count) {
    // Particles over the cap are dropped, not queued: with 990 alive and a cap of 1000, Emit(25)
    // adds 10.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles_; ++i) Spawn();
}

// Draw uses up a random number even when min equals max, but colour and rotation use one only when
// switched on, so toggling them shifts the values that later particles get.
void ParticleSystem::Spawn() {
    Particle p;
    Vector3 direction;
    Vector3 origin;
    if (shape_ == ParticleSystemShape::Cone) {
        const float spin = Random01() * 2.0f * Mathf::PI;
        // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        const float disc = shapeRadius_ * std::sqrt(Random01());
        origin = {disc * std::cos(spin), disc * std::sin(spin), 0.0f};
        const float tilt = shapeAngle_ * Mathf::Deg2Rad * std::sqrt(Random01());
        // Shares spin with the origin, so particles lean away from the axis on the side where they
        // start.
        direction = {std::sin(tilt) * std::cos(spin), std::sin(tilt) * std::sin(spin),
                     std::cos(tilt)};
    } else {
        const float z = Random01() * 2.0f - 1.0f, spin = Random01() * 2.0f * Mathf::PI;
        // An even z with an even spin covers the sphere evenly. The max guards the root against a
        // tiny negative from rounding.
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {ring * std::cos(spin), ring * std::sin(spin), z};
        // The cube root fills the volume evenly: a draw of 0.125 gives half the radius, which
        // encloses an eighth of the volume.
        origin = direction * (shapeRadius_ * std::cbrt(Random01()));
    }
    p.velocity = direction * Draw(startSpeed_);
    p.position = origin;
    // World particles are transformed once, here, and no longer follow the object; local ones are
    // transformed when WorldPosition is asked.
    if (simulationSpace_ == ParticleSystemSimulationSpace::World) {
        p.position = transform()->TransformPoint(origin);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    p.startLifetime = p.remainingLifetime = Draw(startLifetime_);
    p.startSize = Draw(startSize_);
    p.startColor = randomColor_ ? Color::Lerp(startColor_, startColor2_, Random01()) : startColor_;
    p.rotation = randomStartRotation_ ? Random01() * 360.0f : 0.0f;
    p.angularVelocity = Draw(angularVelocity_);
    particles_.push_back(p);
}

void ParticleSystem::EmitOverTime(float dt) {
    const float before = time_;
    time_ += dt;
    for (const Burst& burst : bursts_) {
        if (burst.time >= before && burst.time < time_) Emit(burst.count);
    }
    if (emissionEnabled_) {
        emitDebt_ += rateOverTime_ * dt;
        // The margin absorbs rounding, so 30 steps of 1/30 s at 8 per second make 8, not 7.
        const int count = static_cast<int>(emitDebt_ + 1e-4f);
        // The fraction carries over to the next step. The whole count is paid off even if Emit
        // hits the cap, so a full system builds up no backlog.
        emitDebt_ -= static_cast<float>(count);
        Emit(count);
    }
    if (time_ >= duration_) {
        if (loop_) {
            time_ = std::fmod(time_, duration_);
        } else {
            cycleOver_ = true;
            playing_ = false;
        }
    }
}

void ParticleSystem::Age(float dt) {
    // Gravity pulls along world -y; local-space particles see it turned into their frame.
    Vector3 gravity = Vector3::down() * (kGravity * gravityModifier_);
    if (simulationSpace_ == ParticleSystemSimulationSpace::Local) {
        gravity = transform()->InverseTransformDirection(gravity);
    }
    // Raising to the power dt makes drag independent of step length: drag 0.5 keeps 0.5 of the
    // speed over one second, or about 0.707 over each half second.
    const float keep = std::pow(1.0f - drag_, dt);
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        // Velocity changes before position, so the move below already uses the new speed; swapping
        // them would alter every path under gravity or drag.
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

void ParticleSystem::Simulate(float dt) {
    // An infinite dt would never be used up by the loop below.
    if (!std::isfinite(dt) || dt <= 0.0f || paused_) return;
    // Long steps (a prewarm, a hitch) are cut up, or everything emitted in them would start
    // from the same point at the same moment.
    constexpr float kMaxStep = 1.0f / 30.0f;
    while (dt > 0.0f) {
        const float step = std::min(dt, kMaxStep);
        // Ageing comes first, so particles born in this step start unmoved and with full life. A
        // dt of 0.05 s runs as 1/30 s and then about 1/60 s.
        Age(step);
        // Tested in each step because EmitOverTime can end the cycle partway through a long dt.
        if (playing_ && !cycleOver_) EmitOverTime(step);
        dt -= step;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return simulationSpace_ == ParticleSystemSimulationSpace::World
               ? particle.position
               : transform()->TransformPoint(particle.position);
}

Bounds ParticleSystem::bounds() const {
    // Starts as a point at the object, so an empty system still has a valid box there.
    Bounds b(transform()->position(), Vector3::zero());
    for (const Particle& p : particles_) {
        // Takes the larger of the start and end sizes whatever the particle's age: start size 2
        // with sizeAtDeath_ 3 gives 6.
        const float r = p.startSize * std::max(1.0f, sizeAtDeath_);
        b.Encapsulate(Bounds(WorldPosition(p), Vector3(r, r, r)));
    }
    return b;
}

}  // namespace engine
