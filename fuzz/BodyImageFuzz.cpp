// Arbitrary bytes as a painted body file (a JPEG, or a PNG put there by hand): it decodes to a
// whole image or gives a reason, never crashes and never allocates beyond the size limit.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/render/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    engine::ImageCodec::Decode(std::span<const std::uint8_t>(data, size), error);
    return 0;
}
