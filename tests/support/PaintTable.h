// PaintTable: the workshop's painting corner in miniature, for surface tests and the
// benchmarks (no GoogleTest in here). A molded plate (Plate.glb with its standard form,
// a baked mesh collider on layer 8 "Tarelkas", at the workshop's plate pose, with its
// two 2048² paint textures), the main camera looking down at it, and a painter with
// instruments made in code (a round soft brush picture, a knife, a brush, a stamp).
//
//   PaintTable table;
//   table.Build(engine);                 // inside a scene builder or after LoadScene
//   table.StartPainter(TextureType::MainTex, 6);
//   RaycastHit hit = table.HitAt({0.1f, 0.0f, 0.2f}); // a point on the plate, offset from its centre (x, z)
#pragma once

#include "data/InstrumentItemSO.h"
#include "platform/assets/AssetLoading.h"
#include "platform/Core.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "scenes/WorkshopLayout.h"
#include "surface/InstrumentProgressBar.h"
#include "surface/PaintingCameraGod.h"
#include "surface/PaintingObject.h"
#include "surface/RendererBaker.h"

#include <cmath>
#include <memory>
#include <string>

namespace voralind::testing {

class PaintTable {
public:
    static constexpr Color FillColor{0.93f, 0.80f, 0.70f, 0.0f};
    static constexpr int BrushPixels = 60;

    PaintTable()
    {
        brushTexture = MakeRoundBrush(BrushPixels);
        knife = MakeInstrument("Knife", InstrumentItemType::TOOL, true);
        brush = MakeInstrument("Brush", InstrumentItemType::BRUSH, true);
        stamp = MakeInstrument("Stamp", InstrumentItemType::STAMP, false);
    }

    // Plate, camera and a disabled painter in the current scene.
    void Build(Engine& engine, int surfaceSize = 2048)
    {
        // The plate
        plate = engine.CreateObject("Plate");
        plate->SetLayer(LayerMask::Tarelkas);
        plate->GetTransform().SetPosition(WorkshopLayout::PlatePosition);
        plate->GetTransform().SetEulerAngles(WorkshopLayout::PlateEuler);
        auto* renderer = plate->AddComponent<SkinnedMeshRenderer>(Assets::LoadMesh("Meshes/Plate.glb"),
                                                                 std::make_shared<Material>("Plate"));
        const std::vector<float> weights = Assets::MeshDefaultWeights("Meshes/Plate.glb");
        for (size_t i = 0; i < weights.size(); ++i) {
            renderer->SetBlendShapeWeight(int(i), weights[i]);
        }
        plate->AddComponent<MeshCollider>();
        plate->AddComponent<RendererBaker>()->BuildOnce();
        surface = plate->AddComponent<PaintingObject>();
        surface->CreateTextures(surfaceSize, surfaceSize, FillColor);

        // The camera
        SceneObject* cameraObject = engine.CreateObject("Main Camera");
        cameraObject->SetTag(std::string(Camera::MainCameraTag));
        cameraObject->GetTransform().SetPosition(WorkshopLayout::PaintCameraPosition);
        cameraObject->GetTransform().LookAt(WorkshopLayout::PaintCameraLook);
        camera = cameraObject->AddComponent<Camera>();
        camera->SetFieldOfView(WorkshopLayout::CameraFieldOfView);

        // The painter, disabled until a stage starts it
        SceneObject* painterObject = engine.CreateObject("Painter");
        painter = painterObject->AddComponent<PaintingCameraGod>();
        painter->SetEnabled(false);
        painter->SetSmoothTime(0.02f);
    }

    // What a stage does before painting: target, plate, symmetry, instrument, enable.
    // The painter starts (and initialises) in the next frame.
    void StartPainter(TextureType target, int segments, const InstrumentItemSO* tool = nullptr)
    {
        surface->SetTarget(target);
        painter->SetPaintingObject(plate);
        painter->SetSymmetry(segments);
        painter->SetInitialTool(tool ? tool : brush.get());
        painter->SetEnabled(true);
    }

    // The plate point above (plate x + dx, plate z + dz): where a ray from high above hits it.
    RaycastHit HitAt(Vector2 offset) const
    {
        const Vector3 p = WorkshopLayout::PlatePosition + Vector3(offset.x, 0.0f, offset.y);
        RaycastHit hit;
        Physics::Raycast(Ray(p + Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)), hit, 10.0f,
                         LayerMask::Bit(LayerMask::Tarelkas));
        return hit;
    }
    // The ray the painter's stroke would use to reach that point (from 7 above the plate centre).
    static Ray RayTo(Vector3 point)
    {
        const Vector3 origin = WorkshopLayout::PlatePosition + Vector3(0.0f, 7.0f, 0.0f);
        return Ray(origin, point - origin);
    }
    Vector2 ScreenOf(Vector3 world) const
    {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // A soft round brush: opaque in the middle, fading out towards its rim.
    static Texture2DPtr MakeRoundBrush(int size)
    {
        auto texture = std::make_shared<Texture2D>(size, size);
        texture->SetName("Round brush");
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float dx = (float(x) + 0.5f) / float(size) * 2.0f - 1.0f;
                const float dy = (float(y) + 0.5f) / float(size) * 2.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                const float a = Mathf::Clamp01((1.0f - r) * 4.0f);
                texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, a});
            }
        }
        return texture;
    }

    // An instrument whose template is a bare object with a hold-off bar child.
    std::unique_ptr<InstrumentItemSO> MakeInstrument(const std::string& name, InstrumentItemType type, bool many)
    {
        auto item = std::make_unique<InstrumentItemSO>();
        item->SetName(name);
        item->SetItemName(name);
        item->SetItemType(type);
        item->SetDrawManyTimes(many);
        item->SetBrushTexture(brushTexture);
        item->SetBrushSize(BrushPixels);
        item->SetToolTemplate(std::make_shared<ObjectTemplate>(name, [](SceneObject& root) {
            SceneObject* barObject = SceneObject::Create("Bar", &root.GetTransform());
            SceneObject* inner = SceneObject::Create("Inner", &barObject->GetTransform());
            barObject->AddComponent<InstrumentProgressBar>()->SetBarInner(inner);
        }));
        return item;
    }

    Texture2DPtr brushTexture;
    std::unique_ptr<InstrumentItemSO> knife;
    std::unique_ptr<InstrumentItemSO> brush;
    std::unique_ptr<InstrumentItemSO> stamp;
    SceneObject* plate = nullptr;
    PaintingObject* surface = nullptr;
    Camera* camera = nullptr;
    PaintingCameraGod* painter = nullptr;
};

} // namespace voralind::testing
