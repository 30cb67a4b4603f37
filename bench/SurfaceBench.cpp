// The paint surface's stroke pipeline on the workshop's plate (Plate.glb, baked, 2048²
// surfaces), painter at symmetry 8 with a 60 px brush:
//   BM_WorstStrokeFrame      one frame of a fast stroke: 0.1 units since the last frame,
//                            21 steps × 8 segments of stamps, their ray casts and the scoring
//   BM_UndoSnapshot          the snapshot at stroke start plus the copy-on-write of the
//                            first stroke frame (one stamp in each of the 8 segments)
//   BM_UndoSnapshotFastFrame the same, with the tiles of a whole worst frame saved
//   BM_FillLarge             flood fill of half the 512² copy, every slice to completion
//   BM_FillLargeWriteBack    the same, then its texels written into the 2048² surface
#include "platform/host/HeadlessGame.h"
#include "surface/DrawingOnPlate.h"
#include "surface/FillTexture.h"
#include "surface/RenderTextureUtils.h"
#include "surface/RoadBuilder.h"
#include "surface/StampPainterGod.h"
#include "surface/SymmetryDrawing.h"
#include "surface/TileSnapshot.h"
#include "tests/support/PaintTable.h"

#include <benchmark/benchmark.h>

namespace {
using namespace voralind;
using voralind::testing::PaintTable;

// The painting corner with a started painter and a pattern line beside the stroke.
struct Workshop {
    HeadlessGame game;
    PaintTable table;

    Workshop()
    {
        Log::SetPrintLevel(LogLevel::Error);
        game.GetEngine().RegisterScene(0, "bench", [this](Engine& e) { table.Build(e); });
        game.LoadScene(0);
        table.StartPainter(TextureType::MainTex, 8, table.brush.get());
        game.Step();
        SceneObject* line = game.GetEngine().CreateObject("Line");
        line->SetLayer(LayerMask::Pattern);
        line->GetTransform().SetPosition(WorkshopLayout::PlatePosition + Vector3(0.0f, 0.4f, 0.0f));
        line->AddComponent<PathCreator>()->BezierPath() =
            BezierPath::FromAnchors({{-0.1f, 0.0f, 0.35f}, {0.0f, 0.0f, 0.37f}, {0.1f, 0.0f, 0.35f}}, false);
        auto* road = line->AddComponent<RoadBuilder>();
        road->SetRoadWidth(0.07f);
        road->ReAdjustPosition(Vector3(0.0f, -1.0f, 0.0f));
        DrawingOnPlate::spacing = 0.005f;
    }
    Vector3 Point(Vector2 offset) const { return table.HitAt(offset).point; }
};

// The texel blocks the stamps of one frame announce, from the real stamping engine.
class AnnouncedBlocks : public IPainterGod {
public:
    explicit AnnouncedBlocks(std::vector<RectInt>& blocks) : _blocks(blocks) {}
    void PaintSourceToDest(const Texture&, RenderTexture&, int left, int top, Material&, float, float size) override
    {
        const int extent = int(std::ceil(size));
        _blocks.push_back({left - 1, top - extent - 1, extent + 2, extent + 2});
    }

private:
    std::vector<RectInt>& _blocks;
};

std::vector<RectInt> FrameBlocks(Workshop& w, Vector3 from, Vector3 to)
{
    std::vector<RectInt> blocks;
    SymmetryDrawing drawing(std::make_unique<DrawingOnPlate>(), std::make_unique<AnnouncedBlocks>(blocks));
    Material material("Brush");
    drawing.DrawFromRay(PaintTable::RayTo(to), from, *w.table.plate, 45.0f, 8, w.table.surface->TargetTex().get(),
                        material, {1, 0, 0, 1}, w.table.brushTexture.get(), Vector3(1, 0, 0), 60.0f);
    return blocks;
}

void BM_WorstStrokeFrame(benchmark::State& state)
{
    Workshop w;
    PaintingCameraGod& painter = *w.table.painter;
    const Vector3 from = w.Point({-0.05f, 0.2f});
    const Vector3 to = w.Point({0.05f, 0.2f}); // 0.1 apart: 21 steps at 0.005
    painter.ToolObject()->GetTransform().SetPosition(to);
    for (auto _ : state) {
        const Ray ray = painter.RayController().CheckRay(from);
        benchmark::DoNotOptimize(painter.Draw(ray, from, {0.2f, 0.4f, 0.8f, 1.0f}));
    }
    state.counters["stamps"] = double(FrameBlocks(w, from, to).size());
}
BENCHMARK(BM_WorstStrokeFrame)->Unit(benchmark::kMicrosecond);

void RunSnapshot(benchmark::State& state, bool fastFrame)
{
    Workshop w;
    const RenderTexturePtr target = w.table.surface->TargetTex();
    const Vector3 to = w.Point({0.05f, 0.2f});
    const std::vector<RectInt> blocks = FrameBlocks(w, fastFrame ? w.Point({-0.05f, 0.2f}) : Vector3(0.0f), to);
    DrawCommandBuffer& history = *w.table.painter->CommandBuffer();
    size_t bytes = 0;
    for (auto _ : state) {
        history.AddCommand(target);
        for (const RectInt& block : blocks) {
            TileSnapshot::BeforeWrite(*target, block);
        }
        bytes = history.SnapshotBytes();
    }
    state.counters["stamps"] = double(blocks.size());
    state.counters["history_KiB"] = double(bytes) / 1024.0;
}
void BM_UndoSnapshot(benchmark::State& state) { RunSnapshot(state, false); }
void BM_UndoSnapshotFastFrame(benchmark::State& state) { RunSnapshot(state, true); }
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoSnapshotFastFrame)->Unit(benchmark::kMicrosecond);

struct Runner : Component {};

void RunFill(benchmark::State& state, bool writeBack)
{
    HeadlessGame game;
    Runner* runner = nullptr;
    game.GetEngine().RegisterScene(0, "bench", [&runner](Engine& e) {
        runner = e.CreateObject("Runner")->AddComponent<Runner>();
    });
    game.LoadScene(0);
    // Half of the copy blank (the lower half), the rest painted.
    const Color32 paint = Color32::FromColor({0.8f, 0.1f, 0.1f, 1.0f});
    std::vector<Color32> picture(512 * 512, paint);
    std::fill(picture.begin(), picture.begin() + 512 * 256, Color32::FromColor(FillTexture::Blank));
    auto copy = std::make_shared<Texture2D>(512, 512);
    const RenderTexturePtr surface =
        writeBack ? RenderTextureUtils::CreateRenderTexture(2048, 2048, FillTexture::Blank) : nullptr;
    FillTexture fill(copy);
    int slices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        copy->SetPixels32(picture);
        state.ResumeTiming();
        bool done = false;
        runner->StartRoutine(fill.FillEnumerator(surface, nullptr, {{256, 128}}, {0.1f, 0.5f, 0.2f, 1.0f},
                                                 [&done] { done = true; }));
        slices = 1;
        while (!done) {
            game.Step();
            ++slices;
        }
    }
    state.counters["slices"] = slices;
}
void BM_FillLarge(benchmark::State& state) { RunFill(state, false); }
void BM_FillLargeWriteBack(benchmark::State& state) { RunFill(state, true); }
BENCHMARK(BM_FillLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillLargeWriteBack)->Unit(benchmark::kMicrosecond);

} // namespace
