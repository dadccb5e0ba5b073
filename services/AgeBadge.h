#pragma once

#include <memory>

#include "engine/render/Texture2D.h"

// The age-rating badges of the menu ("My/Textrues/8" ...): the age and a plus in white on a
// green plate, the way rating badges look.
class AgeBadge {
public:
    AgeBadge() = delete;

    static constexpr int ages[] = {8, 12, 16};

    static std::shared_ptr<engine::Texture2D> Paint(int age);
    // The badge resources, once per process.
    static void Register();
};
