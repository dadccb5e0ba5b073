/*
 * Checks every size against the bytes left before moving on, and the first failure sticks in
 * failed_.
 */
#include "engine/core/BinaryReader.h"

#include <algorithm>

namespace engine {

bool BinaryReader::Take(std::size_t size) {
    if (failed_ || size > left()) {
        failed_ = true;
        return false;
    }
    at_ += size;
    return true;
}

bool BinaryReader::GetCount(std::size_t& count, std::size_t elementSize) {
    std::uint64_t n = 0;
    if (!Get(n)) return false;
    // Dividing avoids an overflow in n times elementSize: 20 bytes left hold at most two 8-byte
    // elements. A zero size counts as 1.
    if (n > left() / std::max<std::size_t>(elementSize, 1)) {
        failed_ = true;
        return false;
    }
    count = static_cast<std::size_t>(n);
    return true;
}

bool BinaryReader::Get(bool& value) {
    std::uint8_t byte = 0;
    if (!Get(byte)) return false;
    if (byte > 1) {
        failed_ = true;
        return false;
    }
    value = byte == 1;
    return true;
}

bool BinaryReader::Get(std::string& text) {
    std::size_t count = 0;
    if (!GetCount(count, 1)) return false;
    text.assign(reinterpret_cast<const char*>(bytes_.data() + at_), count);
    // GetCount has already shown that these bytes are there.
    at_ += count;
    return true;
}

}  // namespace engine
