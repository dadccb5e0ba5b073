#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

class Sound : public RuntimeModule {};
class Physics3D : public RuntimeModule {};
class LoudSound : public Sound {};

// Lookups are remembered, so a module added after one was asked for must still be found, and one
// being torn down must not be handed out.
TEST(ModuleLookupTest, ModulesAddedLaterAreFoundAndTheFirstMatchWins) {
    Runtime runtime;
    EXPECT_EQ(runtime.GetModule<Sound>(), nullptr);
    auto* loud = runtime.AddModule(std::make_unique<LoudSound>());
    EXPECT_EQ(runtime.GetModule<Sound>(), loud) << "a subclass answers for its base";
    EXPECT_EQ(runtime.GetModule<Physics3D>(), nullptr);
    auto* physics = runtime.AddModule(std::make_unique<Physics3D>());
    runtime.AddModule(std::make_unique<Sound>());
    EXPECT_EQ(runtime.GetModule<Physics3D>(), physics);
    EXPECT_EQ(runtime.GetModule<Sound>(), loud) << "the first added";
    EXPECT_EQ(runtime.GetModule<LoudSound>(), loud);
}

// A module that asks for another while the runtime is torn down sees only those still there.
class Watcher : public RuntimeModule {
public:
    explicit Watcher(Runtime& runtime, bool& sawPhysics) : runtime_(runtime), saw_(sawPhysics) {}
    ~Watcher() override { saw_ = runtime_.GetModule<Physics3D>() != nullptr; }

private:
    Runtime& runtime_;
    bool& saw_;
};

TEST(ModuleLookupTest, ATornDownModuleIsNotHandedOut) {
    bool sawPhysics = true;
    {
        auto runtime = std::make_unique<Runtime>();
        runtime->AddModule(std::make_unique<Watcher>(*runtime, sawPhysics));
        runtime->AddModule(std::make_unique<Physics3D>());
        EXPECT_NE(runtime->GetModule<Physics3D>(), nullptr);
    }
    EXPECT_FALSE(sawPhysics) << "modules go in reverse order, the physics before the watcher";
}

}  // namespace
}  // namespace engine
