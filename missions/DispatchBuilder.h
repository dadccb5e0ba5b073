#pragma once

namespace city {
class CityLayout;
}
class ManageMission;
class PoliceCity;

// The city's dispatch, put into the scene while it is being built: the dispatcher "PoliceCity"
// with the call book, the call panel and the suspect arrow, the reward buttons of the mission
// lifecycle and its accept jingle, and under "Missions" one marker per call with a place (the
// map shows them). Call inside the scene's construction scope, after the HUD and the traffic.
class DispatchBuilder {
public:
    DispatchBuilder() = delete;

    static constexpr const char* objectName = "PoliceCity";

    static PoliceCity* Build(const city::CityLayout& layout, ManageMission& manager);

private:
    static void AddCallPlaces(const PoliceCity& dispatcher, ManageMission& manager);
};
