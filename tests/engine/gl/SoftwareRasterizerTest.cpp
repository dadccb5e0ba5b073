#include <gtest/gtest.h>

#include "engine/render/RenderQuality.h"
#include "tests/engine/gl/GlFixture.h"

namespace engine {
namespace {

class SoftwareRasterizerTest : public test::GlFixture {};

// Multisampling costs a CPU rasteriser three to four times a frame's raster time.
TEST_F(SoftwareRasterizerTest, TakesNoMultisamplingAtAnySetting) {
    if (!GraphicsModule::SoftwareRasterizer()) GTEST_SKIP() << "a GPU draws here";
    for (int samples : {0, 2, 4, 8}) {
        RenderQuality::SetAntiAliasing(samples);
        EXPECT_EQ(RenderQuality::antiAliasingInUse(), 0) << samples;
    }
    RenderQuality::SetAntiAliasing(4);
}

}  // namespace
}  // namespace engine
