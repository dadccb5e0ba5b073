#pragma once

#include "engine/core/Behaviour.h"

// The credits of the about page, drawn in the immediate-mode GUI pass: centred lines across the
// screen, titles in style "CreditTitre" and entries in "CreditText", sized from the screen, in
// the language of the moment.
class CreditText : public engine::Behaviour {
public:
    void OnGUI() override;

    struct Line {
        const char* en;
        const char* zh;
        bool title;
        float offset;  // from the screen's vertical centre, in units of 0.9 x the title size
    };
    static const Line lines[8];
};
