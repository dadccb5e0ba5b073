// Frame costs of the renderer on the machine's GL (llvmpipe when there is no GPU) and of the CPU
// paths that run headless: draw-list collection, JPEG body files, the painting canvas.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gl/GraphicsModule.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// 2000 boxes over 40 materials give 50 boxes to each, so no batch is ever empty.
constexpr int kObjects = 2000;
constexpr int kMaterials = 40;

// A grid of boxes filling a 1280 x 720 view: each box is one draw call.
void BuildCity(bool batched) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 60, -45});
    cam->transform()->LookAt({0, 0, 60});
    // The farthest box is about 180 units from the camera, well inside the far plane.
    cam->AddComponent<Camera>()->SetFarClipPlane(500);
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetRotation(
        Quaternion::Euler(50, 30, 0));
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < kMaterials; ++i) {
        materials.push_back(std::make_shared<Material>());
        // Over the 40 steps red climbs from 0.3 to 0.963 and blue falls from 0.9 to 0.315, so each
        // material has its own colour and no channel leaves 0 to 1.
        materials.back()->SetColor(Color(0.3f + 0.017f * i, 0.5f, 0.9f - 0.015f * i));
    }
    auto box = MeshBuilder::Box({1.5f, 3, 1.5f});
    std::vector<std::vector<CombineInstance>> pieces(kMaterials);
    for (int i = 0; i < kObjects; ++i) {
        // 50 columns by 40 rows: i = 120 is column 20, row 2, at x = -11, z = 6.
        const Vector3 at{(i % 50 - 25) * 2.2f, 1.5f, (i / 50) * 3.0f};
        if (batched) {
            // The position goes into the combined mesh through the matrix, which is why the batch
            // objects below stay at the origin. Moving them as well would shift the boxes twice.
            pieces[i % kMaterials].push_back(
                {box, 0, Matrix4x4::TRS(at, Quaternion::identity(), Vector3::one())});
            continue;
        }
        GameObject* go = GameObject::Create("building");
        go->transform()->SetPosition(at);
        go->AddComponent<MeshFilter>(box);
        go->AddComponent<MeshRenderer>(materials[i % kMaterials]);
    }
    // Runs only when batched, making 40 objects in place of 2000 with the same boxes and materials
    // on view.
    for (int m = 0; batched && m < kMaterials; ++m) {
        GameObject* go = GameObject::Create("batch");
        go->AddComponent<MeshFilter>(MeshBuilder::Combine(pieces[m]));
        go->AddComponent<MeshRenderer>(materials[m]);
    }
}

void RunGlFrames(benchmark::State& state, bool batched, int samples) {
    // The last argument 0 keeps a driver already set in the environment. It has to come before the
    // context is created, which is when SDL needs it.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Set on every run, 0 included, because the setting belongs to no object here and the 4 of the
    // Msaa run would otherwise carry over to the next benchmark.
    RenderQuality::SetAntiAliasing(samples);
    Runtime runtime;
    GraphicsOptions options;
    options.offscreen = true;
    auto graphics = GraphicsModule::Create(options);
    if (!graphics) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    // The runtime takes ownership and graphics is empty from here on; gl is a plain pointer, good
    // only while runtime lives.
    GraphicsModule* gl = runtime.AddModule(std::move(graphics));
    BuildCity(batched);
    runtime.RunFrames(3);  // shader compilation and first uploads
    // Drains what the warm-up frames queued, so the first timed frame doesn't pay for it.
    glFinish();
    for (auto _ : state) {
        runtime.Frame();
        glFinish();  // the software rasterizer works when flushed; count its time
    }
    state.counters["draw_calls"] = gl->drawCalls();
    state.counters["width"] = gl->width();
    state.counters["height"] = gl->height();
}

void BM_GlFrame2000Boxes(benchmark::State& state) {
    RunGlFrames(state, false, 0);
}
void BM_GlFrame2000Boxes_Msaa4(benchmark::State& state) {
    RunGlFrames(state, false, 4);
}
void BM_GlFrame2000BoxesStaticBatched(benchmark::State& state) {
    RunGlFrames(state, true, 0);
}
// Wall-clock time is used because the library's default CPU time covers only the main thread and
// would miss the rasterizer's worker threads.
BENCHMARK(BM_GlFrame2000Boxes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlFrame2000Boxes_Msaa4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlFrame2000BoxesStaticBatched)->Unit(benchmark::kMillisecond)->UseRealTime();

// What culling and sorting cost per frame, with or without a window.
void BM_CollectDrawList2000(benchmark::State& state) {
    Runtime runtime;
    BuildCity(false);
    // BuildCity must have run by now, since the camera is dereferenced in the loop. No graphics
    // module is added and no frame is run, so only the collection is timed.
    Camera* camera = Camera::main();
    size_t items = 0;
    for (auto _ : state) {
        items = DrawQueue::Collect(*camera).size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_CollectDrawList2000)->Unit(benchmark::kMicrosecond);

// A painted car body: 1024 x 1024 JPEG written on save and read on every garage or city start.
void BM_BodyJpeg1024(benchmark::State& state) {
    Texture2D body(1024, 1024, TextureFormat::RGB24);
    for (int y = 0; y < 1024; ++y) {
        // A smooth gradient: pixel (512, 256) gets red 0.5 and green 0.25.
        for (int x = 0; x < 1024; ++x) body.SetPixel(x, y, Color(x / 1024.0f, y / 1024.0f, 0.5f));
    }
    const bool decode = state.range(0) == 1;
    // Encoded once outside the timing, whichever way is measured. Decoding overwrites body but not
    // these bytes, so every pass reads the same file.
    const std::vector<std::uint8_t> file = body.EncodeToJPG(75);
    for (auto _ : state) {
        if (decode) {
            benchmark::DoNotOptimize(body.LoadImage(file));
        } else {
            benchmark::DoNotOptimize(body.EncodeToJPG(75).size());
        }
    }
    state.SetLabel(decode ? "decode" : "encode");
}
BENCHMARK(BM_BodyJpeg1024)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Flattening a 1024 canvas with 200 stamps on the CPU (headless runs).
void BM_CpuCanvasFlatten(benchmark::State& state) {
    Runtime runtime;
    auto target = std::make_shared<RenderTexture>(1024, 1024);
    GameObject* cam = GameObject::Create("canvas camera");
    cam->transform()->SetPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetTargetTexture(target);
    auto white = std::make_shared<Texture2D>(64, 64);
    white->Fill(Color::white());
    white->Apply();
    auto brush = Sprite::Create(white);
    for (int i = 0; i < 200; ++i) {
        GameObject* stamp = GameObject::Create("stamp");
        // Stamps form 20 columns 0.1 apart and 10 rows 0.2 apart, from -1 to 0.9 across and -1 to
        // 0.8 up.
        stamp->transform()->SetPosition({(i % 20) * 0.1f - 1.0f, (i / 20) * 0.2f - 1.0f, 0});
        auto* sprite = stamp->AddComponent<SpriteRenderer>();
        sprite->SetSprite(brush);
        // 64 pixels at 640 per unit make a stamp 0.1 units wide, the same as the column pitch, so
        // neighbours in a row meet without overlapping.
        sprite->SetPixelsPerUnit(640.0f);
        sprite->SetColor(Color(1, 0, 0, 0.8f));
    }
    Texture2D flat(1024, 1024, TextureFormat::RGB24, false);
    // ReadPixels takes its source from the active target, so this must come before the loop. No
    // frame is run, so the flattening happens inside that call.
    RenderTexture::SetActive(target.get());
    for (auto _ : state) flat.ReadPixels(Rect(0, 0, 1024, 1024), 0, 0);
    // The active target is a raw pointer that outlasts this function; clearing it keeps it from
    // pointing at a texture that has been freed.
    RenderTexture::SetActive(nullptr);
}
BENCHMARK(BM_CpuCanvasFlatten)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
