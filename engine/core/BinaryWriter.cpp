#include "engine/core/BinaryWriter.h"

namespace engine {

void BinaryWriter::Put(const std::string& text) {
    PutCount(text.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void BinaryWriter::PutCount(std::size_t count) {
    Put(static_cast<std::uint64_t>(count));
}

}  // namespace engine
