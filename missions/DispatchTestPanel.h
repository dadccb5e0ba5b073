#pragma once

class PoliceCity;

// The dispatcher's panel in test mode: "--" and "++" pick a call ID, "GO" offers that call and
// "Reset" clears the whole preferences store. A row of buttons a tenth of the screen wide,
// from a third of the screen's width (GUI pixels, origin top left).
class DispatchTestPanel {
public:
    DispatchTestPanel() = delete;

    static constexpr int depth = 2;
    static constexpr float buttonShare = 0.1f;  // of the screen width
    static constexpr float heightShare = 0.3f;  // of the button width

    static void Draw(PoliceCity& dispatcher);
};
