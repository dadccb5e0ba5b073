#include "quality/ManageQuality.h"

#include <string>

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/render/Camera.h"

void ManageQuality::Start() {
    SetQuality(LevelOf(Config::Quality));
}

float ManageQuality::LevelOf(int quality) {
    if (quality < 0) return 0.0f;
    return quality == 0 ? 0.5f : 1.0f;
}

void ManageQuality::SetQuality(float i) {
    if (Config::DEBUG) Utils::Log("QUALITY : " + std::to_string(i));
    CameraDistance = Utils::QualityToV3(CameraDistance_C);
    ObjectDistance = Utils::QualityToV3(ObjectDistance_C);
    Config::ObjectDistance = ObjectDistance;
    if (engine::Camera* camera = engine::Camera::main()) camera->SetFarClipPlane(CameraDistance);
}
