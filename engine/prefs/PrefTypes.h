#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace engine {

// A preference keeps the type it was written with; a reader of another type gets its default.
using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// Keys set or deleted since the last save.
using PrefKeySet = std::set<std::string, std::less<>>;

}  // namespace engine
