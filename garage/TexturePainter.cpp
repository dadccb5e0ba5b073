/*
 * Turns pointer presses into stamp sprites on a flat canvas and merges them into the car's base
 * texture. Update routes the pointer by mode to DoAction, which finds the canvas place by a ray
 * cast, calls Stamp and counts the request. DrawStamps, called from LateUpdate and Flatten,
 * renders what `allBrushes` has gained. SaveTexture flattens, then holds `saving` for a short
 * pause in which DoAction does nothing. Code that changes or removes a stamp already drawn must
 * set `redraw_`, or the texture keeps the old picture.
 */
#include "garage/TexturePainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Trace.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture2D.h"
#include "garage/BodyFile.h"
#include "garage/PaintArt.h"
#include "vehicle/PaintFile.h"

namespace {

// Indexed by the enum's value, so the strings must follow its order and a new mode needs one here.
const char* ModeName(Painter_BrushMode mode) {
    constexpr const char* names[] = {"paint", "decal", "repaint", "render"};
    return names[static_cast<int>(mode)];
}

engine::SpriteRenderer* SpriteOf(engine::Transform* stamp) {
    return stamp ? stamp->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// A flattened stamp must not draw again before its object is gone at the end of the frame.
void Remove(engine::Transform* stamp) {
    if (!stamp) return;
    stamp->gameObject()->SetActive(false);
    engine::Object::Destroy(stamp->gameObject());
}

}  // namespace

// ---- pointer ---------------------------------------------------------------------------------

// The stamp texture may still hold another car's canvas from the last time.
void TexturePainter::OnEnable() {
    redraw_ = true;
}

void TexturePainter::Update() {
    pointer_.Update();
    if (mode == Painter_BrushMode::RENDER) {
        isPainting = false;
        return;
    }
    // One frame can run all three, so a tap pressed and released within it still gets its stamp. A
    // press that misses the car leaves `isPainting` false, and dragging onto the car later does
    // not start it.
    if (pointer_.pressed()) OnPress();
    if (isPainting && pointer_.held()) OnHeld();
    if (isPainting && pointer_.released()) OnRelease();
}

void TexturePainter::OnPress() {
    if (!HitTestUVPosition(pointer_.position())) return;
    nbBrushFromLastClick = 0;
    isPainting = true;
    pressUv_.reset();
    lastStamp_.reset();
    // REPAINT asks for its single stamp here; OnHeld ignores this mode.
    if (mode == Painter_BrushMode::REPAINT) DoAction(pointer_.position());
}

void TexturePainter::OnHeld() {
    if (mode == Painter_BrushMode::REPAINT) return;
    UpdateBrushCursor(HitTestUVPosition(pointer_.position()));
    if (mode != Painter_BrushMode::PAINT) return;
    // In the press's own frame the previous position is from before the stroke, so only the
    // pointer's place is stamped.
    if (!pointer_.pressed()) DoActionsAlong(pointer_.previous(), pointer_.position());
    DoAction(pointer_.position());
}

void TexturePainter::OnRelease() {
    // While held, a decal only shows as the cursor; it is put down here, or not at all when
    // released off the car.
    if (mode == Painter_BrushMode::DECAL) DoAction(pointer_.position());
    EndPress();
}

void TexturePainter::EndPress() {
    isPainting = false;
    if (mode != Painter_BrushMode::REPAINT) UpdateBrushCursor(std::nullopt);
    auto line = engine::Trace::Emit("paintpress");
    line.Str("mode", ModeName(mode)).Int("stamps", nbBrushFromLastClick);
    if (pressUv_) {
        line.Float("u", pressUv_->x).Float("v", pressUv_->y);
    } else {
        line.Null("u").Null("v");
    }
}

std::optional<engine::Vector3> TexturePainter::HitTestUVPosition(engine::Vector2 screen) const {
    if (!sceneCamera || !canvasCam) return std::nullopt;
    const engine::Ray ray = sceneCamera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, rayLength)) return std::nullopt;
    // The texture coordinate needs a collider with a mesh, so a hit on another kind counts as off
    // the car.
    const auto* surface = dynamic_cast<const engine::MeshCollider*>(hit.collider());
    if (!surface || !surface->sharedMesh()) return std::nullopt;
    // Texture coordinates start at a corner, canvas places at the centre, so half the canvas is
    // taken off: at size 0.5, (0.75, 0.5) becomes (0.25, 0).
    const float s = canvasCam->orthographicSize();
    return engine::Vector3(hit.textureCoord.x - s, hit.textureCoord.y - s, 0.0f);
}

// ---- stamping --------------------------------------------------------------------------------

void TexturePainter::DoAction(engine::Vector2 screen) {
    // Requests made during the pause after a flatten are dropped and not counted.
    if (saving) return;
    if (const auto at = HitTestUVPosition(screen)) Stamp(*at);
    // A miss counts too: the flatten comes after so many requests, stamps or not.
    if (++brushCounter >= MAX_BRUSH_COUNT) SaveTexture(false);
}

// A fast stroke must not fall apart into dots: when the pointer went further than half a stamp
// since the last one, stamps are also put along the way, each found like the pointer's own.
void TexturePainter::DoActionsAlong(engine::Vector2 from, engine::Vector2 to) {
    if (!lastStamp_) return;
    const auto target = HitTestUVPosition(to);
    if (!target) return;
    // Measured on the canvas, so a small pointer move across a texture seam can give a large gap;
    // `maxSteps` bounds the ray casts that follow.
    const float gap = (*target - *lastStamp_).magnitude();
    const float spacing = 0.5f * StampWidth();
    // The first test also keeps a brush of size 0 from causing a division by zero below.
    if (spacing <= 0.0f || gap <= spacing) return;
    constexpr int maxSteps = 64;
    // With a gap of 1.0 and a spacing of 0.3, ceil(3.33) gives 4 steps: the loop stamps at 1/4,
    // 2/4 and 3/4 of the way, and OnHeld adds the end itself.
    const int steps = std::min(maxSteps, static_cast<int>(std::ceil(gap / spacing)));
    for (int k = 1; k < steps; ++k)
        DoAction(
            engine::Vector2::Lerp(from, to, static_cast<float>(k) / static_cast<float>(steps)));
}

float TexturePainter::StampWidth() const {
    return PaintArt::brushUnits * brushSize;
}

// Makes one sprite for the current mode and records it. If the prefab gives no object nothing is
// recorded, though DoAction still counts the request.
void TexturePainter::Stamp(const engine::Vector3& at) {
    const char* prefab = mode == Painter_BrushMode::DECAL     ? PaintArt::decalEntity
                         : mode == Painter_BrushMode::REPAINT ? PaintArt::repaintEntity
                                                              : PaintArt::brushEntity;
    engine::GameObject* stamp = engine::Resources::Instantiate(prefab, brushContainer.get());
    if (!stamp) return;
    engine::Transform* t = stamp->transform();
    auto* sprite = stamp->GetComponent<engine::SpriteRenderer>();
    sprite->SetSortingOrder(++stampOrder_);
    if (mode == Painter_BrushMode::PAINT) {
        sprite->SetColor(brushColor);
        brushColor.a = 1.0f;
        t->SetLocalScale(engine::Vector3::one() * brushSize);
    } else if (mode == Painter_BrushMode::DECAL) {
        sprite->SetSprite(cursorDecal);
        t->SetLocalScale(engine::Vector3::one() * decalSize);
        // Negated for the cursor as well, so both show the same turn: 30 becomes -30 about z.
        t->SetLocalEulerAngles({0.0f, 0.0f, -decalRot});
    } else {
        sprite->SetColor(brushColor);
        t->SetLocalScale(engine::Vector3::one() * 5.0f);
    }
    t->SetLocalPosition(at);
    // Raised before it is stored, so stamps are numbered 1, 2, 3 and the last one tells
    // UndoLastBrush how many to remove.
    ++nbBrushFromLastClick;
    allBrushes.push_back({t, nbBrushFromLastClick, mode == Painter_BrushMode::DECAL});
    // Adding 0.5 gives back the hit's texture coordinate when `canvasCam` has an orthographic size
    // of 0.5.
    if (!pressUv_) pressUv_ = engine::Vector2(at.x + 0.5f, at.y + 0.5f);
    lastStamp_ = at;
}

void TexturePainter::UpdateBrushCursor(const std::optional<engine::Vector3>& at) {
    if (!brushCursor) return;
    const bool shown = at && !saving;
    brushCursor->SetActive(shown);
    if (shown && brushContainer)
        brushCursor->transform()->SetPosition(brushContainer->position() + *at);
}

// ---- drawing ---------------------------------------------------------------------------------

// Only a GPU shows the live canvas; headless, the stamps are drawn when the flatten reads them.
void TexturePainter::LateUpdate() {
    if (engine::RenderBackend::current()) DrawStamps();
}

// Each stamp is drawn once, in the frame it came, over what the texture holds: a long stroke
// costs a frame no more than its first stamp did. Everything is drawn again only when something
// already in the texture changed or went (an undo, a late slider, a new base).
void TexturePainter::DrawStamps() {
    if (!stampCam || !baseMaterial) return;
    // The weak pointer lets a replaced base be noticed without keeping the old texture alive.
    if (drawnBase_.lock() != baseMaterial->mainTexture()) redraw_ = true;
    if (!redraw_ && drawnStamps_ == allBrushes.size()) return;
    constexpr int stroke = 1 << kStrokeLayer, drawn = 1 << kDrawnLayer;
    // Clearing only the depth keeps the colours already in the texture, so the new stamps go over
    // them; a full redraw wipes them and draws both layers.
    stampCam->SetClearFlags(redraw_ ? engine::CameraClearFlags::SolidColor
                                    : engine::CameraClearFlags::Depth);
    stampCam->SetCullingMask(redraw_ ? stroke | drawn : stroke);
    stampCam->Render();
    // Moved after the render, or the next pass would draw these stamps again and thicken
    // translucent ones. With 5 entries and 3 already drawn, entries 3 and 4 move. A redraw starts
    // from 0, since an undo can leave `drawnStamps_` above the list's size.
    for (size_t i = redraw_ ? 0 : drawnStamps_; i < allBrushes.size(); ++i) {
        if (allBrushes[i].tBrush) allBrushes[i].tBrush->gameObject()->SetLayer(kDrawnLayer);
    }
    drawnStamps_ = allBrushes.size();
    drawnBase_ = baseMaterial->mainTexture();
    redraw_ = false;
}

// ---- settings --------------------------------------------------------------------------------

void TexturePainter::SetBrushMode(Painter_BrushMode m) {
    mode = m;
    auto* cursor = brushCursor ? brushCursor->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!cursor) return;
    engine::Transform* t = brushCursor->transform();
    const bool decal = m == Painter_BrushMode::DECAL;
    // Texels divided by units gives the unscaled cursor its intended width whatever the resolution
    // of its texture.
    cursor->SetPixelsPerUnit(decal ? PaintArt::decalTexels / PaintArt::decalUnits
                                   : PaintArt::brushTexels / PaintArt::brushUnits);
    if (m == Painter_BrushMode::PAINT) {
        cursor->SetSprite(cursorPaint);
        t->SetLocalScale(engine::Vector3::one() * brushSize);
        t->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    } else if (m == Painter_BrushMode::DECAL) {
        cursor->SetSprite(cursorDecal);
        t->SetLocalScale(engine::Vector3::one() * decalSize);
        t->SetLocalEulerAngles({0.0f, 0.0f, -decalRot});
    } else {
        cursor->SetSprite(nullptr);
    }
}

void TexturePainter::SetBrushSize(float x) {
    brushSize = x;
    if (brushCursor) brushCursor->transform()->SetLocalScale(engine::Vector3::one() * x);
}

void TexturePainter::SetDecalSprite(std::shared_ptr<engine::Sprite> sprite) {
    cursorDecal = std::move(sprite);
    if (auto* cursor = SpriteOf(brushCursor ? brushCursor->transform() : nullptr))
        cursor->SetSprite(cursorDecal);
}

// The decal put down last follows the sliders until the next flatten.
void TexturePainter::SetDecalSize(float x) {
    decalSize = 0.1f * x;
    if (brushCursor) brushCursor->transform()->SetLocalScale(engine::Vector3::one() * decalSize);
    // Goes back from the newest stamp, past any paint, and stops at the first decal, so older
    // decals keep their size.
    for (auto it = allBrushes.rbegin(); it != allBrushes.rend(); ++it) {
        if (!it->isDecal) continue;
        if (it->tBrush) it->tBrush->SetLocalScale(engine::Vector3::one() * decalSize);
        // The decal may already be in the texture at its old size, which drawing only new stamps
        // would not replace.
        redraw_ = true;
        break;
    }
}

void TexturePainter::SetDecalRotation(float y) {
    decalRot = y;
    if (brushCursor) brushCursor->transform()->SetLocalEulerAngles({0.0f, 0.0f, -y});
    for (auto it = allBrushes.rbegin(); it != allBrushes.rend(); ++it) {
        if (!it->isDecal) continue;
        if (it->tBrush) it->tBrush->SetLocalEulerAngles({0.0f, 0.0f, -y});
        redraw_ = true;
        break;
    }
}

// ---- undo and flatten ------------------------------------------------------------------------

void TexturePainter::UndoLastBrush() {
    int removed = 0;
    if (!allBrushes.empty()) {
        // Entries numbered 1, 2, 1, 2, 3 lose the last three. ClearBrushes restarts the numbering,
        // so after a flatten in mid-press the number covers only the stamps made since.
        const int k = allBrushes.back().nbBrushed;
        // Part of that press was flattened already: it cannot be taken back.
        if (static_cast<int>(allBrushes.size()) >= k) {
            for (int i = 0; i < k; ++i) {
                Remove(allBrushes.back().tBrush.get());
                allBrushes.pop_back();
            }
            // Only the stamps are taken off the count; the press's misses still bring the next
            // flatten nearer.
            brushCounter -= k;
            removed = k;
            redraw_ = true;
        }
    }
    engine::Trace::Emit("undo").Int("removed", removed);
}

void TexturePainter::ClearBrushes() {
    // Clearing the list alone would leave the sprites in the scene. `brushCounter` is not reset
    // here but in SaveTexture.
    for (const SaveBrushAndNb& stamp : allBrushes) Remove(stamp.tBrush.get());
    allBrushes.clear();
    nbBrushFromLastClick = 0;
    drawnStamps_ = 0;
    redraw_ = true;
}

bool TexturePainter::SaveTexture(bool SaveOnHDD) {
    // Without stamps there is nothing to flatten, but a save goes on because the file must still
    // be written.
    if (allBrushes.empty() && !SaveOnHDD) return true;
    UpdateBrushCursor(std::nullopt);
    saving = true;
    brushCounter = 0;
    // Counted now because Flatten empties the list through ClearBrushes.
    const int stamps = static_cast<int>(allBrushes.size());
    Flatten();
    engine::Trace::Emit("flatten").Int("stamps", stamps).Bool("save", SaveOnHDD);
    const bool ok = !SaveOnHDD || WriteFile();
    // A flatten during the pause starts it anew; without the cancel the earlier timer would end it
    // too soon.
    CancelInvoke("EndSaving");
    Invoke("EndSaving", savingPause, [this] { saving = false; });
    return ok;
}

bool TexturePainter::SaveTextureOnHDD(const std::filesystem::path& filePath) {
    // WriteFile takes its target from this field, so it must be set first; a later
    // SaveTexture(true) uses it again.
    currentFilePath = filePath;
    return SaveTexture(true);
}

// Reads the stamps without the cursor: the canvas the body shows less what only points.
void TexturePainter::Flatten() {
    if (!stampTexture || !baseMaterial) return;
    // Stamps added since the last LateUpdate would otherwise be missing from the pixels read, then
    // lost in ClearBrushes.
    DrawStamps();
    const int w = stampTexture->width(), h = stampTexture->height();
    auto flat = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGB24, false);
    engine::RenderTexture* previous = engine::RenderTexture::active();
    // ReadPixels reads the active render texture, so the stamp texture is active just for the read
    // and the previous one is put back.
    engine::RenderTexture::SetActive(stampTexture.get());
    flat->ReadPixels(engine::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)), 0, 0);
    engine::RenderTexture::SetActive(previous);
    flat->Apply(false);
    // The base takes over the stamps' pixels before ClearBrushes removes their sprites.
    baseMaterial->SetMainTexture(flat);
    ClearBrushes();
}

bool TexturePainter::WriteFile() {
    // Null without a material or when its main texture is not a Texture2D; `bytes` then stays
    // empty and the save fails with "nothing to encode".
    const auto* flat = dynamic_cast<const engine::Texture2D*>(
        baseMaterial ? baseMaterial->mainTexture().get() : nullptr);
    std::vector<std::uint8_t> bytes;
    if (flat)
        bytes = engine::ImageCodec::EncodeJpeg(flat->GetPixels32(), flat->width(), flat->height(),
                                               jpegQuality);
    std::string error = "nothing to encode";
    const bool ok = !bytes.empty() && BodyFile::Write(currentFilePath, bytes, error);
    const std::string name = currentFilePath.filename().string();
    // Emitted for a failed save too, with 0 bytes and `ok` false.
    engine::Trace::Emit("paintsave")
        .Int("car", PaintFile::CarNumber(currentFilePath.stem().string()))
        .Str("file", name)
        .Int("width", flat ? flat->width() : 0)
        .Int("height", flat ? flat->height() : 0)
        .Int("bytes", ok ? static_cast<long long>(bytes.size()) : 0)
        .Bool("ok", ok);
    if (!ok) {
        engine::Debug::LogWarning("paint: cannot save " + currentFilePath.string() + " (" + error +
                                  "); the body file stays as it was");
    } else if (Config::DEBUG) {
        Utils::Log("Save texture : " + currentFilePath.string());
    }
    return ok;
}
