// The small visibility components and the availability badge base.
#include "platform/Core.h"
#include "tests/support/GameTest.h"
#include "ui/BaseActionAvailableButtonUI.h"
#include "ui/HideChild.h"
#include "ui/InGamePanelType.h"
#include "ui/ObjectActivator.h"
#include "ui/ShowConfirmPanel.h"
#include "ui/StorePanelType.h"
#include "ui/StoreRewardPanelType.h"

namespace voralind::testing {
namespace {

class VisibilityTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // An empty scene is loaded first, and each test then creates its own objects in it.
        LoadScene([](Engine&) {});
    }
};

TEST_F(VisibilityTest, ObjectActivatorShowsAndHidesItsListInOrder)
{
    std::vector<std::string> order;
    class Note : public Component {
    public:
        Note(std::vector<std::string>* o, std::string n) : _o(o), _n(std::move(n)) {}

    protected:
        void OnEnable() override { _o->push_back("on " + _n); }
        void OnDisable() override { _o->push_back("off " + _n); }

    private:
        std::vector<std::string>* _o;
        std::string _n;
    };
    ObjectActivator* activator = SceneObject::Create("activator")->AddComponent<ObjectActivator>();
    for (const char* name : {"a", "b", "c"}) {
        SceneObject* o = SceneObject::Create(name);
        // The object is switched off before Note is added, so the first entry in the list comes
        // from the activator and not from the component being added.
        o->SetActive(false);
        o->AddComponent<Note>(&order, name);
        activator->objects.emplace_back(o);
    }
    // The null goes between a and b, so the entries for b and c prove that the loop carries on
    // past it.
    activator->objects.insert(activator->objects.begin() + 1, nullptr); // a missing entry is skipped
    activator->OnShowObjects();
    activator->OnHideObjects();
    // Hiding goes through the list in the same direction as showing, not in reverse.
    EXPECT_EQ(order, (std::vector<std::string>{"on a", "on b", "on c", "off a", "off b", "off c"}));
}

TEST_F(VisibilityTest, HideChildSetsOnlyItsChild)
{
    SceneObject* swatch = SceneObject::Create("swatch");
    SceneObject* mark = SceneObject::Create("mark", &swatch->GetTransform());
    HideChild* hide = swatch->AddComponent<HideChild>();
    hide->child = mark;
    hide->SetVisible(false);
    EXPECT_FALSE(mark->ActiveSelf());
    EXPECT_TRUE(swatch->ActiveSelf());
    hide->SetVisible(true);
    EXPECT_TRUE(mark->ActiveSelf());
    hide->child = nullptr;
    hide->SetVisible(false); // nothing to do, nothing breaks
}

TEST_F(VisibilityTest, ShowConfirmPanelTogglesItsOwnObject)
{
    ShowConfirmPanel* confirm = SceneObject::Create("confirm")->AddComponent<ShowConfirmPanel>();
    // Hiding comes first because a new object is already active. OnShow is then called directly on
    // the inactive object, so it must work without the component receiving any updates.
    confirm->OnHide();
    EXPECT_FALSE(confirm->GameObject().ActiveSelf());
    confirm->OnShow();
    EXPECT_TRUE(confirm->GameObject().ActiveSelf());
}

class TestBadge : public BaseActionAvailableButtonUI<StorePanelType> {
public:
    bool available = false;
    // The answer comes from a plain field, so the test exercises only what the base class does
    // with it.
    bool IsAvailable() override { return available; }
};

TEST_F(VisibilityTest, AvailabilityTogglesTheBadgeNeverTheButton)
{
    SceneObject* button = SceneObject::Create("shop button");
    SceneObject* badge = SceneObject::Create("badge", &button->GetTransform());
    TestBadge* ui = button->AddComponent<TestBadge>();
    ui->SetType(StorePanelType::Shop);
    ui->SetActionInfo(badge);
    ui->ShowAvailabilityInformation();
    // The badge is a child of the button, so switching off the button would hide the badge too.
    // Checking both objects' own flags tells the two cases apart.
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_TRUE(button->ActiveSelf());
    ui->available = true;
    ui->ShowAvailabilityInformation();
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_EQ(ui->Type(), StorePanelType::Shop);
}

// The names the "Could not find type {0}" line shows, value by value.
TEST(PanelTypeNameTest, MembersByNameAndUnknownValuesByNumber)
{
    const char* inGame[] = {"None", "Molding", "MoldingEdge", "Cutting", "Painting", "Bake", "Finish"};
    // Names are matched by position, so the enumerators must keep these values, counting up from 0
    // without gaps. Inserting one in the middle fails here even if every name is still right.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(EnumName(InGamePanelType(i)), inGame[i]);
    }
    const char* store[] = {"Main", "Shop", "Interior"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(EnumName(StorePanelType(i)), store[i]);
    }
    const char* reward[] = {"OrderComplete", "DayComplete", "Gift", "PlateComplete"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(EnumName(StoreRewardPanelType(i)), reward[i]);
    }
    // StorePanelType has names for 0 to 2 here, so 7 falls back to its number and a log line still
    // shows something useful.
    EXPECT_EQ(EnumName(StorePanelType(7)), "7");
}

} // namespace
} // namespace voralind::testing
