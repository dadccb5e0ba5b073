/*
 * Finds the channel services among the loaded objects and derives the channel name and language
 * from them, with the test channel as fallback.
 */
#include "core/ChannelInfo.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

ChannelInfo* ChannelInfo::Find() {
    for (ChannelInfo* info : engine::GameObject::FindObjectsOfType<ChannelInfo>()) {
        // ChannelInfo is not itself an engine component, so a cross-cast is needed to skip one
        // already marked for destruction.
        const auto* component = dynamic_cast<const engine::Component*>(info);
        if (component && !component->destroyRequested()) return info;
    }
    return nullptr;
}

std::string ChannelInfo::Channel() {
    if (ChannelInfo* info = Find()) return info->getChannel();
    engine::Debug::LogWarning(
        "no channel services in the scene; playing as the test channel \"none\"");
    return "none";
}

const char* ChannelInfo::LanguageOf(const std::string& channel) {
    return channel == "overseas" ? "en" : "zh";
}
