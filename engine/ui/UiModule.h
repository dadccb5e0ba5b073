#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/RuntimeModule.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GuiContext.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// The UI back-end of the frame loop. At the start of a frame it routes the input module's
// touches to canvas widgets and to the immediate-mode GUI; after LateUpdate it draws the
// canvases; around the OnGUI callbacks it runs the GUI pass. The frame's draw list is complete
// after OnGUIEnd. Everything here runs the same with or without a window.
//
// Add it after the InputModule, so it reads the touches of the current frame.
class UiModule : public RuntimeModule {
public:
    // The current runtime's UI module, or null.
    static UiModule* Current();

    const UiDrawList& drawList() const { return drawList_; }
    EventSystem& eventSystem() { return eventSystem_; }
    GuiContext& gui() { return gui_; }
    // The canvas widgets drawn this frame, in painter's order.
    const std::vector<WidgetEntry>& widgets() const { return widgets_; }

    // Immediate-mode controls of the last GUI pass, and ways to press them without a finger:
    // the tap lands in the next pass (the button returns true in that frame).
    const std::vector<GuiControlRecord>& guiControls() const { return gui_.lastControls(); }
    const GuiControlRecord* FindGuiButton(std::string_view text) const;
    const GuiControlRecord* FindGuiButtonByStyle(std::string_view style) const;
    // False, with nothing injected, when no such button was drawn in the last pass.
    bool PressGuiButton(std::string_view text);
    bool PressGuiButtonByStyle(std::string_view style);
    // A tap at a top-left screen point for the next GUI pass.
    void ClickGui(Vector2 screenTopLeft) { gui_.input().InjectClick(screenTopLeft); }

    // Keeps what a quad of this frame's list may point to (a replaced sprite, the font of a
    // destroyed text) alive until the renderer has drawn the list. No-op without a UI module.
    static void RetainForThisFrame(std::shared_ptr<const void> owner);

    // Redraws the canvases into the draw list (what OnRender does).
    void BuildCanvases();
    // With no renderer to draw it (a headless run) the frame's quads are not built; widgets,
    // their rectangles, texts and pointer routing work as ever, and drawList() and widgets()
    // stay empty. On by default.
    void SetDrawing(bool drawing) {
        drawing_ = drawing;
        gui_.painter().SetDrawing(drawing);
    }
    bool drawing() const { return drawing_; }

    void OnFrameBegin() override;
    void OnRender() override;
    void OnGUIBegin() override;
    void OnGUIEnd() override;

private:
    UiDrawList drawList_;
    EventSystem eventSystem_;
    GuiContext gui_;
    std::vector<WidgetEntry> widgets_;
    bool drawing_ = true;
};

}  // namespace engine
