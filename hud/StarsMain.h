#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class StarsOne;

// Owns the bonus stars hidden around the city (its StarsOne children): shows the near ones,
// and pays a star's bonus in coins and rank when the car drives through it.
class StarsMain : public engine::Behaviour {
public:
    static constexpr int starsShown = 10;  // the bonus panel counts against this

    std::vector<engine::Ref<StarsOne>> allStars;
    engine::Prefab balloonExplode;  // effect where a star is taken
    engine::Prefab FindBonusUi;     // bonus panel, one per star taken, with a FindBonus
    int findStars = 0;
    engine::Ref<engine::Transform> player;
    int GiveCoins = 10000;

    void Awake() override;
    void Update() override;

    // Shows every star not yet taken, or hides them all.
    void ActiveAllStars(bool yes);
    // Pays the bonus of a star taken at `pos`.
    void GetOneMore(const engine::Vector3& pos);

private:
    bool FindPlayer();
    void SpawnEffect(const engine::Vector3& pos) const;
    void ShowBonusPanel() const;
    static void RaiseRank(int amount);
};
