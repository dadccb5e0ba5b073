#pragma once

namespace engine {

// Whether a scene query reports trigger volumes. UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
