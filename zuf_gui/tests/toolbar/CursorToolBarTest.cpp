// The cursor tool bars: the highlighted button following the mouse's
// holder, switching to the neighbouring applicant, removal by applicant,
// the temporary button of a track-ball caption, and the cool bar that
// routes descriptions to its bars and shows only the current group.

#include "ToolBarTestSupport.h"

#include "MouseResUserInfo.h"
#include "UCursorCoolBar.h"
#include "UCursorToolBar.h"
#include "UCursorToolButton.h"
#include "UCursorToolButtonSpec.h"
#include "UMouseResApplicant.h"
#include "UResManager.h"
#include "UTrackBallInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The id joins the parts of the test: the manager is made with it, the applicants name it, and
// HolderId sends its question to it.
constexpr int kMouseManager = 0x100100A;

// The mouse manager as the bars ask it: the current user's record for
// both questions.
class CursorBarManager : public UResManager
{
public:
    CursorBarManager() : UResManager(nullptr, kMouseManager) {}
    // Answers one message with the current user's record as an integer, or 0 without a user, and
    // leaves the rest to the base class.
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == 0x1001059)
        {
            // HasUser has to be asked first, because the current user is reached through a pointer
            // that is read here.
            msg->Result = HasUser() ? static_cast<long long>(reinterpret_cast<intptr_t>(*m_pCurUser)) : 0;
            return;
        }
        UResManager::HandleSyncMessage(msg);
    }
};

// A context that notes who gave the mouse up to it.
class CursorContext : public UObject
{
public:
    CursorContext(int id, std::string name, std::vector<std::string>* log)
        : UObject(nullptr, id), m_Name(std::move(name)), m_pLog(log)
    {
    }
    // Called on the context that receives the mouse, with the one giving it up as argument. "c
    // from a" therefore means that c now has it.
    void OnResReleasedBy(UObject* by, const UString&) override
    {
        const auto* from = dynamic_cast<CursorContext*>(by);
        m_pLog->push_back(m_Name + " from " + (from ? from->m_Name : std::string("?")));
    }
    std::string m_Name;

private:
    // Not owned. The log belongs to the fixture, which declares it before the contexts so that it
    // outlives them.
    std::vector<std::string>* m_pLog;
};

class CursorBarTest : public ToolBarTest
{
protected:
    static constexpr int kGroup = 5;

    // Captures for each applicant in turn, the last one ending as the holder.
    static void CaptureAll(std::initializer_list<UMouseResApplicant*> apps, const UToolButtonSpec* spec = nullptr,
                           const UTrackBallInfo* trackBall = nullptr)
    {
        // Each capture must answer SHORTLY. A failed check leaves only this helper, so the test
        // goes on and its own checks fail next.
        for (UMouseResApplicant* app : apps)
            ASSERT_EQ(app->CaptureMouseRes(true, false, PRIORITY_NORMAL, true, spec, false, nullptr, 0, trackBall),
                      SHORTLY);
    }
    // The button of the applicant, made by its description.
    static UToolButton* ButtonOf(UMouseResApplicant* app, int id, const char* pic = "LCD_Cursor")
    {
        UCursorToolButtonSpec spec(kGroup, pic, nullptr, id);
        spec.m_pResApp = app;
        // The same 40 by 30 that the bars are given as their button size.
        return spec.CreateCompatibleButton(40, 30);
    }
    // The holder's context id, as the manager answers it.
    int HolderId() { return static_cast<int>(m_Host.SendSyncMessage(kMouseManager, MSG_RES_USER_CONTEXT_ID, 0, 0)); }
    UCursorToolButton* Current(const UCursorToolBar& bar) const { return bar.GetCurButton(); }

    // Order matters below: log, manager, contexts, applicants. Each is built from those before it
    // and destroyed before them.
    std::vector<std::string> m_Log;
    UObject m_Host{nullptr, 0};
    CursorBarManager m_Manager;
    CursorContext m_A{0x2000E01, "a", &m_Log}, m_B{0x2000E02, "b", &m_Log}, m_C{0x2000E03, "c", &m_Log};
    UMouseResApplicant m_AppA{&m_A, kMouseManager}, m_AppB{&m_B, kMouseManager}, m_AppC{&m_C, kMouseManager};
};
} // namespace

TEST_F(CursorBarTest, SwitchingSkipsDisabledButtonsAndWraps)
{
    UCursorToolBar bar(m_pParent, kGroup, 0, 0, 10, 10, 40, 30, 2, 2);
    testing::internal::CaptureStdout();
    bar.InsertButton(ButtonOf(&m_AppA, 0x7500), -1);
    bar.InsertButton(ButtonOf(&m_AppB, 0x7501), -1);
    bar.InsertButton(ButtonOf(&m_AppC, 0x7502), -1);
    // A captures last and holds the mouse. The two captures after it move the highlight to C and
    // back, so the trace shows it being switched both on and off.
    CaptureAll({&m_AppC, &m_AppB, &m_AppA});
    CaptureAll({&m_AppC});
    CaptureAll({&m_AppA});
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_NE(trace.find("OnInitialButton:  LCD_Cursor\n"), std::string::npos);
    EXPECT_NE(trace.find("SetHeightLight  true:  "), std::string::npos);
    EXPECT_NE(trace.find("SetHeightLight  false:  "), std::string::npos);
    ASSERT_EQ(Current(bar), bar.GetButtons()[0]);
    EXPECT_TRUE(bar.GetButtons()[0]->GetHeightLight());
    // The middle button is disabled, so only the first and third can be reached in either
    // direction.
    bar.GetButtons()[1]->SetEnable(false);

    struct Step
    {
        bool right;
        int holder;
        const char* heard;
    };
    // Right from button 0 skips 1 and reaches 2, and right from 2 wraps to 0. Left from 0 wraps to
    // 2, and left from 2 skips 1 and returns to 0.
    const Step steps[] = {
        {true, 0x2000E03, "c from a"},
        {true, 0x2000E01, "a from c"},
        {false, 0x2000E03, "c from a"},
        {false, 0x2000E01, "a from c"},
    };
    for (const Step& step : steps)
    {
        // Cleared for each step, so the comparison also shows that a switch hands the mouse over
        // exactly once.
        m_Log.clear();
        if (step.right)
            bar.OnSwitchRight();
        else
            bar.OnSwitchLeft();
        EXPECT_EQ(HolderId(), step.holder);
        EXPECT_EQ(m_Log, std::vector<std::string>{step.heard});
        // The highlight has to be there before its applicant is followed below.
        ASSERT_NE(Current(bar), nullptr);
        // The highlight follows the new holder within the same call, without the test asking for
        // an update.
        EXPECT_EQ(Current(bar)->ResApp()->Context()->GetId(), step.holder);
    }
    EXPECT_TRUE(Checks().empty()) << testing::PrintToString(Checks());
}

// Two cases with different results: a single button makes switching a quiet no-op, while two
// buttons without a highlight are reported.
TEST_F(CursorBarTest, SwitchingNeedsTwoButtonsAndAHighlight)
{
    UCursorToolBar bar(m_pParent, kGroup, 0, 0, 10, 10, 40, 30, 2, 2);
    bar.InsertButton(ButtonOf(&m_AppA, 0x7500), -1);
    // B captures before A, so there is another applicant. The switch must still do nothing, as B
    // has no button in this bar.
    CaptureAll({&m_AppB, &m_AppA});
    bar.OnSwitchRight();
    EXPECT_EQ(HolderId(), m_A.GetId());
    EXPECT_TRUE(Checks().empty());
    // The holder has no button here: nothing is highlighted.
    bar.InsertButton(ButtonOf(&m_AppC, 0x7502), -1);
    // Takes away the button of A, the holder, and the bar is then filled with two others.
    bar.Clear();
    bar.InsertButton(ButtonOf(&m_AppB, 0x7501), -1);
    bar.InsertButton(ButtonOf(&m_AppC, 0x7502), -1);
    // Makes the bar look for the holder's button again. A holds the mouse but has none here, so no
    // button is current.
    bar.OnUserChanged();
    ASSERT_EQ(Current(bar), nullptr);
    // With two buttons the count is enough, so the missing highlight is what stops the switch. The
    // holder stays and the check "false" is reported.
    bar.OnCursorSwitch();
    EXPECT_EQ(HolderId(), m_A.GetId());
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(Checks(), (std::vector<std::string>{"false"}));
}

TEST_F(CursorBarTest, AKeyRemovesEveryButtonItNames)
{
    // The junior's button is named by its senior too.
    UMouseResApplicant junior(&m_A, kMouseManager);
    junior.ResetSuperApplicant(&m_AppA);
    UCursorToolBar bar(m_pParent, kGroup, 0, 0, 10, 10, 40, 30, 2, 2);
    bar.InsertButton(ButtonOf(&m_AppA, 0x7500), -1);
    bar.InsertButton(ButtonOf(&m_AppB, 0x7501), -1);
    bar.InsertButton(ButtonOf(&junior, 0x7502), -1);
    ASSERT_EQ(bar.GetButtons().size(), 3u);
    CaptureAll({&m_AppA});
    ASSERT_EQ(Current(bar), bar.GetButtons()[0]);
    // Settles the layout after the inserts, so that NeedRelayout can only become true again
    // through the removal.
    bar.Refresh();
    ASSERT_FALSE(bar.NeedRelayout());
    testing::internal::CaptureStdout();
    // The key is the applicant's address as an integer. It matches the button of that applicant
    // and also that of its junior, so 0x7500 and 0x7502 go and 0x7501 stays.
    EXPECT_TRUE(bar.RemoveButton(static_cast<long long>(reinterpret_cast<intptr_t>(&m_AppA))));
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Ids(bar), std::vector<int>{0x7501});
    // The highlighted button was among those removed. The bar has to forget it, or it would keep a
    // pointer to a button it no longer has.
    EXPECT_EQ(Current(bar), nullptr);
    EXPECT_TRUE(bar.NeedRelayout());
    // One line of trace for each removed button, so two line ends.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 2);
    EXPECT_EQ(trace.rfind("RemoveButton:  ", 0), 0u);
    // No button belongs to C, so the answer is false and the bar stays as it is.
    EXPECT_FALSE(bar.RemoveButton(static_cast<long long>(reinterpret_cast<intptr_t>(&m_AppC))));
    // The parent is asked to adopt the width once per change: for the
    // inserts, and for the removal.
    bar.Refresh();
    bar.Refresh();
    EXPECT_EQ(m_pParent->EventsOf(UCursorToolBar::REQ_TOOLBAR_RELAYOUT).size(), 2u);
}

TEST_F(CursorBarTest, ATrackBallCaptionBecomesATemporaryButton)
{
    // The group -3 is the one the track-ball information below names, and that match lets this bar
    // make the button.
    UCursorToolBar bar(m_pParent, -3, 0, 0, 10, 10, 40, 30, 2, 2);
    // A junior's track-ball caption names the group; its own caption makes
    // the button.
    UMouseResApplicant junior(&m_A, kMouseManager);
    junior.ResetSuperApplicant(&m_AppA);
    const UTrackBallInfo trackBall("icon", "caption", "Zoom", "Pan", -3);
    // A captures without a track ball first, and the bar stays empty until the junior captures
    // with one.
    CaptureAll({&m_AppA});
    ASSERT_EQ(junior.CaptureMouseRes(true, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, &trackBall),
              SHORTLY);
    // The user change of the capture made the button.
    ASSERT_EQ(bar.GetButtons().size(), 1u);
    auto* made = dynamic_cast<UCursorToolButton*>(bar.GetButtons()[0]);
    ASSERT_NE(made, nullptr);
    // The third text of the track-ball information becomes the picture and the fourth the tip. The
    // first two do not appear on the button.
    EXPECT_STREQ(made->GetPicName(), "Zoom");
    EXPECT_STREQ(made->TipText(), "Pan");
    // The button belongs to the applicant that captured, not to its senior.
    EXPECT_EQ(made->ResApp(), &junior);
    EXPECT_EQ(Current(bar), made);
    // Highlighted already: no second button.
    bar.OnUserChanged();
    EXPECT_EQ(bar.GetButtons().size(), 1u);
}

class CoolBarTest : public CursorBarTest
{
protected:
    // The base set-up runs first, since the cool bar is placed in the parent it provides.
    void SetUp() override
    {
        CursorBarTest::SetUp();
        m_pCool = new UCursorCoolBar(m_pParent, 0x1000F40, 100, 700, 10, 40);
        // Position in m_Bars is not the group: m_Bars[0] has group 3 and m_Bars[1] has group 5,
        // which is kGroup.
        for (int group : {3, kGroup})
            m_Bars.push_back(new UCursorToolBar(m_pCool, group, 0, 0, 10, 40, 40, 30, 2, 2));
        m_pCool->Show();
    }
    static UToolButtonSpec Spec(int group, UMouseResApplicant* app)
    {
        UCursorToolButtonSpec spec(group, "LCD_Cursor", nullptr, 0x7600 + group);
        spec.m_pResApp = app;
        return spec;
    }
    UCursorCoolBar* m_pCool = nullptr;
    std::vector<UCursorToolBar*> m_Bars;
};

// The cool bar makes no button itself. It finds the bar of the description's group and lets that
// bar add it.
TEST_F(CoolBarTest, DescriptionsGoToTheBarOfTheirGroup)
{
    UCursorToolButtonSpec spec(kGroup, "LCD_Cursor", nullptr, 0x7605);
    spec.m_pResApp = &m_AppA;
    UCursorToolButtonSpec refused(kGroup, "LCD_Cursor", nullptr, 0x7606);
    // The group has a bar, but the description declines a button. It is sent first, and the single
    // button found later comes from the other one.
    refused.SetIsBeAddToolBar(false);
    refused.m_pResApp = &m_AppB;
    testing::internal::CaptureStdout();
    Send(m_pCool, UToolBar::MSG_ADD_TOOLBUTTON, 0, Ptr(&refused));
    Send(m_pCool, UToolBar::MSG_ADD_TOOLBUTTON, 0, Ptr(&spec));
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(m_Bars[1]->GetButtons().size(), 1u);
    EXPECT_TRUE(m_Bars[0]->GetButtons().empty());
    EXPECT_NE(trace.find("MSG_ADD_TOOLBUTTON group_index:  5\n"), std::string::npos);

    // No bar has group 9, so the message is reported as "toolbar". The null description after it
    // is reported as "spec" and is not read.
    UCursorToolButtonSpec lost(9, "LCD_Cursor", nullptr, 0x7607);
    Send(m_pCool, UToolBar::MSG_ADD_TOOLBUTTON, 0, Ptr(&lost));
    Send(m_pCool, UToolBar::MSG_ADD_TOOLBUTTON, 0, 0);
    EXPECT_EQ(Checks(), (std::vector<std::string>{"toolbar", "spec"}));

    // Removal names only the applicant and no group, so the sender need not know which bar holds
    // the button.
    Send(m_pCool, UToolBar::MSG_REMOVE_TOOLBUTTON, 0, Ptr(&m_AppA));
    EXPECT_TRUE(m_Bars[1]->GetButtons().empty());
}

TEST_F(CoolBarTest, AUserChangeShowsOnlyItsGroupAtTheLeft)
{
    m_Bars[0]->InsertButton(ButtonOf(&m_AppB, 0x7501), -1);
    m_Bars[1]->InsertButton(ButtonOf(&m_AppA, 0x7500), -1);
    m_Bars[1]->InsertButton(ButtonOf(&m_AppC, 0x7502), -1);
    // Moved away from the left edge first, so that finding the bar at 0 later shows that the user
    // change moved it.
    for (UCursorToolBar* bar : m_Bars)
    {
        bar->SetMaxSize(400, 40);
        bar->SetPosi(200, 0);
    }
    UCursorToolButtonSpec spec(kGroup, "LCD_Cursor", nullptr, 0x7605);
    testing::internal::CaptureStdout();
    // The description travels with the capture and carries the group, which tells the cool bar
    // which of its bars to show.
    CaptureAll({&m_AppA}, &spec);
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_NE(trace.find("MSG_RES_USER_CHANGED:  5\n"), std::string::npos);
    EXPECT_NE(trace.find("SelectToolBarById  Show:  5\n"), std::string::npos);
    EXPECT_NE(trace.find("SelectToolBarById  Hide:  3\n"), std::string::npos);
    EXPECT_TRUE(m_Bars[1]->IsVisible());
    EXPECT_FALSE(m_Bars[0]->IsVisible());
    UPoint at;
    m_Bars[1]->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), 0);
    // The cool bar takes the width of the bar it shows, so a change of group also changes the
    // space it needs.
    EXPECT_EQ(m_pCool->GetWidth(), m_Bars[1]->GetWidth());
    EXPECT_EQ(Current(*m_Bars[1]), m_Bars[1]->GetButtons()[0]);

    // The switch commands reach the bar named by lParam.
    CaptureAll({&m_AppC});
    CaptureAll({&m_AppA}, &spec);
    m_Log.clear();
    Send(m_pCool, UCursorCoolBar::MSG_SWITCH_RIGHT, 0, kGroup);
    EXPECT_EQ(HolderId(), m_C.GetId());
    Send(m_pCool, UCursorCoolBar::MSG_SWITCH_LEFT, 0, kGroup);
    EXPECT_EQ(HolderId(), m_A.GetId());

    // The visible bar answers, and an empty clip box counts as not shown.
    EXPECT_EQ(Send(m_pCool, UCursorCoolBar::MSG_VISIBLE_BAR_ID, 0, 0), kGroup);
    EXPECT_EQ(Send(m_pCool, UCursorCoolBar::MSG_VISIBLE_BAR_SHOWN, 0, 0), 1);
    // The bar is still visible by its own flag, but nothing of it could be seen. It then answers
    // -100 for the id and 0 for shown.
    m_Bars[1]->SetClipRegion(URegion());
    EXPECT_EQ(Send(m_pCool, UCursorCoolBar::MSG_VISIBLE_BAR_ID, 0, 0), -100);
    EXPECT_EQ(Send(m_pCool, UCursorCoolBar::MSG_VISIBLE_BAR_SHOWN, 0, 0), 0);
    // With no visible bar there is nothing to answer for, which differs from the empty clip box:
    // the message is left unanswered.
    m_Bars[1]->Hide();
    UMessage none{};
    none.Message = UCursorCoolBar::MSG_VISIBLE_BAR_ID;
    // A value the handler would not produce, so an untouched result can be told from an answer of
    // 0 or -100.
    none.Result = 77;
    m_pCool->HandleSyncMessage(&none);
    EXPECT_EQ(none.Result, 77);
}

TEST_F(CoolBarTest, TheTrackBallIconResetChangesTheHighlightedButton)
{
    m_Bars[1]->InsertButton(ButtonOf(&m_AppA, 0x7500), -1);
    UCursorToolButtonSpec spec(kGroup, "LCD_Cursor", nullptr, 0x7605);
    const UTrackBallInfo trackBall("icon", "caption", "LCD_Cursor_Zoom", "right", kGroup);
    CaptureAll({&m_AppA}, &spec, &trackBall);
    ASSERT_NE(Current(*m_Bars[1]), nullptr);
    // The manager answers with the address of its own record as an integer. It is cast back for
    // reading and is not for the test to delete.
    auto* record = reinterpret_cast<MouseResUserInfo*>(
        static_cast<intptr_t>(m_Host.SendSyncMessage(kMouseManager, MSG_RES_USER_INFO, 0, 0)));
    ASSERT_NE(record, nullptr);
    testing::internal::CaptureStdout();
    // The record brings both the group, which finds the bar, and the new picture name for the
    // button highlighted there.
    Send(m_pCool, UCursorCoolBar::Msg_ResetTrackBall_IconName, 0, Ptr(record));
    std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_NE(trace.find("Msg_ResetTrackBall_IconName:  5\n"), std::string::npos);
    EXPECT_NE(trace.find("ChangeCurButtonIcon:  LCD_Cursor_Zoom\n"), std::string::npos);

    // A record whose applicant does not hold the mouse changes nothing.
    MouseResUserInfo other;
    // B does not hold the mouse, so its record is out of date for the bars. The empty trace shows
    // that it is dropped before a bar is looked for.
    other.m_pApplicant = &m_AppB;
    testing::internal::CaptureStdout();
    Send(m_pCool, UCursorCoolBar::Msg_ResetTrackBall_IconName, 0, Ptr(&other));
    trace = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(trace.empty());
}
