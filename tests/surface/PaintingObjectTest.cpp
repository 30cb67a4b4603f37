// The paint surface: both textures made, cleared and bound, the target chosen by
// texture type (other values change nothing), textures made at start when asked, the
// resize used by fills; the baker making the molded plate hit-testable.
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "surface/RenderTextureUtils.h"
#include "tests/surface/PaintTableTest.h"

#include <set>

namespace voralind::testing {
namespace {

// Checks the paint surface and the collider baking that lets rays find it. The surface owns a
// colour and a height texture, binds both to the plate's material and points its target at one of
// them; making textures clears that choice, so SetTarget has to follow. Texture stores pass from a
// destroyed surface to the next one unless somebody still holds them. The baker tests change the
// mesh and compare what a ray hits before and after BuildOnce.
class PaintingObjectTest : public PaintTableTest {};

TEST_F(PaintingObjectTest, MakesBothTexturesClearedAndBound)
{
    PaintingObject& surface = *table.surface;
    ASSERT_NE(surface.MainTex(), nullptr);
    ASSERT_NE(surface.NormalTex(), nullptr);
    EXPECT_EQ(surface.MainTex()->Width(), 2048);
    EXPECT_EQ(surface.MainTex()->GetPixel32(100, 1900), Color32::FromColor(PaintTable::FillColor));
    // The fill colour goes to the colour texture only; the height texture starts as white with
    // alpha 0 whatever the fill is.
    EXPECT_EQ(surface.NormalTex()->GetPixel32(100, 1900), Color32::FromColor({1, 1, 1, 0}));
    // Both textures must be bound on the material the plate is drawn with, or strokes would change
    // texels that are not shown.
    const MaterialPtr material = table.plate->GetComponent<Renderer>()->Material();
    EXPECT_EQ(material->GetTexture("_MainTex"), surface.MainTex());
    EXPECT_EQ(material->GetTexture("_HeightTex"), surface.NormalTex());
    EXPECT_EQ(surface.TargetTex(), nullptr); // until a stage chooses
}

TEST_F(PaintingObjectTest, TheTargetFollowsTheTextureTypeAndIgnoresOtherValues)
{
    PaintingObject& surface = *table.surface;
    surface.SetTarget(TextureType::Normal);
    EXPECT_EQ(surface.TargetTex(), surface.NormalTex());
    surface.SetTarget(TextureType::MainTex);
    EXPECT_EQ(surface.TargetTex(), surface.MainTex());
    // MainTex was chosen last, so staying on it shows that an unknown value is ignored; a fallback
    // to the height texture would fail here.
    surface.SetTarget(static_cast<TextureType>(7));
    EXPECT_EQ(surface.TargetTex(), surface.MainTex());
}

TEST_F(PaintingObjectTest, MakingTexturesAgainReleasesTheOldOnes)
{
    PaintingObject& surface = *table.surface;
    // Chosen so that the null target expected below is a real change: making new textures drops
    // the old choice.
    surface.SetTarget(TextureType::MainTex);
    // Keeps the old texture object alive so that it can be asked about its state afterwards.
    const RenderTexturePtr old = surface.MainTex();
    surface.CreateTextures(256, 256, {0, 0, 1, 0});
    // Replacing textures on a living surface releases the old ones even though a pointer to one is
    // held here.
    EXPECT_FALSE(old->IsCreated());
    EXPECT_NE(surface.MainTex(), old);
    EXPECT_EQ(surface.TargetTex(), nullptr);
    EXPECT_EQ(surface.SurfaceTexWidth(), 256);
}

TEST_F(PaintingObjectTest, TheNextCraftsSurfacesAreTheKeptOnesClearedNotNewOnes)
{
    // The workshop of the next craft gets the same texel stores back, cleared to its
    // own fill colour, with the last craft's strokes gone.
    PaintingObject& surface = *table.surface;
    // Marks both textures so that leftovers from this craft would show up in the next one.
    surface.MainTex()->SetPixel32(100, 100, Color32{1, 2, 3, 4});
    surface.NormalTex()->SetPixel32(100, 100, Color32{0, 0, 0, 255});
    // Plain addresses identify the stores; they are only compared after the plate is gone. No
    // texture pointer is held here on purpose, since a held texture is not handed on, as the next
    // test shows.
    const Color32* mainStore = surface.MainTex()->Pixels32().data();
    const Color32* heightStore = surface.NormalTex()->Pixels32().data();
    const Color nextFill{0.2f, 0.4f, 0.6f, 0.0f};
    // Removed at once and not at the end of the frame, so the stores are free before the next
    // surface asks for its own.
    GetEngine().DestroyImmediate(table.plate);

    SceneObject* next = GetEngine().CreateObject("Next plate");
    next->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Plate"));
    auto* nextSurface = next->AddComponent<PaintingObject>();
    nextSurface->CreateTextures(2048, 2048, nextFill);
    ASSERT_NE(nextSurface->MainTex(), nullptr);
    // A set, because either store may come back as the colour or as the height texture. Were one
    // store used for both, the set would have a single entry and not match.
    const std::set<const Color32*> stores{nextSurface->MainTex()->Pixels32().data(),
                                          nextSurface->NormalTex()->Pixels32().data()};
    EXPECT_EQ(stores, (std::set<const Color32*>{mainStore, heightStore}));
    EXPECT_NE(nextSurface->MainTex(), nextSurface->NormalTex());
    // The texel marked with 1, 2, 3, 4 now carries the new fill, so reuse includes clearing.
    EXPECT_EQ(nextSurface->MainTex()->GetPixel32(100, 100), Color32::FromColor(nextFill));
    EXPECT_EQ(nextSurface->NormalTex()->GetPixel32(100, 100), Color32::FromColor({1, 1, 1, 0}));
    // The whole texture must be marked as changed. With a smaller rectangle, part of the old
    // craft's picture would stay on the GPU.
    EXPECT_TRUE(nextSurface->MainTex()->DirtyRect() == (RectInt{0, 0, 2048, 2048})) << "the GPU copy is cleared too";
}

TEST_F(PaintingObjectTest, ASurfaceStillHeldElsewhereIsNotClearedForTheNextCraft)
{
    // This pointer is the whole difference from the test before: it keeps the texture in use after
    // its plate is destroyed.
    const RenderTexturePtr held = table.surface->MainTex();
    held->SetPixel32(5, 5, Color32{9, 9, 9, 9});
    GetEngine().DestroyImmediate(table.plate);

    SceneObject* next = GetEngine().CreateObject("Next plate");
    auto* nextSurface = next->AddComponent<PaintingObject>();
    nextSurface->CreateTextures(2048, 2048, {0, 0, 0, 0});
    // Both new textures are checked, since a kept store can come back in either role.
    EXPECT_NE(nextSurface->MainTex(), held);
    EXPECT_NE(nextSurface->NormalTex(), held);
    // The holder still sees its own texel, so the texture was not cleared behind its back.
    EXPECT_EQ(held->GetPixel32(5, 5), (Color32{9, 9, 9, 9}));
}

TEST_F(PaintingObjectTest, WhenAskedItMakesItsOwnTexturesAtStartAndCutsFirst)
{
    SceneObject* other = GetEngine().CreateObject("Preview plate");
    other->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Plate"));
    auto* surface = other->AddComponent<PaintingObject>();
    // The flag and the fill are set before the first frame, because the textures are made when the
    // component starts.
    surface->SetInitialize(true);
    surface->SetFillColor({0.5f, 0.5f, 0.5f, 0.0f});
    Step();
    ASSERT_NE(surface->MainTex(), nullptr);
    EXPECT_EQ(surface->MainTex()->GetPixel32(0, 0), Color32::FromColor({0.5f, 0.5f, 0.5f, 0.0f}));
    // Started this way the surface also picks a target, the height texture, whereas CreateTextures
    // alone leaves the target null.
    EXPECT_EQ(surface->TargetTex(), surface->NormalTex());
}

TEST_F(PaintingObjectTest, ResizeMakesAScaledCopy)
{
    // One solid colour, so the scaled copy must have exactly the same texel whatever filtering is
    // used.
    auto big = RenderTextureUtils::CreateRenderTexture(64, 64, {1, 0, 0, 1});
    const RenderTexturePtr small = RenderTextureUtils::Resize(*big, 16, 16);
    EXPECT_EQ(small->Width(), 16);
    EXPECT_EQ(small->DepthBufferBits(), 24);
    EXPECT_EQ(small->GetPixel32(7, 7), Color32::FromColor({1, 0, 0, 1}));
    // The source keeps its size: Resize returns a new texture and leaves the old one to its owner.
    EXPECT_EQ(big->Width(), 64);
}

TEST_F(PaintingObjectTest, TheBakedPlateIsHitWhereTheMoldedShapeIs)
{
    auto* renderer = table.plate->GetComponent<SkinnedMeshRenderer>();
    auto* baker = table.plate->GetComponent<RendererBaker>();
    const float before = table.HitAt({0.0f, 0.0f}).point.y;
    // Back to the raw lump: the plate's face moves, and the collider follows on rebaking.
    for (int i = 0; i < renderer->BlendShapeCount(); ++i) {
        // Full weight on shape 0 and none on the others, which changes the drawn shape but not yet
        // the collider.
        renderer->SetBlendShapeWeight(i, i == 0 ? 100.0f : 0.0f);
    }
    // The ray still meets the old height: the collider holds a baked mesh and does not follow the
    // blend shapes by itself.
    EXPECT_FLOAT_EQ(table.HitAt({0.0f, 0.0f}).point.y, before);
    baker->BuildOnce();
    // After the bake the hit moves by more than 0.01, a change too large to be rounding.
    EXPECT_GT(std::fabs(table.HitAt({0.0f, 0.0f}).point.y - before), 0.01f);
    EXPECT_EQ(table.plate->GetComponent<MeshCollider>()->SharedMesh(), baker->BakedMesh());
}

TEST_F(PaintingObjectTest, APlainMeshIsGivenToTheCollider)
{
    SceneObject* bowl = GetEngine().CreateObject("Bowl");
    auto mesh = Assets::LoadMesh("Meshes/Plate.glb");
    bowl->AddComponent<MeshRenderer>(mesh);
    auto* collider = bowl->AddComponent<MeshCollider>();
    auto* baker = bowl->AddComponent<RendererBaker>();
    // Chooses the path for meshes without blend shapes: the collider gets the renderer's mesh
    // itself and nothing is baked.
    baker->SetIsEmptyRenderer(true);
    baker->BuildOnce();
    EXPECT_EQ(collider->SharedMesh(), mesh);
    EXPECT_EQ(baker->BakedMesh(), nullptr);
}

TEST_F(PaintingObjectTest, BakingWithoutAColliderWarnsAndAddsOne)
{
    SceneObject* lump = GetEngine().CreateObject("Lump");
    lump->AddComponent<SkinnedMeshRenderer>(Assets::LoadMesh("Meshes/Plate.glb"));
    // The object has a skinned renderer but no collider. BuildOnce warns, adds one and fills it
    // with a mesh in the same call, so the object can be hit afterwards.
    lump->AddComponent<RendererBaker>()->BuildOnce();
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "has no mesh collider"));
    ASSERT_NE(lump->GetComponent<MeshCollider>(), nullptr);
    EXPECT_NE(lump->GetComponent<MeshCollider>()->SharedMesh(), nullptr);
}

} // namespace
} // namespace voralind::testing
