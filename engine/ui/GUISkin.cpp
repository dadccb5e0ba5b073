/*
 * Looks up styles by name and builds the default skin. FindStyle checks the three built-ins, then
 * the added styles; GetStyle builds on it and always gives back a usable reference, falling back
 * to a shared placeholder after a miss.
 */
#include "engine/ui/GUISkin.h"

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

std::shared_ptr<Texture2D> SolidTexture(const Color& color, const char* name) {
    auto texture = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    texture->SetName(name);
    texture->Fill(color);
    texture->Apply(false);
    return texture;
}

}  // namespace

GUISkin::GUISkin() {
    label.wordWrap = true;
    button.alignment = TextAnchor::MiddleCenter;
    box.alignment = TextAnchor::UpperCenter;
    // The order is left, right, top, bottom: 4 pixels at the sides, 3 above and below.
    button.padding = box.padding = {4, 4, 3, 3};
}

GUISkin& GUISkin::Default() {
    // Built on the first call, so its textures are not created during static initialisation.
    static GUISkin skin = [] {
        GUISkin s;
        s.box.normal.background = SolidTexture(Color(0.1f, 0.1f, 0.1f, 0.6f), "GUI box");
        s.button.normal.background = SolidTexture(Color(0.3f, 0.3f, 0.3f, 0.85f), "GUI button");
        s.button.active.background = SolidTexture(Color(0.5f, 0.5f, 0.5f, 0.9f), "GUI button on");
        s.button.normal.textColor = s.button.active.textColor = Color(0.9f, 0.9f, 0.9f, 1);
        return s;
    }();
    return skin;
}

GUIStyle& GUISkin::AddStyle(GUIStyle style) {
    std::string key = style.name;
    reportedMissing_.erase(key);
    // Map entries do not move, so the returned reference survives later additions.
    return custom_[key] = std::move(style);
}

GUIStyle* GUISkin::FindStyle(std::string_view name) {
    if (name == box.name) return &box;
    if (name == button.name) return &button;
    if (name == label.name) return &label;
    auto it = custom_.find(name);
    return it == custom_.end() ? nullptr : &it->second;
}

GUIStyle& GUISkin::GetStyle(std::string_view name) {
    if (GUIStyle* found = FindStyle(name)) return *found;
    // insert reports true only for a new name, which limits the warning to one per name.
    if (reportedMissing_.insert(std::string(name)).second)
        Debug::LogWarning("GUISkin: unable to find style '" + std::string(name) + "'");
    // All misses share this object, so a reference from an earlier miss is reset too.
    missing_ = GUIStyle("none");  // whatever a caller changed on it last time is dropped
    return missing_;
}

}  // namespace engine
