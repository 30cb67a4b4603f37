// Helpers for interface tests: a portrait canvas on the default 540 × 960 test screen
// (reference 1080 × 1920, so one canvas unit is half a pixel) and element builders.
#pragma once

#include "platform/Core.h"
#include "platform/UI.h"
#include "tests/support/GameTest.h"

#include <string>
#include <vector>

namespace voralind::testing {

class UITest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([this](Engine& engine) {
            SceneObject* root = engine.CreateObject("Canvas");
            canvas = root->AddComponent<Canvas>();
        });
    }

    // An element under parent (the canvas when null) anchored at its centre.
    SceneObject* Element(const std::string& name, Vector2 size, Vector2 position = {0.0f, 0.0f},
                         SceneObject* parent = nullptr)
    {
        SceneObject* o = SceneObject::Create(name, &(parent ? parent : &canvas->GameObject())->GetTransform());
        o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, size, position);
        return o;
    }
    template <typename T>
    T* Add(const std::string& name, Vector2 size, Vector2 position = {0.0f, 0.0f}, SceneObject* parent = nullptr)
    {
        return Element(name, size, position, parent)->AddComponent<T>();
    }

    // The screen layers handed to the renderer in the next frame.
    std::vector<ScreenLayer> CaptureFrame()
    {
        std::vector<ScreenLayer> captured;
        const uint32_t hook =
            GetEngine().AddFrameHook(FramePhase::Render, [&](float) {
                const auto& layers = GetEngine().Overlay().ScreenLayers();
                captured.assign(layers.begin(), layers.end());
            });
        Step();
        GetEngine().RemoveFrameHook(hook);
        return captured;
    }
    std::vector<ScreenQuad> CaptureQuads()
    {
        std::vector<ScreenQuad> all;
        for (const ScreenLayer& layer : CaptureFrame()) {
            all.insert(all.end(), layer.quads.begin(), layer.quads.end());
        }
        return all;
    }

    Canvas* canvas = nullptr;
};

inline float QuadArea(const ScreenQuad& q)
{
    float a = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = q.corners[i];
        const Vector2 n = q.corners[(i + 1) % 4];
        a += p.x * n.y - n.x * p.y;
    }
    return std::fabs(a) * 0.5f;
}

} // namespace voralind::testing
