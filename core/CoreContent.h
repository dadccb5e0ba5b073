#pragma once

// Registers the scenes and resources of the game's core: the boot splash "health", the
// placeholder main menu "Menu" and the service objects start-up makes sure of. Call once per
// process, before loading "health". The channel services register their own resources
// ("Constant", "RewardNode"), which these scenes instance by name.
void RegisterCoreContent();
