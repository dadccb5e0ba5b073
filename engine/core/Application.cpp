#include "engine/core/Application.h"

#include "engine/core/Runtime.h"

namespace engine {

void Application::Quit() {
    if (Runtime* runtime = Runtime::Current()) runtime->RequestQuit();
}

}  // namespace engine
