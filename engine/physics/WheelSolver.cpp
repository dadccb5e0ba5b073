#include "engine/physics/WheelSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Rolling resistance as a fraction of the load, so a coasting car comes to rest.
constexpr float RollingResistance = 0.012f;
// Below this contact speed the tyre grips fully in every direction (static friction).
constexpr float StaticSpeed = 1.0f;
// Slip angles are measured against at least this forward speed, so a car crawling sideways
// at low speed does not read as sliding.
constexpr float SlipAngleMinSpeed = 0.5f;

float Sign(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}

}  // namespace

float WheelSolver::Load(const Input& in) {
    float load = in.spring.spring * in.compression + in.spring.damper * in.compressionSpeed;
    const float overTravel = in.compression - in.suspensionDistance;
    if (overTravel > 0.0f) load += in.spring.spring * 10.0f * overTravel;
    return std::max(load, 0.0f);
}

WheelSolver::Output WheelSolver::Solve(const Input& in) {
    Output out;
    out.load = Load(in);
    const float dt = std::max(in.dt, 1e-4f);
    const float radius = std::max(in.radius, 0.01f);
    const float capF = std::max(out.load * in.forward.extremumValue * in.forward.stiffness, 1e-3f);
    const float capS =
        std::max(out.load * in.sideways.extremumValue * in.sideways.stiffness, 1e-3f);
    const float vf = in.forwardSpeed;
    const float vs = in.sideSpeed;
    const float speed = std::hypot(vf, vs);

    const float stopF = -in.forwardMass * (vf / dt + in.forwardGravity);
    const float brakeMax = std::max(in.brakeTorque, 0.0f) / radius + RollingResistance * out.load;
    const float brake = Mathf::Clamp(stopF, -brakeMax, brakeMax);
    const float drive = in.motorTorque / radius;
    const float latCancel = -in.sideMass * (vs / dt + in.sideGravity);

    const float slipAngle = std::atan2(std::fabs(vs), std::max(std::fabs(vf), SlipAngleMinSpeed));
    const float staticGrip = capS * Mathf::Clamp01(1.0f - speed / StaticSpeed);
    const float latGrip = std::max(out.load * in.sideways.Evaluate(slipAngle), staticGrip);
    out.sidewaysSlip = Sign(vs) * slipAngle;

    out.locked = in.brakeTorque / radius > capF && std::fabs(stopF) > capF && std::fabs(vf) > 0.5f;
    if (out.locked) {
        // A locked tyre slides: its friction opposes the contact's motion, sideways included,
        // which is what lets a handbraked rear axle step out.
        const float slideF = out.load * in.forward.asymptoteValue * in.forward.stiffness;
        const float slideS = out.load * in.sideways.asymptoteValue * in.sideways.stiffness;
        const float inv = speed > 1e-4f ? 1.0f / speed : 0.0f;
        out.forwardForce =
            Mathf::Clamp(stopF, -slideF * std::fabs(vf) * inv, slideF * std::fabs(vf) * inv);
        out.sideForce =
            Mathf::Clamp(latCancel, -slideS * std::fabs(vs) * inv, slideS * std::fabs(vs) * inv);
        out.forwardSlip = -Sign(vf) * in.forward.asymptoteSlip;
        out.sliding = true;
        return out;
    }

    float lon = drive + brake;
    const float overload = std::fabs(lon) / capF;
    if (overload > 1.0f) {
        lon = Sign(lon) * capF * in.forward.SlidingFraction(overload);
        out.spinning = true;
    }
    out.forwardSlip = (drive + brake) / capF * in.forward.extremumSlip;
    float lat = Mathf::Clamp(latCancel, -latGrip, latGrip);
    const float ellipse = (lon / capF) * (lon / capF) + (lat / capS) * (lat / capS);
    if (ellipse > 1.0f) {
        const float scale = 1.0f / std::sqrt(ellipse);
        lon *= scale;
        lat *= scale;
    }
    out.forwardForce = lon;
    out.sideForce = lat;
    out.sliding = out.spinning || (slipAngle > in.sideways.extremumSlip && speed > StaticSpeed);
    return out;
}

}  // namespace engine
