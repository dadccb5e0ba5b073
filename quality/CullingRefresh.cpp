/*
 * Compares with the object's own flag, so repeated calls within a refresh leave the totals alone.
 */
#include "quality/CullingRefresh.h"

#include "engine/core/GameObject.h"

void CullingRefresh::Switch(engine::GameObject& object, bool active) {
    if (object.activeSelf() == active) return;
    object.SetActive(active);
    ++(active ? shown_ : hidden_);
}
