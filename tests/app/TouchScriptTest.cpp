// Touch scripts: reading them, and playing them into the input frame by frame.
#include "app/TouchScript.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace voralind {
namespace {

// Plays a script over fixed frames, recording finger 0 after every frame.
struct ScriptRun {
    explicit ScriptRun(TouchScript s) : script(std::move(s)) { engine.Input().SetScreenSize({540.0f, 960.0f}); }
    // Repeated calls carry on from where the last one stopped, adding to touches.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine.Tick(0.1f);
            const InputState& input = engine.Input();
            // A frame without a finger still adds an entry, which keeps touches[i] equal to frame
            // i + 1.
            touches.push_back(input.TouchCount() > 0 ? std::optional<Touch>(input.GetTouch(0)) : std::nullopt);
            // Played after the recording, so what the script sends at the end of one frame is
            // first recorded in the next. The frame numbers in the tests below count on this delay
            // of one frame.
            script.Play(engine.Time(), engine.Input());
        }
    }
    Engine engine;
    TouchScript script;
    std::vector<std::optional<Touch>> touches; // per frame
};

// A script that does not parse fails the test with the parser's message; the empty script returned
// then keeps the caller from dereferencing an empty optional.
TouchScript Parsed(std::string_view text)
{
    std::string error;
    std::optional<TouchScript> script = TouchScript::Parse(text, error);
    EXPECT_TRUE(script) << error;
    return script ? *script : TouchScript{};
}

TEST(TouchScriptTest, ReadsEveryCommandWithPixelsOrPercentages)
{
    const TouchScript script = Parsed("# a comment\n"
                                      "0.5 press 100 50%   # trailing comment\n"
                                      "0.6 move 110 200\n"
                                      "0.7 release\n"
                                      "\n"
                                      "1 drag 10 20 30 40 0.5\n"
                                      "2 rub 10% 20 30 40 1.5 0.25\n");
    // Seven lines give five steps, because the comment line and the blank line yield none. ASSERT
    // guards the indexing that follows.
    ASSERT_EQ(script.Steps().size(), 5u);
    const TouchStep& press = script.Steps()[0];
    EXPECT_EQ(press.command, TouchCommand::Press);
    EXPECT_FLOAT_EQ(press.time, 0.5f);
    // Pixels and percentages may be mixed in one point: 100 stays as it is, and 50% of the height
    // 960 is 480.
    EXPECT_EQ(press.from.Resolve({540.0f, 960.0f}), Vector2(100.0f, 480.0f));
    // Lines count from 1 and include the comment line, so the number matches what a text editor
    // shows.
    EXPECT_EQ(press.line, 2);
    EXPECT_EQ(script.Steps()[2].command, TouchCommand::Release);
    const TouchStep& rub = script.Steps()[4];
    EXPECT_EQ(rub.command, TouchCommand::Rub);
    // The x percentage is taken of the width: 10% of 540 is 54.
    EXPECT_EQ(rub.from.Resolve({540.0f, 960.0f}), Vector2(54.0f, 20.0f));
    EXPECT_EQ(rub.to.Resolve({540.0f, 960.0f}), Vector2(30.0f, 40.0f));
    EXPECT_FLOAT_EQ(rub.seconds, 1.5f);
    EXPECT_FLOAT_EQ(rub.period, 0.25f);
}

TEST(TouchScriptTest, RefusesABadLineSayingWhichAndWhy)
{
    struct Case {
        const char* text;
        const char* errorPart;
    };
    // The first two messages also pin the line number; the second case has a valid first line, so
    // the count must move on to 2.
    const Case cases[] = {
        {"soon press 1 2", "line 1: a command starts with its time"},
        {"1 press 1 2\n0.5 press 1 2", "line 2: commands must come in the order of their times"},
        {"1 jump 1 2", "unknown command \"jump\""},
        {"1 press 1", "press takes 2 values"},
        {"1 press 1 x", "a point is two numbers"},
        {"1 drag 1 2 3 4 0", "drag needs a duration above 0"},
        {"1 rub 1 2 3 4 1 0", "rub needs the seconds of one way"},
        {"1", "a time needs a command"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TouchScript::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(TouchScript::Load("/nonexistent/touches.txt", error));
    EXPECT_NE(error.find("cannot read the script"), std::string::npos);
}

TEST(TouchScriptTest, OnlyASmallTextFileIsAScript)
{
    // An endless device or a huge file once grew the game to gigabytes before it was killed.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "voralind-touch-script-test";
    // Clears what an interrupted earlier run may have left; a folder that does not exist is no
    // error here.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto write = [&](const char* name, const std::string& text) {
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // written and closed before its path is returned. Binary mode keeps the bytes as given.
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    };
    struct Case {
        std::filesystem::path path;
        const char* errorPart;
    };
    // The huge file is one byte over the limit. The binary text gives its length explicitly,
    // because a string built from the bare literal would end at the zero byte and lose the part
    // that makes it not text.
    const Case cases[] = {
        {"/dev/zero", "not a regular file"},
        {folder, "a folder"},
        {folder / "missing.touches", "there is no such file"},
        {write("huge.touches", std::string(TouchScript::MaxScriptBytes + 1, '#')), "larger than"},
        {write("binary.touches", std::string("0.1 press 1 1\n\0\x01", 17)), "not text"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TouchScript::Load(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.path << ": " << error;
    }
    std::string error;
    // A small text file must still load, which shows that the checks above do not refuse
    // everything.
    EXPECT_TRUE(TouchScript::Load(write("fine.touches", "0.1 press 10 10\n0.2 release\n"), error)) << error;
    std::filesystem::remove_all(folder);
}

TEST(TouchScriptTest, ADragPressesMovesEveryFrameAndReleasesAtItsEnd)
{
    ScriptRun run(Parsed("0.2 drag 100 100 200 100 0.5\n"));
    // Ten frames reach 1.0 s, beyond the drag's end at 0.7 s.
    run.Frames(10);
    // Frames at 0.1 s: the press is due after frame 2 and seen in frame 3.
    ASSERT_FALSE(run.touches[1]);
    ASSERT_TRUE(run.touches[2]);
    EXPECT_EQ(run.touches[2]->phase, TouchPhase::Began);
    EXPECT_EQ(run.touches[2]->position, Vector2(100.0f, 100.0f));
    ASSERT_TRUE(run.touches[3]);
    EXPECT_EQ(run.touches[3]->phase, TouchPhase::Moved);
    EXPECT_NEAR(run.touches[3]->deltaPosition.x, 20.0f, 1e-3f) << "0.1 s of a 0.5 s drag over 100 px";
    // The release is due at 0.2 + 0.5 = 0.7 s, after frame 7, and so is recorded in frame 8, which
    // is index 7.
    EXPECT_EQ(run.touches[7]->phase, TouchPhase::Ended);
    EXPECT_NEAR(run.touches[7]->position.x, 200.0f, 1e-3f);
    EXPECT_FALSE(run.touches[8]);
    EXPECT_TRUE(run.script.IsDone());
}

TEST(TouchScriptTest, ARubGoesBackAndForthBetweenItsPoints)
{
    ScriptRun run(Parsed("0 rub 100 100 200 100 1.0 0.2\n"));
    run.Frames(14);
    std::vector<float> x;
    for (const auto& t : run.touches) {
        // The press and the release are left out, so x[0] is the first move.
        if (t && t->phase == TouchPhase::Moved) {
            x.push_back(t->position.x);
        }
    }
    // The rub is timed from when it was due (0 s); its first move is sent after 0.2 s.
    ASSERT_GE(x.size(), 8u);
    // One way takes 0.2 s, two frames, so the finger covers 50 px a frame: at the far point after
    // 0.2 s, half-way back at 0.3 s, at the start at 0.4 s, and out again.
    const float expected[] = {200.0f, 150.0f, 100.0f, 150.0f, 200.0f, 150.0f};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NEAR(x[i], expected[i], 1e-2f) << "move " << i;
    }
    EXPECT_TRUE(run.script.IsDone());
}

TEST(TouchScriptTest, StepsDueDuringAGestureWaitForItsEnd)
{
    // The press is due at 0.1 s, while the drag lasts until 0.3 s, so it has to be held back and
    // neither dropped nor mixed into the drag.
    ScriptRun run(Parsed("0 drag 10 10 20 10 0.3\n0.1 press 300 300\n0.9 release\n"));
    run.Frames(12);
    int presses = 0;
    for (size_t i = 0; i < run.touches.size(); ++i) {
        const auto& t = run.touches[i];
        if (t && t->phase == TouchPhase::Began) {
            ++presses;
            if (presses == 2) {
                EXPECT_EQ(t->position, Vector2(300.0f, 300.0f));
                // A second press implies an earlier frame with the first one, so i is at least 1
                // and i - 1 is a valid index.
                ASSERT_TRUE(run.touches[i - 1]);
                EXPECT_EQ(run.touches[i - 1]->phase, TouchPhase::Ended) << "after the drag's release";
            }
        }
    }
    EXPECT_EQ(presses, 2);
    EXPECT_TRUE(run.script.IsDone());
    // The release at 0.9 s is recorded well before frame 12, so no finger may remain.
    EXPECT_FALSE(run.touches.back());
}

} // namespace
} // namespace voralind
