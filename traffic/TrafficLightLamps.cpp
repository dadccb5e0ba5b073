/*
 * Mirrors the simulated signal phases onto the lamp renderers of the city. Attach must run first:
 * it pairs layout signals with world objects and keeps their renderers in `heads`. Update then
 * asks the spawner's network for each head's phase at the current time and touches the renderers
 * only when that phase has changed.
 */
#include "traffic/TrafficLightLamps.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "trafficsim/TrafficNetwork.h"
#include "trafficsim/TrafficSpawner.h"

namespace {

engine::Renderer* Lamp(engine::GameObject* head, const char* name) {
    engine::Transform* t = head->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<engine::Renderer>() : nullptr;
}

void Light(engine::Renderer* lamp, bool on) {
    if (lamp && lamp->enabled() != on) lamp->SetEnabled(on);
}

}  // namespace

void TrafficLightLamps::Attach(const city::CityLayout& layout, const city::CityWorld& world) {
    heads.clear();
    // The two lists are matched by index, so they must share one order; extra entries in the
    // longer one are ignored.
    for (size_t i = 0; i < layout.signals.size() && i < world.signals.size(); ++i) {
        engine::GameObject* object = world.signals[i];
        if (!object) continue;
        Head h;
        h.junction = layout.signals[i].junction;
        h.group = layout.signals[i].signalGroup;
        h.red = Lamp(object, "Red");
        h.amber = Lamp(object, "Amber");
        h.green = Lamp(object, "Green");
        heads.push_back(h);
    }
}

void TrafficLightLamps::Update() {
    if (!engine::Application::showsPictures()) return;
    wait_ -= engine::Time::deltaTime();
    // While there is no network the wait stays run down, so the first frame that has one refreshes
    // at once.
    if (wait_ > 0.0f || !spawner || !spawner->network()) return;
    wait_ = refreshInterval;
    const trafficsim::TrafficNetwork& network = *spawner->network();
    const double now = engine::Time::timeAsDouble();
    for (Head& h : heads) {
        if (h.junction < 0 || h.junction >= network.graph().junctionCount()) continue;
        const float offset = network.graph().junction(h.junction).signalOffset;
        const int phase = static_cast<int>(network.signals().At(h.group, now, offset));
        // `shown` starts at -1, so a new head gets its lamps set on its first look.
        if (phase == h.shown) continue;
        h.shown = phase;
        Light(h.red.get(), phase == static_cast<int>(trafficsim::Signal::Red));
        Light(h.amber.get(), phase == static_cast<int>(trafficsim::Signal::Amber));
        Light(h.green.get(), phase == static_cast<int>(trafficsim::Signal::Green));
    }
}
