#pragma once

#include "vehicle/GuiTouchZone.h"

// The vertical pad at the lower left ("LeftPad"): its image frames the gas and brake hold
// buttons laid over it.
class GuiPadVertical : public GuiTouchZone {};
