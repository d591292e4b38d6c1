// Parameter, on/off and selectable parameter entries: steps by clicks and
// the encoder, the modifying state, the owner protocol and the drop-down
// list of possible values.
#include "MenuEntryTestSupport.h"

#include "FakeParamOwner.h"
#include "GuiLoggerTestAccess.h"
#include "UMenuParamItem.h"
#include "UMenuSelectableParamItem.h"
#include "UMultiEncResManager.h"
#include "UMultiEncoderResApplicant.h"
#include "UOnOffMenuItem.h"

#include <memory>

namespace
{
constexpr int kOwnerId = 0x1000600;
constexpr int kMsgIn = 0x1000601;
constexpr int kMsgOut = 0x1000602;
} // namespace

class ParamItemTest : public MenuEntryTest
{
protected:
    void SetUp() override
    {
        MenuEntryTest::SetUp();
        MakeOwner(kOwnerId, kMsgIn, kMsgOut, 3);
    }
    // A row of the delegate for the owner, parameter index 3.
    void Row(int64_t id, const char* name) { OwnedRow(id, name, 3); }
    template <class Entry = UMenuParamItem>
    Entry* Make(int64_t id, UObject* parent = nullptr, UParamToStr* converter = nullptr)
    {
        Row(id, ("P" + std::to_string(id)).c_str());
        Entry* entry = new Entry(parent != nullptr ? parent : m_pParent, -1, id,
                                 converter != nullptr ? converter : &m_Text, &m_Del);
        entry->SetPosi(10, 10);
        entry->Show();
        return entry;
    }
    UMenuSelectableParamItem* MakeSelectable(int64_t id, std::vector<int32_t> values, long long value)
    {
        Row(id, ("S" + std::to_string(id)).c_str());
        m_pOwner->m_Values = std::move(values);
        m_pOwner->m_Value = value;
        auto* entry = new UMenuSelectableParamItem(id, &m_Text, &m_Del);
        entry->ResetParent(m_pParent);
        entry->SetPosi(10, 10);
        entry->Show();
        return entry;
    }

    MenuTestParamToStr m_Text{"v"};
};

// The owner protocol: the value (code 9, with the parameter index) on
// construction, shown through the converter; a published change shows the
// new value.
TEST_F(ParamItemTest, OwnerProtocol)
{
    UMenuParamItem* entry = Make(5);
    ASSERT_EQ(1u, m_pOwner->m_Queries.size());
    EXPECT_EQ(3, m_pOwner->m_Queries[0].index);
    EXPECT_EQ(9, m_pOwner->m_Queries[0].code);
    EXPECT_STREQ("v3", entry->GetParamString().CStr());
    EXPECT_STREQ("P5", entry->GetCaption());
    m_pOwner->PublishValue(42);
    EXPECT_STREQ("v42", entry->GetParamString().CStr());
    // Another code on the output message is no change notice.
    m_pOwner->PublishMessage(kMsgOut, 3 * 256 + 9, 7);
    EXPECT_STREQ("v42", entry->GetParamString().CStr());

    // No converter: no value text, and the log line holds the caption only.
    std::vector<std::string> logged;
    UGuiLoggerTestAccess logger(&logged);
    Row(6, "Bare");
    auto* bare = new UMenuParamItem(m_pParent, -1, 6, nullptr, &m_Del);
    EXPECT_TRUE(bare->GetParamString().IsEmpty());
    bare->OperationLogWriter();
    entry->OperationLogWriter();
    ASSERT_EQ(2u, logged.size());
    EXPECT_EQ(std::string::npos, logged[0].find("v"));
    EXPECT_NE(std::string::npos, logged[0].find("Bare"));
    EXPECT_NE(std::string::npos, logged[1].find("P5v42"));
}

// Clicks step by +1 and -1 ("RBToLBOnParamMenu" turns the right click off),
// rotation steps only while locked, negated for direction 3.
TEST_F(ParamItemTest, StepsByClicksAndRotation)
{
    struct Case
    {
        const char* name;
        const char* rbToLb;
        bool locked;
        int action; // 0 left click, 1 right click, 2 rotation 3 backwards, 3 rotation 2 forwards
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"left", "0", false, 0, {"5,4,1"}},
        {"right", "0", false, 1, {"5,4,-1"}},
        {"right as left", "1", false, 1, {"5,4,1"}},
        {"rotation unlocked", "0", false, 2, {}},
        {"rotation back", "0", true, 2, {"5,4,-3"}},
        {"rotation forth", "0", true, 3, {"5,4,2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Keys.Set("RBToLBOnParamMenu", c.rbToLb);
        UMenuParamItem* entry = Make(5);
        if (c.locked)
            entry->ToggleLocked();
        PublishRecorder published({UMenuMessages::PUB_PARAM_CHANGED});
        UiEvents();
        m_Del.m_Logged.clear();
        const short x = 20;
        const short y = 15;
        if (c.action == 0)
        {
            Click(entry, x, y);
        }
        else if (c.action == 1)
        {
            UMessage down = WidgetMessages::Mouse(MSG_MOUSE_RB_DOWN, x, y);
            UMessage up = WidgetMessages::Mouse(MSG_MOUSE_RB_UP, x, y);
            entry->MouseRBDown(&down);
            entry->MouseRBUp(&up);
        }
        else
        {
            UMessage turn = WidgetMessages::EncoderRotation(c.action == 2 ? 3 : 2, c.action == 2 ? 3 : 2);
            entry->HandleMessage(&turn);
        }
        EXPECT_EQ(c.events, UiEvents());
        const size_t n = c.events.size();
        EXPECT_EQ(n, m_Del.m_Logged.size());
        EXPECT_EQ(n, published.m_Received.size());
        EXPECT_EQ(n, OperationMails().size());
        if (n == 1)
        {
            EXPECT_EQ(5, published.m_Received[0].lParam);
        }
        delete entry;
    }
}

// Operating one entry locks the entries of its function and unlocks every
// other one, which gives back the encoders; a dialog shown unlocks.
TEST_F(ParamItemTest, OperatingOneUnlocksTheOthers)
{
    m_Keys.Set("MenuEnableMultiEncoderRes", "1");
    UDelegateOnceValues::Instance()->ResetForTesting();
    UMultiEncResManager encoders(nullptr, UMultiEncResManager::Id_MultiEncResManager);
    auto* menu = new UCascadingMenu(m_pParent, -1, nullptr);
    menu->Show();
    UMenuParamItem* a = Make(5, menu);
    UMenuParamItem* b = Make(6, menu);
    b->ToggleLocked();
    ASSERT_NE(nullptr, b->GetParamApplicant());
    EXPECT_EQ(RES_USING, b->GetParamApplicant()->CapturingResStatus());
    EXPECT_EQ(UWidget::STATE_ACTIVE, b->GetWidgetState());
    a->OnCommand(MenuCommand_Mouse, 1);
    EXPECT_FALSE(b->Locked());
    EXPECT_NE(RES_USING, b->GetParamApplicant()->CapturingResStatus()) << "the encoders went back";

    a->SetCurrent(true);
    a->OnCommand(MenuCommand_Mouse, 1);
    EXPECT_TRUE(a->Locked()) << "the current entry of the function enters the modifying state";
    menu->PublishMessage(UMenuMessages::PUB_DIALOG_SHOWN, 0, 0);
    EXPECT_FALSE(a->Locked());
    // Losing the current state or the system menu unlocks too.
    a->ToggleLocked();
    a->SetCurrent(false);
    EXPECT_FALSE(a->Locked());
    a->ToggleLocked();
    a->OnSysMenuOnOff(false);
    EXPECT_FALSE(a->Locked());
    delete menu;
}

// The on/off entry is a parameter entry with id -1 and no parent.
TEST_F(ParamItemTest, OnOffEntry)
{
    Row(7, "Freeze");
    UOnOffMenuItem entry(7, &m_Text, &m_Del);
    EXPECT_EQ(-1, entry.GetId());
    EXPECT_EQ(nullptr, entry.Parent());
    EXPECT_EQ(38, entry.GetType());
    EXPECT_STREQ("v3", entry.GetParamString().CStr());
    entry.OnCommand(MenuCommand_Mouse, 1);
    EXPECT_EQ(std::vector<std::string>{"7,4,1"}, UiEvents());
}

// The selectable entry: options from code 18, the current one from code 9;
// locking opens the list, a choice queues (id, 5, value) and unlocks.
TEST_F(ParamItemTest, SelectableChoosesFromTheOwnersValues)
{
    UMenuSelectableParamItem* entry = MakeSelectable(8, {10, 20, 30}, 20);
    EXPECT_EQ((std::vector<int32_t>{10, 20, 30}), entry->GetOptions());
    EXPECT_EQ(1, entry->GetCurOption());
    EXPECT_STREQ("v20", entry->GetParamString().CStr());
    EXPECT_NE(entry->GetId(), -1) << "a global id the list reports to";

    entry->ToggleLocked();
    ASSERT_NE(nullptr, entry->GetDropDownList());
    EXPECT_EQ(3, entry->GetDropDownList()->GetCount());
    EXPECT_EQ(entry->GetObjectId(), entry->GetDropDownList()->GetLogicalparent()->GetId());
    m_pOwner->TakeCodes();
    ListMail(entry, UListView::MAIL_ITEM_SELECTED, 2);
    EXPECT_EQ(std::vector<std::string>{"8,5,30"}, UiEvents());
    EXPECT_EQ(std::vector<int>{18}, m_pOwner->TakeCodes()) << "the values are asked again";
    EXPECT_EQ(std::vector<int64_t>{8}, m_Del.m_Logged);
    EXPECT_EQ(std::vector<int>{MenuCommand_List}, OperationMails());
    EXPECT_FALSE(entry->Locked());
    EXPECT_EQ(nullptr, entry->GetDropDownList());
    EXPECT_EQ(2, entry->GetCurOption());

    // A click outside the list unlocks; a dialog closes the list.
    entry->ToggleLocked();
    ListMail(entry, UListView::MAIL_CLICK_ON_NOTHING, 0);
    EXPECT_FALSE(entry->Locked());
    EXPECT_EQ(nullptr, entry->GetDropDownList());
    entry->ToggleLocked();
    m_pOwner->PublishMessage(UMenuMessages::PUB_DIALOG_SHOWN, 0, 0);
    EXPECT_FALSE(entry->Locked());
    EXPECT_EQ(nullptr, entry->GetDropDownList());
    // A click on the value box locks and opens; no step is sent.
    ClickRight(entry);
    EXPECT_TRUE(entry->Locked());
    EXPECT_NE(nullptr, entry->GetDropDownList());
    EXPECT_TRUE(UiEvents().empty());
}

// A published value outside the options reloads them; 0x1000028 for the
// entry's function loads them anew at the given index.
TEST_F(ParamItemTest, SelectableReloadsItsOptions)
{
    UMenuSelectableParamItem* entry = MakeSelectable(8, {10, 20, 30}, 10);
    m_pOwner->m_Values = {10, 40};
    m_pOwner->PublishValue(40);
    EXPECT_EQ((std::vector<int32_t>{10, 40}), entry->GetOptions());
    EXPECT_EQ(1, entry->GetCurOption());
    EXPECT_STREQ("v40", entry->GetParamString().CStr());
    m_pOwner->PublishValue(99);
    EXPECT_EQ(-1, entry->GetCurOption());
    EXPECT_EQ(std::vector<std::string>{"idx>=0"}, Checks());

    m_pOwner->m_Values = {1, 2, 3, 4};
    m_pOwner->PublishMessage(UMenuMessages::PUB_OPTIONS_CHANGED, 2, 9);
    EXPECT_EQ(2u, entry->GetOptions().size()) << "another function's options";
    m_pOwner->PublishMessage(UMenuMessages::PUB_OPTIONS_CHANGED, 2, 8);
    EXPECT_EQ(4u, entry->GetOptions().size());
    EXPECT_EQ(2, entry->GetCurOption());
    EXPECT_STREQ("v3", entry->GetParamString().CStr());
}

// An owner that does not answer code 18 (null) gives no options: nothing
// is read through the null answer and no list opens.
TEST_F(ParamItemTest, SelectableOwnerWithoutValueList)
{
    m_pOwner->m_AnswerNull = true;
    UMenuSelectableParamItem* entry = MakeSelectable(8, {10, 20}, 10);
    EXPECT_TRUE(entry->GetOptions().empty());
    EXPECT_EQ(-1, entry->GetCurOption());
    entry->ToggleLocked();
    EXPECT_EQ(nullptr, entry->GetDropDownList());
    EXPECT_EQ(0, m_Factory.lists);
    // Without an owner at all the same.
    Row(9, "Gone");
    m_pOwner.reset();
    UMenuSelectableParamItem orphan(9, &m_Text, &m_Del);
    EXPECT_TRUE(orphan.GetOptions().empty());
}
