/*
 * Creates the scene's objects in code and wires them together by filling the fields of their
 * components. Sound and camera are added before the manager, and the interface is built last. From
 * then on the manager runs the flow.
 */
#include "minigame/MainScene.h"

#include "core/StartUp.h"
#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "minigame/CameraController.h"
#include "minigame/DataMgr.h"
#include "minigame/MainMgr.h"
#include "minigame/MainUI.h"
#include "minigame/MainUIBuilder.h"
#include "minigame/SoundMgr.h"
#include "missions/DialogWidgets.h"

using engine::GameObject;

void MainScene::Build(engine::Scene&) {
    GameObject::Create("StartUp")->AddComponent<StartUp>()->FromInGame = false;
    engine::Resources::Instantiate("Constant");
    engine::Resources::Instantiate("RewardNode");
    DataMgr::Instance();
    AddSound();
    AddCamera();
    auto* main = GameObject::Create("MainMgr")->AddComponent<MainMgr>();
    // MainMgr::Start calls Init on the interface if this is set, so it has to be filled before
    // Start runs.
    main->mainUI = MainUIBuilder::Build();
}

void MainScene::AddSound() {
    GameObject* object = GameObject::Create("SoundMgr");
    auto* sound = object->AddComponent<SoundMgr>();
    sound->clips = {engine::AudioClipSynth::Music(), engine::AudioClipSynth::Click(),
                    engine::AudioClipSynth::Crash()};
    sound->source_Bgm = DialogWidgets::Sound(object, nullptr);
    // The music source loops at half volume. Effects have a source of their own, which these
    // settings leave alone.
    sound->source_Bgm->SetLoop(true);
    sound->source_Bgm->SetVolume(0.5f);
    sound->source_Sfx = DialogWidgets::Sound(object, nullptr);
}

void MainScene::AddCamera() {
    GameObject* rig = GameObject::Create("CameraRig");
    rig->transform()->SetPosition({8.0f, 3.0f, 0.0f});
    auto* controller = rig->AddComponent<CameraController>();
    GameObject* object = GameObject::Create("Main Camera", rig->transform());
    object->SetTag("MainCamera");
    // Relative to the rig: with the rig at (8, 3, 0) the camera starts at (8, 3, -10) in the
    // world.
    object->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // A half height of 6 shows 12 units, from y = -3 to y = 9 at the starting position.
    camera->SetOrthographicSize(viewSize);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color(0.45f, 0.65f, 0.85f, 1.0f));
    controller->camera = object->transform();
}
