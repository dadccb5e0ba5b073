#pragma once

#include <string>

// A message for the player in the garage: the channel's toast and the in-game toast line.
class GarageMessage {
public:
    GarageMessage() = delete;

    static void Show(const std::string& message) { Show(message, message); }
    // The two toasts may differ by a space, as the smoke panel's do in English.
    static void Show(const std::string& sdkToast, const std::string& inGameToast);
};
