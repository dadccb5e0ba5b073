#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// `--scene Garage --autoplay`: a tour of the garage by pointer and buttons, as a player makes it:
// both offers, the carousel both ways, each way to unlock a car, each view, a tyre and a smoke
// colour, each painting tool with an undo and a save, then Play into the city, where the city's
// driver takes over. It only taps widgets by name and strokes the screen.
class GarageTour : public engine::Behaviour {
public:
    static constexpr const char* objectName = "GarageTour";
    static constexpr float stepGap = 0.5f;    // s between two steps
    static constexpr float videoWait = 2.6f;  // s a channel's video may take

    void Start() override;
    void Update() override;

private:
    struct Step {
        std::string widget;        // a tap on it, or
        engine::Vector2 from, to;  // a stroke between two points (shares of the screen)
        int frames = 0;
        float wait = stepGap;  // before the next step
    };
    static Step Tap(std::string widget, float wait = stepGap);
    static Step Stroke(engine::Vector2 from, engine::Vector2 to, int frames);
    void Begin(const Step& step);
    void Continue();
    static engine::Vector2 OnScreen(engine::Vector2 share);

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    float wait_ = 1.0f;
    std::optional<engine::Vector2> lift_;  // a tap's release, due in the next frame
    int strokeFrame_ = -1;                 // frame of the running stroke, -1 for none
};
