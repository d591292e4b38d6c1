#include "MenuWidgetTestSupport.h"
#include "ScrollableSysMenuKeys.h"

#include "DelegateOracle.h"

#include "MenuLParam.h"
#include "MenuResManagerStub.h"
#include "UChildMessage.h"
#include "UCmdBtn.h"
#include "ULabel.h"
#include "UMenuMessages.h"
#include "UMenuResApplicant.h"
#include "UMultiEncoderResApplicant.h"
#include "UScrollableMenuBody.h"
#include "UScrollableSysMenu.h"
#include "USysMenuTitle.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kExpandMessage = 0x100007F;

// The place of a part relative to the panel: y and height.
std::vector<int> RowOf(const UGraphObject* panel, const UGraphObject* part)
{
    if (part == nullptr)
        return {-1, -1};
    return {part->GetBoundRect().Top() - panel->GetBoundRect().Top(), part->GetHeight()};
}
} // namespace

class ScrollableSysMenuTest : public MenuWidgetTest
{
protected:
    void SetUp() override
    {
        MenuWidgetTest::SetUp();
        SetScrollableSysMenuKeys(m_Keys);
        m_pManager = std::make_unique<MenuResManagerStub>();
    }
    void TearDown() override
    {
        UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->SetMenuExpandable(m_bExpandable);
        MenuWidgetTest::TearDown();
        m_pManager.reset();
    }

    // Menu data of the entries, with a header (a named body) and a bottom
    // entry when asked.
    UCascadingMenuData* MenuData(std::initializer_list<int64_t> ids, bool header, bool bottom)
    {
        UCascadingMenuData* data = Data(Entries(ids, header ? "Menu" : nullptr));
        if (bottom)
            data->SetFooterSpec(Entries({90}));
        return data;
    }
    UScrollableSysMenu* MakePanel(UCascadingMenuData* data)
    {
        auto* panel = new UScrollableSysMenu(m_pParent, -1, 0, 0, 0, 0);
        panel->Init(data, nullptr);
        return panel;
    }
    static int64_t BodyCurrent(const UScrollableSysMenu* panel)
    {
        const UMenuElement* e = panel->GetBody()->GetCurMenuItem();
        return e != nullptr ? e->GetItemId() : -1;
    }
    static void Turn(UScrollableSysMenu* panel, int steps)
    {
        UMessage turn = WidgetMessages::EncoderRotation(steps < 0 ? 3 : 2, steps < 0 ? -steps : steps);
        panel->HandleMessage(&turn);
    }

    std::unique_ptr<MenuResManagerStub> m_pManager;
    bool m_bExpandable = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetMenuExpandable();
};

// Title, line, body, bottom elements and banner; the body gives up what
// the panel cannot hold; a limit of 0 or less gives the body no height.
TEST_F(ScrollableSysMenuTest, HeightsStackUpToTheShadowPanelLimit)
{
    struct Case
    {
        const char* name;
        int rows;
        bool header;
        const char* limit;
        std::vector<int> title, line, body, bottom, banner;
        int height;
        std::vector<std::string> checks;
    };
    const std::vector<Case> cases = {
        {"fits", 3, true, "400", {0, 30}, {30, 2}, {32, 60}, {92, 20}, {112, 10}, 122, {}},
        {"taller than the limit", 10, true, "150", {0, 30}, {30, 2}, {32, 88}, {120, 20}, {140, 10}, 150, {}},
        {"no header", 3, false, "400", {-1, -1}, {-1, -1}, {0, 60}, {60, 20}, {80, 10}, 90, {}},
        {"no room for the body", 3, true, "50", {0, 30}, {30, 2}, {32, 0}, {32, 20}, {52, 10}, 50,
         {"0<scrollable_h_limited"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Asserts.Clear();
        m_Keys.Set("ShadowPanelMaxHeight", c.limit);
        std::vector<int64_t> ids;
        auto* package = new UElemPackagetData(c.header ? "Menu" : nullptr);
        for (int i = 1; i <= c.rows; ++i)
        {
            m_Del.Add(i, ("E" + std::to_string(i)).c_str());
            package->Append(new UCmdItemData(i, false, nullptr, &m_Del));
        }
        UCascadingMenuData* data = Data(package);
        data->SetFooterSpec(Entries({90}));
        UScrollableSysMenu* panel = MakePanel(data);
        EXPECT_EQ(c.title, RowOf(panel, panel->GetTitle()));
        EXPECT_EQ(c.line, RowOf(panel, panel->GetTitleLine()));
        EXPECT_EQ(c.body, RowOf(panel, panel->GetBody()));
        ASSERT_EQ(1u, panel->GetBottomItems().size());
        EXPECT_EQ(c.bottom, RowOf(panel, panel->GetBottomItems()[0]));
        EXPECT_EQ(c.banner, RowOf(panel, panel->GetBottomBanner()));
        EXPECT_EQ(c.height, panel->GetHeight());
        EXPECT_EQ(200, panel->GetWidth());
        EXPECT_EQ(200, panel->GetBottomBanner()->GetWidth());
        EXPECT_EQ(c.rows * 20, panel->GetBody()->GetContentSizeY());
        EXPECT_EQ(c.checks, Checks());
        delete panel;
    }
}

TEST_F(ScrollableSysMenuTest, CollapsingPullsTheBottomUpAndExpandingPutsItBack)
{
    UScrollableSysMenu* panel = MakePanel(MenuData({1, 2, 3}, true, true));
    panel->Show();
    m_pParent->PublishMessage(kExpandMessage, 0, 0);
    EXPECT_TRUE(panel->IsBodyCollapsed());
    EXPECT_FALSE(panel->GetBody()->IsVisible());
    EXPECT_EQ(62, panel->GetHeight());
    EXPECT_EQ((std::vector<int>{32, 20}), RowOf(panel, panel->GetBottomItems()[0]));
    EXPECT_EQ((std::vector<int>{52, 10}), RowOf(panel, panel->GetBottomBanner()));
    m_pParent->PublishMessage(kExpandMessage, 0, 0);
    EXPECT_FALSE(panel->IsBodyCollapsed());
    EXPECT_TRUE(panel->GetBody()->IsVisible());
    EXPECT_EQ(122, panel->GetHeight());
    EXPECT_EQ((std::vector<int>{92, 20}), RowOf(panel, panel->GetBottomItems()[0]));
    EXPECT_EQ((std::vector<int>{112, 10}), RowOf(panel, panel->GetBottomBanner()));
    EXPECT_TRUE(Checks().empty());
    UMessage other = WidgetMessages::Make(0x1000777, 0, 0);
    panel->HandleSubscribedMessage(&other);
    EXPECT_EQ((std::vector<std::string>{"false"}), Checks());
}

// The body changed its height: the bottom follows and the parent hears the
// panel's new height.
TEST_F(ScrollableSysMenuTest, ABodyChangeRestacksTheBottom)
{
    UScrollableSysMenu* panel = MakePanel(MenuData({1, 2, 3}, true, true));
    panel->GetBody()->ResetMaxHeight(40);
    UChildMessage rebuilt = MenuChildRequest(UMenuMessages::REQ_REBUILD, -1, 0);
    panel->HandleChildRequest(&rebuilt);
    EXPECT_EQ((std::vector<int>{72, 20}), RowOf(panel, panel->GetBottomItems()[0]));
    EXPECT_EQ((std::vector<int>{92, 10}), RowOf(panel, panel->GetBottomBanner()));
    EXPECT_EQ(102, panel->GetHeight());
    const auto passed = m_pParent->EventsOf(UMenuMessages::REQ_REBUILD);
    ASSERT_EQ(1u, passed.size());
    EXPECT_EQ(102, passed[0].wParam);
    EXPECT_EQ(MenuLParam::AddressOf(panel), passed[0].lParam);
}

// Past the last body element into the title row, past the title row back
// into the body at its first element.
TEST_F(ScrollableSysMenuTest, TheEncoderRunsARingThroughBodyAndTitle)
{
    UScrollableSysMenu* panel = MakePanel(MenuData({1, 2, 3}, true, false));
    UMenuElement* title = panel->GetSysMenuTitle();
    ASSERT_NE(nullptr, title);
    ASSERT_EQ(1u, panel->GetTitle()->GetTitleItems().size());
    struct Step
    {
        int steps;
        int64_t body;
        bool titleFocused;
    };
    const Step steps[] = {{1, 1, false}, {2, 3, false}, {1, -1, true}, {1, 1, false},
                          {-1, -1, true}, {-1, 1, false}, {5, -1, true}};
    for (const Step& s : steps)
    {
        Turn(panel, s.steps);
        EXPECT_EQ(s.body, BodyCurrent(panel)) << "after " << s.steps;
        EXPECT_EQ(s.titleFocused, panel->IsTitleFocused()) << "after " << s.steps;
        EXPECT_EQ(s.titleFocused ? title : nullptr, panel->GetTitle()->GetCurTitleItem()) << "after " << s.steps;
    }
    // While the title holds the encoder a reset of the current element
    // leaves the body alone.
    UMessage reset = WidgetMessages::Make(UMenuMessages::MSG_RESET_CURRENT, 0, 0);
    panel->HandleSyncMessage(&reset);
    EXPECT_EQ(-1, BodyCurrent(panel));

    // The mouse in a body element takes the focus from the title.
    panel->Show();
    UMenuElement* second = panel->GetBody()->GetSingleMenuItems()[1];
    UChildMessage in = MenuChildRequest(UMenuMessages::REQ_BECOME_CURRENT, 1, MenuLParam::AddressOf(second));
    panel->GetBody()->HandleChildRequest(&in);
    EXPECT_EQ(2, BodyCurrent(panel));
    EXPECT_FALSE(panel->IsTitleFocused());
    EXPECT_EQ(nullptr, panel->GetTitle()->GetCurTitleItem());
    panel->HandleSyncMessage(&reset);
    EXPECT_EQ(2, BodyCurrent(panel)) << "the body's current element stays";
}

TEST_F(ScrollableSysMenuTest, WithoutATitleTheEncoderStopsAtTheEnds)
{
    UScrollableSysMenu* panel = MakePanel(MenuData({1, 2, 3}, false, false));
    EXPECT_EQ(nullptr, panel->GetTitle());
    EXPECT_EQ(nullptr, panel->GetTitleLine());
    EXPECT_EQ(nullptr, panel->GetSysMenuTitle());
    Turn(panel, 5);
    EXPECT_EQ(1, BodyCurrent(panel)) << "the first turn only selects";
    Turn(panel, 5);
    EXPECT_EQ(3, BodyCurrent(panel));
    Turn(panel, -1);
    EXPECT_EQ(2, BodyCurrent(panel));
    EXPECT_FALSE(panel->IsTitleFocused());
}

TEST_F(ScrollableSysMenuTest, AResetKeepsTheMenuShownOrHidden)
{
    PublishRecorder published({0x10000C9, 0x10000CA});
    for (bool shown : {true, false})
    {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        m_pManager->m_Shown = shown;
        auto* panel = new UScrollableSysMenu(m_pParent, -1, 0, 0, 0, 0);
        if (shown)
            panel->Show();
        panel->Init(MenuData({1, 2}, true, true), nullptr);
        EXPECT_EQ(shown, panel->IsVisible());
        EXPECT_NE(nullptr, panel->GetMenuData());
        panel->Init(MenuData({3}, true, false), nullptr);
        EXPECT_EQ(shown, panel->IsVisible());
        EXPECT_EQ(1u, panel->GetBody()->GetSingleMenuItems().size());
        EXPECT_TRUE(panel->GetBottomItems().empty());
        delete panel;
    }
    EXPECT_EQ((std::vector<int>{0x10000C9, 0x10000C9, 0x10000CA, 0x10000C9, 0x10000C9, 0x10000CA}),
              published.Messages());

    // Null data leaves an empty panel.
    auto* empty = new UScrollableSysMenu(m_pParent, -1, 0, 0, 0, 0);
    empty->Init(nullptr, nullptr);
    EXPECT_EQ(nullptr, empty->GetBody());
    EXPECT_EQ(0, empty->GetHeight());
    EXPECT_EQ(nullptr, empty->FindAppointedMenuItem(1));
}

// The panel answers its children and the resource manager's questions.
TEST_F(ScrollableSysMenuTest, ThePanelAnswersRequestsAndMessages)
{
    UScrollableSysMenu* panel = MakePanel(MenuData({1, 2}, true, true));
    UChildMessage isMenu = MenuChildRequest(0x1002084, 0, 0);
    panel->HandleChildRequest(&isMenu);
    EXPECT_EQ(1, isMenu.Result);
    UChildMessage held = MenuChildRequest(UMenuMessages::REQ_MULTIENC_HELD, 0, 0);
    panel->HandleChildRequest(&held);
    EXPECT_EQ(panel->GetMultiEncApplicant()->CapturingResStatus(), held.Result);
    UMessage toDelete = WidgetMessages::Make(UMenuMessages::MSG_CURRENT_TO_DELETED, 0, 0);
    panel->HandleSyncMessage(&toDelete);
    EXPECT_EQ(1, toDelete.Result);

    UMenuElement* second = panel->GetBody()->GetSingleMenuItems()[1];
    UChildMessage mail = MenuChildRequest(UMenuMessages::MAIL_OPERATED, 0, MenuLParam::AddressOf(second));
    panel->GetBody()->HandleChildMessage(&mail);
    UMessage last = WidgetMessages::Make(UMenuMessages::MSG_LAST_OPERATED, 0, 0);
    panel->HandleSyncMessage(&last);
    EXPECT_EQ(MenuLParam::AddressOf(second), last.Result);
    EXPECT_EQ(second, panel->FindAppointedMenuItem(2));

    UMessage scroll = WidgetMessages::Make(UMenuMessages::MSG_SCROLL_TO_APPOINTED, 0, 2);
    panel->HandleSyncMessage(&scroll);
    EXPECT_EQ(2, BodyCurrent(panel));
    panel->UpdateSubMenu(true);
    EXPECT_TRUE(panel->GetBody()->GetUpdateSubMenu());

    panel->Show();
    URegion region;
    UMessage ask = WidgetMessages::Make(UMenuMessages::MSG_ASK_REGION, 0, MenuLParam::AddressOf(&region));
    panel->HandleSyncMessage(&ask);
    const URect box = region.GetBoundRect();
    EXPECT_EQ(panel->GetClipRegion().GetBoundRect().Left(), box.Left());
    EXPECT_EQ(panel->GetClipRegion().GetBoundRect().Top(), box.Top());
    EXPECT_FALSE(region.IsEmpty());

    // A data of the resource manager: rebuilt from it without a copy.
    UCascadingMenuData* other = MenuData({7, 8, 9}, false, false);
    UMessage fresh = WidgetMessages::Make(UMenuMessages::MSG_NEW_MENU_DATA, 0, MenuLParam::AddressOf(other));
    panel->HandleSyncMessage(&fresh);
    EXPECT_EQ(3u, panel->GetBody()->GetSingleMenuItems().size());
    EXPECT_EQ(nullptr, panel->GetTitle());
}

// The direction-key flag: the panel's focus follows it; the body's focus is
// only ever enabled by it.
TEST_F(ScrollableSysMenuTest, TheDirectionKeyFlagReachesTheBody)
{
    UScrollableSysMenu* panel = MakePanel(MenuData({1, 2}, false, false));
    EXPECT_TRUE(panel->IsFocusEnabled());
    EXPECT_TRUE(panel->GetBody()->IsFocusEnabled()) << "on at the build";
    panel->SetCanBeSupportDirectionKey(false);
    EXPECT_FALSE(panel->IsFocusEnabled());
    EXPECT_TRUE(panel->GetBody()->IsFocusEnabled()) << "turning it off leaves the body";
    panel->SetCanBeSupportDirectionKey(true);
    EXPECT_TRUE(panel->IsFocusEnabled());
}

// The expand button and its divider stand at the right end after SetWidth,
// and the click flips the icons' state.
TEST_F(ScrollableSysMenuTest, TheTitleButtonsFollowTheWidth)
{
    UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->SetMenuExpandable(true);
    UScrollableSysMenu* panel = MakePanel(MenuData({1, 2}, true, false));
    USysMenuTitle* title = panel->GetTitle();
    ASSERT_NE(nullptr, title);
    ASSERT_NE(nullptr, title->GetExpandBtn());
    EXPECT_EQ(nullptr, title->GetBackBtn()) << "the user has no junior applicant";
    const auto x = [title](const UGraphObject* part) { return part->GetBoundRect().Left() - title->GetBoundRect().Left(); };
    EXPECT_EQ(200, title->GetWidth());
    EXPECT_EQ(180, x(title->GetExpandBtn()));
    EXPECT_EQ(178, x(title->GetExpandLine()));
    EXPECT_EQ(20, title->GetExpandBtn()->GetWidth());
    EXPECT_EQ(kItemHeight, title->GetExpandBtn()->GetHeight());
    EXPECT_EQ(kItemHeight - 4, title->GetExpandLine()->GetHeight());
    EXPECT_EQ(kExpandMessage, title->GetExpandBtn()->GetPublishMsg());
    title->SetWidth(260);
    EXPECT_EQ(240, x(title->GetExpandBtn()));
    EXPECT_EQ(238, x(title->GetExpandLine()));
    EXPECT_EQ(260, title->GetTitleElem()->GetWidth());

    EXPECT_FALSE(title->IsExpanded());
    UChildMessage click = MenuChildRequest(UWidget::MAIL_BUTTON_CLICKED, 0, 0);
    click.ChildId = USysMenuTitle::kExpandBtnId;
    title->HandleChildMessage(&click);
    EXPECT_TRUE(title->IsExpanded());
    title->HandleChildMessage(&click);
    EXPECT_FALSE(title->IsExpanded());
}

// Released, the command button queues its UI event (with a function id)
// and publishes its message.
TEST_F(ScrollableSysMenuTest, TheCommandButtonQueuesAndPublishes)
{
    PublishRecorder published({0x1000778});
    auto* button = new UCmdBtn(m_pParent, 0x8002, 0, 0, 20, 20);
    EXPECT_EQ(0, button->GetPublishMsg());
    EXPECT_EQ(-10, button->GetUiFuncId());
    button->NotifyParetnOnMouseLBUp(nullptr);
    EXPECT_TRUE(UiQueueReader::Take().empty());
    EXPECT_TRUE(published.Messages().empty());
    button->SetPublishMsg(0x1000778);
    button->SetUiFuncId(321);
    button->NotifyParetnOnMouseLBUp(nullptr);
    const auto events = UiQueueReader::Take();
    EXPECT_EQ((std::vector<UStandardUi>{{321, 2, 0}}), events);
    EXPECT_EQ((std::vector<int>{0x1000778}), published.Messages());
    m_pParent->DeliverMail();
    EXPECT_EQ(2u, m_pParent->EventsOf(UWidget::MAIL_BUTTON_CLICKED).size()) << "the button's own click mail";
}

// With the test skin: the title's buttons and dividers, the line and the
// banner take their pictures, the expand icons follow the state, and the
// body paints its background over its whole rectangle.
class ScrollableSysMenuSkinTest : public ScrollableSysMenuTest
{
protected:
    static const UImage* Icon(const char* name) { return UIconLib::Instance()->LoadIcon(UString(name), true); }

    DelegateSkinScope m_Skin;
};

TEST_F(ScrollableSysMenuSkinTest, ThePartsTakeTheirSkinPictures)
{
    UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->SetMenuExpandable(true);
    UScrollableSysMenu* panel = MakePanel(MenuData({1, 2}, true, true));
    USysMenuTitle* title = panel->GetTitle();
    ASSERT_NE(nullptr, title);
    UCmdBtn* expand = title->GetExpandBtn();
    ASSERT_NE(nullptr, expand);
    ASSERT_NE(nullptr, Icon("SysMenu_Expand_Close_Normal"));
    EXPECT_EQ(Icon("SysMenu_Expand_Close_Normal"), expand->GetImage(UWidget::STATE_NORMAL));
    EXPECT_EQ(Icon("SysMenu_Expand_Close_Float"), expand->GetImage(UWidget::STATE_FLOAT));
    EXPECT_STREQ("SysMenu_Banner", expand->GetPasteImgName());
    EXPECT_STREQ("SysMenu_Divider", title->GetExpandLine()->GetPasteImgName());
    EXPECT_STREQ("horizontal line", panel->GetTitleLine()->GetPasteImgName());
    EXPECT_STREQ("bottom banner", panel->GetBottomBanner()->GetPasteImgName());

    UChildMessage click = MenuChildRequest(UWidget::MAIL_BUTTON_CLICKED, 0, 0);
    click.ChildId = USysMenuTitle::kExpandBtnId;
    title->HandleChildMessage(&click);
    EXPECT_EQ(Icon("SysMenu_Expand_Open_Normal"), expand->GetImage(UWidget::STATE_NORMAL));
    EXPECT_EQ(Icon("SysMenu_Expand_Open_Float"), expand->GetImage(UWidget::STATE_FLOAT));
    title->HandleChildMessage(&click);
    EXPECT_EQ(Icon("SysMenu_Expand_Close_Normal"), expand->GetImage(UWidget::STATE_NORMAL));
}

TEST_F(ScrollableSysMenuSkinTest, TheBodyPaintsItsBackgroundOverItsRectangle)
{
    UScrollableSysMenu* panel = MakePanel(MenuData({1, 2}, false, false));
    UScrollableMenuBody* body = panel->GetBody();
    ASSERT_EQ(40, body->GetHeight());
    const std::vector<uint32_t> before = DelegatePaintActual(*body, [](UPainter*) {});
    const std::vector<uint32_t> after = DelegatePaintActual(*body, [body](UPainter* p) { body->Paint(p); });
    int inside = 0;
    for (int y = 0; y < kOracleH; ++y)
        for (int x = 2; x < kOracleW; ++x)
        {
            const size_t i = static_cast<size_t>(y * kOracleW + x);
            if (y < body->GetHeight())
            {
                inside += after[i] == 0xFF141E28u ? 1 : 0;
                continue;
            }
            ASSERT_EQ(before[i], after[i]) << "outside the body at " << x << "," << y;
        }
    EXPECT_EQ((kOracleW - 2) * body->GetHeight(), inside);
}

// A user whose applicant has a junior gets the back button left of the
// expand button, with the user's return function as its UI event.
TEST_F(ScrollableSysMenuTest, AUserWithAJuniorGetsTheBackButton)
{
    UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->SetMenuExpandable(true);
    UObject seniorContext(nullptr, 0);
    UObject juniorContext(nullptr, 0);
    UMenuResApplicant senior(&seniorContext, "");
    UMenuResApplicant junior(&juniorContext, "");
    junior.ResetSuperApplicant(&senior);
    junior.CaptureMenuResEx(MenuData({5}, false, false), PRIORITY_NORMAL);
    ASSERT_NE(nullptr, senior.GetCurJuniorApp(true));
    MenuResUserInfo info;
    info.m_pApplicant = &senior;
    info.mReturnFuncId = 555;
    auto* panel = new UScrollableSysMenu(m_pParent, -1, 0, 0, 0, 0);
    panel->Init(MenuData({1, 2}, true, false), &info);
    USysMenuTitle* title = panel->GetTitle();
    ASSERT_NE(nullptr, title);
    ASSERT_NE(nullptr, title->GetBackBtn());
    const auto x = [title](const UGraphObject* part) { return part->GetBoundRect().Left() - title->GetBoundRect().Left(); };
    EXPECT_EQ((std::vector<int>{180, 178, 158, 156}),
              (std::vector<int>{x(title->GetExpandBtn()), x(title->GetExpandLine()), x(title->GetBackBtn()),
                                x(title->GetBackLine())}));
    EXPECT_EQ(0x100007E, title->GetBackBtn()->GetPublishMsg());
    EXPECT_EQ(555, title->GetBackBtn()->GetUiFuncId());
    EXPECT_EQ(UCmdBtn::kNoUiFunc, title->GetExpandBtn()->GetUiFuncId());
    delete panel;
    junior.ReleaseRes();
}
