#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Sprite;
}

// A picture with painted words: shows the `zh` or the `en` sprite by the current language.
// `key` remembers the language last shown.
class LocalizationImage : public engine::Behaviour {
public:
    std::shared_ptr<engine::Sprite> zh;
    std::shared_ptr<engine::Sprite> en;
    std::string key;

    void Start() override;
    void Update() override;

private:
    void Show(const std::string& language);
};
