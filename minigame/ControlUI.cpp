/*
 * Changes the walking flags only on the frame a key goes down or up, so an untouched keyboard does
 * not clear a flag held by an on-screen button.
 */
#include "minigame/ControlUI.h"

#include "engine/input/Input.h"
#include "minigame/MainMgr.h"

using engine::Input;
using engine::KeyCode;

void ControlUI::ResetControls() {
    MoveLeft = MoveRight = SwordLeft = SwordRight = false;
}

void ControlUI::Update() {
    if (!MainMgr::Instance || !MainMgr::Instance->CompareState(MainMgr::MAIN_STATE::GAME)) return;
    if (Input::GetKeyDown(KeyCode::A)) MoveLeft = true;
    if (Input::GetKeyUp(KeyCode::A)) MoveLeft = false;
    if (Input::GetKeyDown(KeyCode::D)) MoveRight = true;
    if (Input::GetKeyUp(KeyCode::D)) MoveRight = false;
}
