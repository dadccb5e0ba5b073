#pragma once

#include <optional>
#include <string>

#include "channel/ChannelSdk.h"
#include "core/CoreContent.h"
#include "services/LocalizationManager.h"
#include "services/ServicesContent.h"
#include "tests/core/CoreFixture.h"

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
    }
    ~ServicesTest() override { channel::ChannelSdk::Configure(std::nullopt); }
};
