// PlayableDirector: timelines with bound tracks and markers that call operations.
#include "platform/Animation.h"
#include "platform/Core.h"
#include "tests/support/GameTest.h"

#include <string>
#include <vector>

namespace voralind::testing {
namespace {

// A 2 s timeline: the plate slides over the first second, the door is shown from 0.5 s
// to 1.5 s, and markers open (0.5 s) and close (1.5 s) it.
TimelineAssetPtr StoveTimeline()
{
    // The empty path in the track means the bound object itself. The slide runs along z from 0 to
    // 4, so z in the tests is four times the seconds played, up to 1 s.
    auto slide = std::make_shared<AnimationClip>();
    slide->length = 1.0f;
    slide->tracks = {
        AnimationTrack::Vector("", AnimatedProperty::LocalPosition, {{0.0f, Vector3(0)}, {1.0f, Vector3(0, 0, 4)}})};
    auto t = std::make_shared<TimelineAsset>();
    t->name = "GoToStove";
    // A timeline clip is given as start, duration and animation. The door's starts at 0.5 s and
    // lasts 1 s, which ends it at 1.5 s; it needs no animation, as its span alone says when the
    // door is active.
    t->tracks = {{"Plate", TimelineTrackType::Animation, {{0.0f, 1.0f, slide}}},
                 {"Door", TimelineTrackType::Activation, {{0.5f, 1.0f, nullptr}}}};
    // Listed out of time order on purpose: the tests expect OpenDoor before CloseDoor, so markers
    // must fire by time and not by their place in the list.
    t->markers = {{1.5f, "CloseDoor"}, {0.5f, "OpenDoor"}, {2.0f, "Done"}};
    return t;
}

// Sets up a director with the stove timeline, both tracks bound and each marker's operation logged
// as "name@frame". Tests play it, step the game and compare calls, so they can check order and
// timing together.
class PlayableDirectorTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([](Engine&) {});
        plate = SceneObject::Create("Plate");
        door = SceneObject::Create("Door");
        director = SceneObject::Create("Timeline")->AddComponent<PlayableDirector>();
        director->SetAsset(StoveTimeline());
        // Bindings are found by track name, so the key must equal the name given in StoveTimeline.
        director->SetBinding("Plate", plate);
        director->SetBinding("Door", door);
        for (const char* op : {"OpenDoor", "CloseDoor", "Done"}) {
            // op is captured by value, which copies a pointer to a string literal. The literal
            // lives as long as the program, so the operation may run long after this loop has
            // ended.
            director->BindOperation(op, [this, op] { calls.push_back(std::string(op) + "@" + std::to_string(Frame())); });
        }
    }
    int64_t Frame() { return GetEngine().FrameCount(); }

    SceneObject* plate = nullptr;
    SceneObject* door = nullptr;
    PlayableDirector* director = nullptr;
    std::vector<std::string> calls;
    int stopped = 0; // a member: the director also stops (and says so) when the scene goes
};

TEST_F(PlayableDirectorTest, MarkersCallTheirOperationsWhenReached)
{
    const int64_t start = Frame();
    director->Play();
    // 150 frames, 30 more than the timeline has, so a marker fired twice or late would show.
    Game().StepSeconds(2.5f);
    // 0.5 s is frame 30 after the start, 1.5 s frame 90, the end (2 s) frame 120.
    EXPECT_EQ(calls, (std::vector<std::string>{"OpenDoor@" + std::to_string(start + 30),
                                               "CloseDoor@" + std::to_string(start + 90),
                                               "Done@" + std::to_string(start + 120)}));
    EXPECT_FALSE(director->IsPlaying()); // wrap None: stopped at the end
    EXPECT_EQ(director->Time(), 0.0);
}

TEST_F(PlayableDirectorTest, TracksMoveAndActivateTheirBindings)
{
    director->Play();
    Game().StepSeconds(0.25f);
    // A quarter of the slide: 0.25 * 4 = 1. The slack allows for about a frame of difference.
    EXPECT_NEAR(plate->GetTransform().LocalPosition().z, 1.0f, 0.05f);
    EXPECT_FALSE(door->ActiveSelf());
    Game().StepSeconds(0.5f);
    EXPECT_TRUE(door->ActiveSelf());
    // Now at 1.75 s. The door's span ended at 1.5 s and switches it off, while the plate keeps the
    // last pose of a clip that ended at 1 s.
    Game().StepSeconds(1.0f);
    EXPECT_NEAR(plate->GetTransform().LocalPosition().z, 4.0f, 1e-4f);
    EXPECT_FALSE(door->ActiveSelf());
}

TEST_F(PlayableDirectorTest, StopHaltsAndRewinds)
{
    director->Stopped.Add([this] { ++stopped; });
    director->Play();
    Game().StepSeconds(0.75f);
    director->Stop();
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_EQ(director->Time(), 0.0);
    EXPECT_EQ(stopped, 1);
    const Vector3 where = plate->GetTransform().LocalPosition();
    Game().StepSeconds(2.0f);
    EXPECT_EQ(plate->GetTransform().LocalPosition(), where); // nothing applied after a stop
    EXPECT_EQ(calls.size(), 1u);                            // only the open marker had come
    director->Play();                                        // plays again from the start
    // 0.6 s passes the open marker at 0.5 s again, which shows that Stop also rewound the markers.
    Game().StepSeconds(0.6f);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(PlayableDirectorTest, HoldKeepsTheLastFramePlaying)
{
    director->SetWrapMode(DirectorWrapMode::Hold);
    director->Play();
    Game().StepSeconds(3.0f);
    EXPECT_TRUE(director->IsPlaying());
    // Time is held at the duration and does not run on to 3 s.
    EXPECT_DOUBLE_EQ(director->Time(), 2.0);
    EXPECT_EQ(calls.size(), 3u); // the end marker fired once
}

TEST_F(PlayableDirectorTest, LoopFiresMarkersEveryPass)
{
    director->SetWrapMode(DirectorWrapMode::Loop);
    director->Play();
    // Passes start at 0, 2 and 4 s, so the third open marker comes at 4 + 0.5 = 4.5 s, just before
    // the stepping ends.
    Game().StepSeconds(4.6f);
    int opens = 0;
    for (const std::string& c : calls) {
        // rfind with position 0 can only match at the start, which makes it a prefix test that
        // ignores the "@frame" part.
        opens += c.rfind("OpenDoor", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(opens, 3); // at 0.5, 2.5 and 4.5 s
    EXPECT_TRUE(director->IsPlaying());
}

TEST_F(PlayableDirectorTest, PauseHoldsTimeAndPlayResumes)
{
    director->Play();
    Game().StepSeconds(0.25f);
    director->Pause();
    const double t = director->Time();
    Game().StepSeconds(1.0f);
    EXPECT_EQ(director->Time(), t);
    director->Play();
    Game().StepSeconds(0.5f);
    // One frame of slack, for whether the frame of the Play call itself counts.
    EXPECT_NEAR(director->Time(), t + 0.5, 1.0 / 60.0);
}

TEST_F(PlayableDirectorTest, MarkerWithoutOperationWarns)
{
    // Works on a copy, so the extra marker goes into this test's own asset. At 0.1 s it is the
    // only marker reached within the 0.2 s played.
    auto t = std::make_shared<TimelineAsset>(*StoveTimeline());
    t->markers.push_back({0.1f, "Unbound"});
    director->SetAsset(t);
    director->Play();
    Game().StepSeconds(0.2f);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Timeline marker 'Unbound' has no bound operation"));
}

TEST_F(PlayableDirectorTest, DeactivatingTheDirectorStopsIt)
{
    director->Play();
    Game().StepSeconds(0.2f);
    director->GameObject().SetActive(false);
    EXPECT_FALSE(director->IsPlaying());
    director->GameObject().SetActive(true);
    // 0.2 + 1.0 s would pass the open marker at 0.5 s, so an empty list shows that activating the
    // object does not resume play.
    Game().StepSeconds(1.0f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(PlayableDirectorTest, OperationMayStopTheTimeline)
{
    // Binding the same name again replaces the logging operation from SetUp. The director is
    // stopped from inside its own marker call, and must then neither fire the later markers nor go
    // on playing.
    director->BindOperation("OpenDoor", [this] { director->Stop(); });
    director->Play();
    Game().StepSeconds(2.5f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(director->IsPlaying());
}

TEST(TimelineAssetTest, DurationIsTheLastClipOrMarkerUnlessSet)
{
    auto t = std::make_shared<TimelineAsset>(*StoveTimeline());
    // The later of the last clip end (1.5 s) and the last marker (2.0 s); without markers the clip
    // end remains, and a duration set by hand overrides both.
    EXPECT_FLOAT_EQ(t->Duration(), 2.0f);
    t->markers.clear();
    EXPECT_FLOAT_EQ(t->Duration(), 1.5f);
    t->duration = 3.0f;
    EXPECT_FLOAT_EQ(t->Duration(), 3.0f);
}

} // namespace
} // namespace voralind::testing
