/*
 * Creates the pages of the main menu and ties them to the menu's state. Each Build method makes a
 * page, wires its buttons to handlers of Menu46, MusicManager or ShowReward, and stores the page
 * and the widgets that change later in the menu's fields. Nothing here decides what is on screen:
 * pages start hidden and are switched through those fields. The button handlers hold plain
 * references and pointers, so the menu, the music switch and the reward panel must outlive the
 * canvas.
 */
#include "garage/MenuPanelsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "garage/ChannelButtonsBuilder.h"
#include "garage/CreditText.h"
#include "garage/Menu46.h"
#include "garage/MenuKeys.h"
#include "garage/MusicManager.h"
#include "hud/ControlsPage.h"
#include "hud/ControlsPageBuilder.h"
#include "missions/DialogWidgets.h"
#include "services/ShowReward.h"

namespace {

using engine::GameObject;
using W = DialogWidgets;

const engine::Vector2 wide{220.0f, 48.0f};
const engine::Vector2 small{150.0f, 44.0f};
const engine::Color lightBox(0.9f, 0.9f, 0.95f, 1.0f);
const engine::Color trackColor(0.25f, 0.27f, 0.35f, 1.0f);

// A page starts switched off, and its children stay unseen until the page itself is activated,
// whatever their own state.
GameObject* Page(GameObject* canvas, const char* name) {
    GameObject* page = W::Stretched(canvas, name);
    page->SetActive(false);
    return page;
}

engine::Text* Title(GameObject* page, const char* key) {
    engine::Text* title = W::Label(page, "Title", {0.0f, 190.0f}, {600.0f, 56.0f}, 38, key);
    title->SetColor(W::accentColor);
    title->SetFontStyle(engine::FontStyle::Bold);
    return title;
}

// Lays out one row: the box ends at x = -100 and the label starts at -80. Toggle takes the box as
// its target graphic and the mark as the graphic that shows its state.
engine::Toggle* Check(GameObject* page, const char* name, float y, const char* key) {
    engine::Image* box = W::Panel(page, name, {-120.0f, y}, {40.0f, 40.0f}, lightBox);
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(box);
    engine::Image* mark = W::Panel(box->gameObject(), "Checkmark", {}, {26.0f, 26.0f}, W::buttonColor);
    // The mark covers the middle of the box and would otherwise catch the taps meant for the
    // toggle.
    mark->SetRaycastTarget(false);
    toggle->SetGraphic(mark);
    // The joined string is a temporary that lives until the call ends, so the pointer from c_str()
    // is good only during it.
    W::Label(page, (std::string(name) + "Label").c_str(), {60.0f, y}, {280.0f, 40.0f}, 22, key);
    return toggle;
}

// The button name differs from page to page because MenuKeys looks these buttons up by name.
void Back(GameObject* page, const char* name, Menu46& menu) {
    W::Button(page, name, {0.0f, -190.0f}, small, "menu.back", [&menu] { menu.onClickBack(); });
}

}  // namespace

engine::Slider* MenuPanelsBuilder::ProgressBar(GameObject* parent, const char* name,
                                               engine::Vector2 at, engine::Vector2 size) {
    engine::Image* track = W::Panel(parent, name, at, size, trackColor);
    track->SetRaycastTarget(false);
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    // Shows progress only; the player can't drag it.
    slider->SetInteractable(false);
    engine::Image* fill = W::Panel(track->gameObject(), "Fill", {}, {}, W::accentColor);
    fill->SetRaycastTarget(false);
    // With no size of its own the fill adds nothing to the area the slider gives it, so an empty
    // bar shows no leftover strip.
    engine::RectTransform::Of(fill->gameObject())->SetSizeDelta({0.0f, 0.0f});
    slider->SetFillRect(engine::RectTransform::Of(fill->gameObject()));
    // Starts empty without calling the listeners of the value.
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

// Reads menu.background1 at once, so the menu must have that picture before this call. The
// background is made first to lie behind the pages, and the key handling is added once the widgets
// it looks for exist.
void MenuPanelsBuilder::Build(GameObject* canvas, Menu46& menu, MusicManager& music,
                              ShowReward& keys) {
    menu.background = W::Picture(canvas, "Background", {}, {}, menu.background1);
    // Anchors at the corners together with a zero size delta make the picture as large as the
    // canvas, in place of the empty size given above.
    engine::RectTransform::Of(menu.background->gameObject())->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    engine::RectTransform::Of(menu.background->gameObject())->SetSizeDelta({0.0f, 0.0f});
    // Stretched to the screen: kept to its own shape it left bare bands above and below.
    menu.background->SetPreserveAspect(false);
    // The picture covers the whole screen and must not take taps.
    menu.background->SetRaycastTarget(false);
    BuildMain(canvas, menu, keys);
    BuildOptions(canvas, menu, music);
    BuildAbout(canvas, menu);
    BuildPub(canvas, menu);
    BuildLoading(canvas, menu);
    BuildPlaceholders(canvas, menu);
    canvas->AddComponent<MenuKeys>()->menu = &menu;
}

// Play only leads to the loading page through onClickLoading; the game itself is started from
// there by BtGo, which calls onClickPlay. The four buttons of the bottom row stand 170 apart and
// are 150 wide, which leaves gaps of 20.
void MenuPanelsBuilder::BuildMain(GameObject* canvas, Menu46& menu, ShowReward& keys) {
    GameObject* page = Page(canvas, "uiMenu");
    Title(page, "menu.title");
    BuildTotals(page, menu);
    W::Button(page, "btPlay", {0.0f, -95.0f}, {260.0f, 64.0f}, "menu.play",
              [&menu] { menu.onClickLoading(); });
    W::Button(page, "btGarage", {-255.0f, -185.0f}, small, "menu.garage",
              [&menu] { menu.onClickGarage(); });
    W::Button(page, "btOption", {-85.0f, -185.0f}, small, "menu.options",
              [&menu] { menu.onClickOption(); });
    W::Button(page, "btAbout", {85.0f, -185.0f}, small, "menu.about",
              [&menu] { menu.onClickAbout(); });
    W::Button(page, "btMiniGame", {255.0f, -185.0f}, small, "menu.minigame",
              [&menu] { menu.LoadMiniGame(); });
    W::Button(page, "btQuit", {-340.0f, 200.0f}, {100.0f, 40.0f}, "menu.quit",
              [&menu] { menu.onClickQuit(); });
    ShowReward* reward = &keys;
    W::Button(page, "btKeys", {290.0f, -95.0f}, {150.0f, 44.0f}, "menu.freekey",
              [reward] { reward->Open(); });
    ChannelButtonsBuilder::Build(page);
    menu.uiMenu = page;
}

// The fields are made without text and kept in the menu, which can then write to them. The three
// lines on the left are 30 high and 30 apart, so they stack without overlapping.
void MenuPanelsBuilder::BuildTotals(GameObject* page, Menu46& menu) {
    const engine::Vector2 line{330.0f, 30.0f};
    menu.KMtext = W::Field(page, "KMtext", {-215.0f, 130.0f}, line, 20, engine::TextAnchor::MiddleLeft);
    menu.Speedtext =
        W::Field(page, "Speedtext", {-215.0f, 100.0f}, line, 20, engine::TextAnchor::MiddleLeft);
    menu.Startext =
        W::Field(page, "Startext", {-215.0f, 70.0f}, line, 20, engine::TextAnchor::MiddleLeft);
    engine::Image* plate = W::Panel(page, "CoinPlate", {290.0f, 130.0f}, {170.0f, 36.0f});
    engine::Text* sign = W::Field(plate->gameObject(), "Sign", {-62.0f, 0.0f}, {30.0f, 32.0f}, 22);
    sign->SetText("$");
    sign->SetColor(W::accentColor);
    menu.StarNbLabel = W::Field(plate->gameObject(), "StarNbLabel", {14.0f, 0.0f}, {130.0f, 32.0f}, 22);
    // The picture spans 25 to 105 in height and so stays below the coin plate, whose lower edge is
    // at 112.
    menu.Rank = W::Picture(page, "Rank", {290.0f, 65.0f}, {80.0f, 80.0f});
}

void MenuPanelsBuilder::BuildOptions(GameObject* canvas, Menu46& menu, MusicManager& music) {
    GameObject* page = Page(canvas, "uiOption");
    Title(page, "menu.options");
    menu.optSound = Check(page, "optSound", 80.0f, "options.mute");
    // The new value is dropped since the handler takes no argument.
    menu.optSound->onValueChanged.AddListener([&menu](bool) { menu.onClickOptionSound(); });
    menu.optLefthand = Check(page, "optLefthand", 20.0f, "options.lefthand");
    menu.optLefthand->onValueChanged.AddListener([&menu](bool) { menu.onClickOptionLefthand(); });
    W::Label(page, "MusicLabel", {-60.0f, -45.0f}, {200.0f, 40.0f}, 22, "options.music");
    MusicManager* switcher = &music;
    // Both music buttons share one spot and MusicManager::Update shows the one that fits the
    // setting. Each names the present state and a press switches to the other: "on" is visible
    // while music is 1, and pressing it stores 0.
    music.music_on = W::Button(page, "btMusicOn", {90.0f, -45.0f}, {100.0f, 40.0f}, "options.on",
                               [switcher] { switcher->setMusic(0); })
                         ->gameObject();
    music.music_off = W::Button(page, "btMusicOff", {90.0f, -45.0f}, {100.0f, 40.0f}, "options.off",
                                [switcher] { switcher->setMusic(1); })
                          ->gameObject();
    // Built on the canvas and not under the options page, so hiding that page does not hide the
    // controls with it.
    ControlsPage* controls = ControlsPageBuilder::Build(canvas);
    W::Button(page, "btControls", {0.0f, -115.0f}, wide, "options.controls",
              [controls] { controls->Open(); });
    Back(page, "btOptionBack", menu);
    menu.uiOption = page;
}

void MenuPanelsBuilder::BuildAbout(GameObject* canvas, Menu46& menu) {
    GameObject* page = Page(canvas, "uiAbout");
    page->AddComponent<CreditText>();
    Back(page, "btAboutBack", menu);
    menu.uiAbout = page;
}

// uiPub holds two things, the more-games page and the quit prompt. Neither is switched off here,
// so whoever activates uiPub must also choose which of them shows.
void MenuPanelsBuilder::BuildPub(GameObject* canvas, Menu46& menu) {
    GameObject* pub = Page(canvas, "uiPub");
    GameObject* ias = W::Stretched(pub, "uiPubIas");
    Title(ias, "menu.moregames");
    Back(ias, "btPubBack", menu);
    menu.uiPubIas = ias;
    BuildQuit(pub, menu);
    menu.uiPub = pub;
}

// Two variants of the prompt: from rank 2000 on, until the player has rated, it asks for a
// rating too.
void MenuPanelsBuilder::BuildQuit(GameObject* pub, Menu46& menu) {
    GameObject* quit = W::Panel(pub, "uiPubQuit", {0.0f, 0.0f}, {520.0f, 260.0f})->gameObject();
    W::Label(quit, "QuitText", {0.0f, 60.0f}, {480.0f, 50.0f}, 26, "quit.text");
    // The two button rows lie over each other in the same box, so just one may be active at a
    // time. Their buttons carry different names, and MenuKeys looks for both btQuitNo and
    // btQuitNoR.
    GameObject* yesNo = W::Stretched(quit, "uiPubQuitYN");
    W::Button(yesNo, "btQuitYes", {-110.0f, -50.0f}, small, "quit.yes",
              [&menu] { menu.onClickQuitYes(); });
    W::Button(yesNo, "btQuitNo", {110.0f, -50.0f}, small, "quit.no",
              [&menu] { menu.onClickQuitNo(); });
    GameObject* withRate = W::Stretched(quit, "uiPubQuitYNR");
    // Three buttons of 150 with gaps of 20 reach from -245 to 245, inside the box's half width of
    // 260.
    W::Button(withRate, "btQuitYesR", {-170.0f, -50.0f}, small, "quit.yes",
              [&menu] { menu.onClickQuitYes(); });
    W::Button(withRate, "btQuitRate", {0.0f, -50.0f}, small, "quit.rate",
              [&menu] { menu.onClickQuitRate(); });
    W::Button(withRate, "btQuitNoR", {170.0f, -50.0f}, small, "quit.no",
              [&menu] { menu.onClickQuitNo(); });
    menu.uiPubQuit = quit;
    menu.uiPubQuitYN = yesNo;
    menu.uiPubQuitYNR = withRate;
}

void MenuPanelsBuilder::BuildLoading(GameObject* canvas, Menu46& menu) {
    GameObject* page = Page(canvas, "uiLoading");
    Title(page, "menu.title");
    // Starts with the label for step 1, so the page has a text before loading reports anything.
    menu.Loading = W::Field(page, "Loading", {0.0f, 20.0f}, {400.0f, 50.0f}, 30);
    menu.Loading->SetText(Menu46::LoadingLabel(1, false));
    menu.loadingBar = ProgressBar(page, "LoadingBar", {0.0f, -30.0f}, {420.0f, 18.0f});
    // BtLoading, BtGo and BtPleasewait share one place and all are left active here; the menu has
    // to show one and hide the others. Only BtGo can be pressed, the other two are captions in the
    // shape of a button and need no handler.
    engine::Button* waiting = W::Button(page, "BtLoading", {0.0f, -110.0f}, wide, "loading.waiting", nullptr);
    waiting->SetInteractable(false);
    menu.BtLoading = waiting->gameObject();
    menu.BtGo = W::Button(page, "BtGo", {0.0f, -110.0f}, wide, "briefing.go",
                          [&menu] { menu.onClickPlay(); })
                    ->gameObject();
    engine::Button* wait = W::Button(page, "BtPleasewait", {0.0f, -110.0f}, wide, "loading.wait", nullptr);
    wait->SetInteractable(false);
    menu.BtPleasewait = wait->gameObject();
    menu.BtHome = W::Button(page, "BtHome", {-300.0f, -190.0f}, small, "loading.home",
                            [&menu] { menu.onClickPlayAbort(); })
                      ->gameObject();
    menu.uiLoading = page;
}

// Pages the channel fills on a device: the advert break and the story mode have nothing of
// the game's own; the cross-promotion slot stays empty.
void MenuPanelsBuilder::BuildPlaceholders(GameObject* canvas, Menu46& menu) {
    // This page has no button, so nothing on it leads back.
    GameObject* ads = Page(canvas, "uiAds");
    W::Label(ads, "AdsText", {}, {400.0f, 50.0f}, 26, "menu.ads");
    menu.uiAds = ads;
    GameObject* story = Page(canvas, "uiStoryMode");
    Title(story, "menu.storymode");
    Back(story, "btStoryBack", menu);
    menu.uiStoryMode = story;
    // Lies on the canvas outside the pages, so it would show over any of them if activated; it
    // starts hidden, clear and deaf to taps.
    engine::Image* slot = W::Panel(canvas, "IASi6", {300.0f, -90.0f}, {150.0f, 150.0f},
                                   engine::Color::clear());
    slot->SetRaycastTarget(false);
    slot->gameObject()->SetActive(false);
    menu.IASi6 = slot->gameObject();
}
