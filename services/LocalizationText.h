#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// A fixed caption from the language table: the text of `key` in the current language, written
// when the caption is first shown and again whenever it differs, so a language switch shows at
// once, in open dialogs too.
class LocalizationText : public engine::Behaviour {
public:
    std::string key;

    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};
