#pragma once

#include <optional>

// The drive buttons a player holds, as the vehicle controller polls them every frame. The game's
// button manager implements it and registers itself; tests implement it directly.
class VehicleInputSource {
public:
    virtual ~VehicleInputSource();

    virtual bool gasHeld() const = 0;
    virtual bool brakeHeld() const = 0;
    virtual bool leftHeld() const = 0;
    virtual bool rightHeld() const = 0;
    // A source that binds the handbrake itself says whether it is held; one that does not leaves
    // it to the controller's own key.
    virtual std::optional<bool> handbrakeHeld() const { return std::nullopt; }

    // The source polled by player-driven controllers; null when none is registered.
    static VehicleInputSource* Current() { return current_; }
    static void SetCurrent(VehicleInputSource* source) { current_ = source; }
    // Unregisters `source` if it is the current one (call it when the source goes away).
    static void Release(VehicleInputSource* source) {
        if (current_ == source) current_ = nullptr;
    }

private:
    static inline VehicleInputSource* current_ = nullptr;
};
