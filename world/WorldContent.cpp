/*
 * Binds resource names to the functions that make the city's models, textures and effects, so
 * other code can ask for them by name alone. The names are the contract with that code, and the
 * numbers in them are passed on to the makers.
 */
#include "world/WorldContent.h"

#include <string>

#include "engine/core/Resources.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Texture2D.h"
#include "world/CarModels.h"
#include "world/CityCache.h"
#include "world/MinimapImage.h"
#include "world/ReflectionCubes.h"
#include "world/TireModels.h"
#include "world/WorldEffects.h"

void RegisterWorldContent() {
    // Once per process: a second call would put back what later content replaced.
    static bool registered = false;
    if (registered) return;
    registered = true;
    using engine::Resources;
    for (int n = 0; n < city::ReflectionCubes::kCount; ++n) {
        // The lambdas capture n by value, as a reference would dangle once the loop ends.
        Resources::RegisterAsset<engine::Cubemap>("renderer/cuberenderer" + std::to_string(n),
                                                  [n] { return city::ReflectionCubes::Make(n); });
    }
    for (int n = 0; n < city::TireModels::kCount; ++n) {
        Resources::RegisterPrefab("tire/Tire" + std::to_string(n),
                                  [n] { return city::TireModels::Build(n); });
    }
    // Cars count from 1 up to and including kCount, unlike the tyres and cubes, which start at 0.
    for (int n = 1; n <= city::CarModels::kCount; ++n) {
        Resources::RegisterPrefab("carModel/Car" + std::to_string(n),
                                  [n] { return city::CarModels::Build(n).root; });
    }
    Resources::RegisterPrefab("Fade", city::WorldEffects::Fade);
    Resources::RegisterPrefab("effects/WaterSplash", city::WorldEffects::WaterSplash);
    Resources::RegisterPrefab("effects/StarBurst", city::WorldEffects::StarBurst);
    Resources::RegisterAsset<engine::Texture2D>("map/FreeFlight", [] {
        // A minimap already held by the cached city is preferred to drawing one from its layout.
        // The local named city doesn't hide the namespace, because a name before :: is looked up
        // only among namespaces and types.
        const city::CityCache::City& city = city::CityCache::FreeFlight();
        return city.minimap ? city.minimap : city::MinimapImage::Draw(city.layout);
    });
}
