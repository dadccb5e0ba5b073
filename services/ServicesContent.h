#pragma once

// Registers the resources of the channel services: "Constant" (the scene's channel services)
// and "RewardNode" (the SDK's receiver), and connects the vehicle controller's speed boost to the
// rewarded offers. Call once per process, beside RegisterCoreContent().
void RegisterServicesContent();
