#pragma once

// Registers the scenes and resources of the game's core: the boot splash "health", which leads
// to the main menu "Menu" (the garage's content), the service objects start-up makes sure of and,
// unless one is registered already, an empty "MainGui" skin. Call once per process, before loading "health".
// The channel services register their own resources ("Constant", "RewardNode"), which these
// scenes instance by name.
void RegisterCoreContent();
