#include "quality/Fps.h"

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PlayerPrefs.h"

void Fps::Start() {
    lastTime = engine::Time::unscaledTimeAsDouble();
}

// A span holds the frames after its start up to its end: the frame that started the count
// belongs to none.
void Fps::Update() {
    const double now = engine::Time::unscaledTimeAsDouble();
    if (now <= lastTime) return;
    ++currentFPS;
    if (now - lastTime < 1.0) return;
    if (Config::checkLowFps && currentFPS < Config::constLowFps &&
        Config::Step == Config::stepInGame && Config::Quality >= 0)
        LowSecond();
    lastTime = now;
    currentFPS = 0;
}

void Fps::LowSecond() {
    ++countLowFps;
    engine::Trace::Emit("lowfps").Int("count", countLowFps);
    if (countLowFps <= maxLowSeconds) return;
    Config::checkLowFps = false;
    const int stored = PrefKeys::checklowfps.Get() + 1;
    PrefKeys::checklowfps.Set(stored);
    engine::PlayerPrefs::Save();
    engine::Trace::Emit("lowfpsOff").Int("stored", stored);
}
