// Arbitrary bytes as an --input file: it loads or says which line is wrong, never crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
