// Frame loop overhead: one frame of a scene with many ticking components and routines.
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

namespace {
using namespace voralind;

class Spinner : public Component {
protected:
    void Update() override { GetTransform().Rotate({0.0f, 1.0f, 0.0f}); }
};

class Waiter : public Component {
protected:
    void Start() override { StartRoutine(Loop()); }

private:
    Routine Loop()
    {
        for (;;) {
            co_await NextFrame();
        }
    }
};

void BM_EngineTick1000(benchmark::State& state)
{
    Engine engine;
    engine.RegisterScene(0, "bench", [](Engine& e) {
        for (int i = 0; i < 1000; ++i) {
            SceneObject* o = e.CreateObject("o");
            o->AddComponent<Spinner>();
            if (i % 10 == 0) {
                o->AddComponent<Waiter>();
            }
        }
    });
    engine.LoadSceneNow(0);
    engine.Tick(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_EngineTick1000);

// The frame's fixed cost with no objects: the subsystems' hooks, as many as the workshop
// installs (interface, animation, particles, audio, renderer and a few more).
void BM_EngineTickHooksOnly(benchmark::State& state)
{
    Engine engine;
    int calls = 0;
    for (int i = 0; i < 12; ++i) {
        const FramePhase phase = i % 3 == 0 ? FramePhase::AfterInput : i % 3 == 1 ? FramePhase::Animate : FramePhase::Render;
        engine.AddFrameHook(phase, [&calls](float) { ++calls; });
    }
    for (auto _ : state) {
        engine.Tick(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_EngineTickHooksOnly);

} // namespace
