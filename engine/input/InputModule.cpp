/*
 * Makes each new module current and, if it still is on destruction, reinstates its predecessor.
 */
#include "engine/input/InputModule.h"

namespace engine {

InputModule::InputModule(Settings settings) : previous_(current_) {
    current_ = this;
    if (settings.sdlGamepads) sdl_.OpenGamepads();
}

InputModule::~InputModule() {
    if (current_ == this) current_ = previous_;
}

}  // namespace engine
