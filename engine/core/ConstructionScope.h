#pragma once

#include "engine/core/Runtime.h"

namespace engine {

// Defers Awake and OnEnable of everything created while it lives, so a builder can set the
// fields of its components first; see Runtime::BeginConstruction.
class ConstructionScope {
public:
    explicit ConstructionScope(Scene* target = nullptr) { Runtime::Current()->BeginConstruction(target); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
    ~ConstructionScope() { Runtime::Current()->EndConstruction(); }
};

}  // namespace engine
