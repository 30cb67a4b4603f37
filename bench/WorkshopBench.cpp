// The workshop: loading the scene to its first frame (budget 150 ms), and one frame of
// rubbing the clay (its ray cast, the blend shapes and the bar's fill routines).
#include "crafting/Molding.h"
#include "platform/assets/BuiltinComponents.h"
#include "platform/assets/TemplateFiles.h"
#include "platform/Core.h"
#include "platform/host/HeadlessGame.h"
#include "platform/render/Camera.h"
#include "scenes/Scenes.h"
#include "scenes/WorkshopLayout.h"

#include <benchmark/benchmark.h>

namespace {
using namespace voralind;

void Install()
{
    static const bool installed = [] {
        Log::SetPrintLevel(LogLevel::Error);
        TemplateFiles::Install();
        BuiltinComponents::Register();
        return true;
    }();
    (void)installed;
}

void BM_WorkshopLoadToFirstFrame(benchmark::State& state)
{
    Install();
    HeadlessGame game;
    RegisterScenes(game.GetEngine());
    for (auto _ : state) {
        game.LoadScene(WorkshopSceneIndex);
        game.Step();
    }
}
BENCHMARK(BM_WorkshopLoadToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_WorkshopRubbingFrame(benchmark::State& state)
{
    Install();
    HeadlessGame game;
    RegisterScenes(game.GetEngine());
    game.LoadScene(WorkshopSceneIndex);
    game.Step(2);
    const Vector3 p = Camera::Main()->WorldToScreenPoint(WorkshopLayout::PlatePosition + Vector3(0.0f, 0.2f, 0.0f));
    const Vector2 at{p.x, p.y};
    game.Press(at);
    Molding* clay = FindObjectByName("Plate")->GetComponent<Molding>();
    int i = 0;
    for (auto _ : state) {
        // Rubbing in place without getting anywhere: the stage never ends.
        clay->StartMolding();
        game.MoveTo(at + Vector2((i++ % 2) ? 0.0f : 4.0f, 0.0f));
    }
}
BENCHMARK(BM_WorkshopRubbingFrame)->Unit(benchmark::kMicrosecond);

} // namespace
