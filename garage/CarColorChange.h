#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

// Colour presets for a display car: each handler puts a fixed texture on the body or on the
// four tyres. Nothing is stored; the presets last as long as the car shown.
class CarColorChange : public engine::Behaviour {
public:
    engine::Ref<engine::Renderer> Car;
    engine::Ref<engine::Renderer> TireFL, TireFR, TireRL, TireRR;
    std::shared_ptr<engine::Texture> StandardBlack, StandardBlue, StandardGray, StandardGreen,
        StandardLightBlue, StandardOrange, StandardPink, StandardPurple, StandardRed, StandardWhite,
        StandardYellow, TireSilver, TireBlack;

    virtual void Black() { Body(StandardBlack); }
    virtual void Blue() { Body(StandardBlue); }
    virtual void Gray() { Body(StandardGray); }
    virtual void Green() { Body(StandardGreen); }
    virtual void LightBlue() { Body(StandardLightBlue); }
    virtual void Orange() { Body(StandardOrange); }
    virtual void Pink() { Body(StandardPink); }
    virtual void Purple() { Body(StandardPurple); }
    virtual void Red() { Body(StandardRed); }
    virtual void White() { Body(StandardWhite); }
    virtual void Yellow() { Body(StandardYellow); }
    virtual void Tire_Silver() { Tires(TireSilver); }
    virtual void Tire_Black() { Tires(TireBlack); }
    virtual void Main() {}

private:
    void Body(const std::shared_ptr<engine::Texture>& texture);
    void Tires(const std::shared_ptr<engine::Texture>& texture);
    static void Paint(engine::Renderer* renderer, const std::shared_ptr<engine::Texture>& texture);
};
