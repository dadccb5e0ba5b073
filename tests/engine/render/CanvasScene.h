#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::test {

// The painting tool's set-up: an orthographic camera looking at a 2 x 2 canvas with a textured
// background quad, sprites stamped on top, read back through a render texture.
class CanvasScene {
public:
    static constexpr int kSize = 64;

    CanvasScene() {
        target = std::make_shared<RenderTexture>(kSize, kSize);
        GameObject* cam = GameObject::Create("canvas camera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(1);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::black());
        camera->SetTargetTexture(target);

        auto base = std::make_shared<Texture2D>(2, 2);
        base->Fill(Color::blue());
        base->Apply();
        baseMaterial = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
        baseMaterial->SetMainTexture(base);
        GameObject* background = GameObject::Create("background");
        background->transform()->SetPosition({0, 0, 1});
        background->AddComponent<MeshFilter>(MeshBuilder::Quad(2, 2));
        background->AddComponent<MeshRenderer>(baseMaterial);

        auto white = std::make_shared<Texture2D>(16, 16);
        white->Fill(Color::white());
        white->Apply();
        brush = Sprite::Create(white);

        // A decal: red on its left half, blue on its right.
        auto picture = std::make_shared<Texture2D>(16, 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                picture->SetPixel(x, y, x < 8 ? Color::red() : Color::blue());
        }
        picture->Apply();
        decal = Sprite::Create(picture);
    }

    // A stamp one world unit across (16 texels per unit).
    SpriteRenderer* Stamp(const Vector3& at, const Color& color,
                          std::shared_ptr<Sprite> picture = nullptr) {
        GameObject* go = GameObject::Create("stamp");
        go->transform()->SetPosition(at);
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->SetSprite(picture ? picture : brush);
        sprite->SetPixelsPerUnit(16.0f);
        sprite->SetColor(color);
        return sprite;
    }

    // What Texture2D::ReadPixels sees of the canvas now.
    std::unique_ptr<Texture2D> ReadBack() {
        auto out = std::make_unique<Texture2D>(kSize, kSize, TextureFormat::RGB24, false);
        RenderTexture::SetActive(target.get());
        out->ReadPixels(Rect(0, 0, kSize, kSize), 0, 0);
        RenderTexture::SetActive(nullptr);
        return out;
    }

    std::shared_ptr<RenderTexture> target;
    Camera* camera = nullptr;
    std::shared_ptr<Material> baseMaterial;
    std::shared_ptr<Sprite> brush;
    std::shared_ptr<Sprite> decal;
};

}  // namespace engine::test
