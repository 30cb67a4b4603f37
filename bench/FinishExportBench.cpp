// The finish stage's export of a plate into the plate store, whole and in its parts:
//   BM_FinishExport               the finish stage's own export in the real workshop
//                                 (FinishPlateSaver): the folder, the info file, both 2048²
//                                 paint textures as 512² pictures, the 256 × 171 capture
//                                 and its picture, the shrinks, encodes and writes
//                                 overlapping the capture on the plate store's workers;
//                                 the frame's share, the files reaching the disk after it
//   BM_FinishExportToDisk         the same until every file is on disk
//   BM_FinishExportInSequence     the same files one after the other on the main thread
//   BM_FinishExportTexture        one paint texture: shrink, encode, atomic write
//   BM_FinishExportShrink         the 2048² to 512² shrink alone
//   BM_FinishExportEncodeMain     the 512² colour picture's PNG encode alone
//   BM_FinishExportEncodeHeight   the 512² height picture's PNG encode alone
//   BM_FinishExportCapture        GetCapture(256) on Mesa's software rasteriser
//   BM_FinishExportWorkshopCapture the finish stage's own GetCapture(256) in the real workshop
//   BM_FinishExportCapturePicture the capture's picture: encode and atomic write
//   BM_FinishExportInfo           the folder and the info file
// The part benchmarks' capture renders the renderer demo's scene (a lit, painted plate
// on its wheel) from the main camera's place. Files go to a temporary save folder on the
// real disk, so the writes include their flushes.
#include "bench/BenchContent.h"
#include "crafting/CameraViewCapturer.h"
#include "crafting/FinishPlateSaver.h"
#include "platform/assets/AssetLoading.h"
#include "platform/assets/BuiltinComponents.h"
#include "platform/assets/TemplateFiles.h"
#include "platform/Core.h"
#include "platform/host/HeadlessGame.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/gl/GlRenderDevice.h"
#include "platform/storage/Json.h"
#include "platform/storage/Storage.h"
#include "progress/SaveSystem.h"
#include "scenes/RendererDemo.h"
#include "scenes/Scenes.h"
#include "surface/PaintingObject.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {
using namespace voralind;

constexpr std::string_view PlateName = "Plate_04";

FinishPlateInfo Record()
{
    FinishPlateInfo record;
    for (int i = 0; i < 25; ++i) {
        record.blendShapesArray.push_back(i < 10 ? 100.0f - 7.5f * float(i) : 0.0f);
    }
    record.stars = 2.5f;
    return record;
}

// A height surface after cutting: uncut (1, 1, 1, 0) with black rings and spokes.
std::shared_ptr<RenderTexture> CutSurface()
{
    auto surface = std::make_shared<RenderTexture>(2048, 2048);
    surface->Create();
    surface->Clear(Color{1.0f, 1.0f, 1.0f, 0.0f});
    const std::span<Color32> texels = surface->PixelsForWrite({0, 0, 2048, 2048});
    for (int y = 0; y < 2048; ++y) {
        for (int x = 0; x < 2048; ++x) {
            const float dx = float(x) - 1024.0f;
            const float dy = float(y) - 1024.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float angle = std::atan2(dy, dx) * 8.0f / Mathf::PI;
            const bool ring = std::fmod(r, 160.0f) < 10.0f && r < 900.0f;
            const bool spoke = std::fabs(angle - std::round(angle)) * r < 4.0f && r > 200.0f && r < 900.0f;
            if (ring || spoke) {
                texels[size_t(y) * 2048 + size_t(x)] = Color32{0, 0, 0, 255};
            }
        }
    }
    return surface;
}


// The renderer demo with a capture camera where the main camera stands.
class CaptureScene {
public:
    CaptureScene()
    {
        Log::SetPrintLevel(LogLevel::Error);
        _device = CreateHeadlessRenderDevice();
        if (_device->IsNull()) {
            return;
        }
        _device->Attach(_game.GetEngine());
        _game.GetEngine().RegisterScene(0, "demo", BuildRendererDemo);
        _game.LoadScene(0);
        _game.Step(2);
        Camera* main = Camera::Main();
        SceneObject* capture = _game.GetEngine().CreateObject("Capture Camera");
        capture->GetTransform().SetPositionAndRotation(main->GetTransform().Position(), main->GetTransform().Rotation());
        auto* camera = capture->AddComponent<Camera>();
        camera->SetFieldOfView(main->FieldOfView());
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::Clear());
        _capturer = capture->AddComponent<CameraViewCapturer>();
        capture->SetActive(false);
    }
    ~CaptureScene()
    {
        if (_device) {
            _device->Detach();
        }
    }
    CaptureScene(const CaptureScene&) = delete;
    CaptureScene& operator=(const CaptureScene&) = delete;

    // Null without GL.
    CameraViewCapturer* Capturer() const { return _capturer; }

private:
    HeadlessGame _game;
    std::unique_ptr<RenderDevice> _device;
    CameraViewCapturer* _capturer = nullptr;
};

struct Surfaces {
    std::shared_ptr<RenderTexture> main = bench::PaintedPicture(2048);
    std::shared_ptr<RenderTexture> height = CutSurface();
};

const Surfaces& PaintSurfaces()
{
    static const Surfaces surfaces;
    return surfaces;
}

// The workshop at the end of a craft: the plate molded, painted and cut, on the GPU.
class FinishedWorkshop {
public:
    FinishedWorkshop()
    {
        Log::SetPrintLevel(LogLevel::Error);
        static const bool installed = [] {
            TemplateFiles::Install();
            BuiltinComponents::Register();
            return true;
        }();
        (void)installed;
        _device = CreateHeadlessRenderDevice();
        if (_device->IsNull()) {
            return;
        }
        _device->Attach(_game.GetEngine());
        RegisterScenes(_game.GetEngine());
        _game.LoadScene(WorkshopSceneIndex);
        _game.Step(2);
        SceneObject* plate = FindObjectByName("Plate");
        auto* mesh = plate->GetComponent<SkinnedMeshRenderer>();
        const std::vector<float> weights = Assets::MeshDefaultWeights("Meshes/Plate.glb");
        for (size_t i = 0; i < weights.size(); ++i) {
            mesh->SetBlendShapeWeight(int(i), i == 0 ? 0.0f : weights[i]);
        }
        auto* surface = plate->GetComponent<PaintingObject>();
        Graphics::CopyTexture(*PaintSurfaces().main, *surface->MainTex());
        Graphics::CopyTexture(*PaintSurfaces().height, *surface->NormalTex());
        mesh->Material()->SetFloat("_Speed", 0.0f); // molding stops the wheel's look
        _game.Step();
        _saver = FindObjectOfType<FinishPlateSaver>(true);
        _saver->SetPlate(plate);
    }
    ~FinishedWorkshop()
    {
        if (_device) {
            _device->Detach();
        }
    }
    FinishedWorkshop(const FinishedWorkshop&) = delete;
    FinishedWorkshop& operator=(const FinishedWorkshop&) = delete;

    // Null without GL.
    FinishPlateSaver* Saver() const { return _saver; }

private:
    HeadlessGame _game;
    std::unique_ptr<RenderDevice> _device;
    FinishPlateSaver* _saver = nullptr;
};

void BM_FinishExport(benchmark::State& state)
{
    bench::BenchSaveFolder folder;
    FinishedWorkshop workshop;
    if (!workshop.Saver()) {
        state.SkipWithError("no OpenGL ES through EGL");
        return;
    }
    for (auto _ : state) {
        workshop.Saver()->ExportAllPlateInfo(2.5f);
        // The frame's share ends here; the files reach the disk meanwhile.
        state.PauseTiming();
        workshop.Saver()->WaitForWrites();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FinishExport)->Unit(benchmark::kMillisecond);

void BM_FinishExportToDisk(benchmark::State& state)
{
    bench::BenchSaveFolder folder;
    FinishedWorkshop workshop;
    if (!workshop.Saver()) {
        state.SkipWithError("no OpenGL ES through EGL");
        return;
    }
    for (auto _ : state) {
        workshop.Saver()->ExportAllPlateInfo(2.5f);
        workshop.Saver()->WaitForWrites();
    }
}
BENCHMARK(BM_FinishExportToDisk)->Unit(benchmark::kMillisecond);

void BM_FinishExportInSequence(benchmark::State& state)
{
    const Surfaces& surfaces = PaintSurfaces();
    bench::BenchSaveFolder folder;
    CaptureScene scene;
    if (!scene.Capturer()) {
        state.SkipWithError("no OpenGL ES through EGL");
        return;
    }
    const FinishPlateInfo record = Record();
    // Where the time goes inside the whole export (wall clock, ms per export).
    using Clock = std::chrono::steady_clock;
    double info = 0.0, textures = 0.0, capture = 0.0, picture = 0.0;
    auto since = [](Clock::time_point& mark) {
        const Clock::time_point now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - mark).count();
        mark = now;
        return ms;
    };
    for (auto _ : state) {
        Clock::time_point mark = Clock::now();
        SaveSystem::CreateFolder(PlateName);
        SaveSystem::Save(PlateName, Json::ToText(record));
        info += since(mark);
        SaveSystem::ExportTexture(*surfaces.main, PlateName, SaveSystem::ClayTextureType::Main);
        SaveSystem::ExportTexture(*surfaces.height, PlateName, SaveSystem::ClayTextureType::Height);
        textures += since(mark);
        const Texture2DPtr shot = scene.Capturer()->GetCapture(256);
        capture += since(mark);
        SaveSystem::ExportFinishPlateTexture(*shot, PlateName);
        picture += since(mark);
    }
    const double n = double(state.iterations());
    state.counters["info_ms"] = info / n;
    state.counters["textures_ms"] = textures / n;
    state.counters["capture_ms"] = capture / n;
    state.counters["picture_ms"] = picture / n;
}
BENCHMARK(BM_FinishExportInSequence)->Unit(benchmark::kMillisecond);

void BM_FinishExportTexture(benchmark::State& state)
{
    const Surfaces& surfaces = PaintSurfaces();
    bench::BenchSaveFolder folder;
    SaveSystem::CreateFolder(PlateName);
    for (auto _ : state) {
        SaveSystem::ExportTexture(*surfaces.main, PlateName, SaveSystem::ClayTextureType::Main);
    }
}
BENCHMARK(BM_FinishExportTexture)->Unit(benchmark::kMillisecond);

void BM_FinishExportShrink(benchmark::State& state)
{
    const Surfaces& surfaces = PaintSurfaces();
    RenderTexture reduced(512, 512, 32);
    reduced.Create();
    for (auto _ : state) {
        Graphics::Blit(*surfaces.main, reduced);
        benchmark::DoNotOptimize(reduced.Pixels32().data());
    }
}
BENCHMARK(BM_FinishExportShrink)->Unit(benchmark::kMillisecond);

void EncodeReduced(benchmark::State& state, const RenderTexture& surface)
{
    RenderTexture reduced(512, 512, 32);
    reduced.Create();
    Graphics::Blit(surface, reduced);
    Texture2D picture(512, 512);
    picture.ReadPixels(reduced, {0, 0, 512, 512}, 0, 0);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> png = picture.EncodeToPNG();
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = double(bytes);
}

void BM_FinishExportEncodeMain(benchmark::State& state) { EncodeReduced(state, *PaintSurfaces().main); }
BENCHMARK(BM_FinishExportEncodeMain)->Unit(benchmark::kMillisecond);

void BM_FinishExportEncodeHeight(benchmark::State& state) { EncodeReduced(state, *PaintSurfaces().height); }
BENCHMARK(BM_FinishExportEncodeHeight)->Unit(benchmark::kMillisecond);

void BM_FinishExportCapture(benchmark::State& state)
{
    CaptureScene scene;
    if (!scene.Capturer()) {
        state.SkipWithError("no OpenGL ES through EGL");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.Capturer()->GetCapture(256));
    }
}
BENCHMARK(BM_FinishExportCapture)->Unit(benchmark::kMillisecond);

// The same capture as the finish stage takes it, of the plate in the real workshop.
void BM_FinishExportWorkshopCapture(benchmark::State& state)
{
    FinishedWorkshop workshop;
    if (!workshop.Saver()) {
        state.SkipWithError("no OpenGL ES through EGL");
        return;
    }
    CameraViewCapturer* capturer = workshop.Saver()->ViewCapturer();
    SceneObject* plate = workshop.Saver()->Plate();
    capturer->SetPlate(plate);
    FinishPlateSaver::PutInCapturePose(plate->GetTransform(), *capturer->cam());
    for (auto _ : state) {
        benchmark::DoNotOptimize(capturer->GetCapture(FinishPlateSaver::CaptureHeight));
    }
}
BENCHMARK(BM_FinishExportWorkshopCapture)->Unit(benchmark::kMillisecond);

void BM_FinishExportCapturePicture(benchmark::State& state)
{
    bench::BenchSaveFolder folder;
    SaveSystem::CreateFolder(PlateName);
    // A capture-like picture: the plate's shaded disc on a clear background.
    Texture2D picture(256, 171);
    for (int y = 0; y < 171; ++y) {
        for (int x = 0; x < 256; ++x) {
            const float dx = (float(x) - 128.0f) / 90.0f;
            const float dy = (float(y) - 85.0f) / 60.0f;
            const float d = dx * dx + dy * dy;
            picture.SetPixel32(x, y, d < 1.0f ? Color32::FromColor({0.9f - 0.4f * d, 0.7f - 0.3f * d, 0.6f, 1.0f})
                                              : Color32{0, 0, 0, 0});
        }
    }
    for (auto _ : state) {
        SaveSystem::ExportFinishPlateTexture(picture, PlateName);
    }
}
BENCHMARK(BM_FinishExportCapturePicture)->Unit(benchmark::kMillisecond);

void BM_FinishExportInfo(benchmark::State& state)
{
    bench::BenchSaveFolder folder;
    const FinishPlateInfo record = Record();
    for (auto _ : state) {
        SaveSystem::CreateFolder(PlateName);
        SaveSystem::Save(PlateName, Json::ToText(record));
    }
}
BENCHMARK(BM_FinishExportInfo)->Unit(benchmark::kMillisecond);

} // namespace
