// Save files: the JSON text of the player record both ways, and a whole atomic save
// (temporary file, flush to disk, rename) as MegaGameData does on every coin change.
#include "bench/BenchContent.h"
#include "platform/storage/Json.h"
#include "platform/storage/Storage.h"
#include "progress/FileUtils.h"
#include "progress/InitMegaGameData.h"
#include "progress/UserBoughtItems.h"
#include "progress/UserInfo.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
using namespace voralind;

UserInfo Player()
{
    UserInfo info;
    info.SetMoney(12345);
    info.SetDiamonds(90);
    info.SetStars(41.5f);
    info.SetCompletedOrders(37);
    return info;
}

// Gives 64 entries, Skin_0 to Skin_63. The type is i % 4, so the values 0 to 3 repeat and each
// occurs 16 times.
UserBoughtItems ManyItems()
{
    UserBoughtItems items;
    for (int i = 0; i < 64; ++i) {
        items.boughtStoreItems.emplace_back("Skin_" + std::to_string(i), SkinType(i % 4));
    }
    return items;
}


void BM_UserInfoToText(benchmark::State& state)
{
    const UserInfo info = Player();
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(Json::ToText(info));
    }
}
BENCHMARK(BM_UserInfoToText);

void BM_UserInfoParse(benchmark::State& state)
{
    // The text is built once ahead of the loop, so the timing covers parsing alone and not the
    // writing of the JSON.
    const std::string text = Json::ToText(Player());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Json::Parse<UserInfo>(text));
    }
}
BENCHMARK(BM_UserInfoParse);

void BM_BoughtItems64Parse(benchmark::State& state)
{
    // Same split as for the player record, but with a 64-entry list, which shows the cost of
    // parsing many small elements.
    const std::string text = Json::ToText(ManyItems());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Json::Parse<UserBoughtItems>(text));
    }
}
BENCHMARK(BM_BoughtItems64Parse);

void BM_UserInfoAtomicSave(benchmark::State& state)
{
    bench::BenchSaveFolder folder;
    UserInfo info = Player();
    for (auto _ : state) {
        // Each pass saves a different record: money is 12346 in the first, 12347 in the second.
        // The increment is timed along with the save.
        info.SetMoney(info.Money() + 1);
        FileUtils::SaveObject(info, "UserInfo.json");
    }
}
BENCHMARK(BM_UserInfoAtomicSave)->Unit(benchmark::kMicrosecond);

void BM_UserInfoLoad(benchmark::State& state)
{
    bench::BenchSaveFolder folder;
    // Written once before timing starts, so that the loop has a stored record to load.
    FileUtils::SaveObject(Player(), "UserInfo.json");
    for (auto _ : state) {
        benchmark::DoNotOptimize(FileUtils::LoadObject("UserInfo.json", &InitMegaGameData::CreateEmptyUserInfo));
    }
}
BENCHMARK(BM_UserInfoLoad)->Unit(benchmark::kMicrosecond);

} // namespace
