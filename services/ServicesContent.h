#pragma once

// Registers the resources of the channel services: "Constant" (the scene's channel services)
// and "RewardNode" (the SDK's receiver). Call once per process, beside RegisterCoreContent().
void RegisterServicesContent();
