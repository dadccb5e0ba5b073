// Arbitrary bytes as a --replay file: it loads, keeping the frames before a damaged line, or is
// refused in one line; never a crash or an exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const std::optional<Recording> recording = Recording::Read(in, error);
    if (!recording && (error.empty() || error.find('\n') != std::string::npos)) std::abort();
    return 0;
}
