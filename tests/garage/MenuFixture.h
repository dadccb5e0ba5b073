#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "garage/Menu46.h"
#include "tests/support/GameSession.h"

// The game booted into its main menu, headless, on a fresh save unless a test stores one first.
class MenuTest : public ::testing::Test, protected GameSession {
protected:
    MenuTest() : GameSession(11) {}

    Menu46* Menu() { return engine::GameObject::FindObjectOfType<Menu46>(); }
    static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
    static std::string TextOf(const std::string& name) {
        engine::GameObject* object = Object(name);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    static std::string SpriteName(const engine::Image* image) {
        return image && image->sprite() && image->sprite()->texture()
                   ? image->sprite()->texture()->name()
                   : std::string();
    }
    // Play, then as many frames as the held city needs until Go shows.
    void LoadUntilGo() {
        ASSERT_TRUE(Press("btPlay"));
        ASSERT_TRUE(RunUntil([] { return Shown("BtGo"); }, 5.0));
    }
};
