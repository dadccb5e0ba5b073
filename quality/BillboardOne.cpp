/*
 * The three setters go through Show, which touches the objects only when the state changes; from
 * -1 the first call takes effect.
 */
#include "quality/BillboardOne.h"

#include "engine/core/GameObject.h"

void BillboardOne::SetMESH() {
    Show(0, true, false);
}

void BillboardOne::SetBB() {
    Show(1, false, true);
}

void BillboardOne::SetNO() {
    Show(2, false, false);
}

void BillboardOne::Show(int state, bool mesh, bool billboard) {
    if (currentState == state) return;
    currentState = state;
    if (theMesh) theMesh->SetActive(mesh);
    if (theBB) theBB->SetActive(billboard);
}
