// HostDriver: the program's frame loop stepped by code, on any host.
#include "platform/host/HostDriver.h"

#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <chrono>
#include <cstring>

namespace voralind {
namespace {

// A host that counts its calls and closes after a given number of frames.
class CountingHost final : public IHost {
public:
    explicit CountingHost(int openFrames) : _openFrames(openFrames) {}

    bool BeginFrame(Engine&) override { return ++begun <= _openFrames; }
    void EndFrame(Engine&) override { ++ended; }
    float MeasureFrameSeconds() override { return 0.5f; } // never used: the driver's frame time is fixed
    bool HasWindow() const override { return true; }
    RenderDevice& AttachRenderer(Engine&) override { std::abort(); }

    int begun = 0;
    int ended = 0;

private:
    int _openFrames;
};

TEST(HostDriverTest, EachStepIsOneFrameThroughTheHostWithTheFixedFrameTime)
{
    Engine engine;
    CountingHost host(100);
    HostDriver driver(engine, host, 0.02f);
    int observed = 0;
    driver.SetFrameObserver([&observed](double seconds) {
        EXPECT_GE(seconds, 0.0);
        ++observed;
    });

    driver.Step(3);
    EXPECT_EQ(host.begun, 3);
    EXPECT_EQ(host.ended, 3);
    EXPECT_EQ(observed, 3);
    EXPECT_EQ(engine.FrameCount(), 3);
    EXPECT_NEAR(engine.Time(), 0.06, 1e-6);

    driver.StepSeconds(0.1f);
    EXPECT_NEAR(engine.Time(), 0.16, 1e-6);
}

TEST(HostDriverTest, APacedFrameLastsAtLeastItsFrameTimeByTheWallClock)
{
    // In a window the game is watched: game time must not run ahead of real time.
    Engine engine;
    CountingHost host(100);
    HostDriver driver(engine, host, 0.02f);
    driver.SetPaced(true);

    const auto start = std::chrono::steady_clock::now();
    driver.Step(5);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 5 * 0.02);
    EXPECT_NEAR(engine.Time(), 0.1, 1e-6);
}

TEST(HostDriverTest, TouchesReachTheEnginesInputInTheirFrame)
{
    Engine engine;
    CountingHost host(100);
    HostDriver driver(engine, host);

    driver.Press({100.0f, 200.0f});
    ASSERT_EQ(engine.Input().TouchCount(), 1);
    EXPECT_EQ(engine.Input().GetTouch(0).phase, TouchPhase::Began);
    driver.MoveTo({120.0f, 200.0f});
    EXPECT_EQ(engine.Input().GetTouch(0).position, Vector2(120.0f, 200.0f));
    driver.Release();
    ASSERT_EQ(engine.Input().TouchCount(), 1);
    EXPECT_EQ(engine.Input().GetTouch(0).phase, TouchPhase::Ended);
    driver.Step();
    EXPECT_EQ(engine.Input().TouchCount(), 0);
}

TEST(HostDriverTest, OnceThePlayerClosesTheWindowTheGameQuitsButTimeStillRuns)
{
    Engine engine;
    CountingHost host(2);
    HostDriver driver(engine, host);

    driver.Step(2);
    EXPECT_FALSE(driver.IsClosed());
    driver.Step();
    EXPECT_TRUE(driver.IsClosed());
    EXPECT_TRUE(engine.IsQuitRequested());
    EXPECT_EQ(host.ended, 2) << "a closed window shows nothing more";

    // Waits on game time end instead of hanging.
    const double before = engine.Time();
    EXPECT_FALSE(driver.StepUntil([] { return false; }, 5));
    EXPECT_GT(engine.Time(), before);
    EXPECT_EQ(host.begun, 3) << "the host is not asked again";
}

// A block mapped directly and written, so every page is resident, and it really goes back
// to the system when unmapped: an allocator (the sanitizer's above all) may keep a freed
// block resident, and an optimiser may drop an allocation nothing reads.
class ResidentBlock {
public:
    static constexpr size_t Size = size_t(64) << 20;
    ResidentBlock() : _data(mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))
    {
        if (_data != MAP_FAILED) {
            std::memset(_data, 1, Size);
        }
    }
    ~ResidentBlock() { Release(); }
    ResidentBlock(const ResidentBlock&) = delete;
    ResidentBlock& operator=(const ResidentBlock&) = delete;
    bool Mapped() const { return _data != MAP_FAILED; }
    bool Release()
    {
        const bool released = Mapped() && munmap(_data, Size) == 0;
        _data = MAP_FAILED;
        return released;
    }

private:
    void* _data;
};

TEST(HostDriverTest, ThePeakMemoryCoversWhatIsResidentNowAndNeverFalls)
{
    const int64_t before = PeakResidentBytes();
    EXPECT_GT(before, 0);
    ResidentBlock block;
    ASSERT_TRUE(block.Mapped());
    const int64_t during = PeakResidentBytes();
    EXPECT_GE(during, int64_t(ResidentBlock::Size));
    EXPECT_GE(during, before);
    ASSERT_TRUE(block.Release());
    EXPECT_GE(PeakResidentBytes(), during) << "a high-water mark";
}

TEST(HostDriverTest, ThePeakMemoryStartsAgainFromWhatIsResidentNow)
{
    ResidentBlock block;
    ASSERT_TRUE(block.Mapped());
    const int64_t during = PeakResidentBytes();
    ASSERT_TRUE(block.Release());
    EXPECT_GE(PeakResidentBytes(), during) << "until started again";

    ASSERT_TRUE(ResetPeakResidentBytes());
    EXPECT_LT(PeakResidentBytes(), during - int64_t(ResidentBlock::Size) / 2)
        << "the unmapped block is no longer in it";
}

} // namespace
} // namespace voralind
