#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Reads back what a BinaryWriter wrote. Reading past the end fails instead of reading on: the
// value is left as it was and every later read fails too, so a cut-short file is found by one
// check of ok() at the end; a count never allocates more than the bytes left could hold.
class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    template <class T>
        requires std::is_trivially_copyable_v<T>
    bool Get(T& value) {
        if (!Take(sizeof(T))) return false;
        std::memcpy(&value, bytes_.data() + at_ - sizeof(T), sizeof(T));
        return true;
    }
    bool Get(std::string& text);
    // A byte that must be 0 or 1: any other is no bool, and loading it as one is undefined.
    bool Get(bool& value);
    template <class T>
        requires std::is_trivially_copyable_v<T>
    bool Get(std::vector<T>& values) {
        std::size_t count = 0;
        if (!GetCount(count, sizeof(T))) return false;
        values.resize(count);
        if (count > 0) std::memcpy(values.data(), bytes_.data() + at_, count * sizeof(T));
        at_ += count * sizeof(T);
        return true;
    }
    // A count of things at least `elementSize` bytes each, which must fit in what is left.
    bool GetCount(std::size_t& count, std::size_t elementSize);
    // Marks the data as unsound (a value out of its range): every later read fails too.
    void Fail() { failed_ = true; }

    bool ok() const { return !failed_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    bool Take(std::size_t size);

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace engine
