/*
 * Builds each garage car by joining the city model with its unlock terms, and registers one
 * builder per car under a prefab name, so instantiating carModel/CarN yields the finished model.
 */
#include "garage/GarageCars.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/MeshCollider.h"
#include "garage/CarInfo.h"
#include "world/CarModels.h"

// The car number indexes kTerms, so a model without a row would read past its end.
static_assert(std::size(GarageCars::kTerms) == city::CarModels::kCount);

engine::GameObject* GarageCars::BuildModel(int number) {
    const city::CarParts parts = city::CarModels::Build(number);
    const Terms& terms = kTerms[parts.design->number - 1];
    auto* info = parts.root->AddComponent<CarInfo>();
    info->ID = "car" + std::to_string(parts.design->number);
    info->Acc100 = parts.design->acc100;
    info->Speed100 = parts.design->speed100;
    info->Hand100 = parts.design->hand100;
    info->MainTexture = std::make_shared<engine::Material>();
    info->MainTexture->SetMainTexture(city::CarModels::Livery(number));
    info->BodyRenderer = parts.bodyRenderer;
    info->matIndex = parts.bodyMaterialIndex;
    info->StarToUnlock = terms.price;
    info->TimeToUnlock = terms.waitDays > 0;
    // Car 6, with terms {0, 3}, gets the flag and 3 days; the other cars get no flag and a day
    // count of 1.
    info->TimeToUnlockDay = terms.waitDays > 0 ? terms.waitDays : 1;
    for (int i = 0; i < 4; ++i) info->wheels[i] = parts.wheels[i];
    parts.body->AddComponent<engine::MeshCollider>()->SetSharedMesh(
        city::CarModels::PaintableSurface(number));
    return parts.root;
}

void GarageCars::Register() {
    for (int n = 1; n <= city::CarModels::kCount; ++n) {
        // n is captured by value, so each builder keeps its own number after the loop moves on.
        engine::Resources::RegisterPrefab("carModel/Car" + std::to_string(n),
                                          [n] { return BuildModel(n); });
    }
}
