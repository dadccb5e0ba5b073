/*
 * Builds the banner's canvas and plays due notifications in it one at a time. Update drives
 * everything: Look moves what NotificationCenter::TakeDue returns into waiting_, and whenever
 * nothing is on screen ShowNext takes the front entry, fills the widgets and sets hideAt_. TakeDue
 * has by then removed one-time entries from the schedule, so waiting_ holds the only copy of them
 * until they are shown. All times are unscaled, so a change of the game's time scale does not hold
 * a banner up.
 */
#include "services/NotificationBanner.h"

#include <algorithm>
#include <memory>
#include <span>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "services/NotificationCenter.h"

namespace {

engine::RectTransform* Place(engine::GameObject* object, engine::Vector2 at, engine::Vector2 size) {
    auto* rect = engine::RectTransform::Of(object);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

// Makes one left-aligned line of text on the plate. With positions taken between centres, it spans
// x from -150 to 230 on a plate reaching from -240 to 240, which leaves the left end to the icon.
engine::Text* Line(engine::GameObject* parent, const char* name, float y, int size) {
    engine::GameObject* line = engine::GameObject::Create(name, parent->transform());
    Place(line, {40.0f, y}, {380.0f, 30.0f});
    auto* text = line->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

engine::GameObject* NotificationBanner::Build() {
    engine::GameObject* root = engine::GameObject::Create("NotificationBanner");
    root->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The sizes and positions below are in units of this 800 x 480 screen.
    scaler->referenceResolution = {800.0f, 480.0f};
    // The component is added before its widgets exist, so Awake must not rely on them; Start is
    // the first to use one.
    auto* view = root->AddComponent<NotificationBanner>();
    engine::GameObject* banner = engine::GameObject::Create("Banner", root->transform());
    auto* rect = Place(banner, {0.0f, -45.0f}, {480.0f, 76.0f});
    // Anchored to the middle of the top edge. With a centred pivot, the height of 76 and the
    // offset of -45 leave 7 units between the banner and the edge (45 - 38).
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    auto* plate = banner->AddComponent<engine::Image>();
    plate->SetColor(engine::Color(0.95f, 0.95f, 0.97f, 0.95f));
    // The banner only informs: plate, icon and texts all ignore touches, so what lies under them
    // can still be pressed.
    plate->SetRaycastTarget(false);
    engine::GameObject* icon = engine::GameObject::Create("Icon", banner->transform());
    Place(icon, {-196.0f, 0.0f}, {64.0f, 64.0f});
    view->icon = icon->AddComponent<engine::Image>();
    view->icon->SetRaycastTarget(false);
    view->title = Line(banner, "Title", 16.0f, 20);
    view->title->SetColor(engine::Color(0.05f, 0.1f, 0.3f, 1.0f));
    view->title->SetFontStyle(engine::FontStyle::Bold);
    view->text = Line(banner, "Text", -16.0f, 16);
    view->text->SetColor(engine::Color(0.15f, 0.15f, 0.2f, 1.0f));
    view->banner = banner;
    return root;
}

void NotificationBanner::Awake() {
    if (Instance && Instance != this) {
        // Gone at the end of the next frame; until then it must not take what is due.
        SetEnabled(false);
        Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void NotificationBanner::Start() {
    // Build leaves the banner active, so it is hidden here. Look only fills the queue; the first
    // Update shows what it found.
    if (banner) banner->SetActive(false);
    Look();
}

void NotificationBanner::Update() {
    const double now = engine::Time::unscaledTimeAsDouble();
    if (now >= nextLook_) Look();
    // Hiding comes before the check for the next entry, so a waiting one goes up in the same
    // Update. Three waiting entries take about 15 seconds in all.
    if (showing_ && now >= hideAt_) {
        showing_ = false;
        if (banner) banner->SetActive(false);
    }
    if (!showing_ && !waiting_.empty()) ShowNext();
}

void NotificationBanner::Look() {
    // Counted from now and not from the last planned look, so a long stall is followed by one
    // look, not by several to catch up.
    nextLook_ = engine::Time::unscaledTimeAsDouble() + lookSeconds;
    for (NotificationSchedule::Entry& due : NotificationCenter::TakeDue())
        waiting_.push_back(std::move(due));
}

void NotificationBanner::ShowNext() {
    // Moved out before pop_front destroys the element; the local copy then serves the whole
    // method.
    const NotificationSchedule::Entry entry = std::move(waiting_.front());
    waiting_.pop_front();
    const LocalNotification& n = entry.notification;
    if (title) title->SetText(n.title);
    if (text) text->SetText(n.text);
    // `picture` stays null for a notification without an icon, which clears the previous picture
    // and hides the icon object.
    if (icon) {
        std::shared_ptr<engine::Sprite> picture;
        if (n.hasIcon()) {
            auto texture = std::make_shared<engine::Texture2D>(n.iconWidth, n.iconHeight);
            // The notification's rows run top first, the texture's bottom first.
            const auto width = static_cast<std::size_t>(n.iconWidth);
            std::span<engine::Color32> pixels = texture->rawPixels();
            // Each row goes to its mirrored place: with a height of 3, row 0 lands in row 2 and
            // row 1 stays.
            for (int y = 0; y < n.iconHeight; ++y) {
                const auto from = n.icon.begin() + static_cast<std::ptrdiff_t>(y * width);
                std::copy(from, from + static_cast<std::ptrdiff_t>(width),
                          pixels.begin() + static_cast<std::ptrdiff_t>((n.iconHeight - 1 - y) * width));
            }
            texture->Apply();
            picture = engine::Sprite::Create(texture);
        }
        icon->SetSprite(picture);
        icon->gameObject()->SetActive(picture != nullptr);
    }
    if (banner) banner->SetActive(true);
    showing_ = true;
    // Counted from the moment of showing, not from when it fell due, so an entry that had to wait
    // still gets its full time.
    hideAt_ = engine::Time::unscaledTimeAsDouble() + showSeconds;
    engine::Trace::Emit("notification").Int("id", entry.id);
}
