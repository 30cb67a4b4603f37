// Scenes: loads at the end of the frame, survivors kept, the rest rebuilt.
#include "platform/Core.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

// Checks scene loading on an engine with two registered scenes, whose builders each create one
// named object carrying a Counter. A test asks for a scene, steps a frame, then looks at the
// active index, the objects found by name and the build counts. The destroyed tally is static so
// that it outlives the components it counts, and the fixture zeroes it before each test. The last
// test turns to templates, registered by path and instantiated under a parent.
struct Counter : Component {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Counter::destroyed = 0;
        GetEngine().RegisterScene(0, "store", [this](Engine& e) {
            ++builds0;
            e.CreateObject("shop")->AddComponent<Counter>();
        });
        GetEngine().RegisterScene(1, "workshop", [this](Engine& e) {
            ++builds1;
            e.CreateObject("wheel")->AddComponent<Counter>();
        });
        // Every test starts with the store built once, so builds0 is already 1.
        Game().LoadScene(0);
    }
    int builds0 = 0;
    int builds1 = 0;
};

TEST_F(SceneTest, LoadTakesEffectAtTheEndOfTheFrame)
{
    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
    EXPECT_NE(FindObjectByName("shop"), nullptr);
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
    EXPECT_EQ(GetEngine().ActiveSceneName(), "workshop");
    EXPECT_EQ(FindObjectByName("shop"), nullptr);
    EXPECT_NE(FindObjectByName("wheel"), nullptr);
    // One, not two: shop's Counter went with its scene, while wheel's is still alive.
    EXPECT_EQ(Counter::destroyed, 1);
}

TEST_F(SceneTest, SurvivingObjectsAreKeptAndTheRestRebuilt)
{
    SceneObject* keeper = SceneObject::Create("holder");
    SceneObject* child = SceneObject::Create("child", &keeper->GetTransform());
    GetEngine().DontDestroyOnLoad(*child); // moves its root
    // The refs can be asked whether their object still exists; a raw pointer to a destroyed one
    // could not be.
    Ref<SceneObject> keeperRef(keeper);
    Ref<SceneObject> shopRef(FindObjectByName("shop"));

    SceneManager::LoadScene(1);
    Step();
    SceneManager::LoadScene(0);
    Step();
    EXPECT_TRUE(keeperRef.IsValid());
    EXPECT_TRUE(keeper->IsPersistent());
    EXPECT_FALSE(shopRef.IsValid()) << "the first store scene's objects are gone";
    EXPECT_NE(FindObjectByName("shop"), nullptr) << "and rebuilt by the builder";
    // Once in SetUp and once on the way back from the workshop.
    EXPECT_EQ(builds0, 2);
    EXPECT_EQ(builds1, 1);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndKeepsTheCurrentOne)
{
    SceneManager::LoadScene(7);
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
    EXPECT_NE(FindObjectByName("shop"), nullptr);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Scene 7 is not registered"));
}

TEST_F(SceneTest, TemplatesBuildTreesWithAuthoredValuesBeforeAwake)
{
    struct Spot : Component {
        float radius = 0.0f;
        // Tells the outcomes apart: -1 means Awake never ran, 0 that it ran before the builder set
        // the radius, 0.3 that it ran after.
        float radiusInAwake = -1.0f;
        void Awake() override { radiusInAwake = radius; }
    };
    Resources::RegisterTemplate("Test/Marker", [](SceneObject& root) {
        root.AddComponent<Spot>()->radius = 0.3f;
        SceneObject::Create("dot", &root.GetTransform());
    });
    TemplatePtr t = Resources::LoadTemplate("Test/Marker");
    ASSERT_NE(t, nullptr);
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* made = t->Instantiate({1, 0, 0}, Quaternion(1, 0, 0, 0), &parent->GetTransform());
    // The name is the last part of the path "Test/Marker".
    EXPECT_EQ(made->Name(), "Marker");
    EXPECT_EQ(made->GetComponent<Spot>()->radiusInAwake, 0.3f);
    EXPECT_NE(made->GetTransform().Find("dot"), nullptr);
    EXPECT_EQ(made->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(Resources::LoadTemplate("Test/Nothing"), nullptr);
    // Registration is a static call, not one on the fixture's engine, so the test removes its own
    // template.
    Resources::UnregisterAllTemplates();
}

} // namespace
} // namespace voralind::testing
