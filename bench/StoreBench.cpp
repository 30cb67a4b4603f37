// The store: loading the scene to its first frame (budget 150 ms), on a first start and
// after a craft, when the frame also books the order (the journal, the player record,
// "dayInfo.json" and the piece's record, each written atomically) and opens the reward
// panels.
#include "data/CraftingObjectSO.h"
#include "data/DataAssets.h"
#include "platform/assets/BuiltinComponents.h"
#include "platform/assets/TemplateFiles.h"
#include "platform/Core.h"
#include "platform/host/HeadlessGame.h"
#include "platform/storage/Storage.h"
#include "progress/MegaGameData.h"
#include "progress/OrderBooking.h"
#include "scenes/Scenes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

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

// A save folder of its own for the benchmark, removed afterwards.
struct BenchSaveFolder {
    BenchSaveFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "voralind-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            path = pattern;
        }
        previous = Storage::DataPath();
        Storage::SetDataPath(path);
    }
    ~BenchSaveFolder()
    {
        Storage::SetDataPath(previous);
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
    std::filesystem::path previous;
};

void BM_StoreLoadToFirstFrame(benchmark::State& state)
{
    Install();
    BenchSaveFolder folder;
    HeadlessGame game;
    RegisterScenes(game.GetEngine());
    for (auto _ : state) {
        MegaGameData::SetPlateInfo(nullptr);
        game.LoadScene(StoreSceneIndex);
        game.Step();
    }
    MegaGameData::Reset();
}
BENCHMARK(BM_StoreLoadToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_StoreLoadAfterACraft(benchmark::State& state)
{
    Install();
    BenchSaveFolder folder;
    HeadlessGame game;
    RegisterScenes(game.GetEngine());
    game.LoadScene(StoreSceneIndex);
    game.Step();
    for (auto _ : state) {
        state.PauseTiming();
        // As the finish stage leaves the order: finished, handed in.
        auto order = std::make_shared<CraftingPlateInfo>();
        order->CraftingObjectSo = DataAssets::Get<CraftingObjectSO>("Plate_00");
        order->Stars = 3;
        order->PlateMoney = 40;
        order->State = CraftingPlateState::Finished;
        MegaGameData::SetPlateInfo(order);
        OrderBooking::Return(*order);
        state.ResumeTiming();
        game.LoadScene(StoreSceneIndex);
        game.Step();
        state.PauseTiming();
        OrderBooking::PayCoins(1);
        OrderBooking::PayDiamonds(1);
        state.ResumeTiming();
    }
    MegaGameData::Reset();
}
BENCHMARK(BM_StoreLoadAfterACraft)->Unit(benchmark::kMillisecond);

} // namespace
