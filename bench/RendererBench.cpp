// The renderer, headless on Mesa's software rasteriser: what a paint stroke's changed
// rectangle costs to reach the GPU compared with the whole 2048² surface, and one frame
// of the renderer demo at the phone-sized screen (540 × 960).
#include "platform/Core.h"
#include "platform/host/HeadlessGame.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/gl/GlRenderDevice.h"
#include "platform/render/Shaders.h"
#include "scenes/RendererDemo.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
using namespace voralind;

// Facing the camera at the origin, wound as the game's meshes wind their outsides (the
// plate's shader draws no back faces).
MeshPtr Quad()
{
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetVertices({{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}});
    mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    return mesh;
}

// A 64 × 64 capture of a quad showing a 2048² plate surface; each iteration changes a
// block of it (side × side texels, moving about) and renders, so the upload is waited for.
void UploadAndRender(benchmark::State& state, int side)
{
    Log::SetPrintLevel(LogLevel::Error);
    HeadlessGame game;
    std::unique_ptr<RenderDevice> device = CreateHeadlessRenderDevice();
    if (device->IsNull()) {
        state.SkipWithError("no OpenGL ES through EGL");
        return;
    }
    device->Attach(game.GetEngine());
    auto surface = std::make_shared<RenderTexture>(2048, 2048);
    surface->Create();
    surface->Clear(Color32{237, 204, 179, 0});
    auto target = std::make_shared<RenderTexture>(64, 64, 24);
    target->Create();
    Camera* camera = nullptr;
    game.GetEngine().RegisterScene(0, "bench", [&](Engine& e) {
        auto material = std::make_shared<Material>(std::string(Shaders::Plate));
        material->SetTexture("_MainTex", surface);
        e.CreateObject("Quad")->AddComponent<MeshRenderer>(Quad(), material);
        camera = e.CreateObject("Camera")->AddComponent<Camera>();
        camera->SetFieldOfView(90.0f);
        camera->SetTargetTexture(target);
    });
    game.LoadScene(0);
    Rendering::RenderCamera(*camera); // the first, whole upload

    const std::vector<Color32> block(size_t(side) * size_t(side), Color32{34, 70, 158, 255});
    int step = 0;
    for (auto _ : state) {
        const int x = (step * 97) % (2048 - side + 1);
        const int y = (step * 61) % (2048 - side + 1);
        ++step;
        surface->SetPixels32({x, y, side, side}, block);
        Rendering::RenderCamera(*camera);
        benchmark::DoNotOptimize(target->GetPixel32(32, 32));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
}

void BM_RenderAfterStrokeRectangle(benchmark::State& state) { UploadAndRender(state, 64); }
void BM_RenderAfterWholeSurfaceChange(benchmark::State& state) { UploadAndRender(state, 2048); }

// The renderer demo on a headless device, two frames in; null (the benchmark skipped)
// without OpenGL ES.
std::unique_ptr<RenderDevice> StartDemo(benchmark::State& state, HeadlessGame& game)
{
    Log::SetPrintLevel(LogLevel::Error);
    std::unique_ptr<RenderDevice> device = CreateHeadlessRenderDevice();
    if (device->IsNull()) {
        state.SkipWithError("no OpenGL ES through EGL");
        return nullptr;
    }
    device->Attach(game.GetEngine());
    game.GetEngine().RegisterScene(0, "demo", BuildRendererDemo);
    game.LoadScene(0);
    game.Step(2);
    return device;
}

void BM_RendererDemoFrame(benchmark::State& state)
{
    HeadlessGame game;
    std::unique_ptr<RenderDevice> device = StartDemo(state, game);
    if (!device) {
        return;
    }
    for (auto _ : state) {
        device->RequestScreenCapture(); // reading the screen back waits for the frame
        game.Step();
        benchmark::DoNotOptimize(device->ScreenCapture());
    }
}

// The finish stage's picture of the plate: the demo's camera into a new 256 × 171 picture.
void BM_Capture256x171(benchmark::State& state)
{
    HeadlessGame game;
    std::unique_ptr<RenderDevice> device = StartDemo(state, game);
    if (!device) {
        return;
    }
    Camera* camera = Camera::Main();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Rendering::Capture(*camera, 256, 171));
    }
}

BENCHMARK(BM_Capture256x171)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderAfterStrokeRectangle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderAfterWholeSurfaceChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererDemoFrame)->Unit(benchmark::kMillisecond);

} // namespace
