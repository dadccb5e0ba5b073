/*
 * Assembles the menu scene in a fixed order: start-up and services, decor, the canvas with Menu46
 * and its panels, then the cover. Components are added first and their references filled in
 * afterwards, with the menu, the music manager and the reward object handed on to the panel
 * builder. The canvas is built anew with each menu, while the cover is built only if no instance
 * exists.
 */
#include "garage/MenuBuilder.h"

#include "core/StartUp.h"
#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "garage/LoadingShow.h"
#include "garage/Menu46.h"
#include "garage/MenuDecor.h"
#include "garage/MenuPanelsBuilder.h"
#include "garage/MenuPictures.h"
#include "garage/MusicManager.h"
#include "missions/DialogWidgets.h"
#include "missions/RewardPanelsBuilder.h"
#include "services/ShowReward.h"

namespace {

using engine::GameObject;
using W = DialogWidgets;

void AddStartUp() {
    GameObject::Create("StartUp")->AddComponent<StartUp>()->FromInGame = false;
    // These come before the menu, since Menu46 reaches Constant and FreeGetReward through instance
    // pointers and skips the call when they are null.
    engine::Resources::Instantiate("Constant");
    engine::Resources::Instantiate("RewardNode");
    engine::Resources::Instantiate("FreeGetReward");
    engine::Resources::Instantiate("NotificationBanner");
}

}  // namespace

void MenuBuilder::Build(engine::Scene&) {
    AddStartUp();
    MenuDecor::Build();
    AddMenu();
    AddCover();
}

GameObject* MenuBuilder::AddMenu() {
    GameObject* canvas = W::ScaledCanvas(nullptr, "CanvasMenu", sortingOrder);
    // Before the menu, which starts the music when it is enabled.
    engine::AudioSource* musicSource = W::Sound(canvas, engine::AudioClipSynth::Music());
    auto* menu = canvas->AddComponent<Menu46>();
    menu->background1 = W::SpriteOf("menu/background1");
    menu->background2 = W::SpriteOf("menu/background2");
    menu->LargeIcon = engine::Resources::Load<engine::Texture2D>("menu/notificationIcon");
    menu->music = musicSource;
    menu->music->SetLoop(true);
    // Menu46 starts the track itself, after restoring its position and only when the music is not
    // muted; playing on awake would bypass both.
    menu->music->SetPlayOnAwake(false);
    auto* music = canvas->AddComponent<MusicManager>();
    music->musicSource = menu->music;
    // Built ahead of the panels because their builder needs it, which is also why its panel has to
    // be moved to the front afterwards.
    ShowReward* keys = RewardPanelsBuilder::BuildShowReward(canvas, canvas);
    MenuPanelsBuilder::Build(canvas, *menu, *music, *keys);
    // Over the pages it is opened from.
    keys->ShowRewardPanel->transform()->SetAsLastSibling();
    engine::Text* fps = W::Field(canvas, "FPS", {-360.0f, -225.0f}, {80.0f, 24.0f}, 14);
    fps->SetText("FPS");
    // Menu46's Awake hides this label unless Config::DEBUG is set.
    menu->FPS = fps->gameObject();
    return canvas;
}

// Kept for the whole process: the first menu makes it, later ones find it there.
void MenuBuilder::AddCover() {
    if (LoadingShow::Instance) return;
    GameObject* root = W::ScaledCanvas(nullptr, "LoadingShow", coverSortingOrder);
    auto* cover = root->AddComponent<LoadingShow>();
    engine::Image* picture = W::Picture(root, "Cover", {}, {});
    // Anchors at opposite corners with no extra size stretch the picture over the whole canvas at
    // any resolution.
    engine::RectTransform::Of(picture->gameObject())->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    engine::RectTransform::Of(picture->gameObject())->SetSizeDelta({0.0f, 0.0f});
    // The pictures are numbered from 1, so the last one is coverCount itself.
    for (int n = 1; n <= MenuPictures::coverCount; ++n)
        cover->randomSprites.push_back(W::SpriteOf(MenuPictures::Cover(n)));
    // A child of the picture, so it appears and disappears with it.
    engine::Slider* bar = MenuPanelsBuilder::ProgressBar(picture->gameObject(), "CoverBar",
                                                         {0.0f, -190.0f}, {500.0f, 16.0f});
    // The picture is switched, not the root: the root carries LoadingShow, whose Update and
    // coroutine must go on while the cover is hidden.
    cover->objectToActivate = picture->gameObject();
    cover->imageToReplace = picture;
    cover->progressBar = bar;
    // Hidden from the start; LoadingShow shows it at the first scene change it notices.
    picture->gameObject()->SetActive(false);
}
