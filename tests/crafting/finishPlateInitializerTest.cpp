// The finished plate rebuilt in the store scene from its saved pictures and handed
// over: its template under the spawn point, tagged "Finish", a copy of the default
// material wearing the saved textures, a box to touch, and the hand-over that plays the
// animation, then the effect, then removes both.
#include "crafting/finishPlateBehaviour.h"
#include "crafting/finishPlateInitializer.h"
#include "data/CraftingObjectSO.h"
#include "platform/Animation.h"
#include "platform/assets/BuiltinComponents.h"
#include "platform/assets/TemplateFiles.h"
#include "platform/Core.h"
#include "platform/Particles.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "progress/SaveSystem.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

// Runs finishPlateInitializer on a design made for the test and follows the plate it builds.
// InstantiatePlate creates the plate under the spawn point, dresses it with textures read back
// through the save system, and starts the hand-over, which finishPlateBehaviour then carries on
// over the following frames. The tests therefore inspect the plate straight after the call, and
// use Step only where the timing of the effect and the removal matters. SavePictures must run
// before InstantiatePlate when textures are expected.
constexpr float Frame = 1.0f / 60.0f;

// Two clips, so the hand-over waits two seconds before the effect.
AnimatorControllerPtr HandOver()
{
    auto lift = std::make_shared<AnimationClip>();
    lift->name = "lift";
    lift->length = 1.0f;
    auto give = std::make_shared<AnimationClip>();
    give->name = "give";
    give->length = 1.0f;
    auto machine = std::make_shared<AnimatorController>();
    // The name has to match the condition in the transition below and the trigger checked by the
    // first test.
    machine->parameters = {{"Animate", AnimatorParameterType::Trigger}};
    // The wait is the number of clips in seconds. Both clips also last one second each, so adding
    // or removing a state here changes the frame counts in the hand-over test.
    machine->states = {{"Idle", lift}, {"Give", give}};
    machine->transitions = {{"", "Give", {{AnimatorConditionMode::If, "Animate"}}}};
    machine->defaultState = "Idle";
    return machine;
}

class FinishPlateInitializerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        TemplateFiles::Install();
        BuiltinComponents::Register();
        Resources::RegisterTemplate("Effects/Poof", [](SceneObject& root) {
            ParticleSystemDef def;
            def.looping = false;
            // The effect must stay silent until the hand-over starts it; with play on awake, the
            // IsPlaying check before the two seconds are up would fail.
            def.playOnAwake = false;
            // Emission for 0.5 s plus a particle life of 0.3 s puts the end of the effect at about
            // 0.8 s. Because it does not loop it does come to an end, and the plate is removed
            // after that.
            def.duration = 0.5f;
            def.startLifetime = 0.3f;
            def.rateOverTime = 20.0f;
            root.AddComponent<ParticleSystem>(def);
        });
        design.CreateSelfFull("Plates/Plate_00.tmpl", "", "", {}, EdgeTypeEnum::NONE, {0.93f, 0.80f, 0.70f, 0.0f}, 6, true);
        // This name is also the save folder used in SavePictures, which is how the design and its
        // pictures are matched.
        design.SetName("Plate_Test");
        material = std::make_shared<Material>("Plate");
        // An unusual grey, so the first test can tell that the plate's material was copied from
        // this one and not made from scratch.
        material->SetColor("_MainColor", {0.9f, 0.9f, 0.9f, 1.0f});
        LoadScene([this](Engine& engine) {
            spawn = engine.CreateObject("Spawn");
            spawn->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
            initializer = engine.CreateObject("Initializer")->AddComponent<finishPlateInitializer>();
            initializer->SetSpawnPoint(spawn);
            initializer->SetPlateAnimationController(HandOver());
            initializer->SetDestroyParticle(Resources::LoadTemplate("Effects/Poof"));
            initializer->SetDefaultMaterial(material);
        });
    }
    void TearDown() override
    {
        // The loader and the templates are registered globally, not per scene, so they are cleared
        // here to keep them out of the next test.
        Resources::SetTemplateLoader(nullptr);
        Resources::UnregisterAllTemplates();
        GameTest::TearDown();
    }
    // The plate store's pictures of the test design, small.
    void SavePictures()
    {
        SaveSystem::CreateFolder("Plate_Test");
        // The two pictures have different sizes, 8 by 8 and 4 by 4, so a mix-up between the main
        // and height textures shows in the size checks.
        Texture2D main(8, 8);
        main.Fill(Color32{200, 30, 30, 255});
        Texture2D height(4, 4);
        height.Fill(Color32{0, 0, 0, 255});
        SaveSystem::SaveTexture2D(main, "Resources/Saves/Plate_Test/mainTex.png");
        SaveSystem::SaveTexture2D(height, "Resources/Saves/Plate_Test/heightTex.png");
    }

    CraftingObjectSO design;
    MaterialPtr material;
    SceneObject* spawn = nullptr;
    finishPlateInitializer* initializer = nullptr;
};

TEST_F(FinishPlateInitializerTest, ThePlateIsRebuiltFromItsSavedPictures)
{
    SavePictures();
    initializer->InstantiatePlate(&design);
    SceneObject* plate = initializer->Tarelka();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->GetTransform().Parent(), &spawn->GetTransform());
    EXPECT_EQ(plate->Tag(), "Finish");

    auto* mesh = plate->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    const MaterialPtr worn = mesh->SharedMaterial();
    ASSERT_NE(worn, nullptr);
    EXPECT_NE(worn, material) << "a copy of the default material";
    EXPECT_EQ(worn->GetColor("_MainColor"), material->GetColor("_MainColor"));
    // The textures go onto the copy only. If they were set on the default, the next plate would
    // start out wearing this one's pictures.
    EXPECT_EQ(material->GetTexture("_MainTex"), nullptr) << "the default itself is untouched";
    ASSERT_NE(worn->GetTexture("_MainTex"), nullptr);
    ASSERT_NE(worn->GetTexture("_HeightTex"), nullptr);
    EXPECT_EQ(worn->GetTexture("_MainTex")->Size(), Vector2Int(8, 8));
    EXPECT_EQ(worn->GetTexture("_HeightTex")->Size(), Vector2Int(4, 4));

    EXPECT_EQ(plate->GetComponent<MeshCollider>(), nullptr) << "its mesh collider is gone";
    auto* box = plate->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Center(), finishPlateInitializer::ColliderCenter);
    EXPECT_EQ(box->Size(), finishPlateInitializer::ColliderSize);
    auto* behaviour = plate->GetComponent<finishPlateBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    // Loading the same path again yields the same template, so comparing the two is enough.
    EXPECT_EQ(behaviour->DestroyParticle(), Resources::LoadTemplate("Effects/Poof"));
    ASSERT_NE(plate->GetComponent<Animator>(), nullptr);
    // No frame has run since InstantiatePlate, so the animator has not yet used up the trigger.
    EXPECT_TRUE(plate->GetComponent<Animator>()->IsTriggerSet("Animate")) << "the hand-over has begun";
}

TEST_F(FinishPlateInitializerTest, WithoutSavedPicturesThePlateWearsNone)
{
    // Missing pictures do not stop the plate from being built; it simply keeps empty texture
    // slots.
    initializer->InstantiatePlate(&design);
    ASSERT_NE(initializer->Tarelka(), nullptr);
    const MaterialPtr worn = initializer->Tarelka()->GetComponent<SkinnedMeshRenderer>()->SharedMaterial();
    EXPECT_EQ(worn->GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(worn->GetTexture("_HeightTex"), nullptr);
}

TEST_F(FinishPlateInitializerTest, WithoutADesignNothingIsMade)
{
    initializer->InstantiatePlate(nullptr);
    EXPECT_EQ(initializer->Tarelka(), nullptr);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "No finished design to hand over"));
}

TEST_F(FinishPlateInitializerTest, TheHandOverPlaysTheEffectAtThePlateThenRemovesBoth)
{
    SavePictures();
    initializer->InstantiatePlate(&design);
    SceneObject* plate = initializer->Tarelka();
    auto* behaviour = plate->GetComponent<finishPlateBehaviour>();
    // The effect object exists as soon as the plate does and waits there, not yet playing.
    SceneObject* effect = behaviour->SpawnedParticle();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform().Parent(), &spawn->GetTransform()) << "beside the plate";
    auto* particles = effect->GetComponent<ParticleSystem>();
    // Both objects are destroyed during this test. A Ref turns false when that happens, while the
    // raw pointers would dangle, so the last checks go through the Refs.
    const Ref<SceneObject> plateRef(plate);
    const Ref<SceneObject> effectRef(effect);

    // Moves the plate after the effect was made, so the position check further down fails if the
    // effect just stays where it was created.
    plate->GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f}); // the animation carries it
    // Two seconds are 120 frames. The cast drops any fraction, so this stops two or three frames
    // short, and the three steps after the check reach the mark.
    Step(int(2.0f / Frame) - 2);
    EXPECT_FALSE(particles->IsPlaying()) << "as many seconds as the animator has clips";
    Step(3);
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_EQ(effect->GetTransform().Position(), plate->GetTransform().Position());
    // About 0.3 s into an effect that takes about 0.8 s.
    Step(int(0.3f / Frame));
    EXPECT_TRUE(plateRef) << "while the effect plays the plate stays";
    // Another second brings the total to about 1.3 s, well past the end of the effect.
    Step(int(1.0f / Frame));
    EXPECT_FALSE(plateRef) << "then the plate goes";
    EXPECT_FALSE(effectRef) << "and its effect";
}

} // namespace
} // namespace voralind::testing
