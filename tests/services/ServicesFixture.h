#pragma once

#include <optional>
#include <string>

#include "channel/ChannelSdk.h"
#include "core/CoreContent.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "services/LocalizationManager.h"
#include "services/ServicesContent.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/DataFolder.h"

// A fresh process with the game's content registered; the channel SDK absent (test mode)
// unless a test configures one.
class ServicesTest : public CoreTest {
protected:
    ServicesTest() {
        channel::ChannelSdk::Configure(std::nullopt);
        channel::ChannelSdk::SetVideos(channel::ChannelSdk::Videos::Watch);
        channel::ChannelSdk::SetVideoSeconds(2.0f);
        RegisterCoreContent();
        RegisterServicesContent();
        LocalizationManager::Reset();
        // The splash's next scene; the real menu comes with the garage's content.
        engine::SceneManager::RegisterScene("Menu", [](engine::Scene&) {
            engine::Resources::Instantiate("Constant");
            engine::Resources::Instantiate("RewardNode");
        });
    }
    ~ServicesTest() override { channel::ChannelSdk::Configure(std::nullopt); }

    DataFolder dataFolder;
};
