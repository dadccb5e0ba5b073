#pragma once

#include <string>

// Registers the resources of the channel services: "Constant" (the scene's channel services),
// "RewardNode" (the SDK's receiver) and the language table "My/lang", and connects the vehicle
// controller's speed boost to the rewarded offers. Call once per process, beside
// RegisterCoreContent().
void RegisterServicesContent();
// Puts `text` in place of the built-in language table, for the managers made from then on.
void ReplaceLanguageTable(std::string text);
