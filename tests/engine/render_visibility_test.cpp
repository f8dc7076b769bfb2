/*
 * Checks that a sprite reports entering and leaving the camera's view once per change, judged by
 * its world bounds and not by its centre. The fixture creates the main camera, and a helper places
 * a sprite together with a probe that records the callbacks. Tests then move, switch off or
 * destroy the object and run a step before reading the record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

// Keeps the callbacks in order, so a test compares the whole history and notices a repeated call
// as well as a lost one.
class VisibilityProbe : public sky::Behaviour {
public:
    void OnBecameVisible() override {
        events.push_back("visible");
        if (destroyOnVisible) sky::GameObject::Destroy(gameObject());
    }
    void OnBecameInvisible() override { events.push_back("invisible"); }
    std::vector<std::string> events;
    bool destroyOnVisible = false;
};

class VisibilityTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sky::Camera::CreateMain(9.6f);  // sees x in [-5.4, 5.4], y in [-9.6, 9.6]
    }
    VisibilityProbe* MakeSprite(sky::Vec3 pos) {
        sky::GameObject* go = sky::GameObject::Create("body");
        go->transform()->SetPosition(pos);
        auto* sr = go->AddComponent<sky::SpriteRenderer>();
        sr->SetSprite(sky::SpriteLibrary::Load("Sprites/Test/square"));  // 1x1 unit
        return go->AddComponent<VisibilityProbe>();
    }
};

TEST_F(VisibilityTest, LeavingAndReenteringTheViewCallsOncePerChange) {
    VisibilityProbe* p = MakeSprite({0.0f, 0.0f, 0.0f});
    Step();
    ASSERT_EQ(p->events, (std::vector<std::string>{"visible"}));
    // Moves up one unit per step; the top edge is 9.6 and the sprite is half a unit tall.
    int frames = 0;
    // The limit of 20 ends the loop if the second event never comes; the comparison below then
    // fails instead of the test hanging.
    while (p->events.size() < 2 && frames < 20) {
        p->transform()->Translate({0.0f, 1.0f, 0.0f});
        Step();
        ++frames;
    }
    EXPECT_EQ(p->events, (std::vector<std::string>{"visible", "invisible"}));
    // At y = 10 the lower edge is 9.5, still under 9.6. At 11 it is 10.5, the first position
    // wholly out of view.
    EXPECT_FLOAT_EQ(p->transform()->position().y, 11.0f) << "gone only once the bounds cleared the top edge";
    Step(3);
    EXPECT_EQ(p->events.size(), 2u) << "no repeats while out of view";
    p->transform()->SetPosition({-5.8f, 0.0f, 0.0f});  // still overlaps the left edge at -5.4
    Step();
    EXPECT_EQ(p->events.back(), "visible");
}

TEST_F(VisibilityTest, DeactivationHidesWithoutCallingAsleepScripts) {
    VisibilityProbe* p = MakeSprite({0.0f, 0.0f, 0.0f});
    Step();
    p->gameObject()->SetActive(false);
    Step();
    // No "invisible" arrives because the object is already inactive, but the sprite still counts
    // as hidden, which is why reactivation reports "visible" a second time.
    EXPECT_EQ(p->events, (std::vector<std::string>{"visible"}));
    p->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(p->events, (std::vector<std::string>{"visible", "visible"})) << "seen again after reactivation";
}

TEST_F(VisibilityTest, BoundsComeFromTheSpriteSizeHeadless) {
    VisibilityProbe* p = MakeSprite({0.0f, 0.0f, 0.0f});
    p->transform()->SetLocalScale({3.0f, 2.0f, 1.0f});
    auto* sr = p->GetComponent<sky::SpriteRenderer>();
    sky::Rect b;
    ASSERT_TRUE(sr->GetWorldBounds(b));
    // The 1x1 sprite is multiplied by the scale of 3 and 2. Half of that width, 1.5, gives the
    // left edge of 5.3 used below.
    EXPECT_FLOAT_EQ(b.width, 3.0f);
    EXPECT_FLOAT_EQ(b.height, 2.0f);
    p->transform()->SetPosition({6.8f, 0.0f, 0.0f});  // left edge at 5.3 < 5.4: still in view
    Step();
    EXPECT_EQ(p->events, (std::vector<std::string>{"visible"}));
}

TEST_F(VisibilityTest, DestroyInsideTheCallbackIsSafeForOthers) {
    VisibilityProbe* a = MakeSprite({0.0f, 0.0f, 0.0f});
    VisibilityProbe* b = MakeSprite({1.0f, 0.0f, 0.0f});
    a->destroyOnVisible = true;
    // The Ref can still be asked about its target after the step, when the raw pointer must no
    // longer be followed.
    sky::Ref<VisibilityProbe> ra(a);
    Step();
    EXPECT_FALSE(ra.IsAlive());
    EXPECT_EQ(b->events, (std::vector<std::string>{"visible"}));
    // One more step has to run through with the destroyed object gone.
    Step();
}

TEST_F(VisibilityTest, NoCameraMeansNothingIsVisible) {
    // Switched off before the sprite exists, so there is no earlier visible state that could
    // produce an event.
    sky::Camera::main()->gameObject()->SetActive(false);
    VisibilityProbe* p = MakeSprite({0.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_TRUE(p->events.empty());
}

}  // namespace
