#pragma once

#include <initializer_list>
#include <iterator>
#include <string>

// GLSL 3.30 sources of the renderer's programs: each stage's body, and the pieces several of
// them share.
namespace engine::glsl {

// A stage's whole source: the version line, the shared pieces it calls, then its body.
inline std::string Source(std::initializer_list<const char*> parts) {
    std::string source = "#version 330 core\n";
    for (const char* part : parts) source += part;
    return source;
}

// The compile-time switches of the programs (GlProgramVariants), one #define each. The fog
// modes exclude one another. VERTEX_LIT builds the lowest preset's variant of a program: light,
// fog and the reflection's colour worked out per vertex, so a pixel costs a texture read and two
// blends.
enum Switch : unsigned {
    kFogLinear = 1u << 0,
    kFogExponential = 1u << 1,
    kFogExponentialSquared = 1u << 2,
    kVertexLit = 1u << 3,
    kLit = 1u << 4,
    kVertexColors = 1u << 5,
    kReflect = 1u << 6,
    kCutoff = 1u << 7,
};

inline std::string Defines(unsigned switches) {
    static constexpr const char* kNames[] = {"FOG_LINEAR", "FOG_EXP",       "FOG_EXP2",
                                             "VERTEX_LIT", "LIT",           "VERTEX_COLORS",
                                             "REFLECT",    "CUTOFF"};
    std::string defines;
    for (unsigned bit = 0; bit < std::size(kNames); ++bit) {
        if (switches & (1u << bit)) defines += std::string("#define ") + kNames[bit] + "\n";
    }
    return defines;
}

inline constexpr const char* kMainVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uNormalMatrix;
uniform vec4 uMainST;
uniform int uBackground;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vVertexLight;
#ifdef VERTEX_LIT
uniform float uReflectivity;
uniform samplerCube uCube;
out vec3 vReflection;
out float vReflectivity;
out float vFog;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = normalize(mat3(uNormalMatrix) * aNormal);
    vUv = aUv * uMainST.xy + uMainST.zw;
    vColor = aColor;
    vVertexLight = sunLight(vNormal);
#ifdef VERTEX_LIT
#ifndef VERTEX_COLORS
    vColor = vec4(1.0);
#endif
#ifndef LIT
    vVertexLight = vec3(1.0);
#endif
    vReflection = vec3(0.0);
    vReflectivity = 0.0;
#ifdef REFLECT
    vReflection = texture(uCube, reflect(normalize(world.xyz - uCameraPos), vNormal)).rgb;
    vReflectivity = uReflectivity;
#endif
    vFog = fogFactor(world.xyz);
#endif
    gl_Position = uViewProj * world;
    if (uBackground != 0) gl_Position.z = gl_Position.w;
}
)";

inline constexpr const char* kFogFunction = R"(
uniform vec3 uFogParams;
uniform vec3 uFogColor;
uniform vec3 uCameraPos;
// 1 where the fog leaves a colour as it is, 0 where the fog's colour covers it.
float fogFactor(vec3 worldPos) {
    float d = length(worldPos - uCameraPos);
#if defined(FOG_LINEAR)
    return uFogParams.z > uFogParams.y ? clamp((uFogParams.z - d) / (uFogParams.z - uFogParams.y), 0.0, 1.0)
                                       : (d >= uFogParams.z ? 0.0 : 1.0);
#elif defined(FOG_EXP)
    return exp(-uFogParams.x * d);
#elif defined(FOG_EXP2)
    float x = uFogParams.x * d;
    return exp(-x * x);
#else
    return 1.0;
#endif
}
vec3 applyFog(vec3 color, vec3 worldPos) {
#if defined(FOG_LINEAR) || defined(FOG_EXP) || defined(FOG_EXP2)
    return mix(uFogColor, color, fogFactor(worldPos));
#else
    return color;
#endif
}
)";

// One lighting model for every lit program, per vertex or per pixel, so the presets only trade
// where it is evaluated, never how the city looks under the sun.
inline constexpr const char* kSunLightFunction = R"(
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
vec3 sunLight(vec3 normal) { return uAmbient + uLightColor * max(dot(normal, -uLightDir), 0.0); }
)";

inline constexpr const char* kMainFragment = R"(
uniform sampler2D uMainTex;
uniform samplerCube uCube;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uReflectivity;
uniform float uCutoff;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vVertexLight;
out vec4 oColor;
#ifdef VERTEX_LIT
in vec3 vReflection;
in float vReflectivity;
in float vFog;
void main() {
    vec4 c = texture(uMainTex, vUv) * uColor * vColor;
#ifdef CUTOFF
    if (c.a < uCutoff) discard;
#endif
    c.rgb = mix(c.rgb * vVertexLight, vReflection, vReflectivity) + uEmission;
    oColor = vec4(mix(uFogColor, c.rgb, vFog), c.a);
}
#else
void main() {
    vec4 c = texture(uMainTex, vUv) * uColor;
#ifdef VERTEX_COLORS
    c *= vColor;
#endif
#ifdef CUTOFF
    if (c.a < uCutoff) discard;
#endif
#ifdef LIT
    c.rgb *= sunLight(normalize(vNormal));
#endif
#ifdef REFLECT
    vec3 n = normalize(vNormal);
    vec3 view = normalize(vWorldPos - uCameraPos);
    c.rgb = mix(c.rgb, texture(uCube, reflect(view, n)).rgb, uReflectivity);
#endif
    c.rgb += uEmission;
    oColor = vec4(applyFog(c.rgb, vWorldPos), c.a);
}
#endif
)";

inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProj * vec4(corner, -1.0, 1.0);
    vec4 farPoint = uInverseViewProj * vec4(corner, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform int uUseCube;
uniform samplerCube uCube;
in vec3 vDirection;
out vec4 oColor;
void main() {
    vec3 d = normalize(vDirection);
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(d.y)) : mix(uHorizon, uGround, min(1.0, -d.y * 4.0));
    if (uUseCube != 0) c = texture(uCube, d).rgb;
    oColor = vec4(c, 1.0);
}
)";

inline constexpr const char* kTerrainVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vControlUv;
out vec2 vLocal;
out vec3 vVertexLight;
#ifdef VERTEX_LIT
out float vFog;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = aNormal;
    vControlUv = aUv;
    vLocal = aPosition.xz;
    vVertexLight = sunLight(normalize(aNormal));
#ifdef VERTEX_LIT
    vFog = fogFactor(world.xyz);
#endif
    gl_Position = uViewProj * world;
}
)";

// What both terrain fragment programs take from the terrain's vertex program.
inline constexpr const char* kTerrainFragmentInputs = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vControlUv;
in vec2 vLocal;
in vec3 vVertexLight;
#ifdef VERTEX_LIT
in float vFog;
#endif
out vec4 oColor;
)";

inline constexpr const char* kTerrainFragment = R"(
uniform sampler2D uControl;
uniform sampler2D uLayer0;
uniform sampler2D uLayer1;
uniform sampler2D uLayer2;
uniform sampler2D uLayer3;
uniform vec4 uTile0;
uniform vec4 uTile1;
uniform vec4 uTile2;
uniform vec4 uTile3;
uniform vec3 uAverage0;
uniform vec3 uAverage1;
uniform vec3 uAverage2;
uniform vec3 uAverage3;
uniform int uLayerCount;
uniform float uBasemapDistance;
uniform float uDetailDistance;
uniform float uDetailDensity;
vec3 layer(sampler2D tex, vec4 tile, vec3 average, float far) {
    vec3 near = texture(tex, vLocal / tile.xy + tile.zw).rgb;
    return mix(near, average, far);
}
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
    vec4 w = texture(uControl, vControlUv);
    float d = length(vWorldPos - uCameraPos);
    float far = uBasemapDistance > 0.0 ? smoothstep(uBasemapDistance * 0.8, uBasemapDistance, d) : 1.0;
    vec3 c = vec3(0.5);
    if (uLayerCount > 0) {
        c = layer(uLayer0, uTile0, uAverage0, far) * w.r;
        if (uLayerCount > 1) c += layer(uLayer1, uTile1, uAverage1, far) * w.g;
        if (uLayerCount > 2) c += layer(uLayer2, uTile2, uAverage2, far) * w.b;
        if (uLayerCount > 3) c += layer(uLayer3, uTile3, uAverage3, far) * w.a;
        float total = uLayerCount > 3 ? w.r + w.g + w.b + w.a
                    : uLayerCount > 2 ? w.r + w.g + w.b : uLayerCount > 1 ? w.r + w.g : w.r;
        c /= max(total, 0.001);
    }
    // Detail: a fine speckle of grass blades near the viewer, fading out at the detail distance.
    if (uDetailDensity > 0.0 && d < uDetailDistance) {
        float speckle = hash(floor(vLocal * 6.0));
        float fade = 1.0 - smoothstep(uDetailDistance * 0.6, uDetailDistance, d);
        c *= mix(1.0, 0.75 + 0.5 * speckle, fade * uDetailDensity);
    }
    c *= sunLight(normalize(vNormal));
    oColor = vec4(applyFog(c, vWorldPos), 1.0);
}
)";

// What a tree carries per instance, as both tree programs read the one instance buffer layout
// (attribute 4: foot and height; 5: width and fade; 6: the leaves' tint), and what both hand on.
inline constexpr const char* kTreeInstanceInputs = R"(
layout(location = 4) in vec4 aFoot;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec4 aTint;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out float vFade;
)";

// Trees: a model scaled per instance, lit per vertex; or a card turning about the trunk towards
// the viewer. Fading trees drop a screen-door share of their pixels: models keep the pixels under
// their fade, cards the others, so a tree crossing over is never drawn twice in one pixel.
inline constexpr const char* kTreeVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec3 aColor;
out vec3 vColor;
void main() {
    vec3 world = aFoot.xyz + vec3(aPosition.x * aShape.x, aPosition.y * aFoot.w, aPosition.z * aShape.x);
    vWorldPos = world;
    vec3 n = normalize(vec3(aNormal.x / aShape.x, aNormal.y / aFoot.w, aNormal.z / aShape.x));
    vColor = aColor * aTint.rgb * sunLight(n);
    vFade = aShape.y;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// A fixed pattern of thresholds over the screen's pixels, for the trees' cross-fade.
inline constexpr const char* kScreenDoorFunction = R"(
float screenDoor() { return fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))); }
)";

inline constexpr const char* kTreeFragment = R"(
in vec3 vWorldPos;
in vec3 vColor;
in float vFade;
out vec4 oColor;
void main() {
    if (screenDoor() >= vFade) discard;
    oColor = vec4(applyFog(vColor, vWorldPos), 1.0);
}
)";

inline constexpr const char* kTreeCardVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform vec3 uCameraPos;
out vec2 vUv;
out vec3 vLight;
void main() {
    vec3 toEye = uCameraPos - aFoot.xyz;
    vec3 across = normalize(vec3(toEye.z, 0.0, -toEye.x) + vec3(1e-5, 0.0, 0.0));
    vec3 world = aFoot.xyz + across * (aCorner.x * aShape.x * 1.25) + vec3(0.0, aCorner.y * aFoot.w, 0.0);
    vWorldPos = world;
    vUv = vec2(aCorner.x + 0.5, aCorner.y);
    vLight = aTint.rgb * (uAmbient + uLightColor * 0.8);
    vFade = aShape.y;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kTreeCardFragment = R"(
uniform sampler2D uCard;
in vec3 vWorldPos;
in vec2 vUv;
in vec3 vLight;
in float vFade;
out vec4 oColor;
void main() {
    vec4 c = texture(uCard, vUv);
    if (c.a < 0.5 || screenDoor() < 1.0 - vFade) discard;
    oColor = vec4(applyFog(c.rgb * vLight, vWorldPos), 1.0);
}
)";

// A terrain tile beyond the splat layers' reach, or any tile at the lowest preset: its baked
// colour picture (the layers' averages), lit and fogged.
inline constexpr const char* kTerrainBakedFragment = R"(
uniform sampler2D uBaked;
void main() {
    vec3 c = texture(uBaked, vControlUv).rgb;
#ifdef VERTEX_LIT
    oColor = vec4(mix(uFogColor, c * vVertexLight, vFog), 1.0);
#else
    oColor = vec4(applyFog(c * sunLight(normalize(vNormal)), vWorldPos), 1.0);
#endif
}
)";

}  // namespace engine::glsl
