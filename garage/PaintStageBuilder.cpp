/*
 * Builds the objects behind the painter and hands them over through its fields. Drawing takes two
 * passes: the stamp camera draws the base quad and the stamps into stampTexture, then the canvas
 * camera draws a quad showing that texture, with the cursor on top, into canvasTexture. Layers
 * keep the passes apart, so the cursor never gets into the stamped picture. The whole tree stays
 * inactive until PaintMenu::BeginPaint switches it on.
 */
#include "garage/PaintStageBuilder.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "garage/CamGarage.h"
#include "garage/PaintArt.h"
#include "garage/TexturePainter.h"

namespace {

using engine::GameObject;

constexpr engine::Vector3 canvasPlace{0.0f, -60.0f, 0.0f};
constexpr int cursorOrder = 1 << 30;  // over every stamp

GameObject* OnLayer(const char* name, engine::Transform* parent, int layer) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetLayer(layer);
    return object;
}

GameObject* OnCanvas(const char* name, engine::Transform* parent) {
    return OnLayer(name, parent, TexturePainter::kCanvasLayer);
}

// Looks at the canvas from in front; `layers` is its culling mask.
engine::Camera* CanvasCamera(const char* name, engine::Transform* parent, int layers,
                             std::shared_ptr<engine::RenderTexture> target) {
    GameObject* object = OnCanvas(name, parent);
    object->transform()->SetLocalPosition({0.0f, 0.0f, -1.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the view's height, so 0.5 shows one unit, and the square
    // target makes the width one unit too.
    camera->SetOrthographicSize(PaintStageBuilder::kOrthographicSize);
    // From z = -1 these planes cover z from -0.9 to 2, which takes in the backdrop at 0.5. Stamps
    // and the cursor have to lie between -0.9 and 0.5 to be seen in front of it.
    camera->SetNearClipPlane(0.1f);
    camera->SetFarClipPlane(3.0f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color::black());
    camera->SetCullingMask(layers);
    camera->SetTargetTexture(std::move(target));
    return camera;
}

// A one-unit square filling the canvas, behind every stamp.
void Backdrop(GameObject* object, std::shared_ptr<engine::Material> material) {
    object->transform()->SetLocalPosition({0.0f, 0.0f, 0.5f});
    object->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Quad(1.0f, 1.0f));
    object->AddComponent<engine::MeshRenderer>(std::move(material));
}

}  // namespace

TexturePainter* PaintStageBuilder::Build(CamGarage& garage) {
    GameObject* root = GameObject::Create("TexturePainter");
    root->transform()->SetPosition(canvasPlace);
    auto* painter = root->AddComponent<TexturePainter>();
    painter->canvasTexture = std::make_shared<engine::RenderTexture>(kCanvasTexels, kCanvasTexels);
    painter->stampTexture = std::make_shared<engine::RenderTexture>(kCanvasTexels, kCanvasTexels);

    // The canvas layer is left out on purpose: CanvasView shows stampTexture, and a camera that
    // drew it would be reading the texture it is writing.
    constexpr int stampLayers =
        (1 << TexturePainter::kStrokeLayer) | (1 << TexturePainter::kDrawnLayer);
    engine::Camera* stamps =
        CanvasCamera("StampCamera", root->transform(), stampLayers, painter->stampTexture);
    // A disabled camera does not render by itself each frame, so stampTexture keeps its picture
    // until the painter asks for a new one.
    stamps->SetEnabled(false);
    painter->stampCam = stamps;
    engine::Camera* canvas =
        CanvasCamera("CanvasCamera", root->transform(), 1 << TexturePainter::kCanvasLayer,
                     painter->canvasTexture);
    // Cameras with a lower depth render first, so the canvas is drawn ahead of any camera with a
    // depth above -10.
    canvas->SetDepth(-10.0f);
    painter->canvasCam = canvas;

    // Has no texture yet. The painter keeps the material because PaintMenu sets the picture under
    // the stamps through it, at the start and on reset.
    painter->baseMaterial =
        std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
    Backdrop(OnLayer("CanvasBase", root->transform(), TexturePainter::kDrawnLayer),
             painter->baseMaterial);
    auto view = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
    view->SetMainTexture(painter->stampTexture);
    Backdrop(OnCanvas("CanvasView", root->transform()), view);

    // Stamps need the stroke layer to be seen by the stamp camera; the container is kept on it
    // too.
    painter->brushContainer =
        OnLayer("BrushContainer", root->transform(), TexturePainter::kStrokeLayer)->transform();
    GameObject* cursor = OnCanvas("BrushCursor", root->transform());
    auto* sprite = cursor->AddComponent<engine::SpriteRenderer>();
    sprite->SetSortingOrder(cursorOrder);
    cursor->SetActive(false);
    painter->brushCursor = cursor;
    painter->cursorPaint = PaintArt::Cursor();
    // front() needs at least one decal, so PaintArt::Decals() must not be empty.
    painter->cursorDecal = PaintArt::Decals().front();
    painter->sceneCamera = garage.GetComponent<engine::Camera>();
    // The garage camera must not see the canvas.
    if (painter->sceneCamera)
        painter->sceneCamera->SetCullingMask(~(stampLayers | (1 << TexturePainter::kCanvasLayer)));
    root->SetActive(false);
    return painter;
}
