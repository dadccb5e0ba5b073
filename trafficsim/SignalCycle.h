#pragma once

namespace trafficsim {

enum class Signal { Green, Amber, Red };

// The traffic lights of a junction: its two signal groups take turns, each with a green and
// an amber phase, and an all-red gap between them so the junction clears. Driven by the
// simulated clock; a junction's offset shifts its cycle.
class SignalCycle {
public:
    float green = 14.0f;  // s
    float amber = 3.0f;
    float allRed = 2.0f;

    float length() const { return 2.0f * (green + amber + allRed); }
    Signal At(int group, double time, float offset) const;
};

}  // namespace trafficsim
