#pragma once

// Registers what the city's dialogs load by name: the rank badges "rank/0" to "rank/12", the
// pictures of the control modes, the coin, the badge glow and ring ("dialogs/..."), the coin burst
// "effects/CoinBurst" and the achievement celebration "Achievement". Call once per process.
void RegisterDialogsContent();
