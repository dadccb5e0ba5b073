#include "services/LocalizationText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/LocalizationManager.h"

namespace {

// A rough width of `text` in ems: a Chinese glyph is a full em, a Latin one about two thirds
// of it in bold capitals.
float Ems(const std::string& text) {
    float ems = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        ems += length >= 3 ? 1.0f : 0.62f;
        i += length;
    }
    return ems;
}

}  // namespace

void LocalizationText::Apply() {
    if (!text_) text_ = GetComponent<engine::Text>();
    engine::Text* text = text_.get();
    if (!text) return;
    const std::string& wanted = LocalizationManager::GetInstance().GetValue(key);
    if (text->text() == wanted) return;
    text->SetText(wanted);
    if (fit.width > 0.0f && !wanted.empty()) {
        const int fitting = static_cast<int>(fit.width * 0.8f / Ems(wanted));
        text->SetFontSize(std::clamp(fitting, fit.smallest, fit.largest));
    }
}
