#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/GUIContent.h"
#include "engine/ui/GuiControlRecord.h"
#include "engine/ui/GuiInput.h"
#include "engine/ui/GuiPainter.h"

namespace engine {

class GUISkin;
class GUIStyle;
class UiDrawList;

// The state of the immediate-mode GUI between OnGUIBegin and OnGUIEnd: pointers, the quads
// drawn so far and the controls seen. The GUI functions act on the active context; outside a
// pass there is none and they do nothing.
class GuiContext {
public:
    GuiContext() = default;
    GuiContext(const GuiContext&) = delete;
    GuiContext& operator=(const GuiContext&) = delete;
    ~GuiContext();

    static GuiContext* active() { return active_; }

    // Resets the GUI state (matrix, colours, depth, skin) and makes this context active.
    void BeginPass();
    // Hands the pass's quads to `list`, deepest first, and keeps the controls for lookup.
    void EndPass(UiDrawList& list);

    GuiInput& input() { return input_; }
    GuiPainter& painter() { return painter_; }

    void Record(GuiControlRecord record) { controls_.push_back(std::move(record)); }
    // Controls of the last completed pass, in call order.
    const std::vector<GuiControlRecord>& lastControls() const { return lastControls_; }

    // Background (pressed look when `pressed`), then the content inside the padding.
    void DrawStyle(const Affine2D& toScreen, const Rect& rect, const GUIContent& content,
                   const GUIStyle& style, const GUISkin& skin, bool pressed, int depth,
                   const Color& backgroundTint, const Color& contentTint);

private:
    static inline GuiContext* active_ = nullptr;
    GuiInput input_;
    GuiPainter painter_;
    std::vector<GuiControlRecord> controls_;
    std::vector<GuiControlRecord> lastControls_;
};

}  // namespace engine
