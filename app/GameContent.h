#pragma once

// Registers every scene and resource of the game, once per process, before the first scene.
void RegisterGameContent();
