#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// Decor with a near model and a far picture: shows one, the other or neither.
class BillboardOne : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> theMesh;
    engine::Ref<engine::GameObject> theBB;
    int currentState = -1;  // -1 not set yet, 0 mesh, 1 billboard, 2 none

    void SetMESH();
    void SetBB();
    void SetNO();

private:
    void Show(int state, bool mesh, bool billboard);
};
