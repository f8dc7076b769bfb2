/*
 * Fixes the order in which objects wake, update, get disabled and die, across activation, scene
 * loads, templates and pooled reuse. Recorder components append "id.Callback" strings to the list
 * of the running test, and the tests compare that list with the exact sequence expected. Actions
 * hung on a Recorder change the world from inside a callback, which is where ordering mistakes
 * show. Step advances the engine by a frame; deferred work such as Start, a destroy or a scene
 * change is visible only after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "tests/support/EngineFixture.h"

using namespace sky;

namespace {

// Points at the list of the running test and is null outside one, so a callback that comes later
// records nothing.
std::vector<std::string>* g_calls = nullptr;

// Records every callback, and runs an optional action inside a chosen one.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string name) : id(std::move(name)) {}
    std::string id;
    // Optional actions, empty by default. Tests swap or clear them between steps to make a
    // callback act only in a chosen frame.
    std::function<void(Recorder&)> onAwake, onEnable, onUpdate, onDisable;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", nullptr); }
    void Update() override { Note("Update", onUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", nullptr); }

private:
    // Records before it runs the action, so anything the action triggers is listed after its
    // cause: creating b inside a's Awake gives "a.Awake", "b.Awake".
    void Note(const char* what, const std::function<void(Recorder&)>& action) {
        if (g_calls) g_calls->push_back(id + "." + what);
        if (action) action(*this);
    }
};

using Calls = std::vector<std::string>;

class ObjectModelTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls = &calls;
    }
    void TearDown() override {
        // The base teardown runs while the list is still connected, so callbacks it may raise find
        // live storage. The pointer must be cleared afterwards, because the list dies with the
        // fixture.
        EngineTest::TearDown();
        g_calls = nullptr;
    }
    Calls calls;
};

TEST_F(ObjectModelTest, StartAndFirstUpdateComeInTheNextStep) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    // On an active object, AddComponent itself runs Awake and OnEnable before it returns; Start
    // waits for the next frame.
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

// The update pass follows the hierarchy as it is at the start of each pass, whatever changed it
// since the last one: sibling moves, re-parenting, deactivation, disabling, a new object, a
// change made from inside Update (seen by the next pass, not the running one).
TEST_F(ObjectModelTest, UpdateOrderFollowsEveryChangeToTheHierarchy) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    GameObject* c = GameObject::Create("c", root->transform());
    for (GameObject* g : {a, b, c}) g->AddComponent<Recorder>(g->Name());
    Step();
    // Runs one frame and returns the ids that updated, in order. ".Update" has seven characters;
    // the size check comes first because size() - 7 would wrap around for a shorter string.
    // "c.OnEnable" is filtered out and "c.Update" becomes "c".
    auto updates = [&] {
        calls.clear();
        Step();
        Calls out;
        for (const std::string& call : calls) {
            if (call.size() > 7 && call.compare(call.size() - 7, 7, ".Update") == 0) out.push_back(call.substr(0, call.size() - 7));
        }
        return out;
    };
    EXPECT_EQ(updates(), (Calls{"a", "b", "c"}));
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(updates(), (Calls{"c", "a", "b"}));
    a->transform()->SetParent(c->transform());
    EXPECT_EQ(updates(), (Calls{"c", "a", "b"})) << "a child comes right after its parent";
    // This silences a as well, since it is now a child of c; only b is left.
    c->SetActive(false);
    EXPECT_EQ(updates(), (Calls{"b"}));
    c->SetActive(true);
    // Switches off the component while its object stays active, the other way to drop out of the
    // pass.
    b->GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(updates(), (Calls{"c", "a"}));
    GameObject* d = GameObject::Create("d", root->transform());
    d->AddComponent<Recorder>("d");
    EXPECT_EQ(updates(), (Calls{"c", "a", "d"})) << "a new object updates in its first step, after its Start";
    // In sibling order b comes after a, so a pass that looked at live state would already reach b
    // in this frame. It must appear only in the next one.
    a->GetComponent<Recorder>()->onUpdate = [&](Recorder&) { b->GetComponent<Recorder>()->SetEnabled(true); };
    EXPECT_EQ(updates(), (Calls{"c", "a", "d"})) << "the running pass keeps the list it started with";
    a->GetComponent<Recorder>()->onUpdate = nullptr;
    EXPECT_EQ(updates(), (Calls{"c", "a", "b", "d"}));
}

TEST_F(ObjectModelTest, ActivationRunsParentsBeforeChildrenAndAwakeThenEnablePerComponent) {
    GameObject* parent = GameObject::Create("p");
    // Deactivated before the components are added, so that none of them wakes on its own and the
    // whole tree wakes in one activation.
    parent->SetActive(false);
    parent->AddComponent<Recorder>("p1");
    parent->AddComponent<Recorder>("p2");
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(calls.empty()) << "an inactive object must not wake";
    parent->SetActive(true);
    EXPECT_EQ(calls, (Calls{"p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "c.Awake", "c.OnEnable"}));
    calls.clear();
    parent->SetActive(false);
    // Only the levels are reversed compared with waking: the child goes before the parent, but p1
    // still goes before p2.
    EXPECT_EQ(calls, (Calls{"c.OnDisable", "p1.OnDisable", "p2.OnDisable"})) << "children are disabled first";
}

TEST_F(ObjectModelTest, ObjectCreatedInsideAwakeWakesInsideThatCall) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>("a");
    r->onAwake = [](Recorder&) { GameObject::Create("b")->AddComponent<Recorder>("b"); };
    go->SetActive(true);
    EXPECT_EQ(calls, (Calls{"a.Awake", "b.Awake", "b.OnEnable", "a.OnEnable"}));
    calls.clear();
    Step();
    // b was enabled while a was still inside Awake, so b starts first. In the scene a was created
    // first, so a updates first.
    EXPECT_EQ(calls, (Calls{"b.Start", "a.Start", "a.Update", "b.Update"}))
        << "Start follows the order of enabling; Update follows scene order";
}

TEST_F(ObjectModelTest, DeactivatingInsideOnEnableStopsTheRestOfTheActivation) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* first = go->AddComponent<Recorder>("first");
    go->AddComponent<Recorder>("second");
    // The action must fire in the first activation only, or the second one would be cut short as
    // well.
    bool once = true;
    first->onEnable = [&once](Recorder& self) {
        if (once) {
            once = false;
            self.gameObject()->SetActive(false);
        }
    };
    go->SetActive(true);
    // The second component has not even had its Awake, because the object went inactive before its
    // turn.
    EXPECT_EQ(calls, (Calls{"first.Awake", "first.OnEnable", "first.OnDisable"}));
    EXPECT_FALSE(go->activeInHierarchy());
    calls.clear();
    go->SetActive(true);
    // The component that is already awake gets OnEnable alone, while the one skipped earlier now
    // gets its first Awake.
    EXPECT_EQ(calls, (Calls{"first.OnEnable", "second.Awake", "second.OnEnable"}));
}

TEST_F(ObjectModelTest, DestroyInsideUpdateIsCommittedAtTheEndOfTheFrame) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<Recorder>("a");
    b->AddComponent<Recorder>("b");
    // The handle turns empty once the object is gone, so the action can hold it where a raw
    // pointer would dangle.
    Ref<GameObject> bRef(b);
    Step();
    calls.clear();
    ra->onUpdate = [bRef](Recorder&) {
        GameObject::Destroy(bRef.get());
        GameObject::Destroy(bRef.get());  // repeating is harmless
    };
    Step();
    // b comes after a in the pass and still gets its Update, although its destruction has already
    // been requested.
    EXPECT_EQ(calls, (Calls{"a.Update", "b.Update", "b.OnDisable", "b.OnDestroy"}))
        << "a pending destroy still counts until the end of the frame";
    EXPECT_FALSE(bRef);
    calls.clear();
    ra->onUpdate = nullptr;
    Step();
    EXPECT_EQ(calls, (Calls{"a.Update"}));
}

TEST_F(ObjectModelTest, DestroyDisablesTheWholeSubtreeBeforeAnyOnDestroy) {
    GameObject* parent = GameObject::Create("p");
    auto* rp = parent->AddComponent<Recorder>("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    auto* rc = child->AddComponent<Recorder>("c");
    bool parentStillThere = false;
    // Looks at the parent from the child's OnDisable to prove that the tree is still linked, with
    // the parent's component in place, while the subtree is being disabled.
    rc->onDisable = [&parentStillThere, rp](Recorder& self) {
        parentStillThere = self.transform()->parent() != nullptr &&
                           self.transform()->parent()->GetComponent<Recorder>() == rp;
    };
    calls.clear();
    GameObject::Destroy(parent);
    EXPECT_EQ(child->transform()->parent(), parent->transform()) << "still a child until the commit";
    Step();
    EXPECT_TRUE(parentStillThere);
    // The list was cleared before Destroy, and the doomed objects still start and update in this
    // frame. At the commit both are disabled, children first, and only then both get OnDestroy,
    // again children first.
    EXPECT_EQ(calls, (Calls{"p.Start", "c.Start", "p.Update", "c.Update", "c.OnDisable", "p.OnDisable",
                            "c.OnDestroy", "p.OnDestroy"}));
}

TEST_F(ObjectModelTest, HandlesReadAbsentAfterDestroyAndAfterASceneLoad) {
    engine->scenes().RegisterScene("Next", 1, [] { GameObject::Create("fresh"); });
    GameObject* old = GameObject::Create("old");
    GameObject* kept = GameObject::Create("kept");
    // Takes the object out of the scene that is about to be unloaded; old has no such protection,
    // and its handles must read empty.
    DontDestroyOnLoad(kept);
    Ref<GameObject> oldRef(old), keptRef(kept);
    Ref<Recorder> compRef(old->AddComponent<Recorder>("old"));
    engine->scenes().LoadScene("Next");
    Step();
    EXPECT_FALSE(oldRef);
    EXPECT_FALSE(compRef);
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(engine->scenes().ActiveSceneName(), "Next");
}

TEST_F(ObjectModelTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    engine->scenes().RegisterScene("Home", 1, [] { GameObject::Create("home")->AddComponent<Recorder>("home"); });
    // The false holds the activation back. The scene is built but waits, which the three steps
    // below confirm.
    auto op = engine->scenes().LoadSceneAsync("Home", false);
    Step(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(calls.empty()) << "staged objects get no callbacks";
    op->SetAllowSceneActivation(true);
    // Permission alone does nothing; the staged scene is activated in the next step. Its objects
    // wake there, but their Start and first Update come one frame later.
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(calls, (Calls{"home.Awake", "home.OnEnable"}));
    Step();
    EXPECT_EQ(calls, (Calls{"home.Awake", "home.OnEnable", "home.Start", "home.Update"}));
}

TEST_F(ObjectModelTest, ANewLoadRequestReplacesAHeldOne) {
    engine->scenes().RegisterScene("A", 1, [] { GameObject::Create("a")->AddComponent<Recorder>("a"); });
    engine->scenes().RegisterScene("B", 2, [] { GameObject::Create("b")->AddComponent<Recorder>("b"); });
    auto first = engine->scenes().LoadSceneAsync("A", false);
    // Gives the first load time to be held ready, so the second request has something to replace.
    Step(2);
    auto second = engine->scenes().LoadSceneAsync("B", true);
    // Granting activation to the replaced load must have no effect, which the absent "a.Awake"
    // confirms.
    first->SetAllowSceneActivation(true);
    Step(3);
    EXPECT_TRUE(first->IsDiscarded());
    EXPECT_FALSE(first->isDone());
    EXPECT_EQ(engine->scenes().ActiveSceneName(), "B");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Awake"), 0);
}

TEST_F(ObjectModelTest, ABuilderThatRequestsAnotherSceneNeverShowsWhatItBuilt) {
    engine->scenes().RegisterScene("Next", 2, [] { GameObject::Create("next")->AddComponent<Recorder>("next"); });
    // This builder asks for another scene halfway through its own work. The scene under
    // construction has to survive until the builder returns, or creating "after" would have
    // nowhere to go.
    engine->scenes().RegisterScene("Redirect", 1, [this] {
        GameObject::Create("before")->AddComponent<Recorder>("before");
        engine->scenes().LoadSceneAsync("Next");
        // Still filling the scene being built: it must still be there.
        GameObject::Create("after")->AddComponent<Recorder>("after");
    });
    auto op = engine->scenes().LoadSceneAsync("Redirect");
    Step(3);  // built in step 1, the redirect built and activated in step 2, woken up in step 3
    EXPECT_TRUE(op->IsDiscarded());
    EXPECT_EQ(engine->scenes().ActiveSceneName(), "Next");
    // Neither "before" nor "after" leaves a trace, not even OnDestroy: objects that never woke get
    // no callbacks when their scene is thrown away.
    EXPECT_EQ(calls, (Calls{"next.Awake", "next.OnEnable", "next.Start", "next.Update"}));
}

TEST_F(ObjectModelTest, AnObjectKeptByItsSceneBuilderWakesAndStays) {
    engine->scenes().RegisterScene("Begin", 0, [] {
        GameObject* music = GameObject::Create("music");
        music->AddComponent<Recorder>("music");
        DontDestroyOnLoad(music);
        GameObject::Create("logo")->AddComponent<Recorder>("logo");
    });
    engine->scenes().RegisterScene("Home", 1, [] {});
    engine->scenes().LoadScene("Begin");
    Step(2);
    GameObject* music = nullptr;
    // The object was created inside the builder, so the test has to find it again by name among
    // the roots of the kept scene.
    for (GameObject* root : engine->scenes().KeptScene()->Roots()) {
        if (root->Name() == "music") music = root;
    }
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->activeInHierarchy());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "music.Awake"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "music.OnEnable"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "music.Start"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "music.Update"), 1);
    engine->scenes().LoadScene("Home");
    Step(2);
    // One Update from the earlier frames plus one for each of these two steps, so the frame that
    // changes the scene does not skip kept objects.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "music.Update"), 3) << "kept across the next load";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "logo.OnDestroy"), 1);
}

TEST_F(ObjectModelTest, ObjectsCreatedWhileASceneUnloadsGoWithItBalanced) {
    engine->scenes().RegisterScene("Next", 2, [] { GameObject::Create("next")->AddComponent<Recorder>("next"); });
    auto* old = GameObject::Create("old")->AddComponent<Recorder>("old");
    Ref<GameObject> late;
    // Creates an object at the worst moment, while its scene is already being taken down.
    old->onDisable = [&late](Recorder&) {
        GameObject* g = GameObject::Create("late");
        g->AddComponent<Recorder>("late");
        late = g;
    };
    engine->scenes().LoadScene("Next");
    Step(2);
    // Compares pairs of counts instead of fixed numbers: whether or not the late object wakes,
    // each Awake needs its OnDestroy and each OnEnable its OnDisable.
    auto count = [this](const char* what) { return std::count(calls.begin(), calls.end(), std::string("late.") + what); };
    EXPECT_EQ(count("Awake"), count("OnDestroy"));
    EXPECT_EQ(count("OnEnable"), count("OnDisable"));
    EXPECT_EQ(count("Start"), 0);
    EXPECT_FALSE(late) << "it went with the scene it was made in";
    EXPECT_TRUE(LogContains("created while it was unloading"));
    EXPECT_EQ(engine->scenes().ActiveSceneName(), "Next");
}

TEST_F(ObjectModelTest, TemplatesBuildCopiesThatWakeInsideInstantiate) {
    // The builder fills the root it is given. No Recorder call may come from the template itself,
    // so the list after Instantiate holds one Awake and one OnEnable, those of the copy.
    Template& tpl = Templates::Define("TestEnemy", [](GameObject& root) {
        root.AddComponent<Recorder>("e");
        GameObject::Create("gun", root.transform());
    });
    GameObject* copy = Instantiate(tpl, Vec3(1, 2, 0), Quat::Identity());
    EXPECT_EQ(calls, (Calls{"e.Awake", "e.OnEnable"}));
    EXPECT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->position(), Vec3(1, 2, 0));
    calls.clear();
    // The template's own active flag passes to its copies, so this copy starts asleep and records
    // nothing until someone activates it.
    tpl.SetActive(false);
    GameObject* dormant = Instantiate(tpl);
    EXPECT_FALSE(dormant->activeSelf());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ObjectModelTest, TransformParentingKeepsOrNotTheWorldPlacement) {
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetPosition(Vec3(0, 5, 0));
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition(Vec3(1, 1, 0));
    // true keeps the place in the world, so the local position is worked out: 1 - 5 = -4 in y.
    a->transform()->SetParent(parent->transform(), true);
    EXPECT_EQ(a->transform()->position(), Vec3(1, 1, 0));
    EXPECT_EQ(a->transform()->localPosition(), Vec3(1, -4, 0));
    GameObject* b = GameObject::Create("b");
    b->transform()->SetLocalPosition(Vec3(1, 1, 0));
    // false keeps the local numbers, so the object moves in the world: 1 + 5 = 6 in y.
    b->transform()->SetParent(parent->transform(), false);
    EXPECT_EQ(b->transform()->position(), Vec3(1, 6, 0));
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1) << "a new child goes last";
    parent->transform()->SetPosition(Vec3(0, 0, 0));
    EXPECT_EQ(b->transform()->position(), Vec3(1, 1, 0)) << "moving a parent moves its children at once";
    // A quarter turn counter-clockwise takes (x, y) to (-y, x), so the local (1, 1) lands at (-1,
    // 1).
    parent->transform()->SetLocalEulerAngles(Vec3(0, 0, 90));
    EXPECT_EQ(b->transform()->position(), Vec3(-1, 1, 0));
}

TEST_F(ObjectModelTest, EventListSkipsAndDropsListenersWhoseOwnerIsGone) {
    EventList<int> ev;
    GameObject* owner = GameObject::Create("owner");
    int total = 0;
    // The first listener is tied to an object and ends with it; the second has no owner and stays
    // until the list goes.
    ev.AddListener(owner, [&total](int v) { total += v; });
    ev.AddListener([&total](int v) { total += 10 * v; });
    ev.Invoke(1);
    EXPECT_EQ(total, 11);
    GameObject::Destroy(owner);
    Step();
    // Only the unowned listener adds to the total: 11 + 10 = 21. The Count check then shows that
    // the dead entry was removed, not merely skipped.
    ev.Invoke(1);
    EXPECT_EQ(total, 21);
    EXPECT_EQ(ev.Count(), 1u);
}

TEST_F(ObjectModelTest, UseRefReadsAbsentAfterTheObjectIsReissued) {
    GameObject* go = GameObject::Create("pooled");
    GameObject* part = GameObject::Create("part", go->transform());
    // UseRef is bound to one use of a pooled object, while Ref is bound to the object's lifetime.
    // The reset ends the use but keeps the object, so only the UseRef handles go empty.
    UseRef<GameObject> use(go);
    UseRef<GameObject> partUse(part);
    Ref<GameObject> plain(go);
    engine->ResetForReuse(*go);
    EXPECT_FALSE(use);
    EXPECT_FALSE(partUse) << "a part of the body belongs to the same use";
    EXPECT_TRUE(plain);
}

TEST_F(ObjectModelTest, ListenersAddedAtRunTimeToAPooledObjectEndWithItsUse) {
    EventList<int> waveEnded;  // on a long-lived manager
    std::vector<std::string> heard;
    // Wired while the body is built, before it wakes, or by its own Awake: authored, kept for
    // every use. What OnEnable wires is for one use (it wires it again for the next).
    GameObject* body = GameObject::Create("body");
    // Kept inactive so that the next listener is added before Awake. That moment decides whether
    // it lasts for all uses or for one.
    body->SetActive(false);
    auto* brain = body->AddComponent<Recorder>("brain");
    waveEnded.AddListener(brain, [&heard](int w) { heard.push_back("authored" + std::to_string(w)); });
    brain->onAwake = [&](Recorder& self) {
        waveEnded.AddListener(&self, [&heard](int w) { heard.push_back("awake" + std::to_string(w)); });
    };
    brain->onEnable = [&](Recorder& self) {
        waveEnded.AddListener(&self, [&heard](int w) { heard.push_back("enable" + std::to_string(w)); });
    };
    body->SetActive(true);
    // Stops a later OnEnable from wiring another "enable" listener, so the second round shows
    // plainly that the old one ended.
    brain->onEnable = nullptr;
    GameObject* part = GameObject::Create("part", body->transform());
    // Added after the body woke, so it belongs to the current use, and so does the listener owned
    // by the part below it.
    waveEnded.AddListener(brain, [&heard](int w) { heard.push_back("body" + std::to_string(w)); });
    waveEnded.AddListener(part, [&heard](int w) { heard.push_back("part" + std::to_string(w)); });
    waveEnded.AddListener([&heard](int w) { heard.push_back("unbound" + std::to_string(w)); });
    waveEnded.Invoke(1);
    // Ends the first use. A listener added after this belongs to the next use, although its owner
    // is the same component.
    engine->ResetForReuse(*body);
    waveEnded.AddListener(brain, [&heard](int w) { heard.push_back("next use" + std::to_string(w)); });
    waveEnded.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"authored1", "awake1", "enable1", "body1", "part1", "unbound1",
                                               "authored2", "awake2", "unbound2", "next use2"}));
    // The four left are "authored", "awake", "unbound" and "next use". An unbound listener has no
    // owner whose use could end it.
    EXPECT_EQ(waveEnded.Count(), 4u) << "the old use's run-time listeners were dropped";
}

TEST_F(ObjectModelTest, RecycleIsOneCallAndRefusesARepeat) {
    GameObject* body = GameObject::Create("body");
    auto* r = body->AddComponent<Recorder>("body");
    Step();
    calls.clear();
    UseRef<GameObject> firstUse(body);
    EXPECT_TRUE(engine->Recycle(firstUse));
    EXPECT_EQ(calls, (Calls{"body.OnDisable", "body.OnEnable"})) << "Awake and Start belong to the object, not the use";
    EXPECT_TRUE(body->activeInHierarchy());
    // The number grows by one with each accepted recycle, and a handle taken at an older number
    // reads empty.
    EXPECT_EQ(body->UseNumber(), 1u);
    EXPECT_FALSE(firstUse);

    struct Case {
        const char* name;
        std::function<bool()> recycle;
        bool accepted;
    };
    UseRef<GameObject> secondUse;
    // The cases run in this order on the same body, so each starts from the state the one before
    // left behind: the third leaves it inactive and the last marks it for destruction.
    const std::vector<Case> cases = {
        {"the same use again", [&] { return engine->Recycle(firstUse); }, false},
        {"from inside its own OnDisable",
         [&] {
             // The inner call comes while the outer recycle is still disabling the body. It must
             // be refused, so the use number rises by one and not by two.
             r->onDisable = [this](Recorder& self) {
                 EXPECT_FALSE(engine->Recycle(self.gameObject()));
                 self.onDisable = nullptr;
             };
             return engine->Recycle(body);
         },
         true},
        {"back to the shelf", [&] { return engine->Recycle(body, false); }, true},
        {"an object being destroyed",
         [&] {
             // The destroy is only pending here, with no Step to commit it, yet the body must
             // already be refused for reuse.
             GameObject::Destroy(body);
             return engine->Recycle(body);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the call, so the check is relative: an accepted recycle adds one and a
        // refused one leaves the number as it was.
        const uint32_t use = body->UseNumber();
        EXPECT_EQ(c.recycle(), c.accepted);
        EXPECT_EQ(body->UseNumber(), c.accepted ? use + 1 : use);
    }
    EXPECT_FALSE(body->activeSelf()) << "a recycle to the shelf leaves it inactive";
    EXPECT_TRUE(LogContains("Recycle refused"));
}

TEST_F(ObjectModelTest, ResetAndDestroyHooksCanBeRemovedEvenFromInsideOne) {
    std::vector<std::string> ran;
    int self = 0;
    const int kept = engine->AddResetHook([&ran](GameObject&) { ran.push_back("kept"); });
    const int gone = engine->AddResetHook([&ran](GameObject&) { ran.push_back("gone"); });
    // The id is known only once AddResetHook has returned, so the lambda captures the variable by
    // reference and reads it when the hook runs. Removing itself there must not disturb the hooks
    // still being walked.
    self = engine->AddResetHook([&ran, &self, this](GameObject&) {
        ran.push_back("once");
        engine->RemoveHook(self);
    });
    const int onDestroy = engine->AddDestroyHook([&ran](GameObject&) { ran.push_back("destroy"); });
    GameObject* go = GameObject::Create("pooled");
    engine->ResetForReuse(*go);
    engine->RemoveHook(gone);
    // RemoveHook takes the ids of reset and destroy hooks alike. This one goes before anything is
    // destroyed, so "destroy" must not appear in the list.
    engine->RemoveHook(onDestroy);
    engine->RemoveHook(12345);  // unknown ids are ignored
    engine->ResetForReuse(*go);
    GameObject::Destroy(go);
    Step();
    // The first reset runs all three reset hooks in the order they were added; in the second only
    // "kept" is left.
    EXPECT_EQ(ran, (std::vector<std::string>{"kept", "gone", "once", "kept"}));
    // The hook holds a reference to a local list, so it has to be removed before that list goes
    // out of scope.
    engine->RemoveHook(kept);
}

// Component lookups remember their casts per concrete type; the remembered answer must be the
// pointer a real cast gives, also for a second base that sits at an offset inside the object.
struct Listens {
    virtual ~Listens() = default;
    virtual int Heard() const = 0;
};
// Comes first among Ear's bases and has data of its own, which pushes the Behaviour and Listens
// parts away from the start of the object. A remembered cast that forgot the offset would return a
// wrong address.
struct Padding {
    virtual ~Padding() = default;
    double weight[3] = {1.0, 2.0, 3.0};
};
class Ear : public Padding, public Behaviour, public Listens {
public:
    int Heard() const override { return 7; }
};
class Eye : public Behaviour {};
// Reaches Behaviour through Eye, so a lookup must also find a component by a base in the middle of
// its chain.
class BigEye : public Eye, public Listens {
public:
    int Heard() const override { return 9; }
};

TEST_F(ObjectModelTest, ComponentLookupsGiveTheSamePointersAsARealCastEveryTime) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Ear* ear = a->AddComponent<Ear>();
    BigEye* big = b->AddComponent<BigEye>();
    // The first round meets each type pair fresh and the later rounds can use the remembered
    // answer. Both must agree, including the null results.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a->GetComponent<Listens>(), static_cast<Listens*>(ear));
        EXPECT_EQ(a->GetComponent<Listens>()->Heard(), 7);
        EXPECT_EQ(a->GetComponent<Behaviour>(), static_cast<Behaviour*>(ear));
        EXPECT_EQ(a->GetComponent<Eye>(), nullptr);
        EXPECT_EQ(b->GetComponent<Listens>(), static_cast<Listens*>(big));
        EXPECT_EQ(b->GetComponent<Listens>()->Heard(), 9);
        EXPECT_EQ(b->GetComponent<Eye>(), static_cast<Eye*>(big));
        EXPECT_EQ(b->GetComponent<Ear>(), nullptr);
        std::vector<Listens*> all;
        a->GetComponents(all);
        // GetComponents appends to the vector, so the result of the first call stays in front of
        // this one.
        b->GetComponents(all);
        EXPECT_EQ(all, (std::vector<Listens*>{ear, big}));
    }
    // Destroys the component alone and leaves its object alive, so the lookup afterwards must
    // notice the change on a type whose cast is already remembered.
    GameObject::Destroy(ear);
    Step();
    EXPECT_EQ(a->GetComponent<Listens>(), nullptr) << "a destroyed component is never found again";
}

}  // namespace

namespace {

// Uses no fixture on purpose of the check: the first Create has to bring up an engine by itself,
// and the object must be active as under a normal one.
TEST(EngineFallback, CodeThatRunsWithoutAnEngineGetsAHeadlessOne) {
    // Tools and stray static code may create objects before any engine exists.
    sky::GameObject* lonely = sky::GameObject::Create("lonely");
    EXPECT_NE(sky::Engine::Current(), nullptr);
    EXPECT_TRUE(lonely->activeInHierarchy());
    {
        // An engine built by hand becomes the current one for this block, while the fallback and
        // its object live on behind it.
        sky::Engine own;
        EXPECT_EQ(sky::Engine::Current(), &own);
    }
    EXPECT_NE(&sky::Engine::Get(), nullptr) << "after a test's own engine goes, the fallback serves again";
    EXPECT_TRUE(sky::Ref<sky::GameObject>(lonely)) << "the fallback kept its objects";
}

}  // namespace
