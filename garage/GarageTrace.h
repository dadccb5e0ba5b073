#pragma once

#include <string_view>

// The garage's trace lines. `item` is "car", "tire" or "smoke"; `id` the car's number or the
// item's ID; `coins` always the balance after the event.
class GarageTrace {
public:
    GarageTrace() = delete;

    static void Select(std::string_view item, int id);
    // `by` "coins", "video" or "random"; `price` what was paid.
    static void Unlock(std::string_view item, int id, std::string_view by, int price);
    static void NoCoins(std::string_view item, int id, int price);
};
