#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "tests/support/LogCapture.h"

namespace engine::test {

// A headless runtime with input and UI modules on an 800 × 480 screen, the log captured.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Screen::SetResolution(800, 480);
        runtime_.AddModule(std::make_unique<InputModule>());
        ui_ = runtime_.AddModule(std::make_unique<UiModule>());
    }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        Canvas* canvas = go->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A widget placed by its lower-left corner and size, anchored at the parent's lower left.
    template <class T = Image>
    T* MakeWidget(const std::string& name, Component* parent, Rect placed) {
        GameObject* go = GameObject::Create(name, parent->transform());
        T* widget = go->AddComponent<T>();
        RectTransform* rt = RectTransform::Of(go);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(placed.position());
        rt->SetSizeDelta(placed.size());
        return widget;
    }

    Runtime runtime_;
    UiModule* ui_ = nullptr;
    // After runtime_, so it captures from the fixture's setup on and lets go before teardown.
    LogCapture log_;
};

}  // namespace engine::test
