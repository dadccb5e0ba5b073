#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

// An on/off switch: each click flips isOn and reports the new state. The check mark graphic is
// shown only while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Reports to onValueChanged when the state changes.
    void SetIsOn(bool on);
    // For showing a saved setting without running the handlers that would save it again.
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* checkMark);

    bool Press();
    void OnPointerClick(PointerEventData& data) override;

private:
    void RefreshGraphic();

    Ref<Graphic> graphic_;
    bool isOn_ = true;
};

}  // namespace engine
