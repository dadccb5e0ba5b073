#pragma once

#include <type_traits>

#include "engine/core/Behaviour.h"

namespace engine {

// Which per-frame callbacks a component class overrides, found at compile time so the runtime
// only calls those (a frame of many objects then costs only the callbacks that do something).
namespace callback {

inline constexpr unsigned Update = 1u << 0;
inline constexpr unsigned FixedUpdate = 1u << 1;
inline constexpr unsigned LateUpdate = 1u << 2;
inline constexpr unsigned OnGUI = 1u << 3;
inline constexpr int ListCount = 4;

template <class T>
constexpr unsigned MaskOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        unsigned mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>) mask |= Update;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>)
            mask |= FixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>)
            mask |= LateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnGUI), decltype(&Behaviour::OnGUI)>) mask |= OnGUI;
        return mask;
    }
}

template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::ExecutionOrder; }) {
        return T::ExecutionOrder;
    } else {
        return 0;
    }
}

}  // namespace callback
}  // namespace engine
