#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

class Plain : public Component {};
class Script : public Behaviour {};
class DerivedScript : public Script {};

// Contact callbacks go to the behaviours of an object, in the order they were added.
TEST(ComponentSearchTest, BehavioursAreListedInOrderAndNothingElse) {
    Runtime runtime;
    GameObject* go = GameObject::Create("Car");
    auto* first = go->AddComponent<DerivedScript>();
    go->AddComponent<Plain>();
    auto* second = go->AddComponent<Script>();
    EXPECT_EQ(go->GetComponents<Behaviour>(), (std::vector<Behaviour*>{first, second}));
    EXPECT_EQ(go->GetComponents<Script>(), (std::vector<Script*>{first, second}));
    EXPECT_EQ(go->GetComponents<Component>().size(), 4u) << "the transform, and the three added";
}

}  // namespace
}  // namespace engine
