/*
 * Fills the engine's resource registry with what the channel services load by name, and sets the
 * vehicle controller's static hooks so its speed boost reaches the rewarded offers and the scene's
 * tips. The built-in language table goes in through ReplaceLanguageTable, the same call that later
 * content uses to put its own text in place.
 */
#include "services/ServicesContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/TextAsset.h"
#include "services/AgeBadge.h"
#include "services/Constant.h"
#include "services/LocalizationManager.h"
#include "services/NotificationBanner.h"
#include "services/RewardNode.h"
#include "services/RewardedOffer.h"
#include "vehiclekit/VehicleController.h"

namespace {

// The vehicle controller's speed boost asks for its video and its toast through these.
void ConnectSpeedBoost() {
    VehicleController::openVideo = [](std::function<bool()> onRewarded) {
        RewardedOffer::Request(RewardedOffer::speed, [onRewarded = std::move(onRewarded)] {
            // A false answer from the controller writes no `reward` line.
            if (!onRewarded()) return;
            RewardedOffer::Record(RewardedOffer::speed,
                                  static_cast<int>(VehicleController::adSpeedKmh));
        });
    };
    VehicleController::showTip = [](const std::string& text) {
        // Looked up at each call, since Constant belongs to a scene; without one the tip is
        // dropped.
        if (Constant* services = Constant::instance.get()) services->showTip(text);
    };
}

}  // namespace

// The repository's language table, built into the program.
extern const unsigned char LangTableFile[];
extern const std::size_t LangTableFileSize;

void ReplaceLanguageTable(std::string text) {
    // The factory owns the text and builds a new asset from it each time it is called.
    engine::Resources::RegisterAsset<engine::TextAsset>(
        LocalizationManager::tableResource,
        [text = std::move(text)] { return std::make_shared<engine::TextAsset>(text); });
}

void RegisterServicesContent() {
    // Once per process: a second call would put back what later content replaced.
    static bool registered = false;
    if (registered) return;
    registered = true;
    ConnectSpeedBoost();
    AgeBadge::Register();
    // The explicit length is needed because a byte array need not end in a null.
    ReplaceLanguageTable(
        std::string(reinterpret_cast<const char*>(LangTableFile), LangTableFileSize));
    engine::Resources::RegisterPrefab("Constant", [] {
        engine::GameObject* object = engine::GameObject::Create("Constant");
        object->AddComponent<Constant>();
        return object;
    });
    engine::Resources::RegisterPrefab("NotificationBanner", NotificationBanner::Build);
    engine::Resources::RegisterPrefab("RewardNode", [] {
        engine::GameObject* object = engine::GameObject::Create("RewardNode");
        object->AddComponent<RewardNode>();
        return object;
    });
}
