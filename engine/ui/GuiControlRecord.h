#pragma once

#include <string>

#include "engine/math/Rect.h"

namespace engine {

class Texture2D;

// One immediate-mode control drawn in a GUI pass, kept so tests and the autoplay driver can see
// what is on screen and press buttons by text, style or place.
struct GuiControlRecord {
    enum class Kind { Button, Label, Box, Texture };

    Kind kind = Kind::Label;
    Rect rect;          // as passed, GUI coordinates
    Rect screenRect;    // box around it on screen after the GUI matrix, top-left pixels
    std::string text;   // as passed, markup included
    std::string style;  // style name
    const Texture2D* texture = nullptr;
    int depth = 0;
    bool clicked = false;  // the button returned true
};

}  // namespace engine
