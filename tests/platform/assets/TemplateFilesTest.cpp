// Object templates from ".tmpl" files: trees, poses, layers and components; bad files
// are refused at load with their path in the error.
#include "platform/assets/TemplateFiles.h"
#include "platform/Core.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempAssetRoot.h"

#include <fstream>

namespace voralind::testing {
namespace {

// A test component that remembers what its value was when Awake ran. The fixture registers it
// under the name "Weight" and writes ".tmpl" files into a temporary asset root; the tests load
// them through Resources, instantiate them and inspect the objects. Faults in a file's structure
// make loading fail with one logged error, while a component's wrong values are logged and the
// rest of the tree is still built.
struct Weight : Component {
    float value = 0.0f;
    float valueInAwake = -1.0f;
    void Awake() override { valueInAwake = value; }
};

class TemplateFilesTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([](Engine&) {});
        // Has to exist before any Write, which puts its files under this root.
        assets = std::make_unique<TempAssetRoot>(std::initializer_list<const char*>{"Plates"});
        TemplateFiles::RegisterComponent("Weight", [](SceneObject& o, const nlohmann::json& d, std::string* error) {
            // The value is checked before the component is added, so a refused entry leaves no
            // half-filled Weight on the object.
            if (!d.contains("value") || !d["value"].is_number()) {
                *error = "\"value\" must be a number";
                return false;
            }
            // The value is set after AddComponent returns, so valueInAwake is right only if Awake
            // waits until the components have been read. The -1 it starts with would show an Awake
            // that never ran.
            o.AddComponent<Weight>()->value = d["value"].get<float>();
            return true;
        });
    }
    void TearDown() override
    {
        // The temporary root goes first, then the engine: the reverse of SetUp.
        assets.reset();
        GameTest::TearDown();
    }
    void Write(const std::string& path, const std::string& text) { assets->Write(path, text); }

    std::unique_ptr<TempAssetRoot> assets;
};

TEST_F(TemplateFilesTest, BuildsTheTreeWithPosesLayersAndComponents)
{
    Write("Plates/Plate_00.tmpl", R"({
        "layer": "Tarelkas", "tag": "Molding", "rotation": [-90, 0, 0],
        "components": [{"type": "Weight", "value": 2.5}],
        "children": [{"name": "Rim", "position": [0, 0, 0.2], "layer": 9, "active": false}]
    })");
    // The path is given without its extension. The file has no "name", so the object is named
    // after the file.
    TemplatePtr t = Resources::LoadTemplate("Plates/Plate_00");
    ASSERT_NE(t, nullptr);
    SceneObject* plate = t->Instantiate();
    EXPECT_EQ(plate->Name(), "Plate_00");
    EXPECT_EQ(plate->Layer(), 8);
    EXPECT_EQ(plate->Tag(), "Molding");
    // Turning by -90 degrees about x takes up from (0, 1, 0) to (0, 0, -1). The same turn takes
    // the rim's local z offset of 0.2 to world y.
    EXPECT_NEAR(plate->GetTransform().Up().z, -1.0f, 1e-5f);
    ASSERT_NE(plate->GetComponent<Weight>(), nullptr);
    EXPECT_EQ(plate->GetComponent<Weight>()->valueInAwake, 2.5f) << "values are read before Awake";
    Transform* rim = plate->GetTransform().Find("Rim");
    ASSERT_NE(rim, nullptr);
    EXPECT_EQ(rim->GameObject().Layer(), 9);
    EXPECT_FALSE(rim->GameObject().ActiveSelf());
    EXPECT_NEAR(rim->Position().y, 0.2f, 1e-5f) << "the child sits 0.2 above the turned plate";
}

TEST_F(TemplateFilesTest, BadFilesAreRefusedWithTheirPath)
{
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"NotJson", "{ nope", "not valid JSON"},
        {"Unknown", R"({"components": [{"type": "Teapot"}]})", "unknown component type \"Teapot\""},
        {"BadPose", R"({"position": [1, 2]})", "\"position\" must be three numbers"},
        {"BadLayer", R"({"layer": "Nowhere"})", "\"layer\" names no layer"},
        {"BadChild", R"({"children": [{"components": 3}]})", "children[0]: \"components\" must be a list"},
    };
    for (const Case& c : cases) {
        Write(std::string("Plates/") + c.name + ".tmpl", c.text);
        // Cleared for each case, so that the count of exactly one error belongs to this file
        // alone.
        _log.Clear();
        EXPECT_EQ(Resources::LoadTemplate(std::string("Plates/") + c.name), nullptr) << c.name;
        ASSERT_EQ(_log.Count(LogLevel::Error), 1) << c.name;
        const std::string& line = _log.Entries().back().text;
        EXPECT_NE(line.find(std::string(c.name) + ".tmpl"), std::string::npos) << line;
        // For a fault in a child, the reason also says which one, as in "children[0]:".
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
}

TEST_F(TemplateFilesTest, WrongComponentValuesAreLoggedAndTheRestIsBuilt)
{
    Write("Plates/Half.tmpl", R"({"components": [{"type": "Weight"}], "children": [{"name": "Kept"}]})");
    TemplatePtr t = Resources::LoadTemplate("Plates/Half");
    // Loading succeeds because the type "Weight" is known. Its values are judged by the registered
    // function, which needs an object to work on.
    ASSERT_NE(t, nullptr);
    SceneObject* o = t->Instantiate();
    EXPECT_EQ(o->GetComponent<Weight>(), nullptr);
    EXPECT_NE(o->GetTransform().Find("Kept"), nullptr);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "\"value\" must be a number"));
}

TEST_F(TemplateFilesTest, MissingFileNamesNothingWithoutAnError)
{
    // A file that is not there gives null quietly, unlike one that exists but is broken, so the
    // caller has to check the pointer.
    EXPECT_EQ(Resources::LoadTemplate("Plates/Nothing"), nullptr);
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

} // namespace
} // namespace voralind::testing
