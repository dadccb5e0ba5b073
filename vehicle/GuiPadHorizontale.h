#pragma once

#include "vehicle/GuiTouchZone.h"

// The horizontal pad ("RightPad", button steering): its image frames the steer-left and
// steer-right hold buttons laid over it.
class GuiPadHorizontale : public GuiTouchZone {};
