// Component lifecycle: the order of hooks, activation, destruction and Refs.
// Ideas for future tests: sibling order of Awake across a copied tree; pause/quit hooks.
#include "platform/Core.h"
#include "tests/support/GameTest.h"

#include <string>
#include <vector>

namespace voralind::testing {
namespace {

// Records every hook it sees into a shared journal as "name:Hook".
class Recorder : public Component {
public:
    // The journal is borrowed and must outlive the recorder, since the disable and destroy hooks
    // write to it too. Clone is not overridden, which the copying test depends on.
    explicit Recorder(std::vector<std::string>* journal, std::string name = "r") : _journal(journal), _name(std::move(name)) {}
    // Counted apart from the journal, so a test can compare frames without caring what else was
    // logged.
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { _journal->push_back(_name + ":" + hook); }
    std::vector<std::string>* _journal;
    std::string _name;
};

class LifecycleTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The scene is loaded before a test adds anything, so AddComponent on an active object
        // runs Awake and OnEnable before it returns. Components added inside a scene builder wait
        // instead.
        LoadScene([](Engine&) {});
    }
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, CreatedBeforeStartedBeforeFirstUpdate)
{
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Recorder>(&journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    // Start is held back to the first frame and runs right before the first Update; the second
    // frame has no Start.
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate",
                                                 "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsOnceAcrossReenabling)
{
    SceneObject* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>(&journal);
    Step();
    o->SetActive(false);
    o->SetActive(true);
    r->SetEnabled(false);
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Start"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Awake"), 1);
    // Three enables: when added, after SetActive(true) and after SetEnabled(true). The object's
    // switch and the component's own switch each cause one disable.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:OnEnable"), 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:OnDisable"), 2);
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectIsCreatedAtFirstActivation)
{
    SceneObject* o = SceneObject::Create("o");
    o->SetActive(false);
    // On an inactive object even Awake is held back, and stepping frames does not release it.
    auto* r = o->AddComponent<Recorder>(&journal);
    Step(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(r->updates, 0);
    o->SetActive(true);
    // Activation runs both hooks inside SetActive, with no frame in between; Start and Update
    // follow in the next step.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    Step();
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildrenAndStopsTheirUpdates)
{
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", &parent->GetTransform());
    auto* r = child->AddComponent<Recorder>(&journal, "child");
    Step();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag is untouched, so it comes back with its parent. ActiveInHierarchy
    // combines it with the state of the ancestors.
    EXPECT_TRUE(child->ActiveSelf());
    // Checked before any step: the parent's change reaches the child's components within the call.
    EXPECT_EQ(journal.back(), "child:OnDisable");
    const int updates = r->updates;
    Step(3);
    EXPECT_EQ(r->updates, updates);
    parent->SetActive(true);
    EXPECT_EQ(journal.back(), "child:OnEnable");
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButItsObjectStaysActive)
{
    SceneObject* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>(&journal);
    r->SetEnabled(false);
    Step(2);
    EXPECT_EQ(r->updates, 0);
    // Start is put off, not skipped: it waits for a frame in which the component is enabled.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Start"), 0);
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame)
{
    SceneObject* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>(&journal);
    Ref<SceneObject> objectRef(o);
    Ref<Recorder> componentRef(r);
    Step();

    // Destroyed from inside a frame: still readable by later components that frame.
    struct Killer : Component {
        Ref<SceneObject> victim;
        bool sawVictimAfterDestroy = false;
        void Update() override
        {
            // Empty until the test fills it in, so the killer's first frame does nothing. The
            // Reset below makes it destroy once.
            if (victim) {
                Destroy(victim.Get());
                // Destroy only marks the object, so the Ref is still valid straight after the call
                // and goes invalid by the end of the step.
                sawVictimAfterDestroy = victim.IsValid();
                victim.Reset();
            }
        }
    };
    SceneObject* k = SceneObject::Create("killer");
    auto* killer = k->AddComponent<Killer>();
    Step(); // killer starts
    killer->victim = objectRef;
    // Drops the earlier entries so the comparison below covers just the victim's last frame.
    journal.clear();
    Step();
    EXPECT_TRUE(killer->sawVictimAfterDestroy);
    EXPECT_FALSE(objectRef.IsValid());
    EXPECT_FALSE(componentRef.IsValid());
    // A Ref to a destroyed component yields null, not a stale pointer.
    EXPECT_EQ(componentRef.Get(), nullptr);
    // It still updated in its last frame, then was disabled and destroyed.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyImmediateClearsRefsAtOnce)
{
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", &parent->GetTransform());
    auto* r = child->AddComponent<Recorder>(&journal);
    Ref<Recorder> ref(r);
    // Takes the child and its components along before returning, so the checks below need no step.
    DestroyImmediate(parent);
    EXPECT_FALSE(ref.IsValid());
    EXPECT_EQ(journal.back(), "r:OnDestroy");
    EXPECT_TRUE(GetEngine().SceneRoots().empty());
    // A frame must still run with nothing left of the destroyed tree.
    Step();
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsObject)
{
    SceneObject* o = SceneObject::Create("o");
    auto* a = o->AddComponent<Recorder>(&journal, "a");
    auto* b = o->AddComponent<Recorder>(&journal, "b");
    Ref<Recorder> refA(a);
    Step();
    Destroy(a);
    Step();
    EXPECT_FALSE(refA.IsValid());
    // Lookup by type found the first recorder before; with that one gone it gives the second. The
    // raw pointer to the first must not be used from here on.
    EXPECT_EQ(o->GetComponent<Recorder>(), b);
    const int updates = b->updates;
    Step();
    EXPECT_EQ(b->updates, updates + 1);
}

TEST_F(LifecycleTest, AwakeWaitsForTheWholeSceneToBeBuilt)
{
    // A scene builder sets authored values after AddComponent; Awake must see them.
    struct Authored : Component {
        int value = 0;
        // -1 would mean Awake never ran, and 0 that it ran inside AddComponent, before the builder
        // stored 42.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Authored* authored = nullptr;
    // The builder runs when the scene is loaded, not when it is registered, and that is when the
    // captured pointer gets filled in.
    GetEngine().RegisterScene(1, "authored", [&](Engine& e) {
        authored = e.CreateObject("a")->AddComponent<Authored>();
        authored->value = 42;
    });
    Game().LoadScene(1);
    ASSERT_NE(authored, nullptr);
    EXPECT_EQ(authored->seenInAwake, 42);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame)
{
    struct Spawner : Component {
        std::vector<std::string>* journal = nullptr;
        bool spawned = false;
        void Update() override
        {
            if (!spawned) {
                spawned = true;
                // Adds to the very object being updated. Awake and OnEnable run at once, but Start
                // and the updates wait for the next frame, so the newcomer gets no partial first
                // frame.
                GameObject().AddComponent<Recorder>(journal, "late");
            }
        }
    };
    auto* s = SceneObject::Create("s")->AddComponent<Spawner>();
    // Set after AddComponent, which is early enough because the journal is first read in Update,
    // during the next step.
    s->journal = &journal;
    Step(); // Spawner starts and spawns during its first Update
    EXPECT_EQ(journal, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"late:Awake", "late:OnEnable", "late:Start", "late:Update",
                                                 "late:LateUpdate"}));
}

TEST_F(LifecycleTest, QueriesFindActiveComponentsAndTags)
{
    SceneObject* a = SceneObject::Create("a");
    a->SetTag("Molding");
    auto* ra = a->AddComponent<Recorder>(&journal, "a");
    SceneObject* b = SceneObject::Create("b", &a->GetTransform());
    auto* rb = b->AddComponent<Recorder>(&journal, "b");

    EXPECT_EQ(FindObjectOfType<Recorder>(), ra);
    EXPECT_EQ(FindWithTag("Molding"), a);
    // The search upward begins with the object itself, so it finds its own recorder before the
    // parent's. The downward search also begins at its own object.
    EXPECT_EQ(rb->GetComponentInParent<Recorder>(), rb);
    EXPECT_EQ(b->ParentObject()->GetComponentInChildren<Recorder>(), ra);
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>().size(), 2u);

    a->SetActive(false);
    // The child's own flag is still on, but under an inactive parent it does not count as active,
    // so neither recorder is found. Passing true takes in inactive objects.
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(true), ra);
    EXPECT_EQ(FindWithTag("Molding"), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(true), ra);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDeactivates)
{
    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->SetActive(false);
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Recorder>(&journal);
    journal.clear();
    // Moving under an inactive parent acts like a deactivation: OnDisable runs within the call,
    // and nothing is destroyed.
    o->GetTransform().SetParent(&hidden->GetTransform());
    EXPECT_FALSE(o->ActiveInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"r:OnDisable"}));
    // With no parent the object is a root again, and its own flag was never cleared, so it is
    // active at once.
    o->GetTransform().SetParent(nullptr);
    EXPECT_TRUE(o->ActiveInHierarchy());
}

TEST_F(LifecycleTest, CopyOfALiveObjectCopiesCloneableComponents)
{
    struct Value : Component {
        int v = 0;
        // The copy constructor carries the fields over. Overriding Clone is what gets a component
        // included when its object is copied.
        std::unique_ptr<Component> Clone() const override { return std::make_unique<Value>(*this); }
    };
    SceneObject* o = SceneObject::Create("chip");
    o->SetLayer(8);
    o->GetTransform().SetPosition({1, 2, 3});
    o->AddComponent<Value>()->v = 7;
    o->AddComponent<Recorder>(&journal); // not cloneable: left out
    SceneObject::Create("child", &o->GetTransform());

    SceneObject* copy = Instantiate(*o);
    EXPECT_EQ(copy->Name(), "chip (Clone)");
    EXPECT_EQ(copy->Layer(), 8);
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(1, 2, 3));
    ASSERT_NE(copy->GetComponent<Value>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Value>()->v, 7);
    // The copy has an instance of its own, so later changes to one value do not reach the other.
    EXPECT_NE(copy->GetComponent<Value>(), o->GetComponent<Value>());
    EXPECT_EQ(copy->GetComponent<Recorder>(), nullptr);
    // Copying takes the whole subtree, so the child comes along.
    EXPECT_EQ(copy->GetTransform().ChildCount(), 1);
}

} // namespace
} // namespace voralind::testing
