#pragma once

#include <string>

namespace engine {

// What tells one build of the program from another: the build id the linker gave the executable,
// in hex (empty where it gave none). Files a build keeps for itself name it, so another build,
// whose code may make other things of the same inputs, does not take them for its own.
class BuildStamp {
public:
    static const std::string& Id();
};

}  // namespace engine
