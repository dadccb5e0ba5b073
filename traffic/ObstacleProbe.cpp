#include "traffic/ObstacleProbe.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit.h"

using engine::Vector3;

float ObstacleProbe::Ray(const engine::Transform& car, const engine::Rigidbody* self,
                         const Vector3& origin, float angle, int length, float strength,
                         int layers, bool& hit) {
    if (length <= 0) return 0.0f;
    engine::PhysicsModule* physics = engine::PhysicsModule::Find();
    if (!physics) return 0.0f;
    const Vector3 direction = engine::Quaternion::AngleAxis(angle, car.up()) * car.forward();
    engine::QueryFilter filter;
    filter.layerMask = layers;
    filter.hitTriggers = false;
    // The ray starts inside the car: leaving its own body out spares testing every part of it.
    filter.ignoreBody = self;
    for (const engine::RaycastHit& h :
         physics->queries().RaycastAll(origin, direction, static_cast<float>(length), filter)) {
        // The car's own colliders do not count; the traffic's cars share a container, so "the
        // same root object" would not tell them apart.
        const engine::Collider* c = h.collider();
        if (!c || c->transform()->IsChildOf(&car)) continue;
        hit = true;
        return strength * (1.0f - h.distance / static_cast<float>(length));
    }
    return 0.0f;
}

ObstacleProbe::Result ObstacleProbe::Cast(const engine::Transform& car,
                                          const engine::Rigidbody* self, float height, int layers,
                                          const Lengths& lengths) {
    // The world position: a car's local one may be relative to a container.
    const Vector3 p = car.position();
    const Vector3 origin{p.x, height, p.z};
    Result r;
    r.sum = Ray(car, self, origin, 25.0f, lengths.wide, -0.5f, layers, r.hit) +
            Ray(car, self, origin, -25.0f, lengths.wide, 0.5f, layers, r.hit) +
            Ray(car, self, origin, 7.0f, lengths.tight, -1.0f, layers, r.hit) +
            Ray(car, self, origin, -7.0f, lengths.tight, 1.0f, layers, r.hit) +
            Ray(car, self, origin, 90.0f, lengths.side, -1.0f, layers, r.hit) +
            Ray(car, self, origin, -90.0f, lengths.side, 1.0f, layers, r.hit);
    return r;
}
