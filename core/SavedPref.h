#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/prefs/PlayerPrefs.h"

// One key of the preferences store with its type and the default a missing key reads as, so
// every reader of a key agrees on both. T is int, float or std::string.
template <class T>
class SavedPref {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string>);

public:
    using Default = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

    constexpr SavedPref(std::string_view key, Default defaultValue)
        : key_(key), default_(defaultValue) {}

    constexpr std::string_view key() const { return key_; }
    constexpr Default defaultValue() const { return default_; }

    T Get() const {
        if constexpr (std::is_same_v<T, int>) {
            return engine::PlayerPrefs::GetInt(key_, default_);
        } else if constexpr (std::is_same_v<T, float>) {
            return engine::PlayerPrefs::GetFloat(key_, default_);
        } else {
            return engine::PlayerPrefs::GetString(key_, std::string(default_));
        }
    }

    void Set(const T& value) const {
        if constexpr (std::is_same_v<T, int>) {
            engine::PlayerPrefs::SetInt(key_, value);
        } else if constexpr (std::is_same_v<T, float>) {
            engine::PlayerPrefs::SetFloat(key_, value);
        } else {
            engine::PlayerPrefs::SetString(key_, value);
        }
    }

    bool Exists() const { return engine::PlayerPrefs::HasKey(key_); }

private:
    std::string_view key_;
    Default default_;
};
