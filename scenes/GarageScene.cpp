/*
 * Assembles the garage in order of dependence: services first, then the stage, whose builder
 * returns the CamGarage that the canvas, shop and paint builders all take. The stage therefore has
 * to come before any of the screens.
 */
#include "scenes/GarageScene.h"

#include "core/StartUp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "garage/CamGarage.h"
#include "garage/GarageCanvasBuilder.h"
#include "garage/GarageStageBuilder.h"
#include "garage/PaintPanelBuilder.h"
#include "garage/PaintStageBuilder.h"
#include "garage/ShopPanelBuilder.h"
#include "hud/CityHudBuilder.h"

void GarageScene::Build(engine::Scene&) {
    auto* startUp = engine::GameObject::Create("StartUp")->AddComponent<StartUp>();
    startUp->FromInGame = false;
    engine::Resources::Instantiate("Constant");
    engine::Resources::Instantiate("RewardNode");
    CamGarage* garage = GarageStageBuilder::Build();
    GarageCanvasBuilder::Build(*garage);
    ShopPanelBuilder::Build(*garage);
    // The paint stage is built as an argument, so it exists before the panel that refers to it.
    PaintPanelBuilder::Build(*garage, *PaintStageBuilder::Build(*garage));
    CityHudBuilder::BuildToast();
}
