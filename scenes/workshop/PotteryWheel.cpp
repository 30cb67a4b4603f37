// The workbench and the potter's wheel: a pedestal on the bench, a splash pan around a
// shaft and the wheel head the plate sits on; the head (with its grip studs) spins.
#include "crafting/RollPotterWheel.h"
#include "platform/Core.h"
#include "platform/Render.h"
#include "progress/SkinHandler.h"
#include "scenes/WorkshopLayout.h"
#include "scenes/workshop/MeshShapes.h"
#include "scenes/workshop/WorkshopBuilders.h"

namespace voralind {
namespace {

constexpr float BenchTop = 0.47f;
constexpr float PanFloor = 0.62f;
constexpr float HeadTop = WorkshopLayout::PlatePosition.y; // the plate stands on the head
constexpr float HeadRadius = 0.56f;

MaterialPtr Paint(const char* name, Color color)
{
    auto material = std::make_shared<Material>("Standard");
    material->SetName(name);
    material->SetColor("_Color", color);
    return material;
}

SceneObject* Part(Engine& engine, const char* name, SceneObject& parent, MeshPtr mesh, MaterialPtr material,
                  Vector3 position = Vector3(0.0f))
{
    SceneObject* object = engine.CreateObject(name, &parent.GetTransform());
    object->GetTransform().SetLocalPosition(position);
    object->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

void BuildBench(Engine& engine)
{
    SceneObject* bench = engine.CreateObject("Workbench");
    const Vector3 centre{0.0f, BenchTop - 0.03f, WorkshopLayout::PlatePosition.z};
    bench->GetTransform().SetPosition(centre);
    const MaterialPtr wood = Paint("Wood", {0.62f, 0.43f, 0.28f, 1.0f});
    const MaterialPtr darkWood = Paint("Dark wood", {0.45f, 0.30f, 0.20f, 1.0f});
    Part(engine, "Top", *bench, MeshShapes::Box("Bench top", {3.4f, 0.06f, 2.8f}), wood);
    // Boards across the top, so the bench reads as wood from above.
    for (int i = -3; i <= 3; ++i) {
        Part(engine, "Seam", *bench, MeshShapes::Box("Bench seam", {3.4f, 0.004f, 0.012f}), darkWood,
             {0.0f, 0.031f, 0.4f * float(i)});
    }
    for (const Vector2 leg : {Vector2(-1.55f, -1.25f), Vector2(1.55f, -1.25f), Vector2(-1.55f, 1.25f),
                              Vector2(1.55f, 1.25f)}) {
        Part(engine, "Leg", *bench, MeshShapes::Box("Bench leg", {0.1f, 0.9f, 0.1f}), darkWood,
             {leg.x, -0.48f, leg.y});
    }
}

} // namespace

void BuildPotteryWheel(WorkshopContext& context)
{
    Engine& engine = context.engine;
    BuildBench(engine);

    SceneObject* wheel = engine.CreateObject("Potter's Wheel");
    wheel->GetTransform().SetPosition({WorkshopLayout::PlatePosition.x, 0.0f, WorkshopLayout::PlatePosition.z});
    const MaterialPtr body = Paint("Wheel body", {0.26f, 0.40f, 0.50f, 1.0f});
    const MaterialPtr pan = Paint("Splash pan", {0.36f, 0.50f, 0.60f, 1.0f});
    const MaterialPtr metal = Paint("Wheel head", {0.50f, 0.51f, 0.54f, 1.0f});
    const MaterialPtr stud = Paint("Stud", {0.20f, 0.21f, 0.24f, 1.0f});
    const MaterialPtr slip = Paint("Slip", {0.72f, 0.56f, 0.44f, 1.0f});

    // The pedestal and the splash pan wear the wheel skin; the head stays bare metal.
    SceneObject* pedestal = Part(engine, "Pedestal", *wheel,
         MeshShapes::Lathe("Wheel pedestal", {{0.0f, BenchTop}, {0.46f, BenchTop}, {0.46f, BenchTop},
                                              {0.44f, BenchTop + 0.06f}, {0.38f, PanFloor - 0.01f},
                                              {0.38f, PanFloor - 0.01f}, {0.0f, PanFloor - 0.01f}}),
         body);
    pedestal->AddComponent<SkinHandler>()->SetType(SkinType::Circle);
    SceneObject* splashPan = Part(engine, "Splash Pan", *wheel,
         MeshShapes::Lathe("Splash pan", {{0.0f, PanFloor - 0.02f}, {0.74f, PanFloor - 0.02f}, {0.80f, PanFloor + 0.02f},
                                          {0.82f, HeadTop - 0.06f}, {0.84f, HeadTop - 0.045f}, {0.80f, HeadTop - 0.05f},
                                          {0.78f, PanFloor + 0.02f}, {0.72f, PanFloor}, {0.72f, PanFloor},
                                          {0.0f, PanFloor}}),
         pan);
    splashPan->AddComponent<SkinHandler>()->SetType(SkinType::Circle);
    // Slip gathered in the pan: the wheel has been used.
    Part(engine, "Slip", *wheel,
         MeshShapes::Lathe("Slip", {{0.60f, PanFloor + 0.001f}, {0.70f, PanFloor + 0.012f}, {0.74f, PanFloor + 0.002f}}),
         slip);
    Part(engine, "Shaft", *wheel, MeshShapes::Cylinder("Wheel shaft", 0.07f, PanFloor, HeadTop - 0.05f), metal);

    SceneObject* head = Part(engine, "Wheel Head", *wheel,
                             MeshShapes::Lathe("Wheel head", {{0.0f, -0.05f}, {HeadRadius - 0.02f, -0.05f},
                                                              {HeadRadius, -0.03f}, {HeadRadius, -0.005f},
                                                              {HeadRadius - 0.005f, 0.0f}, {HeadRadius - 0.005f, 0.0f},
                                                              {0.0f, 0.0f}}, 96),
                             metal, {0.0f, HeadTop, 0.0f});
    // Grip studs near the edge of the head: they show it turning.
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * Mathf::PI * float(i) / 8.0f;
        Part(engine, "Stud", *head, MeshShapes::Cylinder("Wheel stud", 0.018f, 0.0f, 0.006f, 16), stud,
             {0.52f * std::cos(a), 0.0f, 0.52f * std::sin(a)});
    }
    auto* spinner = head->AddComponent<RollPotterWheel>();
    spinner->SetAngle(12); // about 480° a second
    spinner->SetRotAxis({0.0f, 1.0f, 0.0f});
    spinner->SetSpace(Space::Self);
    // The pedal is never held quite evenly.
    spinner->SetCurve(AnimationCurve::Smooth({{0.0f, 1.0f}, {0.3f, 1.12f}, {0.7f, 0.9f}, {1.0f, 1.0f}}));
    context.wheelParts.push_back(spinner);
}

} // namespace voralind
