/*
 * Keeps the list of stars, switches them on and off by distance to the car, and pays out when one
 * is taken. A StarsOne reports its own pickup through GetOneMore, which updates the count, the
 * coins and the rank, saves them and shows the effect and panel. The Available flag of each star
 * decides whether it may be shown again.
 */
#include "hud/StarsMain.h"

#include <algorithm>
#include <string>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/RankBadge.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "hud/FindBonus.h"
#include "hud/StarsOne.h"
#include "missions/CallTexts.h"
#include "missions/ManageMission.h"

void StarsMain::Awake() {
    allStars.clear();
    // Inactive children are asked for too, because a star already taken switches itself off in its
    // own Awake and the map still lists it.
    for (StarsOne* star : GetComponentsInChildren<StarsOne>(true)) allStars.emplace_back(star);
    findStars = PrefKeys::findstars.Get();
}

// The car is kept once found; until then each call searches again.
bool StarsMain::FindPlayer() {
    if (player) return true;
    engine::GameObject* car = engine::GameObject::Find("Player");
    if (car) player = car->transform();
    return car != nullptr;
}

void StarsMain::Update() {
    // Distances are checked only when a refresh is flagged and no mission is running.
    if (!Config::refreshObjectQuality || Config::MissionStep != Config::mstepNone) return;
    if (!FindPlayer()) return;
    const engine::Vector3 car = player->position();
    for (const auto& star : allStars) {
        // Taken stars are passed over, so coming near one never switches it back on.
        if (!star || !star->Available) continue;
        const bool near =
            Utils::DistanceFast(star->transform()->position(), car) <= Config::ObjectDistance;
        star->gameObject()->SetActive(near);
    }
}

void StarsMain::ActiveAllStars(bool yes) {
    for (const auto& star : allStars) {
        if (star) star->gameObject()->SetActive(yes && star->Available);
    }
}

void StarsMain::GetOneMore(const engine::Vector3& pos) {
    // Counted before the panel is built, because ShowBonusPanel prints findStars.
    ++findStars;
    PrefKeys::findstars.Set(findStars);
    engine::PlayerPrefs::Save();
    SpawnEffect(pos);
    ShowBonusPanel();
    Config::COINS = Utils::AddSaturated(Config::COINS, GiveCoins);
    // Changes Config::RANK, so it has to come before the rank is stored.
    RaiseRank(GiveCoins);
    PrefKeys::rank.Set(Config::RANK);
    PrefKeys::coins.Set(Config::COINS);
    engine::PlayerPrefs::Save();
    // Like a result, a star pays coins and rank: the trace keeps the totals after it.
    engine::Trace::Emit("star")
        .Int("found", findStars)
        .Int("bonus", GiveCoins)
        .Int("coins", Config::COINS)
        .Int("rank", Config::RANK);
}

void StarsMain::SpawnEffect(const engine::Vector3& pos) const {
    if (balloonExplode)
        balloonExplode.Instantiate(pos + engine::Vector3::up(), transform()->rotation());
}

void StarsMain::ShowBonusPanel() const {
    if (!FindBonusUi) return;
    engine::GameObject* panel = FindBonusUi.Instantiate();
    FindBonus* bonus = panel ? panel->GetComponentInChildren<FindBonus>(true) : nullptr;
    if (!bonus) return;
    const std::string amount = Utils::FormatSpaceNumber(GiveCoins);
    // The closing bracket belongs to the opening one added below: the third star reads "(Bonus : 3
    // / 10)".
    const std::string progress =
        std::to_string(findStars) + " / " + std::to_string(starsShown) + ")";
    const bool chinese = CallTexts::Chinese();
    if (bonus->txtText)
        bonus->txtText->SetText(chinese ? "你收集了金币" + amount : "You found $" + amount);
    if (bonus->txtText2) bonus->txtText2->SetText((chinese ? "(进度 : " : "(Bonus : ") + progress);
}

// A player with no rank yet (-1) starts from 0; the rank never leaves the badge ladder.
void StarsMain::RaiseRank(int amount) {
    const ManageMission* manager = Config::myMissionManager.get();
    const int step = manager ? manager->PALIER_RANK : RankBadge::pointsPerStep;
    const int count = manager ? manager->NB_RANK : RankBadge::rankCount;
    // With steps of 1000 and 20 ranks the top is 19999, so 15000 plus 10000 stops there. Without
    // the max, a rank of -1 would end one point short.
    Config::RANK = engine::Mathf::Clamp(std::max(Config::RANK, 0) + amount, 0, step * count - 1);
    RankBadge::LogRank();
}
