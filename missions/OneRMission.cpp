/*
 * Turns the kind of a call into the fixed word written to the trace, with "Unknown" for a value
 * outside the enum.
 */
#include "missions/OneRMission.h"

const char* OneRMission::TypeName(MissionType type) {
    switch (type) {
        case MissionType::Arrest:
            return "Arrest";
        case MissionType::GoA:
            return "GoA";
        case MissionType::Escort:
            return "Escort";
        case MissionType::Checkpoint:
            return "Checkpoint";
        case MissionType::ReachSpeed:
            return "ReachSpeed";
    }
    return "Unknown";
}
