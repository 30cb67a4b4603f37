// The cutting and the painting stage: the painter with the tracing game on it, the
// point markers and their pop, the tracing hint, the instruments (knife with its clay
// chip, brush, stamp) and the two stages with their panels' bars and buttons.
#include "crafting/BaseInGamePanel.h"
#include "crafting/InGameCanvasController.h"
#include "crafting/TracingStagePanel.h"
#include "data/ColorItemSO.h"
#include "data/ColorsListSO.h"
#include "data/DataAssets.h"
#include "data/InstrumentItemSO.h"
#include "platform/Assets.h"
#include "platform/Core.h"
#include "platform/Particles.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "progress/SkinHandler.h"
#include "progress/SkinItemSO.h"
#include "scenes/SceneAudio.h"
#include "scenes/WorkshopLayout.h"
#include "scenes/workshop/MeshShapes.h"
#include "scenes/workshop/PaintingPickers.h"
#include "scenes/workshop/UiKit.h"
#include "scenes/workshop/WorkshopBuilders.h"
#include "services/AdsController.h"
#include "services/ClickSound.h"
#include "surface/Chip.h"
#include "surface/ColorsSlider.h"
#include "surface/CuttingState.h"
#include "surface/DrawPatternGame.h"
#include "surface/HighlightSphere.h"
#include "surface/Hint.h"
#include "surface/InstrumentProgressBar.h"
#include "surface/PaintingCameraGod.h"
#include "surface/PaintingState.h"
#include "ui/HideChild.h"

#include <cmath>

namespace voralind {
namespace {

MaterialPtr Lit(const char* name, Color color)
{
    auto material = std::make_shared<Material>(std::string(Shaders::Standard));
    material->SetName(name);
    material->SetColor("_Color", color);
    material->SetColor("_BaseColor", color);
    return material;
}

SceneObject* Part(SceneObject& root, const char* name, MeshPtr mesh, MaterialPtr material, Vector3 position)
{
    SceneObject* part = SceneObject::Create(name, &root.GetTransform());
    part->GetTransform().SetLocalPosition(position);
    part->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return part;
}

// The hold-off bar over the instrument: a white track with a green fill that empties.
void AddHoldOffBar(SceneObject& root, float height)
{
    SceneObject* bar = SceneObject::Create("Bar", &root.GetTransform());
    bar->GetTransform().SetLocalPosition({0.0f, height, 0.0f});
    Part(*bar, "Track", MeshShapes::Box("Bar track", {0.062f, 0.008f, 0.008f}), Lit("Bar track", Color::White()),
         Vector3(0.0f));
    SceneObject* inner = Part(*bar, "Inner", MeshShapes::Box("Bar fill", {0.06f, 0.01f, 0.01f}),
                              Lit("Bar fill", {0.35f, 0.75f, 0.38f, 1.0f}), Vector3(0.0f));
    bar->AddComponent<InstrumentProgressBar>()->SetBarInner(inner);
}

// The shaving's grain under the clay colour: ridges along it and darker edges, so the
// chip reads as a curl of damp clay in the fill colour rather than a pale card.
Texture2DPtr ChipGrain()
{
    static Texture2DPtr grain;
    if (grain) {
        return grain;
    }
    constexpr int W = 16;
    constexpr int H = 64;
    grain = std::make_shared<Texture2D>(W, H);
    std::vector<Color32> texels(size_t(W) * size_t(H));
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const float across = std::fabs((float(x) + 0.5f) / float(W) * 2.0f - 1.0f);
            const float ridge = 0.5f + 0.5f * std::sin(float(x) * 2.4f + 0.6f * std::sin(float(y) * 0.5f));
            const float shade = (0.86f + 0.1f * ridge) * (1.0f - 0.25f * across * across);
            texels[size_t(y) * size_t(W) + size_t(x)] = Color32::FromColor(
                {0.80f * shade, 0.62f * shade, 0.50f * shade, 1.0f});
        }
    }
    grain->SetPixels32(texels);
    return grain;
}

// The default knife skin's material, or plain wood without the skin data.
MaterialPtr KnifeHandleMaterial()
{
    const SkinItemSO* knife = DataAssets::Get<SkinItemSO>("Tool_default");
    if (MaterialPtr look = knife ? knife->Skin() : nullptr) {
        auto material = std::make_shared<Material>(*look);
        material->SetName("Knife handle");
        return material;
    }
    return Lit("Wood", {0.62f, 0.42f, 0.25f, 1});
}

void RegisterInstrumentTemplates()
{
    // The knife: a wooden handle over a steel loop whose tip rides on the clay, with the
    // chip that curls off the cut.
    Resources::RegisterTemplate("Instruments/Knife", [](SceneObject& root) {
        root.SetLayer(LayerMask::Tools);
        Part(root, "Blade", MeshShapes::Box("Knife blade", {0.006f, 0.06f, 0.03f}), Lit("Steel", {0.75f, 0.77f, 0.8f, 1}),
             {0.0f, 0.03f, 0.0f});
        // The handle wears the tool skin; as authored it has the default knife's look.
        SceneObject* handle = Part(root, "Handle", MeshShapes::Cylinder("Knife handle", 0.012f, 0.06f, 0.17f, 24),
                                   KnifeHandleMaterial(), Vector3(0.0f));
        auto* skin = root.AddComponent<SkinHandler>();
        skin->SetType(SkinType::Instrument);
        skin->SetRenderer(handle->GetComponent<MeshRenderer>());
        SceneObject* chip = SceneObject::Create("Chip", &root.GetTransform());
        chip->GetTransform().SetLocalPosition({0.0f, 0.018f, 0.012f}); // over the line's ribbon
        chip->GetTransform().SetLocalScale({0.241f, 0.241f, 0.241f});
        auto chipMaterial = std::make_shared<Material>(std::string(Shaders::Chip));
        chipMaterial->SetName("Clay chip");
        chipMaterial->SetColor("_Albedo", Color::White());
        chipMaterial->SetTexture("_MainTex", ChipGrain());
        // Already rolled at rest; the cut rolls it tighter.
        Part(*chip, "Curl", MeshShapes::Curl("Chip", 0.08f, 0.014f, 0.18f, 0.45f, 28), chipMaterial, Vector3(0.0f));
        chip->AddComponent<Chip>();
        AddHoldOffBar(root, 0.2f);
    });
    // The brush: a slim handle on a soft tip.
    Resources::RegisterTemplate("Instruments/Brush", [](SceneObject& root) {
        root.SetLayer(LayerMask::Tools);
        Part(root, "Tip", MeshShapes::Lathe("Brush tip", {{0.0f, 0.0f}, {0.008f, 0.012f}, {0.011f, 0.03f}, {0.009f, 0.04f}}, 24),
             Lit("Bristles", {0.35f, 0.25f, 0.2f, 1}), Vector3(0.0f));
        Part(root, "Ferrule", MeshShapes::Cylinder("Brush ferrule", 0.0095f, 0.04f, 0.06f, 24),
             Lit("Brass", {0.85f, 0.7f, 0.35f, 1}), Vector3(0.0f));
        Part(root, "Handle", MeshShapes::Cylinder("Brush handle", 0.008f, 0.06f, 0.2f, 24),
             Lit("Red lacquer", {0.75f, 0.2f, 0.18f, 1}), Vector3(0.0f));
        AddHoldOffBar(root, 0.23f);
    });
    // The stamp: a knob on a disc showing its stamp image underneath.
    Resources::RegisterTemplate("Instruments/Stamp", [](SceneObject& root) {
        root.SetLayer(LayerMask::Tools);
        Part(root, "Disc", MeshShapes::Cylinder("Stamp disc", 0.035f, 0.004f, 0.02f, 32),
             Lit("Rubber", {0.3f, 0.5f, 0.7f, 1}), Vector3(0.0f));
        Part(root, "Knob", MeshShapes::Lathe("Stamp knob", {{0.012f, 0.02f}, {0.01f, 0.06f}, {0.02f, 0.08f}, {0.0f, 0.095f}}, 24),
             Lit("Wood", {0.62f, 0.42f, 0.25f, 1}), Vector3(0.0f));
        SceneObject* face = SceneObject::Create("Face", &root.GetTransform());
        face->GetTransform().SetLocalPosition({0.0f, 0.022f, 0.0f});
        face->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        face->GetTransform().SetLocalScale(Vector3(0.06f));
        face->AddComponent<SpriteRenderer>();
        AddHoldOffBar(root, 0.12f);
    });
}

// A point marker: a small orange ball that pulses while the hint runs.
TemplatePtr MarkerTemplate()
{
    std::vector<Vector2> profile;
    constexpr int Steps = 8;
    constexpr float Radius = 0.013f;
    constexpr float Lift = 0.03f; // the ball rides above the line's ribbon, which lies 1/64 over the clay
    for (int i = 0; i <= Steps; ++i) {
        const float a = -Mathf::PI / 2.0f + Mathf::PI * float(i) / float(Steps);
        profile.push_back({Radius * std::cos(a), Lift + Radius * std::sin(a)});
    }
    MeshPtr ball = MeshShapes::Lathe("Marker", profile, 16);
    auto material = std::make_shared<Material>(std::string(Shaders::Marker));
    material->SetName("Marker");
    material->SetColor("_BaseColor", HighlightSphere::Orange);
    return std::make_shared<ObjectTemplate>("Marker", [ball, material](SceneObject& root) {
        root.SetTag(std::string(HighlightSphere::Tag));
        root.AddComponent<MeshRenderer>(ball, material);
        root.AddComponent<HighlightSphere>();
    });
}

// The pop where a marker was: a quick puff of orange flecks.
TemplatePtr PopTemplate()
{
    return std::make_shared<ObjectTemplate>("Pop", [](SceneObject& root) {
        ParticleSystemDef def;
        def.duration = 0.4f;
        def.looping = false;
        def.playOnAwake = true;
        def.rateOverTime = 0.0f;
        def.bursts = {{0.0f, 14, 1, 0.01f}};
        def.startColor = {1.0f, 0.62f, 0.4f, 1.0f};
        def.simulationSpace = SimulationSpace::World;
        def.shape = ParticleShape::Sphere;
        def.shapeRadius = 0.005f;
        def.startSpeed = {0.15f, 0.3f};
        def.startLifetime = {0.25f, 0.45f};
        def.startSize = {0.004f, 0.008f};
        def.colorOverLifetime = Gradient::Between(Color::White(), {1.0f, 1.0f, 1.0f, 0.0f});
        root.AddComponent<ParticleSystem>(std::move(def));
    });
}

Hint* BuildHint(Engine& engine)
{
    SceneObject* object = engine.CreateObject("Hint");
    auto* hint = object->AddComponent<Hint>();
    // The hand lies over the line, facing the camera from above.
    SceneObject* hand = engine.CreateObject("Finger", &object->GetTransform());
    hand->GetTransform().SetLocalPosition({0.03f, 0.02f, -0.04f});
    hand->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    hand->GetTransform().SetLocalScale(Vector3(0.09f));
    auto* finger = hand->AddComponent<SpriteRenderer>();
    finger->SetSprite(UiKit::HintHandSprite());
    SceneObject* held = engine.CreateObject("Tool", &object->GetTransform());
    held->GetTransform().SetLocalPosition({0.0f, 0.03f, 0.0f});
    held->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto* tool = held->AddComponent<SpriteRenderer>();
    tool->SetSprite(Assets::LoadSprite("Pictures/Icon_Knife.png"));
    hint->SetFinger(finger);
    hint->SetToolRenderer(tool);
    object->SetActive(false);
    return hint;
}

TracingStagePanel* FindTracingPanel(WorkshopContext& context, InGamePanelType type)
{
    return context.canvas ? dynamic_cast<TracingStagePanel*>(context.canvas->FindPanel(type)) : nullptr;
}

// The panel's undo buttons: the one with the advert asks for the Undo advert, whose
// reward undoes (AdsController); the plain one, shown once an advert paid for the
// undo, undoes at once.
void WireUndo(TracingStagePanel* panel, DrawPatternGame* game)
{
    if (!panel) {
        return;
    }
    const Ref<DrawPatternGame> target(game);
    const auto wire = [&](const char* name, void (*press)(DrawPatternGame&)) {
        Transform* child = panel->GameObject().GetTransform().Find(name);
        Button* button = child ? child->GameObject().GetComponent<Button>() : nullptr;
        if (button) {
            button->OnClick.Add([target, press] {
                if (DrawPatternGame* g = target.Get()) {
                    press(*g);
                }
            });
        }
    };
    wire("Undo (advert)", [](DrawPatternGame& g) { g.UndoTry(); });
    wire("Undo", [](DrawPatternGame& g) { g.OnUndoClick(); });
}

// The Undo advert's reward: the undo, and the plain undo button from then on.
void WireUndoReward(AdsController* ads, DrawPatternGame* game, TracingStagePanel* cutting, TracingStagePanel* painting)
{
    if (!ads) {
        return;
    }
    const Ref<DrawPatternGame> target(game);
    const Ref<TracingStagePanel> panels[] = {cutting, painting};
    ads->SetRewardTarget(AdPlacement::Undo, [target, panels] {
        if (DrawPatternGame* g = target.Get()) {
            g->OnUndoClick();
        }
        for (const Ref<TracingStagePanel>& ref : panels) {
            TracingStagePanel* panel = ref.Get();
            if (panel && panel->GameObject().ActiveInHierarchy()) {
                panel->SwitchUndoButtons();
            }
        }
    });
}

// The colour strip along the bottom of the painting panel. The strip works in units of
// 2000 canvas units (its drag follows the finger one to one), swatches 150 apart.
ColorsSlider* BuildColourStrip(Engine& engine, TracingStagePanel& panel, PaintingCameraGod* painter)
{
    constexpr float Units = 2000.0f;
    SceneObject* holder = UiKit::Element(engine, "Colour Strip", panel.GameObject(), {0.0f, 0.0f}, {1.0f, 1.0f},
                                         {110.0f, 330.0f});
    holder->GetTransform().SetLocalScale(Vector3(Units, Units, 1.0f));
    SceneObject* strip = UiKit::Element(engine, "Strip", *holder, {0.5f, 0.5f}, {0.0001f, 0.0001f});
    auto* slider = strip->AddComponent<ColorsSlider>();
    // The first palette of the picker's list, then the colour skins the player owns.
    const auto* palettes = DataAssets::Get<ColorsListSO>("Palettes");
    if (palettes && !palettes->Items().empty()) {
        slider->SetColors(palettes->Item(0)->ColorsList());
    }
    slider->SetUnlockedColorsFromSkins(true);
    slider->SetDeltaX(150.0f / Units);
    slider->SetCameraGod(painter);
    slider->SetColorTemplate(std::make_shared<ObjectTemplate>("Swatch", [](SceneObject& root) {
        auto* rect = root.AddComponent<RectTransform>();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({120.0f / Units, 120.0f / Units});
        SceneObject* mark = SceneObject::Create("Mark", &root.GetTransform());
        auto* markRect = mark->AddComponent<RectTransform>();
        markRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        markRect->SetSizeDelta({44.0f / Units, 44.0f / Units}); // a dot on the chosen swatch
        auto* ring = mark->AddComponent<Image>();
        ring->SetSprite(UiKit::CircleSprite());
        ring->SetColor(Color::White());
        ring->SetRaycastTarget(false);
        mark->SetActive(false);
        auto* image = root.AddComponent<Image>();
        image->SetSprite(UiKit::CircleSprite());
        root.AddComponent<Button>();
        root.AddComponent<ClickSound>()->SetSound(SceneAudio::ButtonClickClip());
        root.AddComponent<EventTrigger>();
        root.AddComponent<HideChild>()->child = mark;
    }));
    return slider;
}

} // namespace

void BuildTracingStages(WorkshopContext& context)
{
    Engine& engine = context.engine;
    RegisterInstrumentTemplates();

    // The painter and the tracing game share one object.
    SceneObject* painterObject = engine.CreateObject("PaintingCameraGod");
    auto* painter = painterObject->AddComponent<PaintingCameraGod>();
    painter->SetEnabled(false);
    const auto* knife = DataAssets::Get<InstrumentItemSO>("Tool_default");
    const auto* brush = DataAssets::Get<InstrumentItemSO>("Brush_round");
    painter->SetDefaultToolItem(knife);
    painter->SetDefaultBrushItem(brush);
    painter->SetInitialTool(knife);

    auto* game = painterObject->AddComponent<DrawPatternGame>();
    game->SetCameraGod(painter);
    game->SetSphere(MarkerTemplate());
    game->SetExplosionVfx(PopTemplate());
    game->SetHint(BuildHint(engine));

    TracingStagePanel* cuttingPanel = FindTracingPanel(context, InGamePanelType::Cutting);
    TracingStagePanel* paintingPanel = FindTracingPanel(context, InGamePanelType::Painting);
    auto doneButton = [](TracingStagePanel* panel) -> Button* {
        return panel && panel->DoneButton() ? panel->DoneButton()->GetButton() : nullptr;
    };
    game->SetDoneButtons(doneButton(cuttingPanel), doneButton(paintingPanel));
    WireUndo(cuttingPanel, game);
    WireUndo(paintingPanel, game);
    WireUndoReward(context.ads, game, cuttingPanel, paintingPanel);
    if (paintingPanel) {
        ColorsSlider* strip = BuildColourStrip(engine, *paintingPanel, painter);
        BuildPaintingPickers(engine, paintingPanel->GameObject(), painter, strip);
    }

    SceneObject* spawn = engine.CreateObject("Pattern Spawn Point");
    spawn->GetTransform().SetPosition(WorkshopLayout::PlatePosition);

    auto* cutting = engine.CreateObject("CuttingState", &context.states->GetTransform())->AddComponent<CuttingState>();
    cutting->SetCanvasController(context.canvas);
    cutting->SetProgressBar(cuttingPanel ? cuttingPanel->ProgressBar() : nullptr);
    cutting->SetCameraGod(painter);
    cutting->SetPatternSpawnPoint(spawn);
    cutting->SetDrawPatternGame(game);
    cutting->SetDoneButton(cuttingPanel ? cuttingPanel->DoneButton() : nullptr);
    cutting->SetParticleController(context.celebration);
    context.stages[GameStateEnum::CUTTING] = cutting;

    auto* painting = engine.CreateObject("PaintingState", &context.states->GetTransform())->AddComponent<PaintingState>();
    painting->SetCanvasController(context.canvas);
    painting->SetProgressBar(paintingPanel ? paintingPanel->ProgressBar() : nullptr);
    painting->SetPaintProgressBar(paintingPanel ? paintingPanel->ProgressBar() : nullptr);
    painting->SetCameraGod(painter);
    painting->SetPatternSpawnPoint(spawn);
    painting->SetDrawPatternGame(game);
    painting->SetParticleController(context.celebration);
    context.stages[GameStateEnum::PAINT] = painting;
}

} // namespace voralind
