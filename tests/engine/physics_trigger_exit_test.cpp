/*
 * Checks what a trigger's exit handler is told about the collider that left, for four ways in
 * which the contact can end. A sensor object carries the trigger and a handler that records a name
 * or "null"; a second object overlaps it, the case's function ends the contact, and the record is
 * compared with the expected text. Destroying the other side must give null, while disabling or
 * deactivating it must still give a readable collider.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::CircleCollider2D;
using sky::Collider2D;
using sky::GameObject;

// Notes what each exit was told about the other side, the way a game handler must read it.
class ExitNotes : public sky::Behaviour {
public:
    std::vector<std::string> exits;
    void OnTriggerExit2D(Collider2D* other) override {
        exits.push_back(other == nullptr ? "null" : other->gameObject()->Name());
    }
};

class TriggerExitTest : public skytest::EngineTest {};

// The other collider of an exit is null once it has been destroyed: handlers must check it.
TEST_F(TriggerExitTest, TheOtherSideOfAnExitIsNullOnceItsColliderIsDestroyed) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> end;
        std::string expected;
    };
    const Case cases[] = {
        {"the other object is destroyed", [](GameObject& g) { GameObject::Destroy(&g); }, "null"},
        {"only the other collider is destroyed",
         [](GameObject& g) { GameObject::Destroy(g.GetComponent<CircleCollider2D>()); }, "null"},
        {"the other collider is disabled", [](GameObject& g) { g.GetComponent<CircleCollider2D>()->SetEnabled(false); },
         "enemy"},
        {"the other object is deactivated", [](GameObject& g) { g.SetActive(false); }, "enemy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* sensor = GameObject::Create("sensor");
        auto* trigger = sensor->AddComponent<CircleCollider2D>();
        trigger->SetRadius(0.5f);
        trigger->SetIsTrigger(true);
        auto* notes = sensor->AddComponent<ExitNotes>();
        GameObject* enemy = GameObject::Create("enemy");
        // The centres are 0.2 apart and the radii add up to 0.5 + 0.25 = 0.75, so the circles
        // overlap from the start without any movement.
        enemy->transform()->SetPosition({0.2f, 0.0f, 0.0f});
        enemy->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
        enemy->AddComponent<sky::Rigidbody2D>()->SetBodyType(sky::RigidbodyType2D::Kinematic);
        // The raw pointer may dangle once the case has run, so the clean-up below goes through
        // this handle.
        sky::Ref<GameObject> left(enemy);
        Step(2);
        c.end(*enemy);
        Step(2);
        EXPECT_EQ(notes->exits, std::vector<std::string>{c.expected});
        GameObject::Destroy(sensor);
        GameObject::Destroy(left.get());  // gone already when the case destroyed it
        Step();
    }
}

}  // namespace
