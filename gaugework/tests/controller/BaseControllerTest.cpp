// The base measurement controller: keeping, answering, saving and
// publishing its results.

#include "ControllerTestSupport.h"
#include "MeasRecorder.h"
#include "RecordingStrategy.h"
#include "UBaseMeasController.h"
#include "UChildMessage.h"
#include "UMeasAutoTestTable.h"
#include "UMeasControllerDataHandler.h"
#include "UMeasDBData.h"
#include "UMeasDataInfo.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"
#include "UMeasZuvavirAccessor.h"
#include "UMessage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using controller_test::ControllerFloatEntry;
using controller_test::ControllerIntEntry;
using controller_test::ControllerQualifierText;
using controller_test::ControllerRecord;
using controller_test::RecordingStrategy;

namespace
{
// Reports itself as completed from the start, so a test can reach the auto-test path of
// NotifyResult without taking a measurement. The helpers around it stand in for the controller's
// surroundings: a subscriber copies what is published, an accessor supplies the user role, a
// parent answers qualifier requests and a recording strategy keeps what is saved. The tests put
// results in with SetResult and compare what comes out at these ends.
class CompletedController : public UBaseMeasController
{
public:
    using UBaseMeasController::UBaseMeasController;
    bool IsCompleted() override { return true; }
};

// Copies each published group while the publication lasts.
class GroupSubscriber : public UObject
{
public:
    // One subscriber listens to result groups and auto-test texts together, so a test can also
    // show that one of them did not arrive.
    GroupSubscriber() : UObject(nullptr, 0)
    {
        SubscribeMessage(5421);
        SubscribeMessage(5518);
    }
    ~GroupSubscriber() override { UnSubscribeAll(); }
    void HandleSubscribedMessage(UMessage* msg) override
    {
        // The message id decides what LParam points to. Everything else is read as a vector of
        // strings, so a third subscription needs its own branch here.
        if (msg->Message == 5421)
        {
            // Stored in step with vecGroups: the same index in both vectors belongs to one
            // publication.
            vecArgs.push_back(msg->WParam);
            vecGroups.push_back(*reinterpret_cast<const UMeasResultGroup*>(msg->LParam));
        }
        else
        {
            vecTexts.push_back(*reinterpret_cast<const std::vector<std::string>*>(msg->LParam));
        }
    }
    std::vector<int> vecArgs;
    std::vector<UMeasResultGroup> vecGroups;
    std::vector<std::vector<std::string>> vecTexts;
};

class EngineerAccessor : public UMeasZuvavirAccessor
{
public:
    // The auto-test texts are published only when this role is reported, as the test with
    // CompletedController shows.
    std::string GetCurrenUserRole() override { return "Engineer"; }
};

// A parent that marks every qualifier request by setting the location.
class QualifierParent : public UObject
{
public:
    QualifierParent() : UObject(nullptr, 0) {}
    // Requests reach the parent as a message whose LParam points to a pair of measurement id and
    // qualifier. The qualifier is changed in place, so the controller sees the answer as soon as
    // the call returns.
    void HandleChildRequest(UChildMessage* request) override
    {
        if (request->Message != 26560)
            return;
        auto* p_pair = reinterpret_cast<std::pair<int64_t, UMeasQualifier*>*>(request->LParam);
        nMeasId = p_pair->first;
        p_pair->second->SetValueByCategory(QUAL_LOC, QUAL_LOC_RIGHT);
    }
    int64_t nMeasId = 0;
};

class BaseControllerTest : public controller_test::ControllerDefFixture
{
protected:
    // Replaces the fixture's controller, which destroys the previous one, so a pointer from an
    // earlier call must not be used afterwards. The returned pointer does not own the object.
    UBaseMeasController* MakeController(int32_t n_meas_id = 3001, bool b_save = true)
    {
        m_pController = std::make_unique<UBaseMeasController>(nullptr, n_meas_id, 7, int16_t{2}, nullptr, nullptr,
                                                              b_save ? &m_save : nullptr);
        return m_pController.get();
    }
    void TearDown() override
    {
        // The controller goes first, while the definitions set up by the base fixture are still
        // there.
        m_pController.reset();
        controller_test::ControllerDefFixture::TearDown();
    }

    // Declared before the controller, which holds a pointer to it, and so destroyed after it.
    RecordingStrategy m_save;
    std::unique_ptr<UBaseMeasController> m_pController;
};

// Keeps order and repeats, so one comparison checks which records exist, how often and in what
// sequence.
std::vector<int32_t> SavedItems(const std::vector<UUnivMeasData>& saved)
{
    std::vector<int32_t> ids;
    for (const UUnivMeasData& data : saved)
        ids.push_back(data.m_nItemId);
    return ids;
}
} // namespace

TEST_F(BaseControllerTest, ResultsKeepOneRecordPerItemInFirstSetOrder)
{
    UBaseMeasController* p = MakeController();
    EXPECT_STREQ(p->GetClassName(), "MeasController");
    EXPECT_EQ(p->GetGroupId(), 7);
    EXPECT_EQ(p->GetChannel(), 2);
    EXPECT_FALSE(p->GetUID().IsNull());
    p->SetResult(ControllerRecord(6001, {ControllerFloatEntry(1.0f)}));
    p->SetResult(ControllerRecord(6002, {ControllerFloatEntry(2.0f)}));
    p->SetResult(ControllerRecord(6001, {ControllerFloatEntry(3.0f)}));
    // Setting 6001 a second time replaces its record where it stands; it does not move behind
    // 6002.
    ASSERT_EQ(SavedItems(p->GetResult()), (std::vector<int32_t>{6001, 6002}));
    UUnivMeasData data;
    ASSERT_TRUE(p->GetResult(6001, data));
    EXPECT_EQ(data.m_vecData[0].m_value.fValue, 3.0f);
    EXPECT_FALSE(p->GetResult(6003, data));

    UMeasDataInfo info;
    info.m_nItemId = 6002;
    EXPECT_TRUE(p->HasData(&info));
    info.m_nItemId = 6003;
    EXPECT_FALSE(p->HasData(&info));
    // A null argument is answered with false and reported once; the lookups before it must not
    // report anything.
    EXPECT_FALSE(p->HasData(nullptr));
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"p_data_info"}));

    // Resetting keeps the record in its place but empties it and marks it invalid, so index 0 can
    // still be read. Only ClearResult removes records.
    p->ResetResult(6001);
    EXPECT_FALSE(p->GetResult()[0].m_bValid);
    EXPECT_TRUE(p->GetResult()[0].m_vecData.empty());
    EXPECT_TRUE(p->GetResult()[1].m_bValid);
    p->ResetResult();
    EXPECT_FALSE(p->GetResult()[1].m_bValid);
    p->ClearResult();
    EXPECT_TRUE(p->GetResult().empty());
}

TEST_F(BaseControllerTest, RowRequestsCollectEveryValidMatch)
{
    UBaseMeasController* p = MakeController();
    // Records are pushed straight into the controller's own vector because SetResult would merge
    // those of the same item into one.
    p->GetResult().push_back(ControllerRecord(6001, {ControllerFloatEntry(1.0f)}, true, ControllerQualifierText(QUAL_LOC, QUAL_LOC_LEFT)));
    p->GetResult().push_back(ControllerRecord(6001, {ControllerFloatEntry(2.0f)}, true, ControllerQualifierText(QUAL_LOC, QUAL_LOC_LEFT)));
    p->GetResult().push_back(ControllerRecord(6001, {ControllerFloatEntry(3.0f)}, false, ControllerQualifierText(QUAL_LOC, QUAL_LOC_LEFT)));
    p->GetResult().push_back(ControllerRecord(6001, {ControllerFloatEntry(4.0f)}, true, ControllerQualifierText(QUAL_LOC, QUAL_LOC_RIGHT)));
    // The single row is the request, and on success the vector holds the matches instead. Of four
    // records the third is invalid and the fourth lies on the other side, so two rows come back.
    std::vector<UMeasDBData> rows(1);
    rows[0].SetItemId(6001);
    rows[0].SetQualifier(ControllerQualifierText(QUAL_LOC, QUAL_LOC_LEFT));
    ASSERT_TRUE(p->GetResult(&rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0].GetFloatValue(), 1.0f);
    EXPECT_FLOAT_EQ(rows[1].GetFloatValue(), 2.0f);

    std::vector<UMeasDBData> miss(1);
    miss[0].SetItemId(6001);
    miss[0].SetQualifier("Loc=");
    miss[0].SetIndex(5);
    EXPECT_FALSE(p->GetResult(&miss));
    // A request without a match leaves the vector as it was, with its qualifier and index intact.
    ASSERT_EQ(miss.size(), 1u);
    EXPECT_EQ(miss[0].GetQualifier(), "Loc=");
    EXPECT_EQ(miss[0].GetIndex(), 5);

    std::vector<UMeasDBData> none;
    // An empty vector carries no request, so the call returns false and reports it.
    EXPECT_FALSE(p->GetResult(&none));
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"p_result && p_result->size() > 0"}));
}

TEST_F(BaseControllerTest, ResultIndexMovesOnlyForTheFirstThreeSequences)
{
    UBaseMeasController* p = MakeController();
    p->SetResult(ControllerRecord(6001, {}));
    UUnivMeasData extra = ControllerRecord(6002, {});
    // Sequence -1 marks a record that stays out of renumbering: a reset to 1 moves its neighbour
    // and leaves this one.
    extra.m_nMeasSequence = -1;
    p->SetResult(extra);
    // 3 lies beyond the accepted sequences and changes nothing, just like the -1 further down;
    // only the reset to 1 takes effect.
    p->ResetResultIndex(3);
    EXPECT_EQ(p->GetResult()[0].m_nMeasSequence, 0);
    p->ResetResultIndex(1);
    EXPECT_EQ(p->GetResult()[0].m_nMeasSequence, 1);
    EXPECT_EQ(p->GetResult()[1].m_nMeasSequence, -1);
    p->ResetResultIndex(-1);
    EXPECT_EQ(p->GetResult()[0].m_nMeasSequence, 1);
}

TEST_F(BaseControllerTest, SavingDropsDerivedEntriesAndAddsExtraRows)
{
    UBaseMeasController* p = MakeController();
    // Six entries of kinds 0, 2, 3, 4, 8 and 5. Saving keeps kinds 0 and 5 and drops the other
    // four.
    p->SetResult(ControllerRecord(6001, {ControllerFloatEntry(1.0f), ControllerIntEntry(100, 2),
                                         ControllerIntEntry(0, 3, 5), ControllerFloatEntry(1.0f, 0, 4),
                                         ControllerFloatEntry(50.0f, 14000, 8), ControllerIntEntry(3, 5)}));
    // The entry's flag 1 makes this calculation go out twice, the second time with sequence -1.
    // Item 7001 has the same entry and is saved once, so the flag alone does not decide.
    UUnivMeasData twice = ControllerRecord(150010, {ControllerFloatEntry(12.0f, 13000, 0, 1)});
    p->SetResult(twice);
    UUnivMeasData once = ControllerRecord(7001, {ControllerFloatEntry(12.0f, 13000, 0, 1)});
    p->SetResult(once);
    p->SetResult(ControllerRecord(150023, {ControllerFloatEntry(2.0f, 3001)}, true, ControllerQualifierText(QUAL_LOC, QUAL_LOC_LEFT)));
    p->SaveResult(false);

    const std::vector<UUnivMeasData>& saved = m_save.Saved();
    // The three rows of item 131067 were never set as results; they are added while saving and
    // follow all the controller's own records.
    ASSERT_EQ(SavedItems(saved), (std::vector<int32_t>{6001, 150010, 150010, 7001, 150023, 131067, 131067, 131067}));
    ASSERT_EQ(saved[0].m_vecData.size(), 2u);
    EXPECT_EQ(saved[0].m_vecData[0].m_nKind, 0);
    EXPECT_EQ(saved[0].m_vecData[1].m_nKind, 5);
    EXPECT_EQ(saved[1].m_nMeasSequence, 0);
    EXPECT_EQ(saved[2].m_nMeasSequence, -1);
    for (int n = 0; n < 3; ++n)
    {
        const UUnivMeasData& row = saved[5 + n];
        // The added rows are told apart by sequence, 0 to 2; all three carry operation id -1.
        EXPECT_EQ(row.m_nMeasSequence, n);
        EXPECT_EQ(row.m_nOpId, -1);
        EXPECT_TRUE(row.m_bValid);
        ASSERT_EQ(row.m_vecData.size(), 1u);
        EXPECT_EQ(row.m_vecData[0].m_nValueType, 1);
        EXPECT_EQ(row.m_vecData[0].m_nUnit, 13000);
    }
    // The controller's own records keep their derived entries.
    EXPECT_EQ(p->GetResult()[0].m_vecData.size(), 6u);

    // A calculation whose first entry lies inside its limits is saved once.
    UBaseMeasController* p_in = MakeController();
    // The recording strategy is shared by the controllers of this test and keeps growing, so later
    // checks compare against this count.
    const size_t n_before = m_save.Saved().size();
    p_in->SetResult(ControllerRecord(150010, {ControllerFloatEntry(2.0f, 13000, 0, 2)}));
    p_in->SaveResult(true);
    EXPECT_EQ(m_save.Saved().size(), n_before + 1);

    // Without a save strategy nothing is saved.
    UBaseMeasController* p_none = MakeController(3001, false);
    p_none->SetResult(ControllerRecord(6001, {ControllerFloatEntry(1.0f)}));
    p_none->SaveResult(false);
    EXPECT_EQ(m_save.Saved().size(), n_before + 1);
    EXPECT_FALSE(p_none->GetDBDataByMethod(*std::make_unique<UMeasDBData>(), 6001, nullptr, 0));
}

TEST_F(BaseControllerTest, NotifyPublishesOnlyDisplayedResults)
{
    GroupSubscriber subscriber;
    UBaseMeasController* p = MakeController();
    // 6002 is a valid result but not one that measurement 3001 displays, so no group is published,
    // not even an empty one.
    p->SetResult(ControllerRecord(6002, {ControllerFloatEntry(1.0f, 3001)}));
    p->NotifyResult();
    EXPECT_TRUE(subscriber.vecGroups.empty());

    p->SetResult(ControllerRecord(6001, {ControllerFloatEntry(40.0f, 3001)}, true, ControllerQualifierText(QUAL_LOC, QUAL_LOC_LEFT)));
    // Temporary results are still published; the mark travels with the item, as checked below.
    p->SetTemporary(true);
    p->NotifyResult();
    ASSERT_EQ(subscriber.vecGroups.size(), 1u);
    EXPECT_EQ(subscriber.vecArgs[0], 1);
    const UMeasResultGroup& group = subscriber.vecGroups[0];
    EXPECT_EQ(group.m_nGroupId, 7);
    EXPECT_TRUE(group.m_bState);
    EXPECT_EQ(group.m_nMeasId, 3001);
    EXPECT_EQ(group.m_nChannel, 2);
    // 6002 is still among the results and is left out of the group.
    ASSERT_EQ(group.m_vecItem.size(), 1u);
    const UMeasResultItem& item = group.m_vecItem[0];
    // The key joins measurement id and item id with an underscore.
    EXPECT_STREQ(item.m_szKey, "3001_6001");
    EXPECT_STREQ(item.m_szName, "Length");
    EXPECT_TRUE(item.m_bValid);
    EXPECT_EQ(item.m_nValueRangeTag, 1);
    EXPECT_EQ(item.m_nUnit, 3001);
    EXPECT_TRUE(item.m_bTemporary);
    ASSERT_EQ(item.m_vecProperty.size(), 1u);
    EXPECT_EQ(item.m_vecProperty[0].m_nCategory, QUAL_LOC);
    EXPECT_EQ(item.m_vecProperty[0].m_nValue, QUAL_LOC_LEFT);
    float f_value = 0.0f;
    // The value is read through the copied group after the publication has ended, so it has to
    // remain usable that long.
    ASSERT_NE(item.m_pValue, nullptr);
    EXPECT_TRUE(item.m_pValue->GetFloatValue(f_value));
    EXPECT_EQ(f_value, 40.0f);

    // Hiding publishes one group with state false under the same group id. Until ShowResult is
    // called, NotifyResult publishes nothing.
    p->HideResult();
    ASSERT_EQ(subscriber.vecGroups.size(), 2u);
    EXPECT_FALSE(subscriber.vecGroups[1].m_bState);
    EXPECT_EQ(subscriber.vecGroups[1].m_nGroupId, 7);
    p->NotifyResult();
    EXPECT_EQ(subscriber.vecGroups.size(), 2u);
    p->ShowResult();
    EXPECT_EQ(subscriber.vecGroups.size(), 3u);
    EXPECT_FALSE(p->IsResultIsHidden());
    // Showing results that are already visible first publishes a group with state false and then
    // the new one. The count goes from 3 to 5, with the false state at index 3.
    p->ShowResult();
    ASSERT_EQ(subscriber.vecGroups.size(), 5u);
    EXPECT_FALSE(subscriber.vecGroups[3].m_bState);
    EXPECT_TRUE(subscriber.vecTexts.empty());
}

TEST_F(BaseControllerTest, CompletedResultsReachTheAutoTestForEngineers)
{
    GroupSubscriber subscriber;
    // Stored in the table shared by the tests, so the last line of this test sets empty flags
    // again.
    UMeasAutoTestTable::GetMeasAutoTestTable()->SetResultFlags(3001, {{6001, true}});
    CompletedController controller(nullptr, 3001, 7, int16_t{1}, nullptr, nullptr, nullptr);
    controller.SetResult(ControllerRecord(6001, {ControllerFloatEntry(12.5f, 3001)}));
    controller.NotifyResult();
    // A completed controller publishes with argument 0, where the plain one above gave 1.
    ASSERT_EQ(subscriber.vecArgs, std::vector<int>{0});
    EXPECT_TRUE(subscriber.vecTexts.empty());

    // The role is the only thing that changes between the two notifications, so the text can be
    // put down to it.
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new EngineerAccessor);
    controller.NotifyResult();
    ASSERT_EQ(subscriber.vecTexts.size(), 1u);
    // Measurement 3001 has no auto-test of its own, so the text begins with id 8.
    EXPECT_EQ(subscriber.vecTexts[0], std::vector<std::string>{"8_12.500000_3001"});
    UMeasAutoTestTable::GetMeasAutoTestTable()->SetResultFlags(3001, {});
}

TEST_F(BaseControllerTest, QualifiersAskTheParametersAndTheParents)
{
    QualifierParent parent;
    // A framework child: the parent frees it.
    UBaseMeasController* p = new UBaseMeasController(&parent, 3001, 1, int16_t{1}, nullptr, nullptr, nullptr);
    UMeasQualifier qualifier;
    // Set beforehand to show that applying the qualifier also removes a category: the angle is
    // gone afterwards, while the parent's location is added.
    qualifier.SetValueByCategory(QUAL_ANGLE, 1);
    p->ApplyItemQualifierById(qualifier, 6001);
    // The parent is asked with the controller's measurement id, not with the item id passed to the
    // call.
    EXPECT_EQ(parent.nMeasId, 3001);
    EXPECT_FALSE(qualifier.HasCategory(QUAL_ANGLE));
    EXPECT_EQ(qualifier.GetValueByCategory(QUAL_LOC), QUAL_LOC_RIGHT);
}

TEST_F(BaseControllerTest, HandlersAreOwnedAndReplaced)
{
    UBaseMeasController* p = MakeController();
    // Without a handler the type is 3 and the missing handler is reported, so asking early is
    // answered but not silent.
    EXPECT_EQ(static_cast<int>(p->GetDataHandlerType()), 3);
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"m_pDataHandler"}));
    auto* p_handler = new UMeasControllerDataHandler;
    p->SetDataHandler(p_handler);
    // Setting the handler already held is reported and must not free it; the pointer is still used
    // two lines down.
    p->SetDataHandler(p_handler);
    EXPECT_EQ(m_pAsserts->Count(), 2u);
    EXPECT_EQ(p->GetDataHandler(), p_handler);
    EXPECT_EQ(static_cast<int>(p->GetDataHandlerType()), 0);
    // The controller owns its handler, so p_handler must not be used from here on. Passing null
    // afterwards leaves the controller without one.
    p->SetDataHandler(new UMeasControllerDataHandler);
    p->SetDataHandler(nullptr);
    EXPECT_EQ(p->GetDataHandler(), nullptr);

    p->RefreshResultList(3001);
    EXPECT_EQ(p->GetResultListIds(), (std::vector<int32_t>{6001}));
    // A refresh replaces the list: 6001 from the first call is gone.
    p->RefreshResultList(100064);
    EXPECT_EQ(p->GetResultListIds(), (std::vector<int32_t>{150001, 150002}));
}

TEST_F(BaseControllerTest, AssignmentGroupsAddAngleItemsAndNoExtraRows)
{
    class ExtraController : public UBaseMeasController
    {
    public:
        using UBaseMeasController::UBaseMeasController;
        // Overridden to count calls, so the test can tell whether a group was built with or
        // without extra rows.
        void AddExtraResult(UMeasResultGroup&) override { ++nExtra; }
        int nExtra = 0;
    };
    ExtraController controller(nullptr, 3001, 5, int16_t{1}, nullptr, nullptr, nullptr);
    controller.SetResult(ControllerRecord(6001, {ControllerFloatEntry(1.0f, 3001)}));
    controller.SetResult(ControllerRecord(6002, {ControllerFloatEntry(1.0f, 3001)}));
    controller.SetResult(ControllerRecord(150030, {ControllerFloatEntry(30.0f, 13000)}));
    controller.SetResult(ControllerRecord(4242, {ControllerFloatEntry(1.0f, 13000)}));
    UMeasResultGroup group;
    std::set<int32_t> theta;
    controller.PrepareGroupDataForAssign(group, theta);
    // The angle item is also returned in the set, so the caller can tell it from the measurement's
    // regular results.
    EXPECT_EQ(theta, std::set<int32_t>{150030});
    std::vector<int32_t> ids;
    for (const UMeasResultItem& item : group.m_vecItem)
        ids.push_back(item.GetItemId());
    // 6002 and 4242 are set and valid but appear in neither the group nor the set. The group keeps
    // the order in which the results were set.
    EXPECT_EQ(ids, (std::vector<int32_t>{6001, 150030}));
    EXPECT_EQ(group.m_nGroupId, 5);
    EXPECT_TRUE(group.m_bState);
    // The result list names only the regular item, although the group also contains the angle
    // item.
    EXPECT_EQ(group.m_vecResultList, std::vector<int32_t>{6001});
    EXPECT_EQ(controller.nExtra, 0);

    UMeasResultGroup shown;
    controller.PrepareGroupData(shown);
    // For display the angle item is left out and the extra rows are requested once, the reverse of
    // the assignment group on both points.
    EXPECT_EQ(shown.m_vecItem.size(), 1u);
    EXPECT_EQ(controller.nExtra, 1);
}
