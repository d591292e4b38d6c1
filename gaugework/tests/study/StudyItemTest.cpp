// A study starting, finishing and stopping its items, answering start
// requests from outside and keeping its menu, over the step-controller
// harness with the study-menu and menu-tool rows added (study 2973 "Desc
// Tool" with its sub studies).

#include "FakeMeasImgInterface.h"
#include "MeasListSubscriber.h"
#include "MeasRecorder.h"
#include "StepControllerHarness.h"
#include "UChildMessage.h"
#include "UMeasEmptyStudy.h"
#include "UMeasMenuCreateInfo.h"
#include "UMeasStartInfo.h"
#include "UMeasStudy.h"
#include "UMeasStudyDesc.h"
#include "UMeasStudyFactory.h"
#include "UMeasTopStudy.h"
#include "UMessage.h"
#include "UPWAutoCalcParamMng.h"
#include "UStepController.h"
#include "UStudyDataStrategy.h"
#include "UTravelFunctor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace meas_test
{
namespace
{
// These ids have to exist in the rows that SetUpTestSuite loads, because the tests look menu
// entries up by them. kItemStudySub is a sub study entry in the menu of kItemStudyTool, so the two
// together form the two-level chains used below.
constexpr int32_t kItemStudyTool = 2973, kItemStudySub = 2970, kItemStudyClosed = 2972;
constexpr int32_t kItemFollicle = 164008;
constexpr int32_t kItemPlain = 164006, kItemSideOnly = 164002, kItemSideDist = 164001;
// This id and the next are given to the MeasRecorder objects of SetUp, which keep the messages the
// study sends to those receivers for the tests to count.
constexpr int kItemHelpResMng = 16781326;
constexpr int kItemManagerId = 2471;

// The study's publications, with copies of the id lists (5451, 5454) and
// of the menu information (5415) they carry.
class StudyNoteListener : public MeasListSubscriber
{
public:
    // The first list holds messages whose two parameters are enough for the tests; the second
    // holds those whose LParam leads to an id list, which the base class copies into vecList.
    StudyNoteListener() : MeasListSubscriber({5376, 5415, 5461, 5462}, {5451, 5454}) {}

    // Holds copies, because a publication carries a bare pointer and the listener has no say in
    // how long the record behind it lives.
    std::vector<UMeasMenuCreateInfo> vecMenuInfos;

protected:
    void OnPublished(const UMessage& msg) override
    {
        // The zero check comes before the dereference, so a 5415 without a record adds no entry
        // here. The sizes of vecMenuInfos and of Of(5415) can therefore differ.
        if (msg.Message == 5415 && msg.LParam != 0)
            vecMenuInfos.push_back(*reinterpret_cast<const UMeasMenuCreateInfo*>(static_cast<intptr_t>(msg.LParam)));
    }
};

// Collects the step controllers directly below the study in child order. Finished ones that are
// still children are included, so the result can hold more than GetCurController tells. Sub
// studies are children too, and the dynamic_cast leaves them out.
std::vector<UStepController*> StudyItemControllers(UMeasStudy* p_study)
{
    std::vector<UStepController*> vec_controllers;
    // The child list is walked only after HasChildren has confirmed there is one; a study without
    // children gives an empty vector.
    if (!p_study->HasChildren())
        return vec_controllers;
    for (auto it = p_study->LBegin(); it != p_study->LEnd(); ++it)
    {
        if (auto* p_controller = dynamic_cast<UStepController*>(*it))
            vec_controllers.push_back(p_controller);
    }
    return vec_controllers;
}

// Builds a message that a test hands straight to OnMessage or HandleSyncMessage, with no mailbox
// in between. The handler has run when that call returns, so the test can read Result from the
// same object on the next line.
UMessage StudyItemMessage(int n_message, short n_wparam, long long n_lparam)
{
    UMessage msg{};
    msg.Message = n_message;
    msg.WParam = n_wparam;
    msg.LParam = n_lparam;
    return msg;
}

// Turns a pointer into the integer an LParam or Result holds. It goes through intptr_t, which has
// the pointer's width, and is widened afterwards. Nothing is copied or owned: the object behind
// the pointer must live until the handler returns, which local variables of a test do.
template <class T>
long long StudyItemParam(T* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}
} // namespace

class StudyItemTest : public StepControllerHarness
{
protected:
    // The three scripts are joined and loaded once for the whole suite. Anything a test changes
    // must therefore be per-study state, such as its menu entries, or be put back by TearDown.
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(ReadTestScript("definition/step-items.sql") +
                           ReadTestScript("definition/studymenu-items.sql") +
                           ReadTestScript("definition/desctool-items.sql"));
    }

    // The harness is set up first because m_pLayer and m_pParent, used further down, are its
    // members. The recorders and the listener come before any study is made, so they also catch
    // what a study sends while it is being constructed.
    void SetUp() override
    {
        StepControllerHarness::SetUp();
        m_pHelp = std::make_unique<MeasRecorder>(kItemHelpResMng);
        m_pManager = std::make_unique<MeasRecorder>(kItemManagerId);
        m_pNotes = std::make_unique<StudyNoteListener>();
        m_pImg = std::make_unique<ScopedImgInterface>();
        // B images are shown; the package lets studies start default items.
        m_pLayer->nViewMask = 1;
        // Stands for all studies made below m_pParent. A test that builds its own parent has to
        // give this answer again if it relies on the default item.
        m_pParent->Answer(26585, 1);
        // Angle and side live in the process-wide parameter manager and several tests change them,
        // so the values found here are kept for TearDown to put back.
        m_nSavedAngle = UMeasParamMng::GetInstance()->GetMeasAngleQualifier();
        m_nSavedSide = UMeasParamMng::GetInstance()->GetMeasSideQualifier();
    }
    void TearDown() override
    {
        // The parent goes first. The tests never delete the studies they create below it, so the
        // recorders, the image interface and the parameter manager must still be usable while it
        // is taken down.
        m_pParent.reset();
        UMeasParamMng::GetInstance()->SetMeasAngle(m_nSavedAngle);
        UMeasParamMng::GetInstance()->SetMeasSide(m_nSavedSide);
        m_pImg.reset();
        m_pNotes.reset();
        m_pManager.reset();
        m_pHelp.reset();
        // The channel manager is reached through a static call and so belongs to no single study.
        // Without the reset, channels used in one test would still count in the next.
        UMeasStudy::ResetChannelMng();
        // Entering a study caches the exam mode's PW switches.
        UPWAutoCalcParamMng::Instance()->SyncPwParam(UGUID());
        // The harness is torn down last, since the steps above still work with what it set up.
        StepControllerHarness::TearDown();
    }

    // Makes a study below the fixture's parent, with the B view. The caller gets a plain pointer
    // and does not delete it. The pointer is good until TearDown drops the parent.
    UMeasStudy* NewTopStudy(int32_t n_id = kItemStudyTool)
    {
        return new UMeasTopStudy(m_pParent.get(), n_id, MEAS_VIEW_B);
    }
    // Walks the study down to its sub study as the menu tree does (26143)
    // and answers its current sub study afterwards.
    static UMeasStudy* OpenTreeNode(UMeasStudy* p_study, int32_t n_sub_id)
    {
        // The chain names the levels below the receiving study and leaves out the study's own id.
        // One id therefore means one step down. The answer is null if no child became current or
        // if that child is not a study.
        std::vector<int32_t> vec_chain{n_sub_id};
        UMessage tree = StudyItemMessage(26143, 0, StudyItemParam(&vec_chain));
        p_study->OnMessage(&tree);
        return dynamic_cast<UMeasStudy*>(p_study->GetCurrrentChild());
    }
    // Sends a start request with the chain (item first) to the study and
    // answers its current sub study afterwards.
    static UMeasStudy* RequestStart(UMeasStudy* p_study, std::list<int32_t> lst_chain)
    {
        // The request takes the chain with the item in front and the outermost sub study at the
        // back, for example {kItemPlain, kItemStudySub}. With an item id alone there is no sub
        // study to enter, and the function then answers null although the item may have started in
        // p_study itself.
        UMeasStartInfo info(true);
        info.m_lstItemChain = std::move(lst_chain);
        UMessage start = StudyItemMessage(26139, 0, StudyItemParam(&info));
        p_study->OnMessage(&start);
        return dynamic_cast<UMeasStudy*>(p_study->GetCurrrentChild());
    }

    std::unique_ptr<MeasRecorder> m_pHelp;
    std::unique_ptr<MeasRecorder> m_pManager;
    std::unique_ptr<StudyNoteListener> m_pNotes;
    std::unique_ptr<ScopedImgInterface> m_pImg;
    int m_nSavedAngle = 1;
    int m_nSavedSide = 1;
};

// The menu must be usable straight after construction, before PrepareMeas or any message. Later
// tests depend on this when they edit entries of a study they have just made.
TEST_F(StudyItemTest, TopStudyBuildsItsMenuAtOnce)
{
    UMeasStudy* p_study = NewTopStudy();
    ASSERT_NE(p_study->GetMenuDesc(), nullptr);
    EXPECT_FALSE(p_study->GetMenuDesc()->Empty());
    EXPECT_EQ(p_study->GetCascadingLevel(), 1);
    EXPECT_EQ(p_study->GetMenuDesc()->GetMenuViewType(), MEAS_VIEW_B);
    ASSERT_NE(p_study->GetMenuDesc()->GetDefalutItem(), nullptr);
    EXPECT_EQ(p_study->GetMenuDesc()->GetDefalutItem()->m_nItemId, kItemPlain);
    std::vector<int32_t> vec_subs;
    p_study->GetSubOpList(vec_subs);
    // GetSubOpList has to name as many ops as the menu has entries, so an entry dropped on either
    // side shows up here.
    EXPECT_EQ(vec_subs.size(), p_study->GetMenuDesc()->GetMenuItemList()->size());
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

// The menu's strategy is derived from the study's definition alone. The value 3 leads to two
// strategies, depending on whether the study has LV ops (2960 against 2961), while 1 and a missing
// parameter share NONE_ITEM_STRATEGY (2963 and 2964).
TEST_F(StudyItemTest, MenuStrategyFollowsTheStudysNextItemParameter)
{
    struct Case
    {
        int32_t nStudy;
        UDefaultMeasStrategy::UDefaultStrategy eKind;
    };
    // Parameter 5: 3 with LV ops, 3, 2, 1 and absent.
    const Case a_cases[] = {{2960, UDefaultMeasStrategy::LV_AUTO_ITEM_STRATEGY},
                            {2961, UDefaultMeasStrategy::AUTO_ITEM_STRATEGY},
                            {2962, UDefaultMeasStrategy::LATEST_ITEM_STRATEGY},
                            {2963, UDefaultMeasStrategy::NONE_ITEM_STRATEGY},
                            {2964, UDefaultMeasStrategy::NONE_ITEM_STRATEGY}};
    // All five studies stay below the same parent until the test ends, and the trace names the
    // study id on a failure. The assertion count after the loop covers the five together.
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(c.nStudy);
        UMeasStudy* p_study = NewTopStudy(c.nStudy);
        ASSERT_NE(p_study->GetMenuDesc(), nullptr);
        ASSERT_NE(p_study->GetMenuDesc()->GetStrategy(), nullptr);
        EXPECT_EQ(p_study->GetMenuDesc()->GetStrategy()->GetDefaultStrategy(), c.eKind);
    }
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

TEST_F(StudyItemTest, EnteringStartsTheDefaultItem)
{
    UMeasStudy* p_study = NewTopStudy();
    // Entering alone is enough to start the item: no 26135 has been sent, and the parent's answer
    // 1 to 26585 from SetUp permits it.
    p_study->PrepareMeas();
    UStepController* p_controller = p_study->GetCurController();
    ASSERT_NE(p_controller, nullptr);
    EXPECT_EQ(p_controller->GetMeasId(), kItemPlain);
    EXPECT_EQ(p_controller->Parent(), p_study);
    // 5 is the position of kItemPlain in this study's menu. Other tests pass the same number to
    // SetNextItemIndex to choose it, so a change in the order of the menu rows breaks them
    // together.
    EXPECT_EQ(p_study->GetMenuDesc()->GetCurrentIndex(), 5);
    // The layer was told the default starts.
    EXPECT_GE(m_pLayer->Count(26176), 1u);
    // The fatal check guards front() on the next line, which is undefined for an empty vector.
    ASSERT_FALSE(m_pLayer->Of(26176).empty());
    EXPECT_EQ(m_pLayer->Of(26176).front().nLParam, 1);
    // Menus hear that the item began: [item, study].
    const std::vector<PublishedList> vec_begin = m_pNotes->Of(5451);
    ASSERT_FALSE(vec_begin.empty());
    // WParam 1 marks a beginning; the same message 5451 carries 0 when the item has finished.
    // back() is used because earlier publications may be in the list.
    EXPECT_EQ(vec_begin.back().nWParam, 1);
    EXPECT_EQ(vec_begin.back().vecList, (std::vector<int32_t>{kItemPlain, kItemStudyTool}));
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

TEST_F(StudyItemTest, WithoutDefaultPermissionNothingStarts)
{
    // Replaces the 1 given in SetUp, and has to do so before PrepareMeas, where the study decides
    // about its default item.
    m_pParent->Answer(26585, 0);
    UMeasStudy* p_study = NewTopStudy();
    p_study->PrepareMeas();
    EXPECT_EQ(p_study->GetCurController(), nullptr);
    EXPECT_TRUE(StudyItemControllers(p_study).empty());
}

TEST_F(StudyItemTest, MenuItemStartsItsControllerAndFinishingHandsOn)
{
    UMeasStudy* p_study = NewTopStudy();
    // 26135 is the choice of a menu entry, with the item id in LParam. A positive id starts that
    // item, 0 is ignored and a negative value deletes the current controller.
    UMessage pick = StudyItemMessage(26135, -1, kItemSideOnly);
    p_study->OnMessage(&pick);
    UStepController* p_controller = p_study->GetCurController();
    ASSERT_NE(p_controller, nullptr);
    EXPECT_EQ(p_controller->GetMeasId(), kItemSideOnly);
    // Every study heard which study chose, and the manager stopped the others.
    ASSERT_FALSE(m_pNotes->Of(5461).empty());
    EXPECT_EQ(m_pNotes->Of(5461).front().nLParam, kItemStudyTool);
    EXPECT_GE(m_pManager->Of(26161).size(), 1u);
    // GetItemById and GetRememberItem must give the same pointer, which shows that the menu
    // remembers its own entry and not a copy. A change made to the entry is thus seen through
    // both.
    const UMeasItemInfo* p_entry = p_study->GetMenuDesc()->GetItemById(kItemSideOnly);
    ASSERT_NE(p_entry, nullptr);
    EXPECT_EQ(p_study->GetMenuDesc()->GetRememberItem(), p_entry);

    // The controller finishes: it is forgotten but stays; the menus hear it.
    m_pNotes->vecNotes.clear();
    // Notes and manager messages are emptied so that the counts below belong to the finish alone
    // and not to the start before it.
    m_pManager->vecMessages.clear();
    std::vector<int32_t> vec_ops{kItemSideOnly};
    // 26523 reports finished ops; the fourth value is LParam and points to the id vector, which
    // must outlive the call.
    UChildMessage finished{0, 26523, 0, StudyItemParam(&vec_ops), 0};
    p_study->HandleChildRequest(&finished);
    // Finishing only takes away the role of current controller; the object remains a child of the
    // study. Stopping an unfinished item, in contrast, removes it from the children as well.
    EXPECT_EQ(p_study->GetCurController(), nullptr);
    ASSERT_EQ(StudyItemControllers(p_study).size(), 1u);
    EXPECT_EQ(StudyItemControllers(p_study)[0], p_controller);
    const std::vector<PublishedList> vec_state = m_pNotes->Of(5376);
    ASSERT_EQ(vec_state.size(), 1u);
    EXPECT_EQ(vec_state[0].nLParam, kItemSideOnly);
    EXPECT_EQ(m_pNotes->Of(5462).size(), 1u);
    ASSERT_FALSE(m_pNotes->Of(5451).empty());
    EXPECT_EQ(m_pNotes->Of(5451).back().nWParam, 0);
    EXPECT_EQ(m_pManager->Of(26350).size(), 1u);

    // A finish without ids is reported and changes nothing more.
    UChildMessage empty{0, 26523, 0, 0, 0};
    p_study->HandleChildRequest(&empty);
    EXPECT_EQ(m_pAsserts->Count(), 0u) << "no current controller: nothing is checked";
}

TEST_F(StudyItemTest, NegativeItemDeletesTheControllerAndZeroDoesNothing)
{
    UMeasStudy* p_study = NewTopStudy();
    UMessage pick = StudyItemMessage(26135, -1, kItemPlain);
    p_study->OnMessage(&pick);
    ASSERT_NE(p_study->GetCurController(), nullptr);

    // Emptied so that a 26267 sent while the item started is not mistaken for the reaction to the
    // 0 or to the negative id.
    m_pLayer->vecMessages.clear();
    UMessage zero = StudyItemMessage(26135, -1, 0);
    p_study->OnMessage(&zero);
    EXPECT_NE(p_study->GetCurController(), nullptr);
    EXPECT_EQ(m_pLayer->Count(26267), 0u);

    // Any connection to an entry is missing here: -5 is no menu id, its sign alone asks for the
    // removal. The layer then gets one 26267, the message the empty study also sends when it
    // starts.
    UMessage negative = StudyItemMessage(26135, -1, -5);
    p_study->OnMessage(&negative);
    EXPECT_EQ(p_study->GetCurController(), nullptr);
    EXPECT_TRUE(StudyItemControllers(p_study).empty());
    EXPECT_EQ(m_pLayer->Count(26267), 1u);
}

TEST_F(StudyItemTest, StoppingAnUnfinishedItemDeletesIt)
{
    UMeasStudy* p_study = NewTopStudy();
    UMessage pick = StudyItemMessage(26135, -1, kItemPlain);
    p_study->OnMessage(&pick);
    ASSERT_NE(p_study->GetCurController(), nullptr);
    // A next index is planted so that the -1 expected after the stop proves it was cleared and had
    // not simply been unset all along.
    p_study->GetMenuDesc()->SetNextItemIndex(2);
    m_pNotes->vecNotes.clear();
    UMessage stop = StudyItemMessage(26158, 1, 0);
    p_study->OnMessage(&stop);
    EXPECT_EQ(p_study->GetCurController(), nullptr);
    EXPECT_TRUE(StudyItemControllers(p_study).empty());
    // The last item id outlives the controller it came from, so it can still be asked for after
    // the deletion.
    EXPECT_EQ(p_study->GetLastItemId(), kItemPlain);
    EXPECT_EQ(p_study->GetMenuDesc()->GetNextIndex(), -1);
    EXPECT_EQ(m_pNotes->Of(5376).size(), 1u);
}

TEST_F(StudyItemTest, ChosenStudyPublicationClearsOthers)
{
    UMeasStudy* p_study = NewTopStudy();
    UMessage pick = StudyItemMessage(26135, -1, kItemPlain);
    p_study->OnMessage(&pick);
    ASSERT_NE(p_study->GetCurController(), nullptr);
    // 1 differs from the cleared value -1, so the two halves of the test can tell an untouched
    // menu position from one that was reset.
    p_study->GetMenuDesc()->SetNextItemIndex(1);

    // Its own id: nothing changes.
    UMessage own = StudyItemMessage(5461, 0, kItemStudyTool);
    // Published messages reach a study through HandleSyncMessage, unlike requests, which go to
    // OnMessage. A study also hears its own 5461; if it did not compare the id with its own, it
    // would stop the item it has just started.
    p_study->HandleSyncMessage(&own);
    EXPECT_NE(p_study->GetCurController(), nullptr);
    EXPECT_EQ(p_study->GetMenuDesc()->GetNextIndex(), 1);
    // 0 (or another study): the item stops and the menu position goes.
    UMessage other = StudyItemMessage(5461, 0, 0);
    p_study->HandleSyncMessage(&other);
    EXPECT_EQ(p_study->GetCurController(), nullptr);
    EXPECT_EQ(p_study->GetMenuDesc()->GetCurrentIndex(), -1);
    EXPECT_EQ(p_study->GetMenuDesc()->GetNextIndex(), -1);
}

// The side chooses which angle of the entry counts, and the result is limited to 1 to 12 before it
// reaches the parameter manager.
TEST_F(StudyItemTest, NextItemAppliesTheEntryAngleClamped)
{
    struct Case
    {
        int32_t nSide;
        int32_t nLeft;
        int32_t nRight;
        int32_t nExpected;
    };
    // Side 1 reads the left angle and side 2 the right. {1, 13, 5, 12}: left 13 is cut to 12 and
    // the right 5 plays no part. {2, 7, 0, 1}: right 0 is raised to 1 although left 7 would have
    // been valid. {2, 7, 3, 3} passes unchanged.
    const Case a_cases[] = {{1, -1, 5, 1}, {1, 13, 5, 12}, {1, 7, 5, 7}, {2, 7, 13, 12}, {2, 7, 0, 1}, {2, 7, 3, 3}};
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(testing::Message() << c.nSide << " " << c.nLeft << " " << c.nRight);
        // Each case gets its own parent and study, so no controller or menu position is carried
        // over. The parent ends with the loop body, and p_study must not be used after that.
        auto p_parent = std::make_unique<ControllerParentFake>();
        auto* p_study = new UMeasTopStudy(p_parent.get(), kItemStudyTool, MEAS_VIEW_B);
        // The side must be set before StartNextMeasItem, which reads it to pick the angle.
        UMeasParamMng::GetInstance()->SetMeasSide(c.nSide);
        UMeasItemInfo* p_entry = p_study->GetMenuDesc()->GetItemById(kItemPlain);
        ASSERT_NE(p_entry, nullptr);
        p_entry->m_nLeftAngle = c.nLeft;
        p_entry->m_nRightAngle = c.nRight;
        p_study->GetMenuDesc()->SetNextItemIndex(5);
        EXPECT_TRUE(p_study->StartNextMeasItem(true));
        EXPECT_EQ(UMeasParamMng::GetInstance()->GetMeasAngleQualifier(), c.nExpected);
        ASSERT_NE(p_study->GetCurController(), nullptr);
        EXPECT_EQ(p_study->GetCurController()->GetMeasId(), kItemPlain);
    }
}

TEST_F(StudyItemTest, DisabledNextEntryStartsNothing)
{
    UMeasStudy* p_study = NewTopStudy();
    // The entry belongs to this study's own menu, so switching it off does not reach other tests.
    p_study->GetMenuDesc()->GetItemById(kItemPlain)->m_bEnabled = false;
    p_study->GetMenuDesc()->SetNextItemIndex(5);
    m_pLayer->vecMessages.clear();
    // The refusal comes before anything is sent: the return value is false and the layer gets no
    // message at all.
    EXPECT_FALSE(p_study->StartNextMeasItem(true));
    EXPECT_TRUE(m_pLayer->vecMessages.empty());
    EXPECT_EQ(p_study->GetCurController(), nullptr);
    // Nothing to start is what 26684 answers.
    UMessage ask = StudyItemMessage(26684, 0, 0);
    p_study->OnMessage(&ask);
    EXPECT_EQ(ask.Result, 1);
    p_study->GetMenuDesc()->GetItemById(kItemPlain)->m_bEnabled = true;
    // The message still holds the 1 of the first question, so it is set back to see a fresh
    // answer. Enabling the entry is enough to turn the answer to 0; nothing has to be chosen
    // again.
    ask.Result = 0;
    p_study->OnMessage(&ask);
    EXPECT_EQ(ask.Result, 0);
}

TEST_F(StudyItemTest, StartRequestsWalkTheChainFromTheBack)
{
    UMeasStudy* p_study = NewTopStudy();
    // The sub study was made below the study and became its current child;
    // the item runs there.
    UMeasStudy* p_sub = RequestStart(p_study, {kItemPlain, kItemStudySub});
    // Traced for {kItemPlain, kItemStudySub}: the back id opens the sub study, then the front id
    // starts in it. The study that got the request ends up with a current child but no controller
    // of its own.
    ASSERT_NE(p_sub, nullptr);
    EXPECT_EQ(p_sub->GetMeasId(), kItemStudySub);
    EXPECT_EQ(p_sub->Parent(), p_study);
    EXPECT_EQ(p_sub->GetCascadingLevel(), 2);
    ASSERT_NE(p_sub->GetCurController(), nullptr);
    EXPECT_EQ(p_sub->GetCurController()->GetMeasId(), kItemPlain);
    EXPECT_EQ(p_study->GetCurController(), nullptr);
    // The layer was told the request began and ended.
    const std::vector<RecordedMessage> vec_stage = m_pLayer->Of(26182);
    // Exactly two 26182 messages frame a request that succeeds, 16 before 17. A request whose
    // chain breaks sends neither.
    ASSERT_EQ(vec_stage.size(), 2u);
    EXPECT_EQ(vec_stage[0].nWParam, 16);
    EXPECT_EQ(vec_stage[1].nWParam, 17);
    // The menus heard [item, sub study, study] began.
    ASSERT_FALSE(m_pNotes->Of(5451).empty());
    EXPECT_EQ(m_pNotes->Of(5451).back().vecList, (std::vector<int32_t>{kItemPlain, kItemStudySub, kItemStudyTool}));
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

TEST_F(StudyItemTest, StartRequestThroughAnUnknownSubStudyStartsNothing)
{
    UMeasStudy* p_study = NewTopStudy();
    // Down to the last level found.
    UMeasStudy* p_sub = RequestStart(p_study, {kItemPlain, 99999, kItemStudySub});
    // Traced from the back: kItemStudySub is opened, 99999 cannot be made, and kItemPlain at the
    // front is never reached. The step already taken is not undone, so the sub study stays the
    // current child.
    ASSERT_NE(p_sub, nullptr);
    EXPECT_EQ(p_sub->GetMeasId(), kItemStudySub);
    EXPECT_EQ(p_sub->GetCurrrentChild(), nullptr);
    EXPECT_EQ(p_sub->GetCurController(), nullptr);
    EXPECT_EQ(p_study->GetCurController(), nullptr);
    EXPECT_EQ(m_pLayer->Count(26182), 0u);
    // The definition graph does not know the study, so none could be made.
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"p_op_def", "p_sub_study"}));
}

// One request changes two places: the menu entry, which keeps the ruler and angle as given, and
// the parameter manager, which receives the angle within its range.
TEST_F(StudyItemTest, StartRequestParametersReachTheMenuAndParameters)
{
    UMeasStudy* p_study = NewTopStudy();
    UMeasStartInfo info(false);
    info.m_lstItemChain = {kItemPlain};
    info.AddParam("Ruler", 62);
    // 15 lies above the upper limit on purpose. The manager then holds 12 while the menu still
    // answers 15, so the limit is applied when the item starts and not when the parameter is
    // stored.
    info.AddParam("Angle", 15);
    UMessage start = StudyItemMessage(26139, 0, StudyItemParam(&info));
    p_study->OnMessage(&start);
    const UMeasItemInfo* p_entry = p_study->GetMenuDesc()->GetItemById(kItemPlain);
    ASSERT_NE(p_entry, nullptr);
    EXPECT_EQ(static_cast<int32_t>(p_entry->m_eRulerType), 62);
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetMeasAngleQualifier(), 12);
    int32_t n_angle = 0;
    ASSERT_TRUE(p_study->GetMenuDesc()->GetAngle(kItemPlain, n_angle));
    EXPECT_EQ(n_angle, 15);
    ASSERT_NE(p_study->GetCurController(), nullptr);
    EXPECT_EQ(p_study->GetCurController()->GetMeasId(), kItemPlain);
}

TEST_F(StudyItemTest, StartStudyAndTreeNodeRequestsRememberTheWay)
{
    UMeasStudy* p_study = NewTopStudy();
    UMeasStudy* p_sub = OpenTreeNode(p_study, kItemStudySub);
    ASSERT_NE(p_sub, nullptr);
    // Opening a tree node moves the current child but starts nothing, even though the parent
    // permits default items.
    EXPECT_EQ(p_sub->GetCurController(), nullptr);
    ASSERT_NE(p_study->GetMenuDesc()->GetRememberItem(), nullptr);
    EXPECT_EQ(p_study->GetMenuDesc()->GetRememberItem()->m_nItemId, kItemStudySub);
    ASSERT_FALSE(m_pNotes->Of(5461).empty());
    // Published with 0 because no study has chosen an item yet; picking an item publishes the
    // study's own id instead.
    EXPECT_EQ(m_pNotes->Of(5461).back().nLParam, 0);

    // Starting the study itself also enters it: its default item starts.
    std::vector<int32_t> vec_chain{kItemStudySub};
    // 26141 takes the same kind of chain as the tree request 26143 but enters the last study too.
    // The sub study made earlier is used again, as the unchanged pointer shows.
    UMessage enter = StudyItemMessage(26141, 0, StudyItemParam(&vec_chain));
    p_study->OnMessage(&enter);
    EXPECT_EQ(p_study->GetCurrrentChild(), p_sub);
    ASSERT_NE(p_sub->GetCurController(), nullptr);
    EXPECT_EQ(p_sub->GetCurController()->GetMeasId(), kItemPlain);
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

TEST_F(StudyItemTest, GetDescFollowsTheIdsDown)
{
    UMeasStudy* p_study = NewTopStudy();
    UMeasStudy* p_sub = OpenTreeNode(p_study, kItemStudySub);
    ASSERT_NE(p_sub, nullptr);

    // Unlike the chains of 26141 and 26143, this list begins with the id of the asked study itself
    // and goes down from there. The answer in Result is the address of the menu, which the study
    // keeps owning.
    std::vector<int32_t> vec_own{kItemStudyTool};
    UMessage get_own = StudyItemMessage(26140, 0, StudyItemParam(&vec_own));
    p_study->OnMessage(&get_own);
    EXPECT_EQ(get_own.Result, StudyItemParam(p_study->GetMenuDesc()));
    std::vector<int32_t> vec_down{kItemStudyTool, kItemStudySub};
    UMessage get_down = StudyItemMessage(26140, 0, StudyItemParam(&vec_down));
    p_study->OnMessage(&get_down);
    EXPECT_EQ(get_down.Result, StudyItemParam(p_sub->GetMenuDesc()));
    // The first id does not match the asked study, so it answers 0 and does not search elsewhere.
    std::vector<int32_t> vec_other{kItemStudyClosed};
    UMessage get_other = StudyItemMessage(26140, 0, StudyItemParam(&vec_other));
    p_study->OnMessage(&get_other);
    EXPECT_EQ(get_other.Result, 0);
    UMessage get_null = StudyItemMessage(26140, 0, 0);
    // 7 is a marker: it shows that a null list leaves Result as it was, whereas an unknown id is
    // answered with 0.
    get_null.Result = 7;
    p_study->OnMessage(&get_null);
    EXPECT_EQ(get_null.Result, 7);
}

TEST_F(StudyItemTest, RefreshPublishesTheMenuInformationOfTopStudies)
{
    // The study asks its parent for these values when it publishes: the answer to 26583 becomes
    // m_nPackageId and the one to 26580 becomes m_bAppMeas.
    m_pParent->Answer(26583, 1001);
    m_pParent->Answer(26580, 1);
    UMeasStudy* p_study = NewTopStudy();
    UMessage refresh = StudyItemMessage(5519, 0, 0);
    p_study->OnMessage(&refresh);
    ASSERT_EQ(m_pNotes->Of(5415).size(), 1u);
    EXPECT_EQ(m_pNotes->Of(5415)[0].nWParam, 1);
    ASSERT_EQ(m_pNotes->vecMenuInfos.size(), 1u);
    EXPECT_EQ(m_pNotes->vecMenuInfos[0].m_nPackageId, 1001);
    EXPECT_EQ(m_pNotes->vecMenuInfos[0].m_nStudyId, kItemStudyTool);
    EXPECT_EQ(m_pNotes->vecMenuInfos[0].m_eViewType, MEAS_VIEW_B);
    EXPECT_TRUE(m_pNotes->vecMenuInfos[0].m_bAppMeas);

    // A sub study asks its parent, whose top study publishes.
    UMeasStudy* p_sub = UMeasStudyFactory::CreateStudy(p_study, kItemStudySub, MEAS_VIEW_B);
    ASSERT_NE(p_sub, nullptr);
    // Emptied so that the one record expected next comes from the request to the sub study. It
    // must carry the top study's id, not the id of the sub study that was asked.
    m_pNotes->vecMenuInfos.clear();
    p_sub->OnMessage(&refresh);
    ASSERT_EQ(m_pNotes->vecMenuInfos.size(), 1u);
    EXPECT_EQ(m_pNotes->vecMenuInfos[0].m_nStudyId, kItemStudyTool);
}

TEST_F(StudyItemTest, AnnouncedControllerBecomesCurrent)
{
    UMeasStudy* p_study = NewTopStudy();
    // An announcement without a controller is reported through the assertion hook, and the
    // recorded text is the failed condition itself. Rewording that condition in the study changes
    // what this test expects.
    UChildMessage null_announce{0, 26532, 0, 0, 0};
    p_study->HandleChildRequest(&null_announce);
    ASSERT_EQ(m_pAsserts->Count(), 1u);
    EXPECT_EQ(m_pAsserts->Reported()[0], "c_msg->LParam != 0");

    UMessage pick = StudyItemMessage(26135, -1, kItemPlain);
    p_study->OnMessage(&pick);
    UStepController* p_first = p_study->GetCurController();
    ASSERT_NE(p_first, nullptr);
    std::vector<int32_t> vec_ops{kItemPlain};
    UChildMessage finished{0, 26523, 0, StudyItemParam(&vec_ops), 0};
    // The controller is finished first so that it is a child without being current. Otherwise the
    // announcement below would have nothing to change.
    p_study->HandleChildRequest(&finished);
    ASSERT_EQ(p_study->GetCurController(), nullptr);

    UChildMessage announce{0, 26532, 0, StudyItemParam(p_first), 0};
    p_study->HandleChildRequest(&announce);
    EXPECT_EQ(p_study->GetCurController(), p_first);
    EXPECT_EQ(p_study->GetSelectedItemId(), kItemPlain);
    // An announced controller comes back for modification and not as a fresh measurement; it is
    // the same object that finished before.
    EXPECT_TRUE(p_first->IsModifyState());
    UChildMessage is_current{0, 26514, 0, StudyItemParam(p_first), 0};
    // 26514 asks whether the controller in LParam is the current one, and the answer is returned
    // in Result.
    p_study->HandleChildRequest(&is_current);
    EXPECT_EQ(is_current.Result, 1);
}

// A study without a definition: its id is -1 and starting it succeeds without creating a
// controller.
TEST_F(StudyItemTest, EmptyStudyShowsACursorOnly)
{
    auto* p_study = new UMeasEmptyStudy(m_pParent.get());
    EXPECT_TRUE(p_study->StartMeas());
    EXPECT_EQ(m_pLayer->Count(26267), 1u);
    EXPECT_EQ(p_study->GetCurController(), nullptr);
    EXPECT_EQ(p_study->GetMeasId(), -1);
}

TEST_F(StudyItemTest, FactoryCountsTheLevelsDown)
{
    // The level comes from the parent. Below the fixture's parent, which is no study, it is 1; the
    // sub study below that is 2 and the next one 3.
    UMeasStudy* p_study = UMeasStudyFactory::CreateStudy(m_pParent.get(), kItemStudyTool, MEAS_VIEW_B);
    ASSERT_NE(p_study, nullptr);
    EXPECT_EQ(p_study->GetCascadingLevel(), 1);
    // A sub study of a sub study is one level further down.
    UMeasStudy* p_sub = UMeasStudyFactory::CreateStudy(p_study, kItemStudySub, MEAS_VIEW_B);
    ASSERT_NE(p_sub, nullptr);
    UMeasStudy* p_subsub = UMeasStudyFactory::CreateStudy(p_sub, kItemStudyClosed, MEAS_VIEW_B);
    ASSERT_NE(p_subsub, nullptr);
    EXPECT_EQ(p_subsub->GetCascadingLevel(), 3);
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}
} // namespace meas_test

namespace meas_test
{
namespace
{
// An image interface whose current Zuvavir image computes automatically.
class StudyAutoCalcImg : public FakeMeasImgInterface
{
public:
    // Returning true tells the study that there is a current image. Which id it gets does not
    // matter to this fake, since IsAutoCalcON ignores its argument.
    bool GetCurrentMeasDImgId(UGUID& img) override
    {
        img = m_img;
        return true;
    }
    bool IsAutoCalcON(UGUID) override { return true; }

private:
    UGUID m_img;
};

// Adds the region and the VTI mask to the harness's preset accessor. The defaults are those of the
// case that starts the automatic item: region 2 and bit 9, which is 512.
class StudyAutoCalcPreset : public StepPresetAccessor
{
public:
    int32_t nRegion = 2;
    int32_t nVTIMask = 1 << 9;
    int32_t GetAppRegion(const UGUID&) override { return nRegion; }
    int32_t GetKeenVTIParam() override { return nVTIMask; }
};
} // namespace

// An automatic image overrides the menu's default item, but only if region and switch both fit.
// Each of the two failing cases changes one of them and keeps the other, so neither condition can
// be dropped unnoticed.
TEST_F(StudyItemTest, EnteringOnAnAutomaticImageStartsItsItem)
{
    struct Case
    {
        int32_t nRegion;
        int32_t nVTIMask;
        bool bAutoItem;
    };
    // Cardiac region with the LVOT switch: the LVOT diameter; without the
    // switch, or in another region without PW switches: the default item.
    const Case a_cases[] = {{2, 1 << 9, true}, {2, 1 << 8, false}, {1, 1 << 9, false}};
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(testing::Message() << c.nRegion << " " << c.nVTIMask);
        // Both preset values are set before the accessor is registered and before the study
        // exists, since the study reads them on entering.
        auto* p_preset = new StudyAutoCalcPreset();
        p_preset->nRegion = c.nRegion;
        p_preset->nVTIMask = c.nVTIMask;
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_preset);
        // The harness's pointer follows the registration, so it does not stay on the accessor that
        // was replaced.
        m_pPreset = p_preset;
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(new StudyAutoCalcImg());
        auto p_parent = std::make_unique<ControllerParentFake>();
        // The answer given in SetUp belongs to m_pParent, so this case's own parent needs it as
        // well; the cases without an automatic item would otherwise start nothing.
        p_parent->Answer(26585, 1);
        auto* p_study = new UMeasTopStudy(p_parent.get(), kItemStudyTool, MEAS_VIEW_B);
        m_pLayer->vecMessages.clear();
        // The return value tells which way was taken: false when the automatic item started, true
        // when the study went on to its default item. In both cases a controller is current
        // afterwards.
        EXPECT_EQ(p_study->StartStudy(true, false), !c.bAutoItem);
        ASSERT_NE(p_study->GetCurController(), nullptr);
        EXPECT_EQ(p_study->GetCurController()->GetMeasId(),
                  c.bAutoItem ? step_ids::kLVOTDiamOp : kItemPlain);
        ASSERT_FALSE(m_pLayer->Of(26176).empty());
        EXPECT_EQ(m_pLayer->Of(26176).front().nLParam, 1);
        // The PW parameter manager is a singleton that outlives the study of this case, so it is
        // synchronized between the cases just as in TearDown.
        UPWAutoCalcParamMng::Instance()->SyncPwParam(UGUID());
    }
    // Comparing the list of texts instead of its size makes a failure print which assertions were
    // raised in the loop.
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
}
} // namespace meas_test

namespace meas_test
{
TEST_F(StudyItemTest, ChannelApplicationClearsTheChannelInEveryStudy)
{
    UMeasStudy* p_study = NewTopStudy();
    // The tree walk (26552) the parent runs: here over the study alone.
    m_pParent->AnswerWith(26552, [p_study](const UChildMessage& req) -> long long {
        // LParam carries the functor that the study wants applied to the studies of the tree. The
        // fake parent has no tree of its own, so the callback visits p_study in its place; without
        // it no controller would be cleared.
        auto* p_functor = reinterpret_cast<UTravelFunctor*>(static_cast<intptr_t>(req.LParam));
        if (p_functor != nullptr)
            p_functor->Visit(p_study);
        return 0;
    });
    UMessage pick_first = StudyItemMessage(26135, -1, kItemPlain);
    p_study->OnMessage(&pick_first);
    UStepController* p_first = p_study->GetCurController();
    ASSERT_NE(p_first, nullptr);
    // Read while the first controller is certainly alive, since the application below is meant to
    // remove it.
    const int16_t n_channel = p_first->GetChannel();
    std::vector<int32_t> vec_ops{kItemPlain};
    UChildMessage finished{0, 26523, 0, StudyItemParam(&vec_ops), 0};
    // Finishing leaves the first controller as a child of the study, which gives the application
    // something to clear once the second item is current.
    p_study->HandleChildRequest(&finished);
    UMessage pick_second = StudyItemMessage(26135, -1, kItemSideOnly);
    p_study->OnMessage(&pick_second);
    UStepController* p_second = p_study->GetCurController();
    ASSERT_NE(p_second, nullptr);
    ASSERT_NE(p_second, p_first);
    ASSERT_EQ(StudyItemControllers(p_study).size(), 2u);

    // The current controller applies for the first one's channel.
    UChildMessage apply{0, 26558, 0, n_channel, 0};
    // LParam is the channel number itself here, not a pointer as in most of the other child
    // requests.
    p_study->HandleChildRequest(&apply);
    EXPECT_EQ(m_pParent->Count(26552), 1u);
    // The first controller is gone from the study, so p_first must not be followed from here on.
    // The controller that applied remains, and remains current.
    const std::vector<UStepController*> vec_left = StudyItemControllers(p_study);
    ASSERT_EQ(vec_left.size(), 1u);
    EXPECT_EQ(vec_left[0], p_second);
    EXPECT_EQ(p_study->GetCurController(), p_second);
}

TEST_F(StudyItemTest, OnlyFollicleItemsClearTheFollicleControllers)
{
    UMeasStudy* p_study = NewTopStudy();
    UMessage pick = StudyItemMessage(26135, -1, kItemPlain);
    p_study->OnMessage(&pick);
    // An ordinary item walks nothing over the tree; a follicle item clears
    // the follicle controllers of every study first.
    EXPECT_EQ(m_pParent->Count(26552), 0u);
    UMessage follicle = StudyItemMessage(26135, -1, kItemFollicle);
    // 26552 is the request for a walk over the tree, sent once to the parent. The fake only counts
    // it here, so the test checks that the walk is asked for and not what it clears.
    p_study->OnMessage(&follicle);
    EXPECT_EQ(m_pParent->Count(26552), 1u);
}
} // namespace meas_test

namespace meas_test
{
TEST_F(StudyItemTest, SubStudyGetsTheStopButNotTheStartRequest)
{
    UMeasStudy* p_study = NewTopStudy();
    UMeasStudy* p_sub = OpenTreeNode(p_study, kItemStudySub);
    ASSERT_NE(p_sub, nullptr);
    UMessage pick = StudyItemMessage(26135, -1, kItemSideOnly);
    // Sent to the sub study directly, so the item runs there and not in p_study, which gets the
    // next two messages.
    p_sub->OnMessage(&pick);
    ASSERT_NE(p_sub->GetCurController(), nullptr);

    // 26158 travels down and stops the sub study's unfinished item.
    UMessage stop = StudyItemMessage(26158, 0, 0);
    p_study->OnMessage(&stop);
    EXPECT_EQ(p_sub->GetCurController(), nullptr);
    EXPECT_EQ(p_sub->GetLastItemId(), kItemSideOnly);

    // 26139 is the study's own: the item starts here and the sub study is
    // left.
    UMeasStartInfo info(true);
    // The chain holds an item and no sub study id, so it is addressed to the receiving study
    // itself.
    info.m_lstItemChain = {kItemPlain};
    UMessage start = StudyItemMessage(26139, 0, StudyItemParam(&info));
    p_study->OnMessage(&start);
    // With no current child left, p_sub is no longer used after this point.
    EXPECT_EQ(p_study->GetCurrrentChild(), nullptr);
    ASSERT_NE(p_study->GetCurController(), nullptr);
    EXPECT_EQ(p_study->GetCurController()->GetMeasId(), kItemPlain);
}

TEST_F(StudyItemTest, ContinuingWaitsForADelayedControllerOnItsView)
{
    UMeasStudy* p_study = NewTopStudy();
    UMessage pick = StudyItemMessage(26135, -1, kItemPlain);
    p_study->OnMessage(&pick);
    UStepController* p_controller = p_study->GetCurController();
    ASSERT_NE(p_controller, nullptr);
    // 26178 puts the controller on hold, and 26177 asks whether it is; 1 means yes.
    UMessage delay = StudyItemMessage(26178, 0, 0);
    p_study->OnMessage(&delay);
    UMessage ask = StudyItemMessage(26177, 0, 0);
    p_study->OnMessage(&ask);
    EXPECT_EQ(ask.Result, 1);

    // On the study's own view nothing happens at all.
    m_pLayer->vecMessages.clear();
    // WParam names the view from which measuring goes on. The study was made for MEAS_VIEW_B, so
    // this first message comes from its own view.
    UMessage go_on = StudyItemMessage(26159, MEAS_VIEW_B, 0);
    p_study->OnMessage(&go_on);
    EXPECT_TRUE(m_pLayer->vecMessages.empty());
    EXPECT_EQ(p_study->GetCurController(), p_controller);
    // From another view the study restarts its controller.
    UMessage go_on_m = StudyItemMessage(26159, MEAS_VIEW_M, 0);
    p_study->OnMessage(&go_on_m);
    // The messages to the layer are the sign of the restart, as the controller stays the same
    // object and its pointer cannot show it.
    EXPECT_FALSE(m_pLayer->vecMessages.empty());
    EXPECT_EQ(p_study->GetCurController(), p_controller);
}
} // namespace meas_test

namespace meas_test
{
TEST_F(StudyItemTest, StudyDataStrategyReadsThePatientOfTheWorkingStore)
{
    UMeasPatientInfoDataDef patient;
    patient.m_nGestation = 3;
    patient.m_fHeight = 172.5f;
    // Replaces the harness's store with one holding the prepared patient. m_pDb is set to null
    // right after, so that the harness does not go on using a store that is no longer registered.
    UMeasDataManager::Instance()->RegisterMeasDB(new UDBMeasManage(patient));
    m_pDb = nullptr;
    // One strategy object serves both halves of the test. It must look the store up at each
    // question, or it would still answer from the first store after that has been taken away.
    UStudyDataStrategy strategy;
    UMeasPatientInfoDataDef read;
    strategy.GetPatientInfo(read);
    EXPECT_EQ(read.m_nGestation, 3);
    EXPECT_FLOAT_EQ(read.m_fHeight, 172.5f);
    // Without a working store the record stays as it was.
    UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
    UMeasPatientInfoDataDef untouched;
    // 2 differs from the 3 of the earlier store, so a value left over from there could not pass
    // for an untouched record.
    untouched.m_nGestation = 2;
    strategy.GetPatientInfo(untouched);
    EXPECT_EQ(untouched.m_nGestation, 2);
    // Other kinds of question are not the study's to answer.
    EXPECT_EQ(strategy.GetDataBase(), nullptr);
    std::string str_formula;
    EXPECT_FALSE(strategy.GetFormula(str_formula, kItemPlain, nullptr, 0));
}
} // namespace meas_test

namespace meas_test
{
TEST_F(StudyItemTest, FinishStateRefreshesTheMenusDownTheCurrentChain)
{
    MeasListSubscriber measured({}, {5450});
    UMeasStudy* p_study = NewTopStudy();
    UMeasStudy* p_sub = OpenTreeNode(p_study, kItemStudySub);
    ASSERT_NE(p_sub, nullptr);
    // Gives the plain op a stored value; the refresh below finds it and marks the op as measured
    // in both menus.
    StoreValue(164016, "", 0, 3.5f);
    UMessage finished = StudyItemMessage(26350, 0, 0);
    // 26350 is what the manager receives when an item finishes. Here the study gets it directly
    // and has to pass it on to its current child itself.
    p_study->OnMessage(&finished);
    // The plain op is measured in both menus: each publishes it with its
    // own study as the parent.
    const std::vector<PublishedList> vec_notes = measured.Of(5450);
    // The expected lists differ in their second id, the study whose menu publishes. They are
    // searched for with std::find because other entries may be published too and the order between
    // the menus is not part of the rule.
    const PublishedList top_plain{5450, 1, 0, {kItemPlain, kItemStudyTool}};
    const PublishedList sub_plain{5450, 1, 0, {kItemPlain, kItemStudySub}};
    EXPECT_NE(std::find(vec_notes.begin(), vec_notes.end(), top_plain), vec_notes.end());
    EXPECT_NE(std::find(vec_notes.begin(), vec_notes.end(), sub_plain), vec_notes.end());
    EXPECT_TRUE(p_sub->GetMenuDesc()->GetItemById(kItemPlain)->m_bMeasured);
    EXPECT_TRUE(p_study->GetMenuDesc()->GetItemById(kItemPlain)->m_bMeasured);
}

TEST_F(StudyItemTest, MenuAskedForFollowsTheShownViews)
{
    UMeasStudy* p_study = NewTopStudy();
    std::vector<int32_t> vec_own{kItemStudyTool};
    UMessage get_desc = StudyItemMessage(26140, 0, StudyItemParam(&vec_own));
    p_study->OnMessage(&get_desc);
    EXPECT_TRUE(p_study->GetMenuDesc()->GetItemById(kItemPlain)->m_bEnabled);
    // Only D images shown: the distance entries are disabled.
    m_pLayer->nViewMask = 8;
    // The enabled flags follow the views when the menu is asked for, so changing the mask has to
    // be followed by another 26140 before the entries are checked.
    p_study->OnMessage(&get_desc);
    EXPECT_FALSE(p_study->GetMenuDesc()->GetItemById(kItemPlain)->m_bEnabled);
    // An entry that leads to a sub study stays enabled, whatever the shown views mean for the
    // distance entries beside it.
    EXPECT_TRUE(p_study->GetMenuDesc()->GetItemById(kItemStudySub)->m_bEnabled);
}
} // namespace meas_test

namespace meas_test
{
TEST_F(StudyItemTest, PublishedStartInformationChangesTheEntries)
{
    // Study 2001 holds an op whose method (ruler) may be chosen.
    constexpr int32_t kItemSelectable = 163005;
    UMeasStudy* p_study = NewTopStudy(2001);
    UMeasStartInfo ruler(false);
    ruler.m_lstItemChain = {kItemSelectable};
    ruler.AddParam("Ruler", 62);
    ruler.AddParam("Angle", 4);
    UMessage with_ruler = StudyItemMessage(5417, 0, StudyItemParam(&ruler));
    // A published record changes the menu entry without starting the item, in contrast to the
    // start request 26139, which takes the same kind of record.
    p_study->HandleSyncMessage(&with_ruler);
    const UMeasItemInfo* p_entry = p_study->GetMenuDesc()->GetItemById(kItemSelectable);
    ASSERT_NE(p_entry, nullptr);
    EXPECT_EQ(static_cast<int32_t>(p_entry->m_eRulerType), 62);
    // The ruler wins over the angle; without a ruler the angle is taken.
    int32_t n_angle = 0;
    ASSERT_TRUE(p_study->GetMenuDesc()->GetAngle(kItemSelectable, n_angle));
    // Ruler and angle came in one record, and the 4 was not taken over. GetAngle still succeeds,
    // so the entry keeps an angle of its own.
    EXPECT_NE(n_angle, 4);
    UMeasStartInfo angle(false);
    angle.m_lstItemChain = {kItemSelectable};
    angle.AddParam("Angle", 4);
    UMessage with_angle = StudyItemMessage(5417, 0, StudyItemParam(&angle));
    p_study->HandleSyncMessage(&with_angle);
    ASSERT_TRUE(p_study->GetMenuDesc()->GetAngle(kItemSelectable, n_angle));
    EXPECT_EQ(n_angle, 4);
    // A null record changes nothing.
    UMessage empty = StudyItemMessage(5417, 0, 0);
    p_study->HandleSyncMessage(&empty);
    // 62 comes from the first record. Neither the record with an angle alone nor the null one has
    // reset the ruler.
    EXPECT_EQ(static_cast<int32_t>(p_study->GetMenuDesc()->GetItemById(kItemSelectable)->m_eRulerType), 62);
}
} // namespace meas_test

namespace meas_test
{
TEST_F(StudyItemTest, SwitchedRulerIsKeptForTheOpAndShownEverywhere)
{
    // Registered under the id of the preset service for this test alone, to catch the 26405 that
    // stores the ruler for the op.
    MeasRecorder preset_service(2478);
    UMeasStudy* p_study = NewTopStudy();
    struct Case
    {
        bool bSwitched;
        size_t nKept;
    };
    // Both cases run on the same study and send the same ruler 62; the switched flag is the single
    // difference. The recorders are emptied in each round, so the second count is not mixed with
    // the first.
    for (const Case& c : {Case{false, 0}, Case{true, 1}})
    {
        SCOPED_TRACE(c.bSwitched);
        preset_service.vecMessages.clear();
        m_pManager->vecMessages.clear();
        UMeasStartInfo info(false);
        info.m_lstItemChain = {kItemPlain};
        info.AddParam("Ruler", 62);
        info.SetRulerSwitched(c.bSwitched);
        UMessage start = StudyItemMessage(26139, 0, StudyItemParam(&info));
        p_study->OnMessage(&start);
        // Without the flag the ruler applies to this start and nobody else is told. With it, one
        // message goes to the preset service and one to the manager.
        EXPECT_EQ(preset_service.Of(26405).size(), c.nKept);
        EXPECT_EQ(m_pManager->Of(26157).size(), c.nKept);
    }
}
} // namespace meas_test
