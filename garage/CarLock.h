#pragma once

#include <string_view>

class CarInfo;

// Whether a car can be driven, and why not. A waiting car opens only by time: neither coins nor
// its "iap-" flag count for it.
struct CarLock {
    enum class State { Free, Owned, Locked, Waiting, Waited };

    State state = State::Free;
    double secondsLeft = 0.0;  // of the wait, while Waiting

    // `elapsed`: seconds since the first garage visit.
    static CarLock Of(const CarInfo& car, double elapsed);

    bool available() const { return state != State::Locked && state != State::Waiting; }
    std::string_view name() const;
};
