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

GameObject* OnCanvas(const char* name, engine::Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetLayer(TexturePainter::kCanvasLayer);
    return object;
}

}  // namespace

TexturePainter* PaintStageBuilder::Build(CamGarage& garage) {
    GameObject* root = GameObject::Create("TexturePainter");
    root->transform()->SetPosition(canvasPlace);
    auto* painter = root->AddComponent<TexturePainter>();
    painter->canvasTexture = std::make_shared<engine::RenderTexture>(kCanvasTexels, kCanvasTexels);

    GameObject* cameraObject = OnCanvas("CanvasCamera", root->transform());
    cameraObject->transform()->SetLocalPosition({0.0f, 0.0f, -1.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kOrthographicSize);
    camera->SetNearClipPlane(0.1f);
    camera->SetFarClipPlane(3.0f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color::black());
    camera->SetCullingMask(1 << TexturePainter::kCanvasLayer);
    camera->SetDepth(-10.0f);
    camera->SetTargetTexture(painter->canvasTexture);
    painter->canvasCam = camera;

    painter->baseMaterial =
        std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
    GameObject* base = OnCanvas("CanvasBase", root->transform());
    base->transform()->SetLocalPosition({0.0f, 0.0f, 0.5f});
    base->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Quad(1.0f, 1.0f));
    base->AddComponent<engine::MeshRenderer>(painter->baseMaterial);

    painter->brushContainer = OnCanvas("BrushContainer", root->transform())->transform();
    GameObject* cursor = OnCanvas("BrushCursor", root->transform());
    auto* sprite = cursor->AddComponent<engine::SpriteRenderer>();
    sprite->SetSortingOrder(cursorOrder);
    cursor->SetActive(false);
    painter->brushCursor = cursor;
    painter->cursorPaint = PaintArt::Cursor();
    painter->cursorDecal = PaintArt::Decals().front();
    painter->sceneCamera = garage.GetComponent<engine::Camera>();
    // The garage camera must not see the canvas.
    if (painter->sceneCamera)
        painter->sceneCamera->SetCullingMask(~(1 << TexturePainter::kCanvasLayer));
    root->SetActive(false);
    return painter;
}
