#pragma once

#include <string>

#include "core/ChannelInfo.h"
#include "engine/core/Behaviour.h"

// Channel services that report whatever channel a test asks for.
class FakeChannel : public engine::Behaviour, public ChannelInfo {
public:
    std::string channel = "none";
    std::string rightsHolder;

    std::string getChannel() override { return channel; }
    std::string getRuanZhu() override { return rightsHolder; }
};
