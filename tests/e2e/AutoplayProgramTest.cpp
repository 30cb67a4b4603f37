// The game program's autoplay mode as a player runs it: `voralind --headless --autoplay 2`
// crafts two orders in a row and prints a line for each, with the design, the stars, the
// coins and how long the craft took in game time; each craft's plate lands in the store.
#include "platform/Storage.h"
#include "tests/support/TempSaveFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace voralind::testing {
namespace {

struct CraftLine {
    int number = 0;
    int of = 0;
    int day = 0;
    int order = 0;
    std::string design;
    std::string outcome;
    float stars = 0.0f;
    int coins = 0;
    int diamonds = 0;
    double seconds = 0.0;
};

// Runs the program and gives its stdout (with its stderr too when asked), or nothing when
// it could not be started.
std::optional<std::string> RunProgram(const std::string& arguments, int& status, bool withErrors = false)
{
    const std::string launcher = VORALIND_PROGRAM_LAUNCHER;
    const std::string command = (launcher.empty() ? "" : launcher + " ") + VORALIND_PROGRAM + " " + arguments +
                                (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        return std::nullopt;
    }
    std::string out;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof(buffer), pipe)) {
        out.append(buffer, n);
    }
    status = ::pclose(pipe);
    return out;
}

// The lines "Craft 2 of 3: day 1 order 2, Plate_01 finished, stars 2.84, coins 75, diamonds 0,
// 101.3 s" (anything may follow). Read by hand: GCC's std::regex trips -Wmaybe-uninitialized in the sanitizer build.
std::vector<CraftLine> CraftLines(const std::string& out)
{
    std::vector<CraftLine> lines;
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);) {
        CraftLine craft;
        char design[64] = {};
        int used = 0;
        if (std::sscanf(line.c_str(), "Craft %d of %d: day %d order %d, %63s %n", &craft.number, &craft.of, &craft.day,
                        &craft.order, design, &used) != 5 ||
            used == 0) {
            continue;
        }
        craft.design = design;
        std::string rest = line.substr(size_t(used));
        for (const std::string outcome : {"finished", "stopped", "did not finish"}) {
            if (rest.starts_with(outcome)) {
                craft.outcome = outcome;
                rest.erase(0, outcome.size());
                break;
            }
        }
        if (!craft.outcome.empty() &&
            std::sscanf(rest.c_str(), ", stars %f, coins %d, diamonds %d, %lf s", &craft.stars, &craft.coins,
                        &craft.diamonds, &craft.seconds) == 4) {
            lines.push_back(craft);
        }
    }
    return lines;
}

TEST(AutoplayProgramTest, PlaysCraftsInARowAndPrintsEachOnesResults)
{
    TempSaveFolder save;
    int status = -1;
    const std::optional<std::string> out =
        RunProgram("--headless --autoplay 2 --seed 3 --design Plate_01 --save-dir " + save.Path().string(), status);
    ASSERT_TRUE(out) << "the program did not start";
    EXPECT_EQ(status, 0) << *out;
    const std::vector<CraftLine> lines = CraftLines(*out);
    ASSERT_EQ(lines.size(), 2u) << *out;
    for (int i = 0; i < 2; ++i) {
        const CraftLine& craft = lines[size_t(i)];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(craft.number, i + 1);
        EXPECT_EQ(craft.of, 2);
        EXPECT_EQ(craft.design, "Plate_01");
        EXPECT_EQ(craft.outcome, "finished");
        EXPECT_GE(craft.stars, 2.5f) << "a careful player's stars";
        EXPECT_LE(craft.stars, 3.0f);
        EXPECT_GT(craft.coins, 0);
        // Every stage takes real play, and the presentation alone is 4.3 s.
        EXPECT_GT(craft.seconds, 20.0);
        EXPECT_LT(craft.seconds, 600.0);
    }
    const std::filesystem::path plate = save.Path() / "Resources" / "Saves" / "Plate_01";
    for (const char* file : {"blankInfo.txt", "mainTex.png", "heightTex.png", "finishPlate.png"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(plate / file)) << file;
    }
    // The run ends as a player's quit does: what is kept at quit is kept.
    EXPECT_NE(save.Text("preferences.json").find("\"firstLaunch\":1"), std::string::npos) << save.Text("preferences.json");
}

TEST(AutoplayProgramTest, AStopPointEndsTheRunAtThatCraft)
{
    TempSaveFolder save;
    int status = -1;
    const std::optional<std::string> out = RunProgram(
        "--headless --autoplay 3 --seed 3 --autoplay-stop baking --save-dir " + save.Path().string(), status);
    ASSERT_TRUE(out);
    const std::vector<CraftLine> lines = CraftLines(*out);
    ASSERT_EQ(lines.size(), 1u) << *out;
    EXPECT_EQ(lines[0].outcome, "stopped");
    EXPECT_EQ(lines[0].design, "Plate_00");
    EXPECT_FALSE(std::filesystem::exists(save.Path() / "Resources" / "Saves" / "Plate_00"))
        << "nothing is saved before the finish";
}

// Headless, the desktop adverts run on frames and close themselves: the player who has
// finished three orders gets the interstitial after cutting, one with two does not, and
// both crafts end (the bot accepts the first start's consent dialog on the way).
TEST(AutoplayProgramTest, TheInterstitialComesAfterCuttingOnTheFourthOrderAndTheCraftGoesOn)
{
    struct Case {
        int finishedOrders;
        const char* stop;
        const char* outcome;
    };
    for (const Case c : {Case{3, "advert", "stopped"}, Case{2, "advert", "finished"}, Case{3, "", "finished"}}) {
        TempSaveFolder save;
        save.Write("UserInfo.json", "{\"_jsonVersion\":1,\"_completedOrders\":" + std::to_string(c.finishedOrders) + "}");
        int status = -1;
        const std::string stop = *c.stop ? std::string(" --autoplay-stop ") + c.stop : std::string();
        const std::optional<std::string> out =
            RunProgram("--headless --autoplay 1 --seed 2" + stop + " --save-dir " + save.Path().string(), status);
        ASSERT_TRUE(out);
        const std::vector<CraftLine> lines = CraftLines(*out);
        ASSERT_EQ(lines.size(), 1u) << *out;
        EXPECT_EQ(lines[0].outcome, c.outcome) << c.finishedOrders << " orders, stop \"" << c.stop << "\"";
        EXPECT_TRUE(save.Exists("consent.json")) << "the consent dialog was answered";
        EXPECT_TRUE(save.Exists("notifications.json"));
    }
}

TEST(AutoplayProgramTest, ASecondGameOnTheSameSaveFolderSaysSoAndLeavesItAlone)
{
    // Four games on one folder once lost 13 of 96 orders.
    TempSaveFolder save;
    std::string error;
    const std::optional<Storage::FolderLock> held = Storage::FolderLock::Acquire(&error);
    ASSERT_TRUE(held.has_value()) << error;
    int status = 0;
    const std::string output =
        RunProgram("--headless --autoplay 1 --save-dir " + save.Path().string(), status, true).value_or("");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << output;
    EXPECT_NE(output.find("another Voralind is playing with the save folder"), std::string::npos) << output;
    EXPECT_FALSE(save.Exists("UserInfo.json")) << "nothing written";
}

} // namespace
} // namespace voralind::testing
