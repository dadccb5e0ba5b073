/*
 * Start decides by channel between going straight to the next scene and showing the advisory for
 * splashSeconds first. Both ways end in LoadNextScene, which asks SceneToLoad for the name, and
 * both store the channel's language.
 */
#include "core/Health.h"

#include "core/ChannelInfo.h"
#include "core/GameLanguage.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"

void Health::Start() {
    ChannelInfo* info = ChannelInfo::Find();
    const std::string channel = ChannelInfo::Channel();
    if (SkipsSplash(channel)) {
        if (health) health->SetActive(false);
        LoadNextScene();
    } else {
        // Without a ChannelInfo the advisory still appears, with nothing after the label.
        ShowAdvisory(info ? info->getRuanZhu() : std::string());
        Invoke("LoadNextScene", splashSeconds, &Health::LoadNextScene);
    }
    GameLanguage::Store(ChannelInfo::LanguageOf(channel));
}

bool Health::SkipsSplash(const std::string& channel) {
    return channel == "none" || channel == "overseas" || channel == "hwedu";
}

void Health::ShowAdvisory(const std::string& rightsHolder) {
    if (!health) return;
    health->SetActive(true);
    engine::Transform* agency = health->transform()->Find("Agency");
    // Either the child or its Text may be absent; both cases end in the warning below, with the
    // panel left visible.
    engine::Text* text = agency ? agency->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (!text) {
        engine::Debug::LogWarning("the health panel has no \"Agency\" text");
        return;
    }
    text->SetText("著作权人：" + rightsHolder);
}

std::string Health::SceneToLoad() const {
    // The override counts only if such a scene is registered; a mistyped name is logged and
    // NextScene loads.
    if (!nextSceneOverride || *nextSceneOverride == NextScene) return NextScene;
    if (engine::SceneManager::HasScene(*nextSceneOverride)) return *nextSceneOverride;
    engine::Debug::LogWarning("no scene is named \"" + *nextSceneOverride + "\"; loading " +
                              NextScene);
    return NextScene;
}

void Health::LoadNextScene() {
    engine::SceneManager::LoadScene(SceneToLoad());
}
