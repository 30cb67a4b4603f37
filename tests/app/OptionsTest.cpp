// The command line: every option, and the errors a player can make.
#include "app/Options.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

TEST(OptionsTest, ParsesEveryOption)
{
    std::string error;
    const auto o = ParseOptions({"--headless", "--frames", "120", "--fixed-dt", "0.02", "--seed", "7", "--save-dir",
                                 "/tmp/v", "--screenshot", "/tmp/shot.png", "--demo", "renderer"},
                                error);
    // ASSERT ends the test here with the parser's message, because the lines below dereference o.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_FLOAT_EQ(o->fixedDeltaSeconds, 0.02f);
    // hasSeed tells a given seed from none, so no seed value has to be set aside to mean absent.
    EXPECT_TRUE(o->hasSeed);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->saveDir, "/tmp/v");
    EXPECT_EQ(o->screenshotPath, "/tmp/shot.png");
    EXPECT_EQ(o->demo, "renderer");
}

TEST(OptionsTest, ParsesTheSceneTheDesignAndTheTouchScript)
{
    std::string error;
    const auto o = ParseOptions({"--scene", "1", "--design", "Plate_01", "--script", "touches.txt"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->scene, 1);
    EXPECT_EQ(o->design, "Plate_01");
    EXPECT_EQ(o->scriptPath, "touches.txt");
    const auto d = ParseOptions({}, error);
    // -1 cannot be asked for, since the parser refuses "--scene -1", so it clearly marks a scene
    // that was not given.
    EXPECT_EQ(d->scene, -1) << "the store unless asked";
    EXPECT_TRUE(d->design.empty());
}

TEST(OptionsTest, ParsesTheAutoplayAndItsStopPoint)
{
    std::string error;
    const auto o = ParseOptions({"--headless", "--autoplay", "3", "--autoplay-stop", "cutting-half"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->autoplay, 3);
    EXPECT_EQ(o->autoplayStop, "cutting-half");
    // The stop point comes from a fixed set of names: these and cutting-half pass, while "firing"
    // is refused in the bad arguments below.
    for (const char* at : {"advert", "painted", "baking", "presenting"}) {
        const auto stop = ParseOptions({"--headless", "--autoplay", "1", "--autoplay-stop", at}, error);
        ASSERT_TRUE(stop) << error;
        EXPECT_EQ(stop->autoplayStop, at);
    }
    const auto d = ParseOptions({}, error);
    // 0 stands for no autoplay and is refused as a typed value, so the option cannot be given and
    // still mean off.
    EXPECT_EQ(d->autoplay, 0) << "the player plays unless asked";
    EXPECT_TRUE(d->autoplayStop.empty());
}

TEST(OptionsTest, DefaultsRunUntilClosedOnTheHostsClock)
{
    std::string error;
    const auto o = ParseOptions({}, error);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless);
    EXPECT_EQ(o->frames, -1);
    // 0 selects the host's clock. As "--fixed-dt 0" is an error, a fixed step that was asked for
    // is never mistaken for this default.
    EXPECT_EQ(o->fixedDeltaSeconds, 0.0f);
    EXPECT_FALSE(o->hasSeed);
    EXPECT_TRUE(o->screenshotPath.empty());
    EXPECT_TRUE(o->demo.empty());
}

TEST(OptionsTest, RejectsBadArgumentsWithALineSayingWhy)
{
    struct Case {
        std::vector<std::string> args;
        // A fragment to look for, not the whole message, so the wording around it may change
        // without breaking the test.
        std::string errorPart;
    };
    // Covers a missing value, text that is no number, a number out of range, an empty name and
    // unknown options. A seed of 1.5 must be refused, not cut down to 1.
    const Case cases[] = {
        {{"--frames"}, "--frames needs"},
        {{"--frames", "ten"}, "\"ten\""},
        {{"--frames", "-3"}, "--frames"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--fixed-dt", "abc"}, "\"abc\""},
        {{"--seed", "1.5"}, "--seed"},
        {{"--save-dir", ""}, "--save-dir"},
        {{"--screenshot"}, "--screenshot needs"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--demo"}, "--demo needs"},
        {{"--demo", "physics"}, "Unknown demo \"physics\""},
        {{"--scene", "-1"}, "--scene needs a scene number"},
        {{"--scene", "one"}, "\"one\""},
        {{"--design", ""}, "--design needs a design name"},
        {{"--script"}, "--script needs"},
        {{"--autoplay", "0"}, "--autoplay needs a number of orders"},
        {{"--autoplay", "many"}, "\"many\""},
        {{"--autoplay-stop", "firing"}, "--autoplay-stop needs"},
        {{"--fly"}, "Unknown option \"--fly\""},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the one before cannot satisfy the search
        // below.
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

} // namespace
} // namespace voralind
