#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Appends values to a byte buffer as they lie in memory: what it writes is read back only by the
// same build on the same machine (caches), so there is no byte order or padding to agree on.
class BinaryWriter {
public:
    template <class T>
        requires std::is_trivially_copyable_v<T>
    void Put(const T& value) {
        Append(&value, sizeof(T));
    }
    void Put(const std::string& text);
    // The count first, then the elements in one piece.
    template <class T>
        requires std::is_trivially_copyable_v<T>
    void Put(const std::vector<T>& values) {
        PutCount(values.size());
        Append(values.data(), values.size() * sizeof(T));
    }
    void PutCount(std::size_t count);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    void Append(const void* data, std::size_t size) {
        if (size == 0) return;
        const std::size_t at = bytes_.size();
        bytes_.resize(at + size);
        std::memcpy(bytes_.data() + at, data, size);
    }

    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
