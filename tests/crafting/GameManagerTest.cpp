// The craft manager and its stage machine, driven by small stages that end when the
// test says so (the real stages follow the same contract).
// Ideas for future tests: Set() and Cancel() of the machine with real stages.
#include "crafting/CraftAnalytics.h"
#include "crafting/CraftRules.h"
#include "crafting/GameManager.h"
#include "crafting/StartGameState.h"
#include "data/CraftingObjectSO.h"
#include "platform/Core.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/sdk/Analytics.h"
#include "progress/MegaGameData.h"
#include "surface/PaintingObject.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

// A working stage that routes like the real one of its name and pays like it.
class TestStage : public GameState {
public:
    std::string name;
    // Borrowed from the fixture and shared by the six stages, so the lines of different stages
    // stand in the order in which they happened. It must be set before the first Enter.
    std::vector<std::string>* journal = nullptr;
    // Picks the stage that follows. Left empty, as for Finish, NextState returns null and the
    // craft ends.
    std::function<GameState*(TestStage&)> route;
    int bonus = 0;           // what its progress bar paid
    // Negative means the stage traces nothing. 0 is a real score and is written to the params.
    float score = -1.0f;     // cutting/painting: the traced score
    int stoveStars = 0;      // baking
    bool writesOrder = false; // finish
    // Kept from Enter, because NextState gets no argument. A stage must therefore be entered
    // before it is left.
    GameStateParams* params = nullptr;

    void Enter(GameStateParams* p) override
    {
        params = p;
        journal->push_back("enter " + name);
    }
    GameState* NextState() override
    {
        journal->push_back("exit " + name);
        // Finish is left without a report, so a craft reports the end of its working stages and
        // nothing after them.
        if (name != "Finish") {
            CraftAnalytics::LogStageComplete(name);
        }
        // Baking and Finish pay nothing, not even the flat amount, whatever their bonus says.
        if (name != "Baking" && name != "Finish") {
            params->AddMoney(bonus + CraftRules::FlatStageMoney);
        }
        // SetStars replaces what an earlier stage wrote, so a painting score overrides the cutting
        // score.
        if (score >= 0.0f) {
            params->SetStars(score);
        }
        // Baking does not replace the stars but settles them: it reads the traced score and writes
        // back the mean with the stove's stars. A score of 3 and a stove result of 2 give 2.5.
        if (stoveStars > 0) {
            params->SetStars(CraftRules::StarsAfterBaking(params->Stars(), stoveStars));
        }
        // The route runs last, after money and stars are in the params, so a route may read them.
        return route ? route(*this) : nullptr;
    }
};

// Holds everything a craft touches. The order of calls is Design, then any order in MegaGameData,
// then Build, because Build steps the scene and the manager picks its design there.
class GameManagerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The current order is static state, so it is cleared here and again in TearDown. An order
        // left by one test would otherwise replace the next test's default design.
        MegaGameData::Reset();
        analytics = std::make_shared<RecordingAnalytics>();
        // The fixture keeps its own pointer to the same recorder, and so can read the events the
        // crafting code sends.
        Analytics::SetService(analytics);
    }
    void TearDown() override
    {
        Analytics::SetService(nullptr);
        MegaGameData::Reset();
        GameTest::TearDown();
    }

    // Edge and symmetry decide on the shaping stage, painting on the painting stage. The paint
    // colour and the name stay fixed, so tests can expect them literally.
    void Design(EdgeTypeEnum edge, int symmetry, bool painting)
    {
        design.CreateSelfFull("Plates/None.tmpl", "", "", {}, edge, {0.9f, 0.8f, 0.7f, 0.0f}, symmetry, painting);
        design.SetName("Plate_07");
    }

    // The workshop in miniature: plate, manager, start state and the six stages.
    void Build(bool withSurface = true)
    {
        // May run several times in one test. Each run assigns the stage pointers anew, so a
        // pointer copied before a second Build must not be used after it.
        LoadScene([this, withSurface](Engine& e) {
            SceneObject* plate = e.CreateObject("Plate");
            plate->AddComponent<SkinnedMeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Plate"));
            SceneObject* states = e.CreateObject("States");
            // Makes one stage on the shared States object and hands it the fixture's journal. Its
            // route is added below, where one is needed.
            auto stage = [&](const char* n) {
                auto* s = states->AddComponent<TestStage>();
                s->name = n;
                s->journal = &journal;
                return s;
            };
            molding = stage("Molding");
            shaping = stage("Shaping");
            cutting = stage("Cutting");
            painting = stage("Painting");
            baking = stage("Baking");
            finish = stage("Finish");
            // The routes capture the fixture and read its stage pointers when they are called.
            // They take the design from the params, not from the fixture, so an order's design
            // steers the craft too.
            molding->route = [this](TestStage& s) -> GameState* {
                return CraftRules::ShapesRim(*s.params->CraftingObject()) ? shaping : cutting;
            };
            shaping->route = [this](TestStage&) -> GameState* { return cutting; };
            cutting->route = [this](TestStage& s) -> GameState* {
                return CraftRules::Paints(*s.params->CraftingObject()) ? painting : baking;
            };
            painting->route = [this](TestStage&) -> GameState* { return baking; };
            baking->route = [this](TestStage&) -> GameState* { return finish; };
            auto* start = states->AddComponent<StartGameState>();
            start->SetNextState(molding);
            manager = e.CreateObject("GameManager")->AddComponent<GameManager>();
            manager->SetPlate(plate);
            // Left out, the manager has no surface type to add to the plate, which is the case one
            // test below is about.
            if (withSurface) {
                manager->UsePlateSurface<PaintingObject>();
            }
            manager->SetStartState(start);
            // This is the fallback design. One found in the current order takes its place.
            manager->SetPlateCrafting(&design);
        });
        Step(); // GameManager starts the craft
    }
    void Finish() { manager->Next(); }

    // The manager works with the address of this object, not with a copy, so it has to stay in
    // place during the craft.
    CraftingObjectSO design;
    std::vector<std::string> journal;
    std::shared_ptr<RecordingAnalytics> analytics;
    GameManager* manager = nullptr;
    TestStage* molding = nullptr;
    TestStage* shaping = nullptr;
    TestStage* cutting = nullptr;
    TestStage* painting = nullptr;
    TestStage* baking = nullptr;
    TestStage* finish = nullptr;
};

TEST_F(GameManagerTest, StartGivesThePlateItsPaintSurfaceAndEntersMolding)
{
    Design(EdgeTypeEnum::NONE, 6, true);
    Build();
    ASSERT_EQ(GameManager::Instance(), manager);
    // The start state writes no line of its own, so a single entry shows that it passed control on
    // to molding within the first step.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Molding"}));
    auto* surface = manager->Plate()->GetComponent<PaintingObject>();
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(surface->MainTex(), nullptr);
    EXPECT_EQ(surface->MainTex()->Width(), 2048);
    EXPECT_EQ(surface->NormalTex()->Height(), 2048);
    // The paint texture begins in the design's colour, alpha 0 included, rather than in white.
    EXPECT_EQ(surface->MainTex()->GetPixel32(100, 100), Color32::FromColor({0.9f, 0.8f, 0.7f, 0.0f}));
    EXPECT_EQ(surface->NormalTex()->GetPixel32(2047, 0), (Color32{255, 255, 255, 0}));
    Material& material = *manager->Plate()->GetComponent<SkinnedMeshRenderer>()->Material();
    // The design's colour sits in the texture, while the material's own colour is white.
    EXPECT_EQ(material.GetColor("_MainColor"), Color::White());
    EXPECT_EQ(material.GetTexture("_MainTex"), surface->MainTex());
    EXPECT_EQ(material.GetTexture("_HeightTex"), surface->NormalTex());
    ASSERT_NE(manager->Params(), nullptr);
    // TestStage::Enter leaves the state in the params alone, so it still reads START although
    // molding has been entered.
    EXPECT_EQ(manager->Params()->CurrentState(), GameStateEnum::START);
    EXPECT_EQ(manager->Params()->PlateName(), "Plate_07");
}

TEST_F(GameManagerTest, RoutesThroughTheOptionalStagesByDesign)
{
    struct Case {
        EdgeTypeEnum edge;
        int symmetry;
        bool painting;
        std::vector<std::string> stages;
    };
    // Shaping needs both a rim and a suitable symmetry: NONE skips it, and so does WAVY with 9,
    // while 8 and 4 are shaped. The last case has no painting and goes from cutting to baking.
    const Case cases[] = {
        {EdgeTypeEnum::NONE, 6, true, {"Molding", "Cutting", "Painting", "Baking", "Finish"}},
        {EdgeTypeEnum::WAVY, 8, true, {"Molding", "Shaping", "Cutting", "Painting", "Baking", "Finish"}},
        {EdgeTypeEnum::WAVY, 9, true, {"Molding", "Cutting", "Painting", "Baking", "Finish"}},
        {EdgeTypeEnum::ROUND, 4, false, {"Molding", "Shaping", "Cutting", "Baking", "Finish"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "edge " << int(c.edge) << " symmetry " << c.symmetry);
        // The journal outlives the scene, so the lines of the previous case have to go before the
        // next craft starts.
        journal.clear();
        Design(c.edge, c.symmetry, c.painting);
        Build();
        // Build has already entered the first stage, so a route of five stages takes four calls.
        for (size_t i = 0; i + 1 < c.stages.size(); ++i) {
            manager->Next();
        }
        std::vector<std::string> entered;
        for (const std::string& line : journal) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. The 6 below is the length of "enter " with its space.
            if (line.rfind("enter ", 0) == 0) {
                entered.push_back(line.substr(6));
            }
        }
        EXPECT_EQ(entered, c.stages);
    }
}

TEST_F(GameManagerTest, StagesCarryMoneyAndStarsToTheFinish)
{
    Design(EdgeTypeEnum::WAVY, 6, true);
    Build();
    molding->bonus = 15;
    shaping->bonus = 5;
    cutting->bonus = 0;
    cutting->score = 0.0f;
    painting->bonus = 15;
    painting->score = 3.0f; // replaces the cutting score
    baking->stoveStars = 2;
    for (int i = 0; i < 5; ++i) {
        manager->Next();
    }
    // Each stage before baking pays its bonus plus the flat 10: molding 25, shaping 15, cutting
    // 10, painting 25. Baking adds nothing, so the sum is 75.
    EXPECT_EQ(manager->Params()->Money(), 25 + 15 + 10 + 25);
    // The painting score of 3 and the stove's 2 have the mean 2.5. Had the cutting score of 0
    // survived, the result would be 1.
    EXPECT_FLOAT_EQ(manager->Params()->Stars(), 2.5f);
    // Order stars are whole, and the half star is rounded up.
    EXPECT_EQ(CraftRules::OrderStars(manager->Params()->Stars()), 3);
    EXPECT_EQ(manager->StateMachine()->Current(), finish);
}

TEST_F(GameManagerTest, StarsAtBakingAreTheMeanKeptWithinOneToThree)
{
    struct Case {
        float traced;
        int stove;
        float settled;
        int order;
    };
    // The first case has a mean of 0.5 and is raised to 1. The fourth shows that order stars round
    // up and not to the nearest: 1.1 becomes 2. A whole mean such as 2.0 stays as it is.
    const Case cases[] = {{0.0f, 1, 1.0f, 1}, {3.0f, 2, 2.5f, 3}, {3.0f, 3, 3.0f, 3}, {1.2f, 1, 1.1f, 2}, {2.0f, 2, 2.0f, 2}};
    for (const Case& c : cases) {
        const float settled = CraftRules::StarsAfterBaking(c.traced, c.stove);
        EXPECT_FLOAT_EQ(settled, c.settled) << c.traced << " + " << c.stove;
        EXPECT_EQ(CraftRules::OrderStars(settled), c.order) << c.traced << " + " << c.stove;
    }
}

TEST_F(GameManagerTest, NextAfterTheEndChangesNothing)
{
    Design(EdgeTypeEnum::NONE, 6, false);
    Build();
    // Without a rim or painting, three calls are enough to reach the finish.
    for (int i = 0; i < 3; ++i) {
        manager->Next(); // to cutting, baking, finish
    }
    ASSERT_EQ(manager->StateMachine()->Current(), finish);
    manager->Next(); // the finish stage ends the craft
    EXPECT_EQ(manager->StateMachine()->Current(), nullptr);
    // Taken after the finish has written its exit line, so a further exit or enter would show as a
    // difference.
    const auto before = journal;
    const int money = manager->Params()->Money();
    manager->Next();
    manager->Next();
    EXPECT_EQ(journal, before);
    EXPECT_EQ(manager->Params()->Money(), money);
}

TEST_F(GameManagerTest, TheCurrentOrdersDesignReplacesTheDefault)
{
    Design(EdgeTypeEnum::NONE, 6, true);
    CraftingObjectSO ordered;
    // Differs from the default in its rim: WAVY with 5 is shaped, whereas NONE would go straight
    // to cutting. The stage entered after molding thus tells which design was used.
    ordered.CreateSelfFull("Plates/None.tmpl", "", "", {}, EdgeTypeEnum::WAVY, {0.5f, 0.5f, 0.5f, 0.0f}, 5, true);
    ordered.SetName("Plate_03");
    auto order = std::make_shared<CraftingPlateInfo>();
    order->CraftingObjectSo = &ordered;
    // Must come before Build, since the manager looks for the order when it starts the craft.
    MegaGameData::SetPlateInfo(order);
    Build();
    EXPECT_EQ(manager->Params()->CraftingObject(), &ordered);
    manager->Next();
    EXPECT_EQ(journal.back(), "enter Shaping");
    ASSERT_FALSE(analytics->events.empty());
    // Calling Next has also reported the end of molding, but the start event was sent first and so
    // has index 0.
    EXPECT_EQ(analytics->events[0].name, "Craft Started");
    EXPECT_EQ(analytics->events[0].parameters, (AnalyticsParameters{{"PlateName", "Plate_03"}}));
}

TEST_F(GameManagerTest, WithoutAnOrderTheDefaultIsCraftedAndAnalyticsFailuresDoNotStopIt)
{
    Design(EdgeTypeEnum::NONE, 6, true);
    Build();
    EXPECT_EQ(manager->Params()->CraftingObject(), &design);
    EXPECT_TRUE(analytics->events.empty()) << "no order to name the plate: the start event is dropped";
    // The two kinds of report differ here: a dropped start event leaves no message, while a failed
    // stage report below leaves one for each stage.
    EXPECT_EQ(_log.Count(LogLevel::Message), 0) << "silently";
    for (int i = 0; i < 4; ++i) {
        manager->Next();
    }
    EXPECT_EQ(manager->StateMachine()->Current(), finish) << "the craft went on";
    EXPECT_TRUE(analytics->events.empty());
    // Shaping is missing because the design has no rim, and Finish because it has been entered but
    // not left.
    for (const char* stage : {"Molding", "Cutting", "Painting", "Baking"}) {
        EXPECT_TRUE(_log.Contains(LogLevel::Message, std::string("Could not report the end of the stage ") + stage))
            << stage;
    }
}

TEST_F(GameManagerTest, WithoutASurfaceToAddThePlateStaysBareAndTheCraftStillStarts)
{
    Design(EdgeTypeEnum::NONE, 6, true);
    Build(false);
    EXPECT_EQ(manager->Plate()->GetComponent<PaintingObject>(), nullptr);
    // A missing surface is logged as an error but does not stop the start: molding is entered as
    // usual.
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "The workshop has no paint surface for the plate"));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Molding"}));
}

TEST_F(GameManagerTest, StageEventsNameTheOrdersPlate)
{
    Design(EdgeTypeEnum::NONE, 6, false);
    auto order = std::make_shared<CraftingPlateInfo>();
    order->CraftingObjectSo = &design;
    MegaGameData::SetPlateInfo(order);
    Build();
    manager->Next();
    // The start event comes first, the end of molding second. The size is asserted because the
    // lines below index into the list.
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[1].name, "StageComplete");
    EXPECT_EQ(analytics->events[1].parameters,
              (AnalyticsParameters{{"StageName", "Molding"}, {"PlateName", "Plate_07"}}));
}

} // namespace
} // namespace voralind::testing
