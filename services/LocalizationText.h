#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// A fixed caption from the language table: the text of `key` in the current language, written
// when the caption is first shown and again whenever it differs, so a language switch shows at
// once, in open dialogs too.
class LocalizationText : public engine::Behaviour {
public:
    // A button's caption: a short text ("X", "<", "否") grows up to `largest` while it fits
    // `width`; a long one stays at `smallest`.
    struct Fit {
        float width = 0.0f;
        int smallest = 0;
        int largest = 0;
    };

    std::string key;
    Fit fit;

    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();

    // Looked up again only once it is gone: Apply runs every frame.
    engine::Ref<engine::Text> text_;
};
