#pragma once

#include "world/CarDesign.h"

namespace city {

// The ten police cars of the garage, numbered 1 to 10.
class CarCatalog {
public:
    static constexpr int kCount = 10;

    // Car `number` (1..10); out-of-range numbers log a line and give car 1.
    static const CarDesign& Design(int number);
};

}  // namespace city
