// The touch-panel shadow's menu panel: its body and scroll bar, the shadow
// item factory with creators the tests register, and the parameter
// entry's sideways stepping.
#include "MenuWidgetTestSupport.h"
#include "ScrollableSysMenuKeys.h"

#include "MenuResManagerStub.h"
#include "ScopedShadowCreators.h"
#include "UGestureInfo.h"
#include "UOnOffItemData.h"
#include "UParamItemData.h"
#include "UScrollablePanelBody.h"
#include "UStaticItemData.h"
#include "UTouchpadGradShadowPanel.h"
#include "UTouchpadPanelCmdItem.h"
#include "UTouchpadPanelCmdItemCreator.h"
#include "UTouchpadPanelOnOffItem.h"
#include "UTouchpadPanelOnOffItemCreator.h"
#include "UTouchpadPanelParamItem.h"
#include "UTouchpadPanelParamItemCreator.h"
#include "UTouchpadShadowCreatorManager.h"
#include "UTouchpadShadowItemFactory.h"
#include "UUltraCtrlFactory4Img.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// One event of a gesture: its flags and its step from the previous point.
struct ShadowMenuGestureStep
{
    int flags;
    short dx;
    short dy;
};

// Hands the entry one gesture record per step, each starting where the
// previous one ended.
void ShadowMenuDrag(UTouchpadPanelParamItem* entry, const std::vector<ShadowMenuGestureStep>& steps)
{
    short x = 100;
    short y = 10;
    for (const ShadowMenuGestureStep& s : steps)
    {
        UGestureInfo info{};
        info.Flags = s.flags | 4;
        info.PrevX = x;
        info.PrevY = y;
        x = static_cast<short>(x + s.dx);
        y = static_cast<short>(y + s.dy);
        info.CurX = x;
        info.CurY = y;
        UMessage msg = WidgetMessages::Make(0x100103D, 0, reinterpret_cast<intptr_t>(&info));
        entry->TPGesture(&msg);
    }
}

// The steps queued since the last call.
std::vector<long long> ShadowMenuSteps()
{
    std::vector<long long> steps;
    for (const UStandardUi& e : UiQueueReader::Take())
        steps.push_back(e.amount);
    return steps;
}
} // namespace

class TouchpadShadowMenuTest : public MenuWidgetTest
{
protected:
    void SetUp() override
    {
        MenuWidgetTest::SetUp();
        SetScrollableSysMenuKeys(m_Keys);
        m_Keys.Set("ScrollBarSize", "25");
        m_pManager = std::make_unique<MenuResManagerStub>();
        m_pSavedTouchFactory = RudevUrudev::GetTouchpadCtrlFactory();
        RudevUrudev::SetTouchpadCtrlFactory(UUltraCtrlFactory4Img::Instance());
        // The program's shadow creators step aside for the tests' own.
        m_pCreators = std::make_unique<ScopedShadowCreators>();
        ShadowMenuSteps();
    }
    void TearDown() override
    {
        m_pCreators.reset();
        MenuWidgetTest::TearDown();
        RudevUrudev::SetTouchpadCtrlFactory(m_pSavedTouchFactory);
        m_pManager.reset();
    }

    // A package of a command, a parameter and an on/off entry.
    UElemPackagetData* MixedEntries()
    {
        auto* package = new UElemPackagetData(nullptr);
        m_Del.Add(1, "Cmd");
        m_Del.Add(2, "Param");
        m_Del.Add(3, "OnOff");
        package->Append(new UCmdItemData(1, false, nullptr, &m_Del));
        auto* param = new UParamItemData(2, nullptr, &m_Del);
        param->SetParamToIcon(true);
        param->SetIsChildOfTitle(true);
        package->Append(param);
        auto* onOff = new UOnOffItemData(3, nullptr, &m_Del);
        package->Append(onOff);
        // Set after the package has prepared the entry.
        onOff->SetNeedtoRemainSpace(true);
        return package;
    }
    UTouchpadPanelParamItem* MakeParamEntry(short width)
    {
        auto* entry = new UTouchpadPanelParamItem(m_pParent, -1, 7, nullptr);
        entry->SetWidth(width);
        return entry;
    }

    std::unique_ptr<MenuResManagerStub> m_pManager;
    std::unique_ptr<ScopedShadowCreators> m_pCreators;
    UCtrlAbstractFactory* m_pSavedTouchFactory = nullptr;
};

// The panel's body is the shadow's own, with a scroll bar of 10 whatever
// the layout says, and its entries come from the shadow's creators.
TEST_F(TouchpadShadowMenuTest, PanelBuildsTouchEntries)
{
    auto* panel = new UTouchpadGradShadowPanel(m_pParent, -1, 0, 0, 0, 0);
    panel->Init(Data(MixedEntries()), nullptr);
    ASSERT_NE(nullptr, panel->GetBody());
    EXPECT_STREQ("UScrollablePanelBody", panel->GetBody()->GetClassName());
    EXPECT_EQ(10, panel->GetBody()->GetScrollbarSize());
    EXPECT_EQ(UUltraCtrlFactory4Img::Instance(), panel->GetBody()->GetCtrlFactory());
    std::vector<std::string> classes;
    for (UMenuElement* e : panel->GetBody()->GetBodyItemList())
    {
        ASSERT_NE(nullptr, e);
        classes.push_back(dynamic_cast<UObject*>(e)->GetClassName());
        EXPECT_EQ(panel->GetBody(), dynamic_cast<UObject*>(e)->Parent()) << classes.back();
    }
    EXPECT_EQ((std::vector<std::string>{"UTouchpadPanelCmdItem", "UTouchpadPanelParamItem",
                                        "UTouchpadPanelOnOffItem"}),
              classes);
    EXPECT_EQ(std::vector<std::string>{}, Checks());
}

// Each creator hands over the record's values; the factory sets the
// keep-space flag, gives null for null data and, reported, for a kind
// without a creator.
TEST_F(TouchpadShadowMenuTest, FactoryAndCreators)
{
    UElemPackagetData* package = MixedEntries();
    Data(package);
    UTouchpadShadowItemFactory* factory = UTouchpadShadowItemFactory::Instance();
    std::vector<std::unique_ptr<UMenuElement>> made;
    for (int i = 0; i < 3; ++i)
    {
        auto* data = dynamic_cast<UElemData*>(package->GetChildAt(i));
        ASSERT_NE(nullptr, data);
        made.emplace_back(factory->CreateItem(m_pParent, data));
        ASSERT_NE(nullptr, made.back());
        EXPECT_EQ(101 + i, dynamic_cast<UMenuItemElem*>(made.back().get())->GetType());
        EXPECT_EQ(i + 1, made.back()->GetItemId());
        EXPECT_EQ(m_pParent, dynamic_cast<UObject*>(made.back().get())->Parent());
        EXPECT_EQ(i == 2, made.back()->GetNeedtoRemainSpace());
    }
    auto* param = dynamic_cast<UTouchpadPanelParamItem*>(made[1].get());
    EXPECT_TRUE(param->BeParamToIcon());
    EXPECT_TRUE(param->GetIsChildOfTitle());
    EXPECT_EQ(0, param->GetDragDistance());
    EXPECT_EQ(0, dynamic_cast<UTouchpadPanelOnOffItem*>(made[2].get())->GetDragDistance());
    EXPECT_EQ(std::vector<std::string>{}, Checks());

    EXPECT_EQ(nullptr, factory->CreateItem(m_pParent, nullptr));
    UStaticItemData unregistered;
    EXPECT_EQ(nullptr, factory->CreateItem(m_pParent, &unregistered));
    EXPECT_EQ(1u, Checks().size()) << "the registry reports the kind without a creator";
}

// Sideways stepping in entries 200 wide (step 20) and one narrower than 10.
TEST_F(TouchpadShadowMenuTest, SidewaysStepping)
{
    struct Case
    {
        const char* name;
        short width;
        std::vector<ShadowMenuGestureStep> steps;
        std::vector<long long> issued;
        int distance;
    };
    const Case cases[] = {
        {"15 then 10 right", 200, {{1, 0, 0}, {0, 15, 0}, {0, 10, 0}}, {1}, 5},
        {"reversal starts afresh", 200, {{0, 15, 0}, {0, -8, 0}}, {}, -8},
        {"reversal reaches the left step", 200, {{0, 15, 0}, {0, -25, 0}}, {-1}, -5},
        {"two steps in one move keep the remainder", 200, {{0, 45, 0}}, {1}, 5},
        {"mostly vertical moves", 200, {{0, 15, 0}, {0, 10, 12}, {0, -3, 30}}, {}, 15},
        {"the last event clears", 200, {{0, 15, 0}, {2, 10, 0}}, {}, 0},
        {"the first event clears", 200, {{0, 15, 0}, {1, 10, 0}, {0, 10, 0}}, {}, 10},
        {"narrow entry never steps", 9, {{0, 30, 0}, {0, 30, 0}}, {}, 60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<UTouchpadPanelParamItem> entry(MakeParamEntry(c.width));
        ShadowMenuDrag(entry.get(), c.steps);
        EXPECT_EQ(c.issued, ShadowMenuSteps());
        EXPECT_EQ(c.distance, entry->GetDragDistance());
    }
}
