#include "services/ServicesContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "services/Constant.h"
#include "services/RewardNode.h"

void RegisterServicesContent() {
    // Once per process: a second call would put back what later content replaced.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Resources::RegisterPrefab("Constant", [] {
        engine::GameObject* object = engine::GameObject::Create("Constant");
        object->AddComponent<Constant>();
        return object;
    });
    engine::Resources::RegisterPrefab("RewardNode", [] {
        engine::GameObject* object = engine::GameObject::Create("RewardNode");
        object->AddComponent<RewardNode>();
        return object;
    });
}
