// The system progress bar: jobs started, stepped and ended through the
// manager the system layer makes, several jobs competing for one bar, the
// main help bar hidden and shown around it, and requests without their
// records.

#include "SharedBarsSupport.h"

#include "ProgressBarJobRecord.h"
#include "ProgressResUserInfo.h"
#include "RudevUrudev.h"
#include "UHelpBar.h"
#include "UHelpBarUIDel.h"
#include "UMultiTextUIDel.h"
#include "UProgressBarResManager.h"
#include "UProgressCtrl.h"
#include "UProgressCtrlUIDelegate.h"
#include "USysLayer.h"
#include "UUIManager.h"
#include "UUltraCtrlFactory4Dlg.h"

#include <string>

namespace
{
constexpr int kProgressManagerId = UProgressBarResManager::ID_PROGRESSBAR_RES_MANAGER;

// The display-mode object, reporting the full-screen zoom display.
class ZoomDisplay : public UObject
{
public:
    // The object takes the display-mode id with no parent, so the manager's question finds it just
    // as long as it lives. A test switches the zoom display on and off by the object's scope.
    ZoomDisplay() : UObject(nullptr, UProgressBarResManager::ID_DISPLAY_MODE) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        // Other messages leave the result untouched.
        if (msg->Message == UProgressBarResManager::MSG_IS_ZOOM_DISPLAY)
        {
            msg->Result = 1;
        }
    }
};

class ProgressBarResManagerTest : public SharedBarsTest
{
protected:
    void SetUp() override
    {
        SharedBarsTest::SetUp();
        // The current factory is kept before it is replaced, so that TearDown can put it back for
        // tests outside this fixture.
        m_SavedFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(UUltraCtrlFactory4Dlg::Instance());
        // The delegate is registered after the reset, so that the reset cannot take it away. It is
        // handed over here, and the fixture keeps no pointer to it.
        UUIManager::Instance()->ResetForTesting();
        UUIManager::Instance()->RegisterUIDelegate(17, new UProgressCtrlUIDelegate);
        // The plain places and the PLENO places differ in every matching value, such as x 100
        // against 10 and width 200 against 300, so a test can tell from one number which set was
        // used.
        m_Keys.Set("SYSTEM_PROGRESS_POSI_X", "100");
        m_Keys.Set("SYSTEM_PROGRESS_POSI_Y", "400");
        m_Keys.Set("SYSTEM_PROGRESS_WIDTH", "200");
        m_Keys.Set("SYSTEM_PROGRESS_HEIGHT", "12");
        m_Keys.Set("SYSTEM_PROGRESS_HELPBAR_POSI_X", "100");
        m_Keys.Set("SYSTEM_PROGRESS_HELPBAR_POSI_Y", "420");
        m_Keys.Set("SYSTEM_PROGRESS_HELPBAR_WIDTH", "200");
        m_Keys.Set("SYSTEM_PROGRESS_HELPBAR_HEIGHT", "20");
        m_Keys.Set("SYSTEM_PROGRESS_PLENO_POSI_X", "10");
        m_Keys.Set("SYSTEM_PROGRESS_PLENO_POSI_Y", "300");
        m_Keys.Set("SYSTEM_PROGRESS_PLENO_WIDTH", "300");
        m_Keys.Set("SYSTEM_PROGRESS_PLENO_HEIGHT", "14");
        m_Keys.Set("SYSTEM_PROGRESS_PLENO_HELPBAR_POSI_X", "10");
        m_Keys.Set("SYSTEM_PROGRESS_PLENO_HELPBAR_POSI_Y", "320");
        m_Keys.Set("SYSTEM_PROGRESS_PLENO_HELPBAR_WIDTH", "300");
        m_Keys.Set("SYSTEM_PROGRESS_PLENO_HELPBAR_HEIGHT", "22");
        // The manager is looked up by its id, not made here. The cast gives null both for a
        // missing object and for one of another type, and the assert then keeps the test body from
        // running.
        m_pManager = dynamic_cast<UProgressBarResManager*>(UObject::GetDestObj(kProgressManagerId));
        ASSERT_NE(m_pManager, nullptr);
    }
    void TearDown() override
    {
        // The counters are released while the objects of the base fixture still stand. As members
        // they would otherwise live on until the fixture itself is destroyed, after TearDown.
        m_pShow.reset();
        m_pHide.reset();
        SharedBarsTest::TearDown();
        UUIManager::Instance()->ResetForTesting();
        RudevUrudev::SetDlgCtrlFactory(m_SavedFactory);
    }
    // Sends the job's opening state and returns the message result: 1 for a job taken on, 0 when a
    // start comes without a record. The record lives on this stack frame, which is enough because
    // the message is synchronous.
    long long Start(UObject& job, int done, int total, const std::string& text)
    {
        ProgressBarJobRecord record{done, total, text};
        return job.SendSyncMessage(kProgressManagerId, UProgressBarResManager::MSG_START_JOB, 0, AddressOf(&record));
    }
    // The first field is an increment here, not a position: two steps of 25 bring a job to 50. The
    // total is passed as 0 and does not replace the one given at the start.
    void Step(UObject& job, int steps, const std::string& text)
    {
        ProgressBarJobRecord record{steps, 0, text};
        job.SendSyncMessage(kProgressManagerId, UProgressBarResManager::MSG_STEP_JOB, 0, AddressOf(&record));
    }
    // No record is needed, since the sender itself tells the manager which job ends.
    void End(UObject& job) { job.SendSyncMessage(kProgressManagerId, UProgressBarResManager::MSG_END_JOB, 0, 0); }
    void Send(int message) { m_Host.SendSyncMessage(kProgressManagerId, message, 0, 0); }
    // Asked anew each time, because the bar is destroyed and made again during a test and a kept
    // pointer would dangle. It is null while there is no bar.
    UProgressCtrl* Bar() { return m_pManager->GetProgressBar(); }
    // A missing line and a line without a caption give different results, so an expected empty
    // text cannot pass just because the line is gone.
    std::string Text()
    {
        UHelpBar* line = m_pManager->GetTextLine();
        if (line == nullptr)
        {
            return "<no line>";
        }
        return line->GetCaption() != nullptr ? line->GetCaption() : "";
    }
    // Counts of the main help bar's show and hide since the last call.
    std::pair<int, int> ShowsAndHides()
    {
        const std::pair<int, int> counts(m_pShow->count, m_pHide->count);
        m_pShow->count = 0;
        m_pHide->count = 0;
        return counts;
    }

    UCtrlAbstractFactory* m_SavedFactory = nullptr;
    UProgressBarResManager* m_pManager = nullptr;
    std::unique_ptr<PublishCounter> m_pShow = std::make_unique<PublishCounter>(0x1000035);
    std::unique_ptr<PublishCounter> m_pHide = std::make_unique<PublishCounter>(0x1000034);
    // Both jobs have id 0, so they can only be told apart by the sending object, which is also
    // what FindJob is given.
    UObject m_A{nullptr, 0};
    UObject m_B{nullptr, 0};
};
} // namespace

TEST_F(ProgressBarResManagerTest, TheSystemLayerMakesTheManagerAtItsFixedId)
{
    auto* layer = dynamic_cast<USysLayer*>(m_pScreen->GetSysLayer());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetProgressBarResManager(), m_pManager);
    // Both sides are cast to UObject so that the pointers are compared as the same type.
    EXPECT_EQ(static_cast<UObject*>(m_pManager->Parent()), static_cast<UObject*>(layer));
    EXPECT_EQ(m_pManager->GetId(), 0x1001013);
    // The manager exists from the start, but the bar does not: it waits for the first job.
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_TRUE(m_pManager->IsAllowedToBeVisible());
}

TEST_F(ProgressBarResManagerTest, AJobFillsTheBarStepByStepAndItsEndTakesTheBarAway)
{
    EXPECT_EQ(Start(m_A, 0, 100, "Copying"), 1);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Bar()->GetId(), UProgressBarResManager::ID_PROGRESS_BAR);
    EXPECT_EQ(static_cast<UObject*>(Bar()->Parent()), static_cast<UObject*>(m_pScreen->GetSysLayer()));
    EXPECT_EQ(Bar()->GetPosi()->GetX(), 100);
    EXPECT_EQ(Bar()->GetPosi()->GetY(), 400);
    EXPECT_EQ(Bar()->GetWidth(), 200);
    EXPECT_EQ(Bar()->GetBorderStyle(), 3);
    EXPECT_EQ(m_pManager->GetTextLine()->GetPosi()->GetY(), 420);
    EXPECT_EQ(Bar()->GetTotalSteps(), 100);
    EXPECT_EQ(Bar()->CurrentStep(), 0);
    EXPECT_TRUE(Bar()->IsVisible());
    EXPECT_TRUE(m_pManager->GetTextLine()->IsVisible());
    EXPECT_EQ(Text(), "Copying");
    // The text line shows a text: the main help bar makes way.
    EXPECT_EQ(ShowsAndHides(), std::make_pair(0, 1));

    // The shown value is the running sum of the steps: 0 + 25 = 25, 25 + 25 = 50, 50 + 50 = 100.
    // The bar and the job's own record have to agree after each one.
    const struct
    {
        int steps;
        int shown;
        const char* text;
    } steps[] = {{25, 25, "Copying 1"}, {25, 50, "Copying 2"}, {50, 100, "Copying 3"}};
    for (const auto& s : steps)
    {
        Step(m_A, s.steps, s.text);
        EXPECT_EQ(Bar()->CurrentStep(), s.shown);
        EXPECT_EQ(Text(), s.text);
        EXPECT_EQ(m_pManager->FindJob(&m_A)->mStepsDone, s.shown);
    }
    // Reaching 100 of 100 did not remove the bar, as the last pass of the loop still reads it.
    // Only the end of the job does.
    End(m_A);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_EQ(m_pManager->GetTextLine(), nullptr);
    // The id must be unknown too, which shows that the bar object is gone and not just the
    // manager's pointer to it.
    EXPECT_FALSE(UObject::IsObjectExistent(UProgressBarResManager::ID_PROGRESS_BAR));
    EXPECT_EQ(ShowsAndHides().first, 1);
    EXPECT_EQ(m_pManager->ApplicantCount(), 0);
}

TEST_F(ProgressBarResManagerTest, AWaitingJobKeepsCountingAndIsShownInFullWhenItsTurnComes)
{
    // The second job starts while the first is unfinished, so this one becomes the waiting job
    // with 10 of 200 done.
    Start(m_B, 10, 200, "Saving");
    Start(m_A, 0, 100, "Copying");
    // The latest of equal jobs is shown.
    EXPECT_EQ(Bar()->GetTotalSteps(), 100);
    EXPECT_EQ(Text(), "Copying");
    // The step goes to the waiting job: its record moves to 10 + 30 = 40 and takes the new text,
    // while the bar keeps showing the other job.
    Step(m_B, 30, "Saving more");
    EXPECT_EQ(Bar()->CurrentStep(), 0);
    EXPECT_EQ(Text(), "Copying");
    EXPECT_EQ(m_pManager->FindJob(&m_B)->mStepsDone, 40);
    EXPECT_EQ(m_pManager->FindJob(&m_B)->mText, "Saving more");
    Step(m_A, 20, "Copying on");
    EXPECT_EQ(Bar()->CurrentStep(), 20);
    // With the shown job gone, the bar is filled from the waiting job's record: total 200, step 40
    // and the text it received while out of sight.
    End(m_A);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Bar()->GetTotalSteps(), 200);
    EXPECT_EQ(Bar()->CurrentStep(), 40);
    EXPECT_EQ(Text(), "Saving more");
    End(m_B);
    EXPECT_EQ(Bar(), nullptr);
}

TEST_F(ProgressBarResManagerTest, AnEmptyTextLineDoesNotHideTheMainHelpBar)
{
    // The bar is made even without a text. Only the message to the main help bar depends on there
    // being something to show.
    Start(m_A, 0, 100, "");
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(ShowsAndHides(), std::make_pair(0, 0));
    Step(m_A, 10, "Now with text");
    EXPECT_EQ(Text(), "Now with text");
    End(m_A);
}

TEST_F(ProgressBarResManagerTest, HidingTheBarShowsTheMainHelpBarAndAllowingBringsItBack)
{
    Start(m_A, 5, 100, "Working");
    // Drops the hide caused by the start, so that the next pair holds just what hiding the bar
    // sends out.
    ShowsAndHides();
    // Hiding keeps the bar and its text line as objects, which is why they can still be read
    // below, and takes away both their visibility and the bar's permission to be shown.
    Send(UProgressBarResManager::MSG_HIDE_BAR);
    EXPECT_FALSE(m_pManager->IsAllowedToBeVisible());
    EXPECT_FALSE(Bar()->IsVisible());
    EXPECT_FALSE(Bar()->GetCanBeVisible());
    EXPECT_FALSE(m_pManager->GetTextLine()->IsVisible());
    EXPECT_EQ(ShowsAndHides(), std::make_pair(1, 0));
    // A step while hidden keeps counting but shows nothing.
    Step(m_A, 5, "Working on");
    // The job began at 5, so the hidden step brings it to 5 + 5 = 10.
    EXPECT_EQ(Bar()->CurrentStep(), 10);
    Send(UProgressBarResManager::MSG_ALLOW_BAR);
    EXPECT_TRUE(Bar()->IsVisible());
    EXPECT_TRUE(m_pManager->GetTextLine()->IsVisible());
    EXPECT_EQ(ShowsAndHides(), std::make_pair(0, 1));
    // Allowing twice changes nothing.
    Send(UProgressBarResManager::MSG_ALLOW_BAR);
    EXPECT_EQ(ShowsAndHides(), std::make_pair(0, 0));
    End(m_A);
}

TEST_F(ProgressBarResManagerTest, RequestsWithoutRecordOrJobAreReportedOrIgnored)
{
    ScopedAssertRecorder asserts;
    // The last argument, the record's address, is 0. The request is reported once and leaves no
    // applicant behind, so no bar appears.
    EXPECT_EQ(m_A.SendSyncMessage(kProgressManagerId, UProgressBarResManager::MSG_START_JOB, 0, 0), 0);
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(m_pManager->ApplicantCount(), 0);
    EXPECT_EQ(Bar(), nullptr);

    // Steps and ends of objects without a job change nothing.
    Step(m_A, 10, "Nobody");
    End(m_A);
    EXPECT_EQ(Bar(), nullptr);

    Start(m_A, 0, 50, "Job");
    // Only reports from the next message should count, so the earlier ones are cleared.
    asserts.Clear();
    // This job exists, but its step has no record: one report, and both the position and the text
    // stay as they were.
    m_A.SendSyncMessage(kProgressManagerId, UProgressBarResManager::MSG_STEP_JOB, 0, 0);
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(Bar()->CurrentStep(), 0);
    EXPECT_EQ(Text(), "Job");
    End(m_A);
}

TEST_F(ProgressBarResManagerTest, ALayoutChangeTakesTheBarAwayAndTheNextStepMakesItAgain)
{
    Start(m_A, 0, 100, "Job");
    Step(m_A, 10, "Job 10");
    // Published rather than sent to the manager's id, so it arrives the way a broadcast does. The
    // bar goes but the job's record stays, which is why the next step gives 10 + 10 = 20 on a new
    // bar.
    m_Host.PublishMessage(UProgressBarResManager::MSG_DESTROY_BAR, 0, 0);
    EXPECT_EQ(Bar(), nullptr);
    Step(m_A, 10, "Job 20");
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Bar()->CurrentStep(), 20);
    EXPECT_EQ(Text(), "Job 20");
    End(m_A);
}

TEST_F(ProgressBarResManagerTest, TheZoomDisplayTakesItsOwnPlacesAndPlacingFollowsTheKeys)
{
    {
        // The zoom display has to exist before the start, because the places are chosen when the
        // bar is made. It is gone again at the end of this scope, so the placing below falls back
        // to the plain keys.
        ZoomDisplay zoom;
        Start(m_A, 0, 100, "Zoomed");
        EXPECT_EQ(Bar()->GetPosi()->GetX(), 10);
        EXPECT_EQ(Bar()->GetPosi()->GetY(), 300);
        EXPECT_EQ(Bar()->GetWidth(), 300);
        EXPECT_EQ(m_pManager->GetTextLine()->GetHeight(), 22);
    }
    // The new value shows that placing reads the keys afresh: the bar moves from 300 to 410, and
    // the text line from its zoom place to the unchanged 420.
    m_Keys.Set("SYSTEM_PROGRESS_POSI_Y", "410");
    Send(UProgressBarResManager::MSG_PLACE_BAR);
    EXPECT_EQ(Bar()->GetPosi()->GetX(), 100);
    EXPECT_EQ(Bar()->GetPosi()->GetY(), 410);
    // Sizes stay.
    EXPECT_EQ(Bar()->GetWidth(), 300);
    EXPECT_EQ(m_pManager->GetTextLine()->GetPosi()->GetY(), 420);
    End(m_A);
}

TEST(ProgressResUserInfoTest, AClonedRecordCopiesTheCountsAndTheText)
{
    // The total comes before the steps done here, the reverse of ProgressBarJobRecord, so 80 is
    // the total and 20 the progress.
    ProgressResUserInfo info(nullptr, PRIORITY_NORMAL, false, 80, 20, "Job");
    // The caller owns the clone, so it goes straight into a unique_ptr. The cast below then proves
    // that Clone keeps the derived type.
    std::unique_ptr<ResUserInfo> clone(info.Clone());
    auto* copy = dynamic_cast<ProgressResUserInfo*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // Changing the original after cloning shows that the copy has a text of its own.
    info.mText = "Changed";
    EXPECT_EQ(copy->mTotalSteps, 80);
    EXPECT_EQ(copy->mStepsDone, 20);
    EXPECT_EQ(copy->mText, "Job");
}
