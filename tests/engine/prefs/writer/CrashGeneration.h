#pragma once

#include <cstdio>
#include <string>

namespace engine::test {

// The keys the crash writer gives one generation number per save: `kKeys` integers named by
// KeyName, "half" (the generation / 2 as a float), "text" (the generation as a string), "odd"
// (present only for odd generations) and "generation".
struct CrashGeneration {
    static constexpr int kKeys = 40;
    static std::string KeyName(int index) {
        char name[16];
        std::snprintf(name, sizeof name, "k%d", index);
        return name;
    }
};

}  // namespace engine::test
