#pragma once

#include "world/CityLayout.h"
#include "world/CityRandom.h"
#include "world/RoadNetworkGenerator.h"

namespace city {

// Fills the spaces between the grid roads: building blocks split into lots, parks, parking
// lots and the riverside strip; parked cars in the lots and along the kerbs; walls (the map's
// boundary, yard walls, bridge railings); ramps and dirt ground in the hill park.
class BlockGenerator {
public:
    BlockGenerator(CityLayout& layout, const RoadNetworkGenerator& network, CityRandom& random)
        : layout_(layout), network_(network), random_(random) {}

    void Generate();

private:
    struct Style {
        float lot;
        float setback;
        float minHeight;
        float maxHeight;
        float fill;  // share of lots that get a building
    };

    static Style StyleOf(DistrictStyle style);
    void MakeBlock(int i, int j);
    float Inset(int road) const;
    BlockUse ChooseUse(const Block& block) const;
    void FillWithBuildings(const Block& block);
    void AddBuilding(const Block& block, engine::Vector2 lo, engine::Vector2 hi,
                     const Style& style);
    void FillParking(const Block& block);
    void AddYardWall(const Block& block);
    void AddParkFeatures(const Block& block);
    void PlantPark(const Block& block, const DirtPatch* clearing);
    bool TreeFits(float x, float z) const;
    void ParkAlongKerbs();
    void AddBoundaryWalls();
    void AddBridgeRailings();
    void AddWall(engine::Vector3 a, engine::Vector3 b, float height, float thickness);
    bool ParkedCarFits(const engine::Vector3& p) const;

    CityLayout& layout_;
    const RoadNetworkGenerator& network_;
    CityRandom& random_;
    int hillParks_ = 0;
    int lotCars_ = 0;
};

}  // namespace city
