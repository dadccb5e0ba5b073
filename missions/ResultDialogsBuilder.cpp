/*
 * Builds the win and loss dialogs and wires them to their controllers. Each controller sits with
 * its sounds on a box object created apart from the canvas, while the visible widgets hang under a
 * separate root. The builder stores the widgets in the controller's fields and gives the buttons
 * callbacks into it, except for the win dialog's continue button, which goes to the mission
 * manager. The finished root is returned hidden; the box is not affected by that.
 */
#include "missions/ResultDialogsBuilder.h"

#include "core/Config.h"
#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "missions/CoinBurst.h"
#include "missions/DialogWidgets.h"
#include "missions/LostGui.h"
#include "missions/ManageMission.h"
#include "missions/WinGui.h"

namespace {

using engine::GameObject;
using W = DialogWidgets;

const engine::Color failedRed(1.0f, 0.3f, 0.25f, 1.0f);

// A group that pulses while its animation runs.
GameObject* Pulsing(GameObject* panel, const char* name, engine::Vector2 at, engine::Vector2 size,
                    float grow) {
    // The animation scales the group itself, so whatever is placed under it pulses along. With
    // `grow` 1.12 a 100 unit badge swells to 112 in 0.5 s.
    GameObject* group = W::Node(panel, name, at, size);
    auto* pulse = group->AddComponent<engine::UiAnimation>();
    pulse->from = {1.0f, 1.0f};
    pulse->to = {grow, grow};
    pulse->duration = 0.5f;
    return group;
}

}  // namespace

GameObject* ResultDialogsBuilder::BuildWin(GameObject* canvas, GameObject* crossPromotion) {
    GameObject* box = GameObject::Create("WinBox");
    auto* win = box->AddComponent<WinGui>();
    // Only the controller component is switched off, its box stays active. Nothing in this builder
    // switches it on again.
    win->SetEnabled(false);
    win->IASi6 = crossPromotion;
    win->audioWin = W::Sound(box, engine::AudioClipSynth::Jingle());
    win->audioStar = W::Sound(box, engine::AudioClipSynth::Coin());
    win->audioCoins = W::Sound(box, engine::AudioClipSynth::Coin());
    win->audioRankUpEffect = W::Sound(box, engine::AudioClipSynth::Jingle());
    win->AddCoinsObj = engine::Resources::LoadPrefab("effects/CoinBurst");

    GameObject* root = W::Stretched(canvas, "WinUI");
    GameObject* panel = W::Panel(root, "WinPanel", {}, {640.0f, 400.0f})->gameObject();
    W::Label(panel, "WinTitle", {0.0f, 168.0f}, {600.0f, 46.0f}, 34, "win.title")
        ->SetColor(W::accentColor);
    win->txtType = W::Field(panel, "WinCall", {0.0f, 128.0f}, {600.0f, 34.0f}, 22);
    BuildBadges(panel, win);
    BuildCoins(panel, win);
    BuildNextRank(panel, win);
    // The callback keeps a plain pointer to the controller, so WinBox must live as long as this
    // button can be clicked.
    W::Button(panel, "WinRetry", {-130.0f, -160.0f}, {210.0f, 50.0f}, "win.retry",
              [win] { win->OnClickRetryMission(); });
    W::Button(panel, "WinContinue", {130.0f, -160.0f}, {210.0f, 50.0f}, "win.continue", [] {
        // The manager is looked up at the click, not while building, so it may be set after the
        // dialog is built. Without one the click does nothing.
        if (ManageMission* manager = Config::myMissionManager.get())
            manager->onClickWinEndMission();
    });
    // Hidden last, once the whole tree is in place. The controller's box is not under this root,
    // so hiding the dialog does not deactivate it.
    root->SetActive(false);
    return root;
}

// Places the current badge on the left and the new one, with its glow, to the right. Each stands
// in its own pulsing group, and the controller gets both the group and the picture, so it can
// switch the group and swap the sprite separately.
void ResultDialogsBuilder::BuildBadges(GameObject* panel, WinGui* win) {
    W::Label(panel, "YourRankLabel", {-180.0f, 95.0f}, {220.0f, 28.0f}, 18, "win.yourrank");
    GameObject* same = Pulsing(panel, "AnimSameRank", {-230.0f, 30.0f}, {100.0f, 100.0f}, 1.12f);
    win->imgYourRank = W::Picture(same, "YourRank", {}, {100.0f, 100.0f});
    win->animSameRank = same;
    // Shares its centre with the new badge's group below. The glow is 150 wide against the badge's
    // 100, so it reaches 25 beyond it on each side before either pulses. It has a group of its own
    // because it grows to 1.3, the badge only to 1.08.
    GameObject* effect =
        Pulsing(panel, "AnimNewRankEffect", {-110.0f, 30.0f}, {130.0f, 130.0f}, 1.3f);
    W::Picture(effect, "Glow", {}, {150.0f, 150.0f}, W::SpriteOf("dialogs/glow"));
    win->animNewRankEffect = effect;
    GameObject* fresh = Pulsing(panel, "AnimNewRank", {-110.0f, 30.0f}, {100.0f, 100.0f}, 1.08f);
    win->imgNewRank = W::Picture(fresh, "NewRank", {}, {100.0f, 100.0f});
    W::Label(fresh, "RankUp", {0.0f, -62.0f}, {160.0f, 26.0f}, 18, "win.rankup")
        ->SetColor(W::accentColor);
    win->animNewRank = fresh;
}

void ResultDialogsBuilder::BuildCoins(GameObject* panel, WinGui* win) {
    win->txtEarn = W::Field(panel, "WinEarn", {170.0f, 70.0f}, {260.0f, 50.0f}, 40);
    win->txtEarn->SetColor(W::accentColor);
    W::Picture(panel, "CoinIcon", {80.0f, 15.0f}, {34.0f, 34.0f},
               W::SpriteOf(CoinBurst::coinPicture));
    // Left aligned so the number stays beside the coin whatever its length: the field starts at
    // 200 - 90 = 110, just right of the icon's edge at 80 + 17 = 97.
    win->totalCoins = W::Field(panel, "WinTotalCoins", {200.0f, 15.0f}, {180.0f, 40.0f}, 28,
                               engine::TextAnchor::MiddleLeft);
}

// The next-rank row and the top-rank congratulation fill the same 600 x 60 area at y -80, so they
// are alternatives: showing both would overlay them. The controller receives each as a whole group
// to switch.
void ResultDialogsBuilder::BuildNextRank(GameObject* panel, WinGui* win) {
    GameObject* next = W::Node(panel, "GoNextRank", {0.0f, -80.0f}, {600.0f, 60.0f});
    W::Label(next, "NextRankLabel", {-200.0f, 0.0f}, {180.0f, 30.0f}, 18, "win.nextrank");
    win->imgPreviousRank = W::Picture(next, "PreviousRank", {-80.0f, 0.0f}, {52.0f, 52.0f});
    W::Field(next, "Arrow", {-25.0f, 0.0f}, {40.0f, 30.0f}, 24)->SetText(">");
    win->imgNextRank = W::Picture(next, "NextRank", {30.0f, 0.0f}, {52.0f, 52.0f});
    win->txtNextRank = W::Field(next, "NextRankPoints", {160.0f, 0.0f}, {200.0f, 34.0f}, 24);
    win->goNextRank = next;
    GameObject* congrats = W::Node(panel, "GoCongrats", {0.0f, -80.0f}, {600.0f, 60.0f});
    W::Label(congrats, "CongratsText", {}, {600.0f, 40.0f}, 26, "win.toprank")
        ->SetColor(W::accentColor);
    win->goCongrats = congrats;
}

GameObject* ResultDialogsBuilder::BuildLost(GameObject* canvas, GameObject* crossPromotion) {
    GameObject* box = GameObject::Create("LostBox");
    auto* lost = box->AddComponent<LostGui>();
    lost->IASi6 = crossPromotion;
    lost->audioLost = W::Sound(box, engine::AudioClipSynth::Crash());

    GameObject* root = W::Stretched(canvas, "LostUI");
    GameObject* panel = W::Panel(root, "LostPanel", {}, {600.0f, 360.0f})->gameObject();
    W::Label(panel, "LostTitle", {0.0f, 145.0f}, {560.0f, 46.0f}, 34, "lost.title")
        ->SetColor(failedRed);
    lost->textFailedExplication = W::Field(panel, "LostReason", {0.0f, 95.0f}, {560.0f, 34.0f}, 22);
    lost->imgYourRank = W::Picture(panel, "LostRank", {-150.0f, 5.0f}, {100.0f, 100.0f});
    lost->textLostPoint = W::Field(panel, "LostPoints", {60.0f, 20.0f}, {220.0f, 50.0f}, 40);
    lost->textLostPoint->SetColor(failedRed);
    W::Label(panel, "LostPointsLabel", {60.0f, -20.0f}, {220.0f, 26.0f}, 16, "lost.points");
    // Three buttons of 170 at a spacing of 190 leave gaps of 20 and end at 275, within the panel's
    // half width of 300. A wider button needs a new spacing.
    const engine::Vector2 size{170.0f, 50.0f};
    W::Button(panel, "LostRetry", {-190.0f, -130.0f}, size, "lost.retry",
              [lost] { lost->onClickRetry(); });
    W::Button(panel, "LostAbort", {0.0f, -130.0f}, size, "lost.abort",
              [lost] { lost->onClickAbort(); });
    W::Button(panel, "LostHome", {190.0f, -130.0f}, size, "lost.home",
              [lost] { lost->onClickHome(); });
    root->SetActive(false);
    return root;
}
