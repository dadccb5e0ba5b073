/*
 * Runs injection inside the full frame loop, where a behaviour both sends the input and reads it.
 * The input module takes in queued events at the start of a frame, before Update, so whatever
 * Update injects is seen one frame later.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"

namespace engine {
namespace {

// Presses space once from its own Update, as the autoplay driver does, and counts what it sees.
class Presser : public Behaviour {
public:
    void Update() override {
        if (Time::frameCount() == 2) Input::InjectKeyDown(KeyCode::Space);
        // The release is queued during frame 5, so the key still reads as held in that frame and
        // its up edge comes in frame 6.
        if (Time::frameCount() == 5) Input::InjectKeyUp(KeyCode::Space);
        if (Input::GetKeyDown(KeyCode::Space)) downFrames.push_back(Time::frameCount());
        if (Input::GetKey(KeyCode::Space)) ++heldFrames;
        if (Input::GetKeyUp(KeyCode::Space)) upFrames.push_back(Time::frameCount());
    }
    std::vector<int> downFrames;
    std::vector<int> upFrames;
    int heldFrames = 0;
};

TEST(InputRuntimeTest, InjectedInputShowsFromTheNextFrameForOneFrame) {
    Runtime runtime;
    runtime.AddModule(std::make_unique<InputModule>());
    Presser* presser = GameObject::Create("driver")->AddComponent<Presser>();
    runtime.RunFrames(8);
    EXPECT_EQ(presser->downFrames, std::vector<int>{3});
    EXPECT_EQ(presser->heldFrames, 3);  // frames 3, 4, 5
    EXPECT_EQ(presser->upFrames, std::vector<int>{6});
}

}  // namespace
}  // namespace engine
