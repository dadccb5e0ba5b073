#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "core/PrefKeys.h"
#include "core/RankBadge.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "hud/CityHudBuilder.h"
#include "hud/HudContent.h"
#include "missions/CityDialogsBuilder.h"
#include "missions/DialogsContent.h"
#include "missions/ManageDialog.h"
#include "missions/OneRMission.h"
#include "missions/RankSprites.h"
#include "services/ServicesContent.h"
#include "tests/support/TraceCapture.h"

// The city's dialogs on their own, over a stand-in free-driving canvas, with a call on offer.
class DialogTest : public HudTest {
protected:
    // With `cityHud` the real HUD is built under the dialogs, else a bare stand-in canvas.
    explicit DialogTest(bool cityHud = false) {
        RegisterServicesContent();
        RegisterDialogsContent();
        PrefKeys::lang.Set("en");
        {
            engine::ConstructionScope scope;
            if (cityHud) {
                RegisterHudContent();
                drift = CityHudBuilder::Build(nullptr);
                allControls = engine::GameObject::Find("AllControls");
            } else {
                drift = engine::GameObject::Create("CanvasDrift");
                allControls = engine::GameObject::Create("AllControls", drift->transform());
            }
            CityDialogsBuilder::Build();
        }
        dialogs = ManageDialog::Find();
        call = std::make_shared<OneRMission>();
        call->ID = 7;
        call->Titre911 = "Stolen van on the bridge";
        call->Titre911CN = "桥上的被盗货车";
        call->EarnCoin = 900;
        Config::currentRMISSION = call;
    }
    ~DialogTest() override { engine::Trace::Close(); }

    static engine::GameObject* Object(const char* name) { return engine::GameObject::Find(name); }
    template <class T>
    static T* On(const char* name) {
        engine::GameObject* object = Object(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static std::string TextOf(const char* name) {
        auto* text = On<engine::Text>(name);
        return text ? text->text() : "<no text " + std::string(name) + ">";
    }
    static bool Shown(const char* name) {
        engine::GameObject* object = Object(name);
        return object && object->activeInHierarchy();
    }
    static bool Press(const char* name) {
        auto* button = On<engine::Button>(name);
        return button && button->Press();
    }
    // The badge an image shows, as the index of the rank ladder (-1 for none).
    static int BadgeOf(const char* name) {
        auto* image = On<engine::Image>(name);
        if (!image || !image->sprite()) return -1;
        for (int i = 0; i < 13; ++i) {
            if (RankSprites::Badge(i)->texture() == image->sprite()->texture()) return i;
        }
        return -1;
    }
    void RunSeconds(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) runtime.Frame(1.0f / 60.0f);
    }
    // Starts the run's trace, one file per test as CTest runs them in parallel processes;
    // Lines() reads back the events of one name.
    void OpenTrace() { trace_.emplace("dialogs"); }
    std::vector<std::string> Lines(const std::string& event) {
        engine::Trace::Close();
        return trace_ ? trace_->Events(event) : std::vector<std::string>();
    }

    engine::GameObject* drift = nullptr;
    engine::GameObject* allControls = nullptr;
    ManageDialog* dialogs = nullptr;
    std::shared_ptr<OneRMission> call;

private:
    std::optional<TraceCapture> trace_;
};
