#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// A fixed caption of a dialog in both languages. The language is read each time the dialog
// opens, as every text built in code reads it when it is built.
class DialogLabel : public engine::Behaviour {
public:
    std::string en;
    std::string zh;

    void OnEnable() override;

    // The Chinese literal in Chinese, the English one otherwise.
    static std::string Pick(const std::string& english, const std::string& chinese);
};
