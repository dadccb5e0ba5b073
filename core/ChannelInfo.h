#pragma once

#include <string>

// What start-up and the boot splash need from the distribution channel. The channel services
// component (Constant) answers it; the global state and start-up sit below the channel services
// in the build, so they reach it through this interface rather than by name.
class ChannelInfo {
public:
    virtual ~ChannelInfo() = default;

    virtual std::string getChannel() = 0;
    // The rights-holder text of the boot splash.
    virtual std::string getRuanZhu() = 0;

    // The live channel services of the loaded scenes, or null.
    static ChannelInfo* Find();
    // The channel name, or the test channel "none" (with a log line) when no channel services
    // are loaded.
    static std::string Channel();
    // "en" for the overseas channel, "zh" for every other.
    static const char* LanguageOf(const std::string& channel);
};
