#pragma once

namespace engine {
class GameObject;
}

// The terms of the ten garage cars and their garage models "carModel/CarN": the city's car
// model with its CarInfo and the painted part of the body as its one mesh collider, so a ray
// from the garage camera finds where on the paint it lands.
class GarageCars {
public:
    struct Terms {
        int price = 0;     // coins; 0 is free
        int waitDays = 0;  // > 0: the car opens by waiting, not by coins
    };
    // Car 1 is free; car 6 opens by waiting; the others cost more the better they are.
    static constexpr Terms kTerms[] = {{0, 0}, {3000, 0},  {5000, 0},  {8000, 0},  {12000, 0},
                                       {0, 3}, {18000, 0}, {25000, 0}, {35000, 0}, {50000, 0}};

    GarageCars() = delete;

    static engine::GameObject* BuildModel(int number);
    static void Register();
};
