/*
 * Ignores an assignment of the same value, and stores a new one before tracing so the line shows
 * it.
 */
#include "core/StepField.h"

#include "core/Config.h"
#include "engine/core/Trace.h"

StepField& StepField::operator=(int value) {
    if (value == value_) return *this;
    value_ = value;
    engine::Trace::Emit("step").Int("step", Config::Step).Int("missionStep", Config::MissionStep);
    return *this;
}
