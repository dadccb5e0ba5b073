#pragma once

// The free-car offer, from the garage, the free-car panel or the city's reward button: after a
// watched video the first car still locked of a fixed list, or coins once every car is owned.
// It needs no garage: the grant is the saved flag, which the garage reads when it shows a car.
class RandomCar {
public:
    // Car 1 is free and car 6 opens only by waiting, so neither is offered.
    static constexpr int kOffered[] = {2, 3, 4, 5, 7, 8, 9, 10};
    static constexpr int kAllCarsBonus = 5000;

    RandomCar() = delete;

    static void Offer();
    // What a watched video grants.
    static void Grant();
    // The first offered car whose "iap-car" flag is not set, or -1.
    static int NextLocked();
};
