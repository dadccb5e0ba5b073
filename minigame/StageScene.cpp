/*
 * Turns the numbers of CourseDescription into game objects. Build creates the StageMgr first;
 * AddPieces then fills its lists side by side, so entry i of stages and of checkPoints belongs to
 * the same piece. The smith and the dragon are handed back to Build because their bubbles come
 * last, on a canvas they share. Small helpers attach the recurring parts: picture, wall, sensor
 * and bubble.
 */
#include "minigame/StageScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAnimator.h"
#include "engine/ui/Text.h"
#include "minigame/BlackSmith.h"
#include "minigame/CheckPointItem.h"
#include "minigame/Dragon.h"
#include "minigame/DragonTrigger.h"
#include "minigame/KnightBuilder.h"
#include "minigame/LookAtPlayer.h"
#include "minigame/MiniGameArt.h"
#include "minigame/StageMgr.h"
#include "minigame/SwordTrigger.h"
#include "missions/DialogWidgets.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The stone picture is one texel block per world unit once the block's scale stretches it.
constexpr float stoneTexels = 32.0f;

// Without a fourth argument the sprite is drawn at the scale the mini-game's art is sized for; the
// stone passes its own. A higher order is drawn in front.
engine::SpriteRenderer* Picture(GameObject* object, std::shared_ptr<engine::Sprite> sprite,
                                int order, float texelsPerUnit = MiniGameArt::pixelsPerUnit) {
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetPixelsPerUnit(texelsPerUnit);
    renderer->SetSortingOrder(order);
    return renderer;
}

void AddWall(GameObject* parent, const CourseDescription::Block& block) {
    GameObject* wall = GameObject::Create("Wall", parent->transform());
    // PlayerTrigger looks for this tag, so a block without it would not count as ground.
    wall->SetTag("Wall");
    // A block is given by its lower left corner but the object sits at its centre: x 10 and width
    // 4 give 12.
    wall->transform()->SetLocalPosition(
        {block.x + block.width * 0.5f, block.y + block.height * 0.5f, 0.0f});
    // The size is carried by the scale alone, which stretches both the collider and the stone
    // picture.
    wall->transform()->SetLocalScale({block.width, block.height, 1.0f});
    wall->AddComponent<engine::BoxCollider2D>()->SetFriction(0.6f);
    Picture(wall, MiniGameArt::Stone(), 0, stoneTexels);
}

engine::BoxCollider2D* Sensor(GameObject* object, Vector2 size, Vector2 offset) {
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetOffset(offset);
    box->SetIsTrigger(true);
    return box;
}

CheckPointItem* AddCheckPoint(GameObject* piece, float x, bool isStart, int number) {
    GameObject* object = GameObject::Create("CheckPoint" + std::to_string(number), piece->transform());
    // The sensor below is 16 tall and centred 7 above this height, so it reaches from 1 below it
    // to 15 above.
    object->transform()->SetLocalPosition({x, CourseDescription::checkPointHeight, 0.0f});
    // Tall, so a knight levered high over it still reaches it.
    Sensor(object, {1.5f, 16.0f}, {0.0f, 7.0f});
    auto* point = object->AddComponent<CheckPointItem>();
    point->isStart = isStart;
    GameObject* flag = GameObject::Create("Flag", object->transform());
    // The negative height cancels the checkpoint's own, which puts the flag at y 0 of the piece.
    flag->transform()->SetLocalPosition({-0.6f, -CourseDescription::checkPointHeight, 0.2f});
    Picture(flag, MiniGameArt::Flag(), 1);
    point->particle = GameObject::Create("Particle", object->transform());
    point->particle->transform()->SetLocalPosition({-0.2f, 1.2f, 0.1f});
    Picture(point->particle, MiniGameArt::Glow(), 1);
    // A checkpoint of a piece not yet laid out starts only when its piece is shown.
    point->particle->SetActive(false);
    return point;
}

// Returns the text and not the panel around it. The field is 12 narrower and 8 lower than the
// panel, which leaves a margin.
engine::Text* Bubble(GameObject* canvas, const char* name, Vector2 anchor, Vector2 at) {
    engine::Image* panel =
        DialogWidgets::Panel(canvas, name, {0.0f, 0.0f}, {260.0f, 64.0f},
                             engine::Color(1.0f, 1.0f, 1.0f, 0.92f));
    DialogWidgets::PinAt(panel->gameObject(), anchor, at, {260.0f, 64.0f});
    // The bubble must not catch clicks meant for what lies under it.
    panel->SetRaycastTarget(false);
    engine::Text* text = DialogWidgets::Field(panel->gameObject(), "Text", {0.0f, 0.0f},
                                              {248.0f, 56.0f}, 18);
    text->SetColor(engine::Color::black());
    panel->gameObject()->SetActive(false);
    return text;
}

}  // namespace

void StageScene::Build(engine::Scene&) {
    const CourseDescription& course = CourseDescription::Standard();
    auto* stages = GameObject::Create("StageMgr")->AddComponent<StageMgr>();
    BlackSmith* smith = AddPieces(course, *stages);
    Dragon* dragon = nullptr;
    stages->DragonRoom = AddRoom(course.room, dragon);
    // The first piece lies at x 0, so its local checkpoint position is also the world position.
    // The course needs at least one piece: front() requires it, and the smith is created only with
    // the first.
    const Vector3 start(course.pieces.front().checkPointX, CourseDescription::checkPointHeight, 0.0f);
    KnightBuilder::Build(start);
    AddBubbles(smith, dragon);
}

BlackSmith* StageScene::AddPieces(const CourseDescription& course, StageMgr& stages) {
    BlackSmith* smith = nullptr;
    for (std::size_t i = 0; i < course.pieces.size(); ++i) {
        const CourseDescription::Piece& piece = course.pieces[i];
        GameObject* root = GameObject::Create("Stage" + std::to_string(i + 1));
        // Set_Stage later puts the pieces it shows at these same places, for example index 2 at x
        // 60.
        root->transform()->SetPosition({StageMgr::pieceLength * float(i), 0.0f, 0.0f});
        for (const CourseDescription::Block& block : piece.walls) AddWall(root, block);
        // The first piece is shown in every stage, since the active stage is at least 1, so the
        // smith and the start wall stay in view of the course.
        if (i == 0) {
            AddWall(root, course.startWall);
            smith = AddSmith(root);
        }
        // The order matters: Next_CheckPoint takes entry i + 1 as the next one along the course.
        // Only index 0 is the start, and names count from 1.
        stages.checkPoints.push_back(AddCheckPoint(root, piece.checkPointX, i == 0, int(i) + 1));
        stages.stages.push_back(root);
    }
    return smith;
}

GameObject* StageScene::AddRoom(const CourseDescription::Room& room, Dragon*& dragon) {
    // The room gets no position here; Set_Stage moves it behind the last piece shown, at x 30 for
    // stage 1.
    GameObject* root = GameObject::Create("DragonRoom");
    // The floor starts at -groundDepth and is just as high, so its top lies at y 0.
    AddWall(root, {0.0f, -CourseDescription::groundDepth, room.length, CourseDescription::groundDepth});
    // This wall begins where the floor ends and at the same depth, so its top is at backWall minus
    // groundDepth.
    AddWall(root, {room.length, -CourseDescription::groundDepth, 2.0f, room.backWall});
    GameObject* door = GameObject::Create("DragonTrigger", root->transform());
    door->transform()->SetLocalPosition({room.doorX, 0.0f, 0.0f});
    // Lifted by half its height, the sensor spans from y 0 to 8.
    Sensor(door, {2.0f, 8.0f}, {0.0f, 4.0f});
    door->AddComponent<DragonTrigger>();
    dragon = AddDragon(room, root);
    return root;
}

// One stage-end trigger per stage, all filling the room: the first armed one in stage order is
// the one that ends the stage.
Dragon* StageScene::AddDragon(const CourseDescription::Room& room, GameObject* parent) {
    GameObject* object = GameObject::Create("Dragon", parent->transform());
    object->transform()->SetLocalPosition({room.dragonX, 0.0f, 0.5f});
    GameObject* body = GameObject::Create("Body", object->transform());
    object->AddComponent<LookAtPlayer>()->renderer = Picture(body, MiniGameArt::Dragon(), 1);
    auto* dragon = object->AddComponent<Dragon>();
    // Must be filled before the eyes' renderer takes entry 1 from it below.
    dragon->dragon_Sprites = MiniGameArt::Eyes();
    GameObject* eyes = GameObject::Create("Eyes", object->transform());
    eyes->transform()->SetLocalPosition({-1.2f, 4.6f, -0.1f});
    // The orders stack the pictures: body 1, eyes 2, fire 3 in front.
    dragon->dragon_Renderer = Picture(eyes, dragon->dragon_Sprites[1], 2);
    // The fire hangs on the room and not on the dragon, so fireX is measured from the room's
    // origin like dragonX.
    dragon->dragon_Fire = GameObject::Create("Fire", parent->transform());
    dragon->dragon_Fire->transform()->SetLocalPosition({room.fireX, 4.0f, 0.0f});
    Picture(dragon->dragon_Fire, MiniGameArt::Fire(0), 3);
    dragon->dragon_Fire->AddComponent<engine::SpriteAnimator>()->AddClip(
        {.name = "Fire",
         .frames = {MiniGameArt::Fire(0), MiniGameArt::Fire(1)},
         .framesPerSecond = 10.0f,
         .when = {}});
    // The triggers reach from triggerX to the room's end: with length 20 and triggerX 8 the width
    // is 12 and the centre 8 + 6 = 14.
    const float width = room.length - room.triggerX;
    for (int stage = 1; stage <= MiniGameArt::swordCount; ++stage) {
        GameObject* end = GameObject::Create("SwordTrigger" + std::to_string(stage), parent->transform());
        end->transform()->SetLocalPosition({room.triggerX + width * 0.5f, 0.0f, 0.0f});
        Sensor(end, {width, 14.0f}, {0.0f, 7.0f});
        auto* trigger = end->AddComponent<SwordTrigger>();
        // The trigger of stage 5, the last, sets the eyes to 0 and the others set them to 2.
        trigger->eyeScale = stage == MiniGameArt::swordCount ? 0 : 2;
        trigger->dialog = "minigame.dragon.end" + std::to_string(stage);
        dragon->triggers.push_back(trigger);
    }
    return dragon;
}

BlackSmith* StageScene::AddSmith(GameObject* firstPiece) {
    GameObject* object = GameObject::Create("BlackSmith", firstPiece->transform());
    object->transform()->SetLocalPosition({1.0f, 0.0f, 0.3f});
    // The smith's picture sits on the object itself, while the dragon's has a child of its own.
    object->AddComponent<LookAtPlayer>()->renderer = Picture(object, MiniGameArt::Smith(), 1);
    return object->AddComponent<BlackSmith>();
}

void StageScene::AddBubbles(BlackSmith* smith, Dragon* dragon) {
    GameObject* canvas = DialogWidgets::ScaledCanvas(nullptr, "StageCanvas", 5);
    smith->text_Dialog = Bubble(canvas, "SmithDialog", {0.0f, 1.0f}, {16.0f, -250.0f});
    // Bubble returns only the text, so the panel is found again as its parent.
    smith->obj_Dialog = smith->text_Dialog->transform()->parent()->gameObject();
    // The offset mirrors the smith's: 276 is the bubble's width of 260 plus the same margin of 16.
    dragon->dialog = Bubble(canvas, "DragonDialog", {1.0f, 1.0f}, {-276.0f, -250.0f});
    dragon->dragon_Dialog = dragon->dialog->transform()->parent()->gameObject();
}
