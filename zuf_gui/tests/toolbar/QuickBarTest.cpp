// The quick bar: the button lists of the components that hold it in turn,
// the list copies the manager keeps, the quick buttons' highlight, and the
// list of descriptions with its index checks.

#include "ToolBarTestSupport.h"

#include "QLBarResUserInfo.h"
#include "UFuncLibrary.h"
#include "UQuickBarResApplicant.h"
#include "UQuickBarResManager.h"
#include "UQuickBarSpec.h"
#include "UQuickToolButton.h"
#include "UQuickToolButtonSpec.h"
#include "USysLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kQuickA = 850;
constexpr int kQuickB = 851;
constexpr int kQuickC = 852;

// Every test gets a shown, empty bar that carries the quick bar's id. No test hands m_pBar to an
// applicant or to the manager; captures reach it all the same, and the tests read the outcome from
// the bar.
class QuickBarTest : public ToolBarTest
{
protected:
    void SetUp() override
    {
        ToolBarTest::SetUp();
        // The functions are registered before a list, button or message names them.
        for (int f : {kQuickA, kQuickB, kQuickC})
            m_Lib.Add(f, ScopedMenuFuncLibrary::CmdFunc, "Q");
        m_pBar = new UToolBar(m_pParent, UQuickBarResManager::Id_QuickBar, 600, 700, 10, 10, 32, 32, 4, 4, 0, 0);
        // The three functions of these tests need at most 3 * (32 + 4) = 108 of the 400 wide, so
        // width never limits a list here.
        m_pBar->SetMaxSize(400, 40);
        m_pBar->Show();
    }
    // A list of quick buttons for the functions.
    static UQuickBarSpec List(std::initializer_list<int> funcs)
    {
        // The list takes over the descriptions made with new. The last argument adds the function
        // id, so 850 and 851 give different values and descriptions in one list do not clash.
        UQuickBarSpec list;
        for (int f : funcs)
            list.Append(new UQuickToolButtonSpec(f, "Q", nullptr, 0x7800 + f));
        return list;
    }
    // Reads all buttons the bar has, in bar order and by function id, without asking whether they
    // are visible. An empty result therefore means that the bar has no buttons, not that they are
    // hidden.
    std::vector<int> Shown() const
    {
        std::vector<int> funcs;
        for (UToolButton* b : m_pBar->GetButtons())
            funcs.push_back(static_cast<int>(b->Key()));
        return funcs;
    }
    // The flag word is 0x0100 for off and 0 for on, and the long parameter carries the address of
    // the id array. That array lives on this stack frame, so receivers must read it before Publish
    // returns.
    static void PublishOnOff(int funcId, bool off)
    {
        const int32_t ids[] = {funcId};
        Publish(UQuickToolButton::MSG_FUNC_ON_OFF, static_cast<short>(off ? 0x0100 : 0),
                static_cast<long long>(reinterpret_cast<intptr_t>(ids)));
    }

    UToolBar* m_pBar = nullptr;
    // Two plain objects with different ids stand for the components that compete for the bar.
    UObject m_X{nullptr, 0x2000F01};
    UObject m_Y{nullptr, 0x2000F02};
};
} // namespace

TEST_F(QuickBarTest, TheSystemLayerMakesTheManager)
{
    ASSERT_NE(RudevUrudev::GetSysLayer(), nullptr);
    UQuickBarResManager* manager = RudevUrudev::GetSysLayer()->GetQuickBarResManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetId(), UQuickBarResManager::Id_QuickBarResManager);
    // The manager can also be found by its id, and that lookup must give the same object the
    // system layer returns, not a second one.
    EXPECT_EQ(UObject::GetDestObj(UQuickBarResManager::Id_QuickBarResManager), manager);
}

TEST_F(QuickBarTest, TheBarShowsTheListOfWhoeverHoldsIt)
{
    UQuickBarResApplicant x(&m_X, 0);
    UQuickBarResApplicant y(&m_Y, 0);
    EXPECT_EQ(x.GetResType(), UString("QUICKBAR"));
    UQuickBarSpec first = List({kQuickA, kQuickB});
    UQuickBarSpec second = List({kQuickC});
    // The capture answers SHORTLY, yet the bar already shows the list on the next line; no message
    // has to be pumped in between.
    EXPECT_EQ(x.CaptureRes(0, PRIORITY_NORMAL, &first), SHORTLY);
    EXPECT_EQ(Shown(), (std::vector<int>{kQuickA, kQuickB}));
    // The caller's list is its own: changing it changes nothing shown.
    first.Remove(0);
    first.Append(new UQuickToolButtonSpec(kQuickC, "Q", nullptr, 0x7900));
    // The priority is the same as x's, so a later capture of equal priority takes the bar. x has
    // not released and stays in line behind y.
    EXPECT_EQ(y.CaptureRes(0, PRIORITY_NORMAL, &second), SHORTLY);
    EXPECT_EQ(Shown(), std::vector<int>{kQuickC});
    y.ReleaseRes();
    // By now first holds B and C. A and B coming back shows that the manager restores the copy it
    // took at x's capture and does not read the caller's list again.
    EXPECT_EQ(Shown(), (std::vector<int>{kQuickA, kQuickB}));
    auto* made = dynamic_cast<UQuickToolButton*>(m_pBar->GetButtons()[0]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->FuncId(), kQuickA);

    // A capture without a list empties the bar while it holds it.
    EXPECT_EQ(y.CaptureRes(0, PRIORITY_HIGH, nullptr), SHORTLY);
    EXPECT_TRUE(Shown().empty());
    // This gives the bar back to x, so x has to release as well before the bar is empty for want
    // of a holder.
    y.ReleaseRes();
    x.ReleaseRes();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Checks().empty()) << testing::PrintToString(Checks());

    UQuickBarSpec one = List({kQuickB});
    // The value 7 lies outside the range named in the check below. The list must still be shown,
    // so a bad priority is reported but not refused.
    EXPECT_EQ(x.CaptureRes(0, static_cast<ResApplicantPRI>(7), &one), SHORTLY);
    // Reported here (and again by the manager), and the capture goes on.
    ASSERT_FALSE(Checks().empty());
    EXPECT_EQ(Checks()[0], "priority>=PRIORITY_LOWEST && priority<=PRIORITY_HIGHEST");
    EXPECT_EQ(Shown(), std::vector<int>{kQuickB});
    x.ReleaseRes();
}

TEST_F(QuickBarTest, AQuickButtonIsHighlightedWhileItsFunctionIsOnAndEnabled)
{
    // The state is stored as "off", so true here means the function is off and the button starts
    // without highlight.
    UFuncLibrary::GetInstance()->SetFuncState(kQuickA, FUNC_STATE_OFF, true);
    UQuickToolButtonSpec spec(kQuickA, "Q", nullptr, 0x7801);
    // The button is made straight from its description, without a bar, so the test owns it and
    // only the messages below change its highlight.
    std::unique_ptr<UToolButton> made(spec.CreateCompatibleButton(32, 32));
    auto* button = dynamic_cast<UQuickToolButton*>(made.get());
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsHighlight());
    EXPECT_EQ(button->GetWidgetState(), UWidget::STATE_NORMAL);
    PublishOnOff(kQuickA, false);
    EXPECT_EQ(button->GetWidgetState(), UWidget::STATE_ACTIVE);
    // This message names another function. A button that did not compare the ids in the array with
    // its own would lose its highlight here.
    PublishOnOff(kQuickB, true);
    EXPECT_TRUE(button->IsHighlight());
    // The function is still on at this point, so the disabled look has to win over the active one.
    button->SetEnable(false);
    EXPECT_EQ(button->GetWidgetState(), UWidget::STATE_DISABLE);
    button->SetEnable(true);
    PublishOnOff(kQuickA, true);
    EXPECT_EQ(button->GetWidgetState(), UWidget::STATE_NORMAL);

    // Made while the function is on: highlighted; while it is disabled:
    // disabled only.
    UFuncLibrary::GetInstance()->SetFuncState(kQuickB, FUNC_STATE_OFF, false);
    UQuickToolButtonSpec on(kQuickB, "Q", nullptr, 0x7802);
    std::unique_ptr<UToolButton> lit(on.CreateCompatibleButton(32, 32));
    EXPECT_TRUE(dynamic_cast<UQuickToolButton&>(*lit).IsHighlight());
    UFuncLibrary::GetInstance()->SetFuncState(kQuickC, FUNC_STATE_OFF, false);
    // kQuickC is now on and disabled at once, and a button made in that state must come out
    // disabled and not highlighted.
    UFuncLibrary::GetInstance()->SetFuncState(kQuickC, FUNC_STATE_DISABLED, true);
    UQuickToolButtonSpec off(kQuickC, "Q", nullptr, 0x7803);
    std::unique_ptr<UToolButton> dark(off.CreateCompatibleButton(32, 32));
    EXPECT_FALSE(dynamic_cast<UQuickToolButton&>(*dark).IsHighlight());
    EXPECT_TRUE(dark->IsDisabled());
}

TEST_F(QuickBarTest, TheListOwnsItsDescriptionsAndChecksItsIndexes)
{
    UQuickBarSpec list = List({kQuickA, kQuickB, kQuickC});
    auto* replacement = new UQuickToolButtonSpec(kQuickB + 100, "R", nullptr, 0x7810);
    // SetSpec swaps the entry in place: the size stays 3, and GetSpec returns the very pointer
    // handed in, which now belongs to the list.
    list.SetSpec(1, replacement);
    ASSERT_EQ(list.Size(), 3);
    EXPECT_EQ(list.GetSpec(1), replacement);
    list.Insert(new UQuickToolButtonSpec(kQuickA + 100, "I", nullptr, 0x7811), 0);
    // After the insert at 0 the list has four entries, so 4 equals the size and is still a valid
    // place: it appends. The order is now I, A's Q, R, C's Q, E, which is why R is found at index
    // 2 below.
    list.Insert(new UQuickToolButtonSpec(kQuickC + 100, "E", nullptr, 0x7812), 4);
    ASSERT_EQ(list.Size(), 5);
    EXPECT_EQ(list.GetSpec(0)->GetPicName(), "I");
    EXPECT_EQ(list.GetSpec(4)->GetPicName(), "E");
    const UQuickBarSpec copy(list);
    // Clearing destroys the descriptions of list only. The copy has clones of its own, so its five
    // entries can still be read.
    list.Clear();
    EXPECT_EQ(list.Size(), 0);
    ASSERT_EQ(copy.Size(), 5);
    EXPECT_EQ(copy.GetSpec(2)->GetPicName(), "R");
    EXPECT_TRUE(Checks().empty());

    // Outside the list: reported; a description handed in is destroyed.
    list.Append(new UQuickToolButtonSpec(kQuickA, "A", nullptr, 0x7813));
    // The list has one entry again, so index 1 is the first one outside it.
    EXPECT_EQ(list.GetSpec(1), nullptr);
    EXPECT_EQ(copy.GetSpec(-1), nullptr);
    list.Remove(3);
    list.SetSpec(2, new UQuickToolButtonSpec(kQuickA, "X", nullptr, 0x7814));
    list.Insert(new UQuickToolButtonSpec(kQuickA, "Y", nullptr, 0x7815), 5);
    EXPECT_EQ(list.Size(), 1);
    // One report for each bad call: GetSpec(1), GetSpec(-1), Remove(3), SetSpec(2) and Insert at
    // 5. None of them changed the size.
    EXPECT_EQ(Checks().size(), 5u);

    // The request record copies its list.
    QLBarResUserInfo record;
    record.m_pSpec = copy.Clone();
    std::unique_ptr<ResUserInfo> cloned(record.Clone());
    auto* quick = dynamic_cast<QLBarResUserInfo*>(cloned.get());
    ASSERT_NE(quick, nullptr);
    ASSERT_NE(quick->m_pSpec, nullptr);
    // The two records must not share a list, because FreeRes below releases the clone's list and
    // would otherwise leave record with a dangling pointer.
    EXPECT_NE(quick->m_pSpec, record.m_pSpec);
    EXPECT_EQ(quick->m_pSpec->Size(), 5);
    quick->FreeRes();
    EXPECT_EQ(quick->m_pSpec, nullptr);
    QLBarResUserInfo empty;
    // A record without a list must clone too, with the null pointer carried over.
    std::unique_ptr<ResUserInfo> none(empty.Clone());
    EXPECT_EQ(dynamic_cast<QLBarResUserInfo&>(*none).m_pSpec, nullptr);
}
