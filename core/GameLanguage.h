#pragma once

#include <functional>
#include <string>

// The language every scene start writes into "lang" from the channel (start-up and the boot
// splash). The text table's manager listens, so that a language switched in a menu ends at the
// next scene start for the table's captions too, not only for the texts built in code.
class GameLanguage {
public:
    GameLanguage() = delete;

    static void Store(const std::string& lang);
    // One listener, told after each Store; empty for none.
    static void SetListener(std::function<void(const std::string&)> listener) {
        listener_ = std::move(listener);
    }

private:
    static inline std::function<void(const std::string&)> listener_;
};
