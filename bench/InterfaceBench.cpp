// The interface's per-frame cost: pointer routing, layout and quads of a full panel
// (the interface demo: a panel, bars, a meter, a button and their texts), and the text
// generator on a paragraph.
#include "platform/Core.h"
#include "platform/host/HeadlessGame.h"
#include "platform/UI.h"
#include "scenes/Scenes.h"

#include <benchmark/benchmark.h>

namespace voralind::bench {
namespace {

void BM_InterfaceFrame(benchmark::State& state)
{
    HeadlessGame game;
    RegisterScenes(game.GetEngine());
    game.LoadScene(InterfaceDemoSceneIndex);
    game.StepSeconds(1.0f); // the glyphs are in the atlas
    UISystem& ui = UISystem::Of(game.GetEngine());
    for (auto _ : state) {
        ui.ProcessPointers();
        ui.LayoutAndDraw(0.0f);
        game.GetEngine().Overlay().Clear();
    }
    state.counters["quads"] = ui.LastQuadCount();
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

void BM_TextParagraph(benchmark::State& state)
{
    FontPtr font = Font::Default();
    TextGenerationSettings s;
    s.rect = {0, 0, 800, 600};
    s.fontSize = 40.0f;
    s.pixelsPerUnit = 0.5f;
    const std::string text = "Every finished order fills a gift meter; when the meter is full the player is "
                             "offered the next gift in exchange for watching an advert, or skips it.";
    for (auto _ : state) {
        benchmark::DoNotOptimize(GenerateText(*font, text, s));
    }
}
BENCHMARK(BM_TextParagraph)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace voralind::bench
