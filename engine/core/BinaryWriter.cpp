/*
 * Stores a string as a 64-bit byte count, then its bytes without a terminator.
 */
#include "engine/core/BinaryWriter.h"

namespace engine {

void BinaryWriter::Put(const std::string& text) {
    PutCount(text.size());
    Append(text.data(), text.size());
}

void BinaryWriter::PutCount(std::size_t count) {
    Put(static_cast<std::uint64_t>(count));
}

}  // namespace engine
