// FrameLoop: the one frame loop, stepped by code, on any host or none.
#include "platform/host/FrameLoop.h"
#include "platform/host/FrameMeter.h"
#include "platform/host/HeadlessGame.h"
#include "platform/host/Host.h"
#include "platform/host/ProcessMemory.h"

#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace voralind {
namespace {

// A host that counts its calls and closes after a given number of frames.
class CountingHost final : public IHost {
public:
    explicit CountingHost(int openFrames, float clockSeconds = 0.5f) : _openFrames(openFrames), _clock(clockSeconds) {}

    // The refused call is counted too: with 2 open frames, begun reaches 3 when the window closes.
    bool BeginFrame(Engine&) override { return ++begun <= _openFrames; }
    void EndFrame(Engine&) override
    {
        ++ended;
        // sleep_for waits at least the time asked, so a test may rely on swapSeconds as a lower
        // bound.
        if (swapSeconds > 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(swapSeconds));
        }
    }
    float MeasureFrameSeconds() override
    {
        // Counted so that a test can tell whether the loop asked for the host's clock at all.
        ++measured;
        return _clock;
    }
    bool HasWindow() const override { return true; }
    // These tests draw nothing, so a call here ends the run at once.
    RenderDevice& AttachRenderer(Engine&) override { std::abort(); }

    int begun = 0;
    int ended = 0;
    int measured = 0;
    double swapSeconds = 0.0; // how long showing a frame waits, as a swap waits for the display

private:
    int _openFrames;
    float _clock;
};

TEST(FrameLoopTest, EachStepIsOneFrameThroughTheHostWithTheFixedFrameTime)
{
    Engine engine;
    CountingHost host(100);
    FrameLoop driver(engine, &host, {.fixedDeltaSeconds = 0.02f});
    int observed = 0;
    driver.SetFrameObserver([&observed](const FrameTiming& timing) {
        EXPECT_GE(timing.tickSeconds, 0.0);
        // The frame's time includes its tick, so it can't be the shorter of the two.
        EXPECT_GE(timing.frameSeconds, timing.tickSeconds);
        ++observed;
    });

    driver.Step(3);
    EXPECT_EQ(host.begun, 3);
    EXPECT_EQ(host.ended, 3);
    EXPECT_EQ(observed, 3);
    EXPECT_EQ(engine.FrameCount(), 3);
    EXPECT_NEAR(engine.Time(), 0.06, 1e-6);

    driver.StepSeconds(0.1f);
    // 0.1 s at 0.02 s a frame is five more frames, on top of the 0.06 s already run.
    EXPECT_NEAR(engine.Time(), 0.16, 1e-6);
}

TEST(FrameLoopTest, APacedFrameLastsAtLeastItsFrameTimeByTheWallClock)
{
    // In a window the game is watched: game time must not run ahead of real time.
    Engine engine;
    CountingHost host(100);
    FrameLoop driver(engine, &host, {.fixedDeltaSeconds = 0.02f});
    driver.SetPaced(true);

    // The steady clock is never set back, so the difference is real elapsed time.
    const auto start = std::chrono::steady_clock::now();
    driver.Step(5);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Only a lower bound: a busy machine can stretch the frames, but pacing must not let them run
    // short.
    EXPECT_GE(seconds, 5 * 0.02);
    EXPECT_NEAR(engine.Time(), 0.1, 1e-6);
}

TEST(FrameLoopTest, TheFrameMeterCountsTheWaitAtTheSwapButNotThePacingSleep)
{
    // The player waits for the swap as much as for the tick; a meter without it reported
    // a fraction of the worst frames the window showed.
    Engine engine;
    CountingHost host(100);
    host.swapSeconds = 0.03;
    // The frame time is far longer than the swap, leaving about 0.22 s to sleep. Counting that
    // sleep would push frameSeconds to 0.25 or more.
    FrameLoop driver(engine, &host, {.fixedDeltaSeconds = 0.25f, .paced = true});
    std::vector<FrameTiming> timings;
    driver.SetFrameObserver([&timings](const FrameTiming& timing) { timings.push_back(timing); });

    driver.Step(2);
    ASSERT_EQ(timings.size(), 2u);
    for (const FrameTiming& timing : timings) {
        EXPECT_GE(timing.frameSeconds, 0.03) << "the swap is part of the frame";
        EXPECT_LT(timing.tickSeconds, 0.03) << "the tick is the game's work alone";
        EXPECT_LT(timing.frameSeconds, 0.25) << "sleeping out a paced frame is no cost of it";
    }
}

TEST(FrameMeterTest, MedianPercentileAndWorstByNearestRank)
{
    struct Case {
        std::vector<double> frames;
        double median;
        double p99;
        double worst;
    };
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) {
        // Runs from 100 down to 1, so a meter that took the frames in the order given would fail.
        hundred.push_back(double(101 - i)); // given slowest first
    }
    // Nearest rank takes the ceil(p * n)-th smallest frame. For four frames the median is the 2nd
    // and p99 the ceil(3.96) = 4th; for the hundred they are the 50th and the 99th. An empty meter
    // reads 0.
    const Case cases[] = {
        {{}, 0.0, 0.0, 0.0},
        {{5.0}, 5.0, 5.0, 5.0},
        {{3.0, 1.0, 2.0}, 2.0, 3.0, 3.0},
        {{4.0, 1.0, 3.0, 2.0}, 2.0, 4.0, 4.0}, // the lower of the middle two: a frame that happened
        {hundred, 50.0, 99.0, 100.0},
    };
    for (const Case& c : cases) {
        FrameMeter meter;
        for (double f : c.frames) {
            meter.Add(f);
        }
        EXPECT_EQ(meter.Count(), int64_t(c.frames.size()));
        EXPECT_DOUBLE_EQ(meter.Median(), c.median) << c.frames.size() << " frames";
        EXPECT_DOUBLE_EQ(meter.Percentile(0.99), c.p99) << c.frames.size() << " frames";
        EXPECT_DOUBLE_EQ(meter.Worst(), c.worst) << c.frames.size() << " frames";
    }
}

TEST(FrameMeterTest, ClearStartsARunAfreshAndAddingAfterAReadingCountsTheNewFrame)
{
    FrameMeter meter;
    meter.Add(9.0);
    meter.Add(1.0);
    // Of two frames the lower is the median, rank ceil(0.5 * 2) = 1.
    EXPECT_DOUBLE_EQ(meter.Median(), 1.0);
    meter.Add(8.0); // after a sorted reading
    // In order the frames are 1, 8, 9. Had 8 just been put after the sorted 1, 9, the middle one
    // would read 9.
    EXPECT_DOUBLE_EQ(meter.Median(), 8.0);
    meter.Clear();
    EXPECT_EQ(meter.Count(), 0);
    EXPECT_DOUBLE_EQ(meter.Worst(), 0.0);
    meter.Add(2.0);
    EXPECT_DOUBLE_EQ(meter.Worst(), 2.0);
    EXPECT_DOUBLE_EQ(meter.Percentile(0.99), 2.0);
}

TEST(FrameLoopTest, TouchesReachTheEnginesInputInTheirFrame)
{
    Engine engine;
    CountingHost host(100);
    FrameLoop driver(engine, &host);

    // Press, MoveTo and Release each run a frame themselves, so their effect shows without a Step.
    driver.Press({100.0f, 200.0f});
    ASSERT_EQ(engine.Input().TouchCount(), 1);
    EXPECT_EQ(engine.Input().GetTouch(0).phase, TouchPhase::Began);
    driver.MoveTo({120.0f, 200.0f});
    EXPECT_EQ(engine.Input().GetTouch(0).position, Vector2(120.0f, 200.0f));
    driver.Release();
    // A lifted finger is still listed in the frame it ends, and dropped in the one after.
    ASSERT_EQ(engine.Input().TouchCount(), 1);
    EXPECT_EQ(engine.Input().GetTouch(0).phase, TouchPhase::Ended);
    driver.Step();
    EXPECT_EQ(engine.Input().TouchCount(), 0);
}

TEST(FrameLoopTest, OnceThePlayerClosesTheWindowTheGameQuitsButTimeStillRuns)
{
    Engine engine;
    CountingHost host(2);
    FrameLoop driver(engine, &host);

    driver.Step(2);
    EXPECT_FALSE(driver.IsClosed());
    // The third BeginFrame answers false, which closes the loop and asks the engine to quit.
    driver.Step();
    EXPECT_TRUE(driver.IsClosed());
    EXPECT_TRUE(engine.IsQuitRequested());
    EXPECT_EQ(host.ended, 2) << "a closed window shows nothing more";

    // Waits on game time end instead of hanging.
    const double before = engine.Time();
    // The condition never holds, so only the limit can end the wait. It does because game time
    // goes on after the close.
    EXPECT_FALSE(driver.StepUntil([] { return false; }, 5));
    EXPECT_GT(engine.Time(), before);
    // Two frames shown and one refused; the steps after the close leave the host alone.
    EXPECT_EQ(host.begun, 3) << "the host is not asked again";
}

TEST(FrameLoopTest, OnTheHostsClockAFrameTakesTheMeasuredTimeCappedAtTheLongestStep)
{
    struct Case {
        float measured;
        float expected;
    };
    // The cap is 0.1 s: a measured 0.5 s counts as 0.1, so two steps give 0.2 s of game time.
    // Measurements up to the cap pass unchanged.
    for (const Case& c : {Case{0.01f, 0.01f}, Case{0.1f, 0.1f}, Case{0.5f, 0.1f}, Case{3.0f, 0.1f}}) {
        Engine engine;
        CountingHost host(100, c.measured);
        // A fixed frame time of 0 selects the host's clock.
        FrameLoop loop(engine, &host, {.fixedDeltaSeconds = 0.0f});
        loop.Step(2);
        EXPECT_NEAR(engine.Time(), 2.0 * c.expected, 1e-6) << "measured " << c.measured;
        EXPECT_EQ(host.measured, 2);
    }
    Engine engine;
    CountingHost host(100, 0.5f);
    FrameLoop fixed(engine, &host, {.fixedDeltaSeconds = 0.25f});
    fixed.Step();
    EXPECT_NEAR(engine.Time(), 0.25, 1e-6) << "a fixed frame time is not capped";
    EXPECT_EQ(host.measured, 0) << "nor is the clock asked";
}

TEST(FrameLoopTest, RunStopsAtTheFrameCountTheWindowsCloseIsDoneOrAQuitAndSendsTheQuitNotice)
{
    // A run ends at whichever limit comes first; -1 frames sets no count, while 0 runs none. In
    // "window closed" the host refuses the fourth frame, which is not counted, so Run reports 3.
    struct Case {
        const char* name;
        int frames;        // the run's frame count
        int openFrames;    // frames before the host reports the window closed
        int doneAfter;     // isDone holds from this frame on (0: never)
        int quitAfter;     // the game asks to quit in this frame (0: never)
        int64_t expected;  // frames Run reports
    };
    const Case cases[] = {
        {"frame count", 5, 100, 0, 0, 5},
        {"no frames", 0, 100, 0, 0, 0},
        {"window closed", -1, 3, 0, 0, 3},
        {"is done", -1, 100, 4, 0, 4},
        {"game quits", -1, 100, 0, 2, 2},
    };
    for (const Case& c : cases) {
        Engine engine;
        CountingHost host(c.openFrames);
        FrameLoop loop(engine, &host);
        std::vector<int64_t> seen;
        // isDone reads what afterFrame has recorded, so with doneAfter 4 it first holds once frame
        // 4 is complete.
        const int64_t frames = loop.Run({.frames = c.frames,
                                         .isDone = [&] { return c.doneAfter > 0 && int(seen.size()) >= c.doneAfter; },
                                         .afterFrame = [&](int64_t frame) {
                                             seen.push_back(frame);
                                             // The quit is asked for after frame 2 has run, so
                                             // that frame still counts and no third one starts.
                                             if (c.quitAfter > 0 && frame == c.quitAfter) {
                                                 engine.RequestQuit();
                                             }
                                         }});
        EXPECT_EQ(frames, c.expected) << c.name;
        // Checked before the loop below, which expects frames numbered from 1 without gaps.
        ASSERT_EQ(int64_t(seen.size()), c.expected) << c.name;
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i], int64_t(i + 1)) << c.name;
        }
        EXPECT_EQ(host.ended, c.expected) << c.name << ": every counted frame was shown";
        // Holds for every way of ending, even a run of no frames, not only when the game itself
        // asked.
        EXPECT_TRUE(engine.IsQuitRequested()) << c.name;
    }
}

TEST(FrameLoopTest, WithoutAHostTheHeadlessGameStepsItsOwnEngineByTheFixedFrameTime)
{
    HeadlessGame game({.fixedDeltaSeconds = 0.05f, .seed = 3});
    game.Step(4);
    EXPECT_EQ(game.GetEngine().FrameCount(), 4);
    EXPECT_NEAR(game.GetEngine().Time(), 0.2, 1e-6);
    EXPECT_FALSE(game.IsClosed());
    EXPECT_EQ(game.GetEngine().Input().ScreenSize(), Vector2(540.0f, 960.0f));
    // Run reports its own frames only, while the engine's count goes on from the four steps to 7.
    EXPECT_EQ(game.Run({.frames = 3}), 3);
    EXPECT_EQ(game.GetEngine().FrameCount(), 7);
}

// A block mapped directly and written, so every page is resident, and it really goes back
// to the system when unmapped: an allocator (the sanitizer's above all) may keep a freed
// block resident, and an optimiser may drop an allocation nothing reads.
class ResidentBlock {
public:
    // 64 MiB, 67,108,864 bytes: large enough to stand out from whatever else the process allocates
    // during a test.
    static constexpr size_t Size = size_t(64) << 20;
    ResidentBlock() : _data(mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))
    {
        // mmap reports failure with MAP_FAILED, which is not null, so a null check would let the
        // memset write to a bad address.
        if (_data != MAP_FAILED) {
            std::memset(_data, 1, Size);
        }
    }
    ~ResidentBlock() { Release(); }
    // A copy would own the same mapping and unmap it a second time.
    ResidentBlock(const ResidentBlock&) = delete;
    ResidentBlock& operator=(const ResidentBlock&) = delete;
    bool Mapped() const { return _data != MAP_FAILED; }
    bool Release()
    {
        // MAP_FAILED also marks a block already given back. The destructor after an explicit
        // Release therefore unmaps nothing, rather than hitting something mapped at that address
        // since.
        const bool released = Mapped() && munmap(_data, Size) == 0;
        _data = MAP_FAILED;
        return released;
    }

private:
    void* _data;
};

TEST(FrameLoopTest, ThePeakMemoryCoversWhatIsResidentNowAndNeverFalls)
{
    // The peak covers the whole process, earlier tests included, so the checks below are lower
    // bounds and not exact growth.
    const int64_t before = PeakResidentBytes();
    EXPECT_GT(before, 0);
    ResidentBlock block;
    ASSERT_TRUE(block.Mapped());
    const int64_t during = PeakResidentBytes();
    // Every page of the block has been written, so the peak is at least its size.
    EXPECT_GE(during, int64_t(ResidentBlock::Size));
    EXPECT_GE(during, before);
    ASSERT_TRUE(block.Release());
    EXPECT_GE(PeakResidentBytes(), during) << "a high-water mark";
}

TEST(FrameLoopTest, ThePeakMemoryStartsAgainFromWhatIsResidentNow)
{
    ResidentBlock block;
    ASSERT_TRUE(block.Mapped());
    const int64_t during = PeakResidentBytes();
    ASSERT_TRUE(block.Release());
    // Giving the block back doesn't lower the peak, so the drop checked below can come only from
    // the reset.
    EXPECT_GE(PeakResidentBytes(), during) << "until started again";

    ASSERT_TRUE(ResetPeakResidentBytes());
    // Half the block, 32 MiB, is left as slack for other memory that came or went in between.
    EXPECT_LT(PeakResidentBytes(), during - int64_t(ResidentBlock::Size) / 2)
        << "the unmapped block is no longer in it";
}

} // namespace
} // namespace voralind
