// Material properties and the renderers' own-copy and shared-material rules.
#include "platform/core/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

// Checks how a material stores values by name, then how a MeshRenderer gives its materials out.
// SharedMaterial returns what the renderer currently holds, while the first call to Material swaps
// in a copy that belongs to that renderer alone; from then on both return the copy. Most checks
// compare pointers, since whether two holders have the same material decides who sees a change.
TEST(MaterialTest, PropertiesReadBackAndDefault)
{
    Material m("Plate");
    EXPECT_EQ(m.GetFloat("_heat"), 0.0f);
    EXPECT_EQ(m.GetColor("_MainColor"), Color::Clear());
    EXPECT_EQ(m.GetVector("_TilingOffset"), Vector4(0.0f));
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
    // The reads above returned defaults without creating the property.
    EXPECT_FALSE(m.HasProperty("_heat"));

    const uint64_t version = m.Version();
    m.SetFloat("_heat", 0.7f);
    m.SetColor("_MainColor", Color::White());
    m.SetVector("_TilingOffset", {2, 2, 0.5f, 0});
    auto tex = std::make_shared<RenderTexture>(4, 4);
    m.SetMainTexture(tex);
    m.SetInt("_starCount", 3);
    // Only growth is checked, not how far each setter moves the version.
    EXPECT_GT(m.Version(), version);
    EXPECT_EQ(m.GetFloat("_heat"), 0.7f);
    EXPECT_EQ(m.GetColor("_MainColor"), Color::White());
    EXPECT_EQ(m.GetVector("_TilingOffset"), Vector4(2, 2, 0.5f, 0));
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);
    EXPECT_EQ(m.GetInt("_starCount"), 3);
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    // "_heat" and "_starCount": an integer is kept among the floats.
    EXPECT_EQ(m.Floats().size(), 2u);
    m.SetFloat("_heat", 0.2f); // replaces
    EXPECT_EQ(m.GetFloat("_heat"), 0.2f);
    EXPECT_EQ(m.Floats().size(), 2u);
}

TEST(MaterialTest, ACopyHasTheSamePropertiesAndANewIdentity)
{
    Material m("Plate");
    m.SetName("PlateMat");
    m.SetFloat("_Cut", 1.0f);
    Material copy(m);
    EXPECT_NE(copy.Id(), m.Id());
    EXPECT_EQ(copy.ShaderName(), "Plate");
    EXPECT_EQ(copy.GetFloat("_Cut"), 1.0f);
    // The copy has its own values, so writing to it leaves the original at 1.
    copy.SetFloat("_Cut", 0.0f);
    EXPECT_EQ(m.GetFloat("_Cut"), 1.0f);
}

class RendererMaterialTest : public testing::GameTest {
protected:
    // The mesh is null, as these tests need only the material slots. The material may be null too.
    MeshRenderer& MakeRenderer(const std::string& name, MaterialPtr material)
    {
        return *GetEngine().CreateObject(name)->AddComponent<MeshRenderer>(nullptr, std::move(material));
    }
};

TEST_F(RendererMaterialTest, OwnMaterialIsACopyMadeOnFirstAccess)
{
    auto shared = std::make_shared<Material>("Plate");
    shared->SetName("Clay");
    MeshRenderer& a = MakeRenderer("A", shared);
    MeshRenderer& b = MakeRenderer("B", shared);

    // This call is what makes the copy and puts it in the renderer's slot; until then A holds the
    // shared material, as B still does.
    const MaterialPtr own = a.Material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Clay (Instance)");
    EXPECT_EQ(a.Material(), own); // made once
    EXPECT_EQ(a.SharedMaterial(), own);

    own->SetFloat("_heat", 1.0f);
    EXPECT_EQ(shared->GetFloat("_heat"), 0.0f);
    EXPECT_EQ(b.SharedMaterial(), shared);
    shared->SetFloat("_burned", 1.0f); // shared changes reach every holder of the shared one
    EXPECT_EQ(b.SharedMaterial()->GetFloat("_burned"), 1.0f);
    // The copy was made before "_burned" was set, and later changes to the shared material don't
    // reach it.
    EXPECT_EQ(own->GetFloat("_burned"), 0.0f);
}

TEST_F(RendererMaterialTest, AssigningASharedMaterialDropsTheOwnCopy)
{
    auto first = std::make_shared<Material>("Plate");
    auto second = std::make_shared<Material>("Plate");
    MeshRenderer& r = MakeRenderer("R", first);
    const MaterialPtr own = r.Material();
    r.SetSharedMaterial(second);
    EXPECT_EQ(r.SharedMaterial(), second);
    const MaterialPtr again = r.Material();
    // own is still held here, so the new copy can't have been given the old one's address and the
    // comparison is sound.
    EXPECT_NE(again, own);
    EXPECT_NE(again, second);
}

TEST_F(RendererMaterialTest, SetMaterialIsTakenAsTheOwnOne)
{
    auto m = std::make_shared<Material>("Plate");
    MeshRenderer& r = MakeRenderer("R", nullptr);
    // An empty slot stays empty: there is nothing to copy.
    EXPECT_EQ(r.Material(), nullptr);
    r.SetMaterial(m);
    // The same pointer comes back, so no further copy is made of a material set this way.
    EXPECT_EQ(r.Material(), m);
}

TEST_F(RendererMaterialTest, EverySlotGetsItsOwnCopy)
{
    auto a = std::make_shared<Material>("A");
    auto b = std::make_shared<Material>("B");
    MeshRenderer& r = MakeRenderer("R", nullptr);
    r.SetSharedMaterials({a, b, nullptr});
    // One call copies all the filled slots. The empty one stays null and keeps its place, so
    // indices still match.
    const std::vector<MaterialPtr>& own = r.Materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], a);
    EXPECT_EQ(own[0]->ShaderName(), "A");
    EXPECT_NE(own[1], b);
    EXPECT_EQ(own[2], nullptr);
    // A second call returns the copies already made.
    EXPECT_EQ(r.Materials()[1], own[1]);
}

TEST_F(RendererMaterialTest, ACopiedObjectMakesItsOwnCopyAnew)
{
    auto shared = std::make_shared<Material>("Plate");
    MeshRenderer& r = MakeRenderer("R", shared);
    const MaterialPtr own = r.Material();
    // The clone starts out sharing the original's own copy, but not the claim to own it, so its
    // first Material call copies once more.
    SceneObject* clone = Instantiate(r.GameObject());
    auto* cr = clone->GetComponent<MeshRenderer>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->SharedMaterial(), own); // what the original showed
    EXPECT_NE(cr->Material(), own);       // but changes stay apart
}

} // namespace
} // namespace voralind
