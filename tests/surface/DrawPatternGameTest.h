// DrawPatternGameTest: the painting corner with a tracing game on the painter, a marker
// template (a small sphere with a HighlightSphere, tagged "SphereHelper"), a sound
// manager whose one-shot channel shows the pop pitch, and helpers that make templates
// of lines draped on the plate.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "services/SoundManager.h"
#include "surface/DrawPatternGame.h"
#include "surface/HighlightSphere.h"
#include "tests/surface/PaintTableTest.h"

#include <vector>

namespace voralind::testing {

class DrawPatternGameTest : public PaintTableTest {
protected:
    void SetUp() override
    {
        PaintTableTest::SetUp();
        SceneObject* soundObject = GetEngine().CreateObject("Sound");
        soundObject->AddComponent<AudioSource>();
        soundObject->AddComponent<AudioSource>();
        sound = soundObject->AddComponent<SoundManager>();

        SceneObject* gameObject = GetEngine().CreateObject("Tracing game");
        game = gameObject->AddComponent<DrawPatternGame>();
        game->SetCameraGod(table.painter);
        game->SetIdleSeconds(1000.0f); // no hint unless a test wants one
        game->SetSphere(MarkerTemplate());
        holderObject = GetEngine().CreateObject("Template");
        holder = holderObject->AddComponent<PatternHolder>();
        holder->SetTextureType(TextureType::Normal);
        Step(); // the tracing game starts
    }

    static TemplatePtr MarkerTemplate()
    {
        return std::make_shared<ObjectTemplate>("Marker", [](SceneObject& root) {
            root.SetTag(std::string(HighlightSphere::Tag));
            auto material = std::make_shared<Material>("Unlit");
            material->SetColor("_BaseColor", HighlightSphere::Orange);
            root.AddComponent<MeshRenderer>()->SetSharedMaterial(material);
            root.AddComponent<HighlightSphere>();
        });
    }

    // A pattern of the template through anchors (x, z offsets from the plate centre).
    SceneObject* AddPattern(const std::vector<Vector2>& anchors, const InstrumentItemSO* instrument,
                            PatternType type = PatternType::Normal, bool closed = false)
    {
        SceneObject* line = MakeLine(anchors, closed);
        Pattern pattern(line->GetComponent<PathCreator>(), instrument, ColorEnum::FIRST);
        pattern.SetPatternType(type);
        holder->AddPattern(pattern);
        return line;
    }

    // Pops point k of the current pattern with the line's pass radius.
    void Pop(int k) { game->MarkPassedSphere(game->WorldPoint(k), 0.025f); }
    int LiveMarkers() const
    {
        int count = 0;
        for (const auto& [k, marker] : game->Spheres()) {
            count += marker.Get() && !marker.Get()->IsDestroyPending() ? 1 : 0;
        }
        return count;
    }
    // Runs frames until the tracing game leaves pattern `index` (or maxFrames pass).
    bool StepUntilPatternLeft(int index, int maxFrames = 900)
    {
        return Game().StepUntil([&] { return game->CurrentIndex() > index; }, maxFrames);
    }

    SoundManager* sound = nullptr;
    DrawPatternGame* game = nullptr;
    SceneObject* holderObject = nullptr;
    PatternHolder* holder = nullptr;
};

} // namespace voralind::testing
