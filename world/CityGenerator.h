#pragma once

#include "world/CityLayout.h"
#include "world/CityParameters.h"

namespace city {

// Makes the city from its fixed parameters, always the same for the same parameters.
class CityGenerator {
public:
    static CityLayout Generate(const CityParameters& params = {});
    // The game's city, made once per process on first use (or read from the city's cache).
    static const CityLayout& FreeFlight();

private:
    static void AddDistricts(CityLayout& layout);
    static void SizeDistricts(CityLayout& layout);
};

}  // namespace city
