#pragma once

namespace engine {

// A 2D force acts over the step (N); an impulse at once (N·s).
enum class ForceMode2D { Force, Impulse };

}  // namespace engine
