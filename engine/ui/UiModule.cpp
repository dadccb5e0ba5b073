/*
 * Drives the UI through a frame. Touches are routed first, then OnRender rebuilds the draw list
 * from the canvas widgets, the GUI pass adds its quads at its end, and only then are texel uvs
 * resolved, because text drawn late may still change an atlas. The button helpers search the
 * controls recorded by the last GUI pass and inject a tap at the centre of the match.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPainter.h"

namespace engine {

UiModule* UiModule::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->GetModule<UiModule>() : nullptr;
}

void UiModule::RetainForThisFrame(std::shared_ptr<const void> owner) {
    // Without a current module the owner is simply released when this call returns.
    if (UiModule* ui = Current()) ui->drawList_.Retain(std::move(owner));
}

// A modal view's widgets still take their touches; the immediate-mode GUI, which draws under
// every canvas, gets none while the input is held.
void UiModule::OnFrameBegin() {
    eventSystem_.ProcessTouches(Input::rawTouches());
    gui_.input().BeginFrame(Input::touches(), static_cast<float>(Screen::height()));
}

void UiModule::BuildCanvases() {
    // The list is emptied before anything is drawn, which also lets go of the owners retained for
    // the previous list.
    drawList_.Clear();
    widgets_.clear();
    CanvasWalker::Collect(widgets_);
    UiPainter painter(drawList_, static_cast<float>(Screen::height()));
    // One painter serves all widgets and keeps its state between them, so each of transform,
    // alpha, scale and clip is set again for every entry.
    for (const WidgetEntry& e : widgets_) {
        painter.SetTransform(e.toScreen);
        painter.SetAlpha(e.alpha);
        painter.SetPixelsPerUnit(e.pixelsPerUnit);
        // On a 1080-pixel-high screen a clip with y 100 and height 200 has its yMax at 300, so its
        // top-left form starts at y 780.
        if (e.clipped) {
            // The walk keeps clips bottom-left like touches; the list wants top-left.
            const Rect clip{e.clip.x, Screen::height() - e.clip.yMax(), e.clip.width,
                            e.clip.height};
            // The painter copies the rectangle, so a pointer to this local is enough.
            painter.SetClip(&clip);
        } else {
            // Without this the widget would inherit the clip of the one before it.
            painter.SetClip(nullptr);
        }
        e.graphic->Draw(painter, e.rect);
    }
}

void UiModule::OnRender() {
    if (drawing_) {
        BuildCanvases();
    } else {
        // Emptied even when nothing is drawn, so quads from before drawing was switched off do not
        // linger.
        drawList_.Clear();
        widgets_.clear();
    }
}

void UiModule::OnGUIBegin() {
    gui_.BeginPass();
}

void UiModule::OnGUIEnd() {
    gui_.EndPass(drawList_);
    // Has to follow EndPass, so that the GUI's text quads are resolved together with those of the
    // canvases.
    if (drawing_) drawList_.ResolveTexelUvs();
}

// The text must match exactly and the first match wins. The result points into the recorded
// controls, so use it before that list changes.
const GuiControlRecord* UiModule::FindGuiButton(std::string_view text) const {
    for (const GuiControlRecord& c : guiControls()) {
        if (c.kind == GuiControlRecord::Kind::Button && c.text == text) return &c;
    }
    return nullptr;
}

const GuiControlRecord* UiModule::FindGuiButtonByStyle(std::string_view style) const {
    for (const GuiControlRecord& c : guiControls()) {
        if (c.kind == GuiControlRecord::Kind::Button && c.style == style) return &c;
    }
    return nullptr;
}

bool UiModule::PressGuiButton(std::string_view text) {
    const GuiControlRecord* c = FindGuiButton(text);
    // The tap goes to where the button was in the last pass; one that moves away before the next
    // pass can miss it.
    if (c) ClickGui(c->screenRect.center());
    return c != nullptr;
}

bool UiModule::PressGuiButtonByStyle(std::string_view style) {
    const GuiControlRecord* c = FindGuiButtonByStyle(style);
    if (c) ClickGui(c->screenRect.center());
    return c != nullptr;
}

}  // namespace engine
