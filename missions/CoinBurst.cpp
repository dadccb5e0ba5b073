/*
 * Makes one picture for each entry of landings and gives it a one-shot position animation from the
 * root's centre to its landing. The coins share one sprite and one duration, so they arrive
 * together and the farther ones fly faster.
 */
#include "missions/CoinBurst.h"

#include <memory>
#include <string>

#include "core/DestroyTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAnimation.h"
#include "missions/DialogWidgets.h"

namespace {

// Where each coin lands, in virtual units from the coin total: a fan upwards.
constexpr engine::Vector2 landings[] = {{-70.0f, 40.0f}, {-40.0f, 70.0f}, {0.0f, 85.0f},
                                        {40.0f, 70.0f},  {70.0f, 40.0f},  {-15.0f, 55.0f}};

}  // namespace

engine::GameObject* CoinBurst::Build() {
    engine::GameObject* root = engine::GameObject::Create("CoinBurst");
    // Loaded once for all the coins; when the picture is missing this is null and the pieces are
    // made without a sprite.
    std::shared_ptr<engine::Sprite> coin = DialogWidgets::SpriteOf(coinPicture);
    int n = 0;
    for (const engine::Vector2& landing : landings) {
        const std::string name = "Coin" + std::to_string(n++);
        engine::GameObject* piece =
            DialogWidgets::Picture(root, name.c_str(), {}, {22.0f, 22.0f}, coin)->gameObject();
        auto* throwUp = piece->AddComponent<engine::UiAnimation>();
        throwUp->property = engine::UiAnimation::Property::Position;
        throwUp->loop = engine::UiAnimation::Loop::Once;
        throwUp->from = {0.0f, 0.0f};
        throwUp->to = landing;
        throwUp->duration = flight;
    }
    // The timer sits on the root, the parent of the coins, so they go with it: 0.6 s of flight and
    // 0.4 s of rest make 1.0 s.
    root->AddComponent<DestroyTime>()->timeDestroy =
        flight + 0.4f;  // the coins rest a moment where they land
    return root;
}
