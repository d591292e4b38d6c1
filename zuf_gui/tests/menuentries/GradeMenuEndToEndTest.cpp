// The system menu shown as a grade menu, end to end: the start-up's
// creators, the real menu resource manager, two applicants, a menu with an
// expand item and a parameter entry opened, navigated and operated, then a
// stronger capture and its release; the widget is rebuilt each time.

#include "MenuEntryTestSupport.h"

#include "UExpandItemData.h"
#include "UGradeMainMenu.h"
#include "UGradeMenu.h"
#include "UMenuExpandItem.h"
#include "UMenuParamItem.h"
#include "UMenuResApplicant.h"
#include "UMenuResManager.h"
#include "UParamItemData.h"
#include "USysLayer.h"
#include "USysMenuFactory.h"
#include "ZufGuiInit.h"

#include <memory>

class GradeMenuEndToEndTest : public MenuEntryTest
{
protected:
    void SetUp() override
    {
        MenuEntryTest::SetUp();
        // The real manager of the screen's system layer answers.
        m_pManager.reset();
        m_Keys.Set("SubMenuIndent", "10");
        m_Keys.Set("MainMenuHeight", "300");
        m_Keys.Set("Menu_PageItem_Height", "18");
        m_Keys.Set("MenuAreaWidth", "200");
        m_Keys.Set("MenuAreaHeight", "400");
        ZufGuiInit init(nullptr);
        init.InitMenuManager();
        MakeOwner(0x1000730, 0x1000731, 0x1000732, 1);
        USysMenuFactory::Instance()->ResetForTesting();
        USysMenuFactory::Instance()->SetMenuCreatorEx(&UGradeMenu::CreateSysMenu, 0);
        m_pFirst = std::make_unique<UMenuResApplicant>(&m_FirstContext, "First");
        m_pSecond = std::make_unique<UMenuResApplicant>(&m_SecondContext, "Second");
    }
    void TearDown() override
    {
        m_pFirst.reset();
        m_pSecond.reset();
        USysMenuFactory::Instance()->ResetForTesting();
        MenuEntryTest::TearDown();
    }
    UGradeMenu* Grade() const
    {
        return dynamic_cast<UGradeMenu*>(RudevUrudev::GetSysLayer()->GetMenuResManager()->GetMenuWidget());
    }
    void Open(bool open)
    {
        m_Host.SendSyncMessage(UMenuResManager::ID_MENU_RES_MANAGER, UMenuResManager::MSG_OPEN_CLOSE, 0, open ? 1 : 0);
    }

    MenuTestParamToStr m_Text{"v"};
    UObject m_Host{nullptr, 0};
    UObject m_FirstContext{nullptr, 0};
    UObject m_SecondContext{nullptr, 0};
    std::unique_ptr<UMenuResApplicant> m_pFirst;
    std::unique_ptr<UMenuResApplicant> m_pSecond;
};

TEST_F(GradeMenuEndToEndTest, CaptureNavigateOperateDisplaceAndRelease)
{
    // Title "Head"; body: command 1, parameter 2, expand 9 over {91, 92}.
    auto* body = new UElemPackagetData();
    m_Del.Add(1, "Run");
    body->Append(new UCmdItemData(1, false, nullptr, &m_Del));
    OwnedRow(2, "Gain");
    body->Append(new UParamItemData(2, &m_Text, &m_Del));
    body->Append(Nested(9, {91, 92}));
    UCascadingMenuData* data = Data(body);
    data->SetHeaderSpec(new UTitleData("Head"));

    EXPECT_EQ(m_pFirst->CaptureMenuResEx(data, PRIORITY_NORMAL), SHORTLY);
    UGradeMenu* grade = Grade();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->GetId(), 0x1001029);
    EXPECT_EQ(grade->GetJuniorMenu(), nullptr);
    Open(true);
    UGradeMainMenu* main = grade->GetMainMenu();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(grade->IsVisible());
    EXPECT_EQ(Ids(main->GetBodyItemList()), (std::vector<int64_t>{1, 2, 9}));
    EXPECT_EQ(Current(main), 1) << "the default entry";

    // The encoder moves to the parameter entry; a click steps its value.
    UMessage turn = MakeMessage(nullptr, 0, UMenuMessages::MSG_ENCODER_ROTATION, 2, 1);
    grade->HandleSyncMessage(&turn);
    EXPECT_EQ(Current(main), 2);
    UiEvents();
    ClickCaption(static_cast<UMenuItemElem*>(Entry(main, 2)));
    EXPECT_EQ(UiEvents(), std::vector<std::string>{"2,4,1"});
    m_pOwner->PublishValue(3);
    EXPECT_STREQ(dynamic_cast<UMenuParamItem*>(Entry(main, 2))->GetParamString().CStr(), "v3");

    // The expand title opens the sub-menu into the main menu.
    UMenuElement* expandTitle = Entry(main, 9);
    ClickCaption(static_cast<UMenuItemElem*>(expandTitle));
    // The title's mail reaches its item as the loop would hand it over.
    auto* expand = dynamic_cast<UMenuExpandItem*>(expandTitle->Parent());
    ASSERT_NE(expand, nullptr);
    UMessage idle{};
    expand->HandleMessage(&idle);
    EXPECT_TRUE(expand->IsExpanded());
    EXPECT_EQ(Ids(main->GetBodyItemList()), (std::vector<int64_t>{1, 2, 9, 91, 92}));
    EXPECT_EQ(Current(main), 9) << "the clicked title is current";
    grade->HandleSyncMessage(&turn);
    EXPECT_EQ(Current(main), 91) << "the opened entries take part in the navigation";
    grade->HandleSyncMessage(&turn);
    EXPECT_EQ(Current(main), 92);

    // A stronger capture shows its menu in the same widget; the release
    // brings the first menu back from the manager's copy, closed again.
    m_Del.Add(5, "Other");
    auto* other = new UElemPackagetData();
    other->Append(new UCmdItemData(5, false, nullptr, &m_Del));
    EXPECT_EQ(m_pSecond->CaptureMenuResEx(Data(other), PRIORITY_HIGH), SHORTLY);
    EXPECT_EQ(Grade(), grade);
    ASSERT_NE(grade->GetMainMenu(), nullptr);
    EXPECT_EQ(Ids(grade->GetMainMenu()->GetBodyItemList()), std::vector<int64_t>{5});
    m_pSecond->ReleaseRes();
    ASSERT_NE(grade->GetMainMenu(), nullptr);
    EXPECT_EQ(Ids(grade->GetMainMenu()->GetBodyItemList()), (std::vector<int64_t>{1, 2, 9}));
    EXPECT_TRUE(grade->IsVisible()) << "the open menu stays open";
    grade->HandleSyncMessage(&turn);
    EXPECT_NE(Current(grade->GetMainMenu()), -1);

    m_pFirst->ReleaseRes();
    EXPECT_EQ(Grade(), nullptr) << "no user, no widget";
}
