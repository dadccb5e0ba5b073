#pragma once

#include <string>
#include <utility>

namespace engine {

// A text resource ("My/lang", ...): the bytes of a data file, as they were written.
class TextAsset {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace engine
