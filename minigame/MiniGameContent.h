#pragma once

// Registers the mini-game's scenes "Main" and "Stage" and its pictures, once per process.
void RegisterMiniGameContent();
