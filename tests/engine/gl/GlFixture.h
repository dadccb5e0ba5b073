#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/gl/GraphicsModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiModule.h"

namespace engine::test {

// A runtime with the UI and an offscreen window; tests skip when no GL context can be made.
class GlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RenderSettings::Reset();
        runtime_ = std::make_unique<Runtime>();
        runtime_->AddModule(std::make_unique<UiModule>());
        GraphicsOptions options;
        options.offscreen = true;
        options.width = 640;
        options.height = 360;
        auto graphics = GraphicsModule::Create(options);
        if (!graphics) GTEST_SKIP() << "no OpenGL context";
        graphics_ = runtime_->AddModule(std::move(graphics));
    }
    void TearDown() override { runtime_.reset(); }

    // The last finished frame.
    std::unique_ptr<Texture2D> Frame() {
        auto frame = std::make_unique<Texture2D>(1, 1);
        EXPECT_TRUE(graphics_->ReadScreen(*frame));
        return frame;
    }

    std::unique_ptr<Runtime> runtime_;
    GraphicsModule* graphics_ = nullptr;
};

}  // namespace engine::test
