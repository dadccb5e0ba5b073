#pragma once

#include <memory>
#include <vector>

class OneRMission;

// A group of calls of one kind, with its weight for the weighted random choice.
class OneTypeMission {
public:
    int Frequence = 25;  // out of 100
    std::vector<std::shared_ptr<OneRMission>> allSubMission;
};
