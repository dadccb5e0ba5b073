#pragma once

// Registers the main menu "Menu" and its pictures. Call once per process after the game core's
// content, whose splash leads to it.
void RegisterMenuContent();
