/*
 * Gives physics tests a common base that empties the runtime around each test, collects log
 * messages in memory and builds objects, bodies and colliders in one call each. SetUp resets
 * before it installs the log sink, and TearDown resets before it removes the sink. The two
 * behaviours at the end are attached to objects to record contact notices and to count fixed
 * steps.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contacts2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/util/Log.h"

// Every test starts from an empty runtime (and so a fresh world) on the headless clock, with the log
// captured.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // The sink captures this fixture, so it must be removed before the fixture dies; TearDown
        // does that.
        engine::Log::SetSink([this](engine::Log::Level, const std::string& m) { logged.push_back(m); });
    }
    void TearDown() override {
        // Reset comes first so that anything logged while objects are torn down still reaches a
        // live sink.
        engine::Runtime::Reset();
        engine::Log::SetSink(nullptr);
    }

    // The position is a world position even under a parent: {1, -10} beneath a parent at {0, -10}
    // leaves the child one unit to its side.
    static engine::GameObject* Object(const std::string& name, engine::Vector2 at,
                                      engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent);
        go->transform()->SetPosition({at.x, at.y, 0});
        return go;
    }
    static engine::RigidBody2D* Body(engine::GameObject* go, engine::RigidbodyType2D type) {
        auto* rb = go->AddComponent<engine::RigidBody2D>();
        rb->SetBodyType(type);
        return rb;
    }
    template <class C = engine::BoxCollider2D>
    static C* Box(engine::GameObject* go, engine::Vector2 size, bool trigger = false) {
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return box;
    }
    static engine::CircleCollider2D* Circle(engine::GameObject* go, float radius, bool trigger = false) {
        auto* c = go->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(radius);
        c->SetTrigger(trigger);
        return c;
    }
    // Searches by substring through everything logged since SetUp, not only the latest message.
    bool Logged(const std::string& part) const {
        for (auto& m : logged)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> logged;
};

// Writes every notice it hears to a shared list as "name:Kind:other", with the fixed step it came in.
struct NoticeRecorder : engine::Behaviour, engine::ICollisionHandler2D, engine::ITriggerHandler2D {
    // May stay null; the counters still run and only the text list is skipped.
    std::vector<std::string>* out = nullptr;
    std::string name;
    int enters = 0, stays = 0, exits = 0, collisionEnters = 0, collisionExits = 0;
    // A copy taken on enter only, so it still holds the last contact after the exit.
    engine::Collision2D lastCollision;
    void Note(const char* kind, engine::Collider2D* other) {
        if (out) out->push_back(name + ":" + kind + ":" + (other ? other->gameObject()->name : "?"));
    }
    void OnTriggerEnter2D(engine::Collider2D* other) override { ++enters, Note("TriggerEnter", other); }
    void OnTriggerStay2D(engine::Collider2D* other) override { ++stays, Note("TriggerStay", other); }
    void OnTriggerExit2D(engine::Collider2D* other) override { ++exits, Note("TriggerExit", other); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        ++collisionEnters;
        lastCollision = c;
        Note("CollisionEnter", c.collider);
    }
    void OnCollisionExit2D(const engine::Collision2D& c) override {
        ++collisionExits, Note("CollisionExit", c.collider);
    }
};

// Counts fixed steps, for tests that reason in steps.
struct StepCounter : engine::Behaviour {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};
