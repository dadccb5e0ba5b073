/*
 * Picks the sprite at start, then compares the manager's language with `key` every frame and sets
 * the sprite again only on a difference.
 */
#include "services/LocalizationImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "services/LocalizationManager.h"

void LocalizationImage::Start() {
    Show(LocalizationManager::GetInstance().language);
}

void LocalizationImage::Update() {
    const std::string& language = LocalizationManager::GetInstance().language;
    if (language != key) Show(language);
}

void LocalizationImage::Show(const std::string& language) {
    // Stored even when there is no Image, so Update does not try again every frame.
    key = language;
    if (auto* image = GetComponent<engine::Image>())
        image->SetSprite(language == LocalizationManager::chinese ? zh : en);
}
