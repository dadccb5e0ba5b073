#pragma once

namespace engine {

// Dynamic bodies are moved by forces and contacts, kinematic ones only by their velocity or
// transform (they push dynamic bodies and are not pushed), static ones not at all.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

}  // namespace engine
