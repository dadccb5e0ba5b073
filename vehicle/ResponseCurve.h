#pragma once

#include <initializer_list>
#include <vector>

// A steering response: input magnitude (0..1) to output magnitude, straight lines between the
// keys and flat beyond the first and last. Keys are kept sorted by input.
class ResponseCurve {
public:
    struct Key {
        float input;
        float output;
    };

    ResponseCurve() = default;
    ResponseCurve(std::initializer_list<Key> keys);

    // 0 for a curve without keys or a non-number input.
    float Evaluate(float input) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};
