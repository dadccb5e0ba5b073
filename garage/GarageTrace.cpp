/*
 * Writes one trace line for each choice, unlock or refusal. The balance is read from Config::COINS
 * at the moment of the call, so a purchase must be deducted before Unlock, as ItemMenu does.
 */
#include "garage/GarageTrace.h"

#include "core/Config.h"
#include "engine/core/Trace.h"

void GarageTrace::Select(std::string_view item, int id) {
    engine::Trace::Emit("select").Str("item", item).Int("id", id);
}

void GarageTrace::Unlock(std::string_view item, int id, std::string_view by, int price) {
    engine::Trace::Emit("unlock")
        .Str("item", item)
        .Int("id", id)
        .Str("by", by)
        .Int("price", price)
        .Int("coins", Config::COINS);
}

void GarageTrace::NoCoins(std::string_view item, int id, int price) {
    engine::Trace::Emit("nocoins")
        .Str("item", item)
        .Int("id", id)
        .Int("price", price)
        .Int("coins", Config::COINS);
}
