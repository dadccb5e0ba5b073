/*
 * Gives each test a runtime of its own and short builders for box-shaped objects, which are
 * created first and then moved by Run. googletest makes a new fixture for each test, so objects
 * are built afresh every time.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/LogCapture.h"

// A runtime with a few builders for the small scenes the physics tests use.
class PhysicsTest : public ::testing::Test {
protected:
    engine::GameObject* Ground(float size = 200.0f, int layer = 0) {
        engine::GameObject* go = engine::GameObject::Create("Ground");
        go->SetLayer(layer);
        // Half the height of 1 below zero, which puts the top face at y = 0; the tests work out
        // their drop heights from that.
        go->transform()->SetPosition({0, -0.5f, 0});
        go->AddComponent<engine::BoxCollider>()->SetSize({size, 1.0f, size});
        return go;
    }
    // The Rigidbody makes this box fall and be pushed, unless the test turns gravity off or makes
    // it kinematic.
    engine::GameObject* Box(const std::string& name, const engine::Vector3& at,
                            const engine::Vector3& size, float mass = 1.0f) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        go->AddComponent<engine::Rigidbody>()->SetMass(mass);
        return go;
    }
    // Without a Rigidbody the box stays put, and moves when its transform or a parent's is set.
    engine::GameObject* StaticBox(const std::string& name, const engine::Vector3& at,
                                  const engine::Vector3& size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }
    // Whole fixed steps of simulated time.
    void Run(float seconds) { runtime.RunFor(seconds); }

    engine::Runtime runtime;
};
