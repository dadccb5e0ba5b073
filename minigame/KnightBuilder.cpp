/*
 * Assembles the knight, his sword and their controller from empty objects. Build runs in a fixed
 * order: the sword is placed from the knight's position and hinged to his body, and the controller
 * then gets both along with a ControlUI of its own. The sword is a separate root object, so the
 * joint ties it to the knight rather than the object tree. The pointers set here are how the parts
 * reach each other afterwards.
 */
#include "minigame/KnightBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/SpriteAnimator.h"
#include "minigame/ControlUI.h"
#include "minigame/DataMgr.h"
#include "minigame/MiniGameArt.h"
#include "minigame/PlayerActor.h"
#include "minigame/PlayerController.h"
#include "minigame/PlayerTrigger.h"
#include "minigame/Sword.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

engine::SpriteRenderer* Picture(GameObject* object, std::shared_ptr<engine::Sprite> sprite,
                                int order) {
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetPixelsPerUnit(MiniGameArt::pixelsPerUnit);
    renderer->SetSortingOrder(order);
    return renderer;
}

void AddAnimations(engine::SpriteAnimator* animator) {
    animator->AddClip({.name = "Air",
                       .frames = {MiniGameArt::Knight("air")},
                       .framesPerSecond = 1.0f,
                       .when = {{"Air", true}}});
    animator->AddClip({.name = "Walk",
                       .frames = {MiniGameArt::Knight("walk0"), MiniGameArt::Knight("walk1")},
                       .framesPerSecond = 8.0f,
                       .when = {{"Move", true}}});
    // Idle has no condition, unlike the two clips before it, which wait for Air or Move to be
    // true.
    animator->AddClip({.name = "Idle", .frames = {MiniGameArt::Knight("idle")}, .when = {}});
}

}  // namespace

GameObject* KnightBuilder::Knight(const Vector3& at) {
    GameObject* knight = GameObject::Create("Player");
    // The checkpoints and the dragon's door compare this tag and ignore colliders on objects
    // without it.
    knight->SetTag("Player");
    knight->transform()->SetPosition(at);
    auto* actor = knight->AddComponent<PlayerActor>();
    actor->rigidBody = knight->AddComponent<engine::Rigidbody2D>();
    actor->rigidBody->SetMass(knightMass);
    // With rotation frozen, neither the sword's pull nor a bump can tip him over.
    actor->rigidBody->SetFreezeRotation(true);
    actor->rigidBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
    actor->collider = knight->AddComponent<engine::BoxCollider2D>();
    actor->collider->SetSize({MiniGameArt::knightWidth, MiniGameArt::knightHeight});
    // Walking sets the body's speed: pressed against a wall, any friction would hold him there.
    actor->collider->SetFriction(0.0f);
    actor->renderer = Picture(knight, MiniGameArt::Knight("idle"), 2);
    actor->animator = knight->AddComponent<engine::SpriteAnimator>();
    AddAnimations(actor->animator);

    GameObject* feet = GameObject::Create("Feet", knight->transform());
    // The sensor is centred on the soles and 0.2 high, so it reaches 0.1 below them. At 80 % of
    // the body's width it stays a tenth of the width inside each side, which keeps a wall he is
    // pressed against from counting as ground. As a trigger it detects contact without carrying
    // him.
    feet->transform()->SetLocalPosition({0.0f, -MiniGameArt::knightHeight * 0.5f, 0.0f});
    auto* sensor = feet->AddComponent<engine::BoxCollider2D>();
    sensor->SetSize({MiniGameArt::knightWidth * 0.8f, 0.2f});
    sensor->SetIsTrigger(true);
    feet->AddComponent<PlayerTrigger>()->actor = actor;
    return knight;
}

// The blade's collider runs from the hinge along the sword's up axis; the tip is a child of the
// collider, so stretching the collider carries the tip along.
GameObject* KnightBuilder::Sword(GameObject* knight) {
    const Vector3 hinge = knight->transform()->position() + Vector3(0.0f, hingeHeight, 0.0f);
    GameObject* object = GameObject::Create("Sword");
    object->transform()->SetPosition(hinge);
    // The leading `::` is needed: inside KnightBuilder the plain name Sword means this method,
    // which hides the class.
    auto* sword = object->AddComponent<::Sword>();
    sword->knight = knight->transform();
    sword->hingeOnKnight = {0.0f, hingeHeight};
    sword->sword_Sprites = MiniGameArt::Swords();
    // The stage sets the length, kept within 1 to 5: stage 3 gives length 3, the sword piece 3 is
    // built for. It is set before Mass() is read for the body.
    sword->length = DataMgr::ClampStage(DataMgr::GameStage);
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    body->SetMass(sword->Mass());
    body->SetAngularDrag(0.5f);

    GameObject* collider = GameObject::Create("Collider", object->transform());
    auto* blade = collider->AddComponent<engine::BoxCollider2D>();
    blade->SetSize({0.16f, MiniGameArt::bladeLength});
    // A box is centred on its offset, so moving it up by half its length puts the lower end on the
    // hinge and the upper end at bladeLength, where End is placed.
    blade->SetOffset({0.0f, MiniGameArt::bladeLength * 0.5f});
    blade->SetFriction(0.8f);
    sword->sword_Collider = collider->transform();
    GameObject* end = GameObject::Create("End", collider->transform());
    end->transform()->SetLocalPosition({0.0f, MiniGameArt::bladeLength, 0.0f});
    sword->sword_End = end->transform();

    // As a child of End the sparks travel with the tip when the blade is stretched or swung.
    GameObject* sparks = GameObject::Create("Sparks", end->transform());
    auto* flicker = sparks->AddComponent<engine::SpriteAnimator>();
    Picture(sparks, MiniGameArt::Spark(0), 4);
    flicker->AddClip({.name = "Sparks",
                      .frames = {MiniGameArt::Spark(0), MiniGameArt::Spark(1)},
                      .framesPerSecond = 12.0f,
                      .when = {}});
    sword->sword_Particle = sparks;

    // The picture hangs on the sword itself, not on the collider, so stretching the collider does
    // not distort it. It has no sprite yet. Its order of 3 draws it over the knight at 2 and under
    // the sparks at 4.
    GameObject* picture = GameObject::Create("Sprite", object->transform());
    sword->sword_Renderer = Picture(picture, nullptr, 3);

    auto* joint = object->AddComponent<engine::HingeJoint2D>();
    // Both bodies must exist by now: the joint sits on the sword, which already has its own, and
    // connects to the one Knight added.
    joint->SetConnectedBody(knight->GetComponent<engine::Rigidbody2D>());
    sword->sword_Joint = joint;
    return object;
}

PlayerController* KnightBuilder::Build(const Vector3& at) {
    GameObject* knight = Knight(at);
    GameObject* sword = Sword(knight);
    GameObject* object = GameObject::Create("PlayerController");
    auto* controller = object->AddComponent<PlayerController>();
    controller->player = knight->GetComponent<PlayerActor>();
    controller->sword = sword->GetComponent<::Sword>();
    // The on-screen buttons find this ControlUI through the controller's `control` field, so
    // without this line their presses would be dropped.
    controller->control = object->AddComponent<ControlUI>();
    return controller;
}
