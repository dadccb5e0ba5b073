#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gl/GlProgram.h"

namespace engine {

// What every program of one camera's view shares: the projection, the eye, the sun, ambient
// light and fog.
struct GlFrame {
    Matrix4x4 viewProjection;
    Vector3 cameraPosition;
    bool vertexLit = false;
    unsigned fog = 0;           // the scene's fog as a program switch (glsl::kFog*), 0 for none
    std::uint64_t serial = 0;   // a new number for every camera drawn
};

// One program's sources built with compile-time switches (glsl::Switch), each combination on
// first use. A software rasterizer runs every branch of a shader whether it is taken or not, so
// what a uniform would switch off still costs every pixel; a switch left out costs nothing.
class GlProgramVariants {
public:
    // `prepare` runs once on every program built, in use (sampler units).
    GlProgramVariants(std::string name, std::vector<const char*> vertexParts,
                      std::vector<const char*> fragmentParts,
                      std::function<void(GlProgram&)> prepare = {});

    // Whether the program without switches built (a broken source shows there first).
    bool valid() const;
    // The program with these switches, in use, carrying the frame's light, fog and camera.
    GlProgram& Use(unsigned switches, const GlFrame& frame);
    // The same for a caller that sets every uniform it reads itself (screen overlays).
    GlProgram& Use(unsigned switches);
    // The scene's fog (RenderSettings) as a switch.
    static unsigned FogSwitch();

private:
    struct Variant {
        std::unique_ptr<GlProgram> program;
        std::uint64_t frame = 0;  // the serial of the frame its uniforms carry
    };
    Variant& Get(unsigned switches);
    static void ApplyFrame(GlProgram& program, const GlFrame& frame);

    std::string name_;
    std::vector<const char*> vertexParts_;
    std::vector<const char*> fragmentParts_;
    std::function<void(GlProgram&)> prepare_;
    std::unordered_map<unsigned, Variant> variants_;
};

}  // namespace engine
