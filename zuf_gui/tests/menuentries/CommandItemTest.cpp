// Command entries and selectable command entries: what an operation
// reports, icons per state, the check sign, selection, the drop-down list of
// functions and its placement.
#include "MenuEntryTestSupport.h"

#include "UMenuCmdItem.h"
#include "UMenuCmdSelectableItem.h"

namespace
{
constexpr int kCmdId = 5;

int32_t CmdFuncId(int i)
{
    return 300 + i;
}
} // namespace

class CommandItemTest : public MenuEntryTest
{
protected:
    UMenuCmdItem* MakeCmd(bool icons = false, const char* base = nullptr)
    {
        m_Del.Add(kCmdId, "Run");
        auto* entry = new UMenuCmdItem(m_pParent, -1, kCmdId, icons, base, &m_Del);
        entry->SetPosi(10, 10);
        entry->Show();
        return entry;
    }
    // A selectable entry over n library functions "F0"... placed at y.
    UMenuCmdSelectableItem* MakeSelectable(int n, short y = 10)
    {
        m_Del.Add(kCmdId, "Pick");
        m_Funcs.clear();
        for (int i = 0; i < n; ++i)
        {
            m_Funcs.push_back(CmdFuncId(i));
            m_Lib.Add(CmdFuncId(i), ScopedMenuFuncLibrary::CmdFunc, ("F" + std::to_string(i)).c_str());
        }
        auto* entry = new UMenuCmdSelectableItem(m_pParent, -1, m_Funcs.data(), n, kCmdId, nullptr, 2, &m_Del);
        entry->SetPosi(10, y);
        entry->Show();
        return entry;
    }
    std::vector<int32_t> m_Funcs;
};

// A click, the encoder's switch press and a list choice each run the
// function, log it and mail the menu with their command type.
TEST_F(CommandItemTest, OperationsReportInThreeSteps)
{
    struct Case
    {
        const char* name;
        int type;
    };
    const Case cases[] = {{"click", MenuCommand_Mouse}, {"switch", MenuCommand_Encoder}, {"list", MenuCommand_List}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UMenuCmdItem* entry = MakeCmd();
        m_Del.m_Logged.clear();
        UiEvents();
        if (c.type == MenuCommand_Mouse)
        {
            ClickCaption(entry);
        }
        else if (c.type == MenuCommand_Encoder)
        {
            entry->SetCurrent(true);
            UMessage press = WidgetMessages::EncoderSwitch();
            entry->HandleMessage(&press);
        }
        else
        {
            entry->OnCommand(MenuCommand_List, 0);
        }
        EXPECT_EQ(std::vector<std::string>{"5,2,0"}, UiEvents());
        EXPECT_EQ(std::vector<int64_t>{kCmdId}, m_Del.m_Logged);
        EXPECT_EQ(std::vector<int>{c.type}, OperationMails());
        delete entry;
    }
}

// Icons per widget state, their placement, and the user area they take.
TEST_F(CommandItemTest, IconsPerWidgetState)
{
    MenuEntryIconFolder icons;
    const UImage* normal = icons.Add("Go_Normal", 12, 10);
    const UImage* invalid = icons.Add("Go_Invalid", 8, 8);
    const UImage* floating = icons.Add("Go_Float", 6, 6);
    const UImage* press = icons.Add("Go_Normal_Press", 4, 4);
    UMenuCmdItem* plain = MakeCmd();
    const int plainArea = plain->UserAreaWidth();
    EXPECT_EQ(nullptr, plain->GetCurIcon());
    delete plain;

    UMenuCmdItem* entry = MakeCmd(true, "Go");
    m_Del.At(kCmdId).off = true;
    entry->OnFuncResetParam();
    EXPECT_EQ(normal, entry->GetIcon(UWidget::STATE_NORMAL));
    EXPECT_EQ(invalid, entry->GetIcon(UWidget::STATE_DISABLE));
    EXPECT_EQ(floating, entry->GetIcon(UWidget::STATE_FLOAT));
    EXPECT_EQ(press, entry->GetIcon(UWidget::STATE_SINK));
    EXPECT_EQ(normal, entry->GetIcon(UWidget::STATE_ACTIVE)) << "other states show the normal icon";
    EXPECT_EQ(normal, entry->GetCurIcon());
    EXPECT_EQ(plainArea - 12 - 4, entry->UserAreaWidth()) << "the icon and one caption indent";
    entry->SetHasMouse(true);
    EXPECT_EQ(floating, entry->GetCurIcon());
    entry->SetMouseDown(true, false);
    EXPECT_EQ(press, entry->GetCurIcon());
    entry->SetMouseDown(false, false);
    entry->SetEnable(false);
    EXPECT_EQ(invalid, entry->GetCurIcon());

    // Becoming current with an icon tells the menu.
    entry->SetEnable(true);
    m_pParent->Clear();
    entry->SetCurrent(true);
    m_pParent->DeliverMail();
    const auto mails = m_pParent->EventsOf(0x100203D);
    ASSERT_EQ(1u, mails.size());
    EXPECT_EQ(1, mails[0].wParam);
    EXPECT_EQ(kCmdId, mails[0].lParam);
}

// The check sign through 0x1000016 and selection through 0x100000D.
TEST_F(CommandItemTest, CheckSignAndSelection)
{
    UMenuCmdItem* entry = MakeCmd();
    m_Del.At(kCmdId).off = true;
    entry->OnFuncResetParam();
    EXPECT_FALSE(entry->IsItemSelected());
    int32_t func = kCmdId;
    struct Step
    {
        int message;
        short wParam;
        bool ownId;
        bool selected;
        bool sign;
    };
    const Step steps[] = {
        {UMenuMessages::PUB_SELECT_STATES, 0, true, true, false},
        {UMenuMessages::PUB_CHECK_SIGN, 1, false, true, false},
        {UMenuMessages::PUB_CHECK_SIGN, 1, true, false, true},
        {UMenuMessages::PUB_SELECT_STATES, 0, true, true, true},
        {UMenuMessages::PUB_CHECK_SIGN, 0, true, true, false},
        {UMenuMessages::PUB_SELECT_STATES, 0x100, true, false, false},
    };
    // The sign needs the remain-space room.
    entry->SetNeedtoRemainSpace(true);
    for (const Step& s : steps)
    {
        const long long lParam = s.message == UMenuMessages::PUB_CHECK_SIGN ? (s.ownId ? kCmdId : kCmdId + 1)
                                                                             : Address(&func);
        UMessage msg = WidgetMessages::Make(s.message, s.wParam, lParam);
        entry->OnMenuMessage(&msg);
        EXPECT_EQ(s.selected, entry->IsItemSelected()) << std::hex << s.message << " " << s.wParam;
        const bool shown = entry->GetCheckSign() != nullptr && entry->GetCheckSign()->IsVisible();
        EXPECT_EQ(s.sign, shown) << std::hex << s.message << " " << s.wParam;
        if (s.selected && !entry->IsDisabled())
        {
            EXPECT_EQ(UWidget::STATE_ACTIVE, entry->GetWidgetState());
        }
    }
    // A sign for a checked function at once, without the room none.
    m_Del.At(kCmdId).checked = true;
    entry->SetNeedtoRemainSpace(true);
    EXPECT_TRUE(entry->GetCheckSign()->IsVisible());
    UMenuCmdItem* narrow = MakeCmd();
    EXPECT_EQ(nullptr, narrow->GetCheckSign());
}

// A click on the caption runs the current function; one on the right part
// only opens or closes the list.
TEST_F(CommandItemTest, SelectableClickAreas)
{
    UMenuCmdSelectableItem* entry = MakeSelectable(3);
    EXPECT_STREQ("F0", entry->GetSelectionText().CStr());
    ClickRight(entry);
    ASSERT_NE(nullptr, entry->GetDropDownList());
    EXPECT_EQ(3, entry->GetDropDownList()->GetCount());
    EXPECT_TRUE(UiEvents().empty());
    EXPECT_TRUE(OperationMails().empty());
    ClickRight(entry);
    EXPECT_EQ(nullptr, entry->GetDropDownList());
    EXPECT_TRUE(UiEvents().empty());

    ClickCaption(entry);
    EXPECT_EQ(std::vector<std::string>{std::to_string(CmdFuncId(0)) + ",2,0"}, UiEvents());
    EXPECT_EQ(std::vector<int>{MenuCommand_Mouse}, OperationMails());
    EXPECT_TRUE(m_Del.m_Logged.empty()) << "the selectable entry does not log";
}

// Choosing a function in the list makes it current and runs it, also the
// current one; the choice is published for the entries of the same list.
TEST_F(CommandItemTest, SelectableListChoice)
{
    UMenuCmdSelectableItem* entry = MakeSelectable(3);
    PublishRecorder published({UMenuMessages::PUB_SELECTABLE_INDEX});
    for (int index : {2, 2})
    {
        entry->OpenList();
        ListMail(entry, UListView::MAIL_ITEM_SELECTED, index);
        EXPECT_EQ(nullptr, entry->GetDropDownList());
        EXPECT_EQ(index, entry->GetCurIndex());
        EXPECT_STREQ("F2", entry->GetSelectionText().CStr());
        EXPECT_EQ(std::vector<std::string>{std::to_string(CmdFuncId(2)) + ",2,0"}, UiEvents());
        EXPECT_EQ(std::vector<int>{MenuCommand_List}, OperationMails());
    }
    EXPECT_EQ(2u, published.m_Received.size());
    // A row outside the functions does nothing.
    entry->OpenList();
    ListMail(entry, UListView::MAIL_ITEM_SELECTED, 3);
    EXPECT_NE(nullptr, entry->GetDropDownList());
    EXPECT_TRUE(UiEvents().empty());
    ListMail(entry, UListView::MAIL_ITEM_ATTENDED, 1);
    EXPECT_EQ(1, entry->GetListHoverIndex());
    ListMail(entry, UListView::MAIL_CLICK_ON_NOTHING, 0);
    EXPECT_EQ(nullptr, entry->GetDropDownList());
}

// Below the entry when it fits, above it near the bottom; never past the
// screen's right edge.
TEST_F(CommandItemTest, SelectableListPlacement)
{
    struct Case
    {
        int functions;
        short y;
        bool above;
    };
    const Case cases[] = {{3, 10, false}, {10, 10, false}, {10, 300, true}, {3, 440, true}};
    for (const Case& c : cases)
    {
        UMenuCmdSelectableItem* entry = MakeSelectable(c.functions, c.y);
        entry->OpenList();
        UPopupListview* list = entry->GetDropDownList();
        ASSERT_NE(nullptr, list);
        const int height = 20 * c.functions + 2;
        EXPECT_EQ(height, list->GetHeight());
        const URect& r = list->GetBoundRect();
        if (c.above)
            EXPECT_EQ(c.y - height, r.Top()) << c.functions << " at " << c.y;
        else
            EXPECT_EQ(c.y + entry->GetHeight(), r.Top()) << c.functions << " at " << c.y;
        EXPECT_EQ(10 + entry->GetWidth(), r.Right()) << "right edges meet";
        EXPECT_EQ(m_pScreen->GetTopmostLayer(), list->Parent());
        delete entry;
    }
}

// 0x1000017 from another entry of the same functions moves the current
// index without a command; a dialog closes the list.
TEST_F(CommandItemTest, SelectableFollowsOtherEntries)
{
    UMenuCmdSelectableItem* entry = MakeSelectable(3);
    m_Del.m_Updates.insert({kCmdId, 9});
    entry->OpenList();
    UMessage moved = WidgetMessages::Make(UMenuMessages::PUB_SELECTABLE_INDEX, 1, 9);
    entry->OnMenuMessage(&moved);
    EXPECT_EQ(1, entry->GetCurIndex());
    EXPECT_EQ(nullptr, entry->GetDropDownList());
    EXPECT_TRUE(UiEvents().empty());
    EXPECT_TRUE(OperationMails().empty());
    UMessage stranger = WidgetMessages::Make(UMenuMessages::PUB_SELECTABLE_INDEX, 2, 8);
    entry->OnMenuMessage(&stranger);
    EXPECT_EQ(1, entry->GetCurIndex());
    UMessage outside = WidgetMessages::Make(UMenuMessages::PUB_SELECTABLE_INDEX, 3, 9);
    entry->OnMenuMessage(&outside);
    EXPECT_EQ(1, entry->GetCurIndex());
    EXPECT_EQ(std::vector<std::string>{"0<=index&&index<size"}, Checks());

    entry->OpenList();
    entry->PublishMessage(UMenuMessages::PUB_DIALOG_SHOWN, 0, 0);
    EXPECT_EQ(nullptr, entry->GetDropDownList());
    EXPECT_TRUE(entry->IsMe(CmdFuncId(2)) == entry);
    EXPECT_EQ(nullptr, entry->IsMe(CmdFuncId(3)));
}

// Data without function ids: no current text, and a command queues nothing.
TEST_F(CommandItemTest, SelectableWithoutFunctions)
{
    UMenuCmdSelectableItem* entry = MakeSelectable(0);
    EXPECT_TRUE(entry->GetSelectionText().IsEmpty());
    entry->OnCommand(MenuCommand_Mouse, 0);
    EXPECT_TRUE(UiEvents().empty());
    EXPECT_EQ(std::vector<int>{MenuCommand_Mouse}, OperationMails());
    entry->OpenList();
    EXPECT_EQ(nullptr, entry->GetDropDownList());
    EXPECT_EQ(0, m_Factory.lists);
}

// The layer may free the list first: the entry then only forgets it.
TEST_F(CommandItemTest, SelectableListFreedByItsLayer)
{
    UMenuCmdSelectableItem* entry = MakeSelectable(2);
    entry->OpenList();
    delete entry->GetDropDownList();
    EXPECT_TRUE(entry->GetExternRegion().IsEmpty());
    entry->CloseList();
    EXPECT_EQ(nullptr, entry->GetDropDownList());
    entry->OpenList();
    m_pScreen.reset();
}
