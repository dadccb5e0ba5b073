/*
 * Writes a single trace line per result; both public methods share one writer and differ only in
 * the event name. Coins and rank are read from Config during the call, so book the change first.
 */
#include "missions/ResultTrace.h"

#include "core/Config.h"
#include "engine/core/Trace.h"
#include "missions/OneRMission.h"

namespace {

void Write(const char* event, const OneRMission* call, int reward) {
    engine::Trace::Event line = engine::Trace::Emit(event);
    if (call) {
        line.Int("mission", call->ID);
    } else {
        line.Null("mission");
    }
    line.Int("reward", reward).Int("coins", Config::COINS).Int("rank", Config::RANK);
}

}  // namespace

void ResultTrace::Win(const OneRMission* call, int reward) {
    Write("win", call, reward);
}

void ResultTrace::Lose(const OneRMission* call, int reward) {
    Write("lose", call, reward);
}
