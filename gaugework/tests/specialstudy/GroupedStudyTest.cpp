// The grouped and integrating studies: cycles over the menu, the controller
// map, the saved results and the inputs of relative calculations; and the
// study factory's choice of class.

#include "MeasListSubscriber.h"
#include "MeasRecorder.h"
#include "StepControllerHarness.h"
#include "StudyProbeController.h"
#include "UChildMessage.h"
#include "UMeasDBData.h"
#include "UMeasDataInfo.h"
#include "UMeasDefFacade.h"
#include "UMeasIntegrateStudy.h"
#include "UMeasNextSubStudy.h"
#include "UMeasStudyDesc.h"
#include "UMeasStudyFactory.h"
#include "UMeasVolFlowStudy.h"
#include "UMessage.h"
#include "UStudyDataStrategy.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

// The heart-rate record that a series study does not keep.
struct UMeasIntegrateStudyTestAccess
{
    // Static on both sides, so a test can ask for the record without building a study first.
    static UUnivMeasData HRData() { return UMeasIntegrateStudy::GetHRData(); }
};

namespace meas_test
{
namespace
{
// The tests below build the grouped class directly with this op. The factory test shows that the
// factory itself answers the same op with a study that is neither integrating nor cycling.
constexpr int32_t kStudyAbdomen = 2001;
// The relative strain test asserts that the loaded definitions count both ids as strain ratio
// sub-ops before it relies on them.
constexpr int32_t kStrainRatioA = 163921;
constexpr int32_t kStrainRatioB = 163922;
constexpr int kReqStrain = 26567;
constexpr int32_t kStudySeries = 2002;
constexpr int32_t kStudyCycles = 163901;
constexpr int32_t kStudyVolFlow = 163902;
constexpr int32_t kStudyMyVolFlow = 163903;
// What the address in a request points to depends on its code: a list of ops for kReqFinished, a
// list of records for kReqRegister, a controller for kReqAnnounce, kReqRetain and kReqStrain.
// kReqStrategy sends no address. A wrong pairing still compiles, because the address travels as an
// integer.
constexpr int kReqFinished = 26523;
constexpr int kReqAnnounce = 26532;
constexpr int kReqRegister = 26561;
constexpr int kReqRetain = 26556;
constexpr int kReqStrategy = 26564;
constexpr int kMsgJump = 5454;

// The type of the pointer is lost on the way through the message. The receiver casts back to the
// type it expects, so a probe has to be converted to UStepController* first, either by a parameter
// of that type or by a static_cast; under multiple inheritance the two addresses could differ.
template <class T>
intptr_t Param(T* p_value)
{
    return reinterpret_cast<intptr_t>(p_value);
}

// Opens the protected workings of the grouped study to the tests.
class CycleStudy : public UMeasIntegrateStudy
{
public:
    CycleStudy(UObject* p_parent, int32_t n_id) : UMeasIntegrateStudy(p_parent, n_id, MEAS_VIEW_B) {}

    using UMeasIntegrateStudy::BelongCurGroup;
    using UMeasIntegrateStudy::HandleChildMessage;
    using UMeasIntegrateStudy::OnMessage;
    using UMeasIntegrateStudy::BelongOneGroup;
    using UMeasIntegrateStudy::ClearNoRulerResult;
    using UMeasIntegrateStudy::CurGroupFinished;
    using UMeasIntegrateStudy::m_bAutoReturn;
    using UMeasIntegrateStudy::m_bSubResultChanged;
    using UMeasIntegrateStudy::m_nCurGroup;
    using UMeasIntegrateStudy::m_setFinishedOps;
    using UMeasIntegrateStudy::m_vecSubMeasResult;
    using UMeasIntegrateStudy::PrepareRelativeCalcData;
    using UMeasIntegrateStudy::RegisterController;

    // Taking the ops by value lets callers pass a braced list. The message carries the address of
    // this local copy, which is good only until Finish returns.
    void Finish(std::vector<int32_t> vec_ops, bool b_modified)
    {
        UChildMessage finished{0, kReqFinished, static_cast<short>(b_modified ? 1 : 0), Param(&vec_ops), 0};
        HandleChildRequest(&finished);
    }
    void Announce(UStepController* p_controller)
    {
        UChildMessage announce{0, kReqAnnounce, 0, Param(p_controller), 0};
        HandleChildRequest(&announce);
    }
    UStepController* RelativeStrain(UStepController* p_strain)
    {
        UChildMessage ask{0, kReqStrain, 0, Param(p_strain), 0};
        HandleChildRequest(&ask);
        // The answer comes back as an address in an integer field. A zero there becomes nullptr,
        // which is what the tests expect when a controller has no other half.
        return reinterpret_cast<UStepController*>(static_cast<intptr_t>(ask.Result));
    }
    // Uploads the results of a controller group. This is a different step from RegisterController,
    // which enters the group in the controller map under the current cycle; a test may do either
    // one without the other. The group number is narrowed to short for the message.
    void Register(int32_t n_group, const std::vector<UUnivMeasData>& vec_results)
    {
        UChildMessage upload{0, kReqRegister, static_cast<short>(n_group), Param(&vec_results), 0};
        HandleChildRequest(&upload);
    }
};

// CrossRecord fills in the item, the value and the qualifier. The op and the validity are set
// afterwards, so that a test can file a record under an op of its choice or make it invalid.
UUnivMeasData Record(int32_t n_item, int32_t n_op, float f_value, bool b_valid = true, const std::string& str_q = "")
{
    UUnivMeasData data = CrossRecord(n_item, f_value, str_q);
    data.m_nOpId = n_op;
    data.m_bValid = b_valid;
    return data;
}
} // namespace

class GroupedStudyTest : public StepControllerHarness
{
protected:
    // Runs once before the first test of the suite, so the tests share these definition rows.
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(ReadTestScript("definition/step-items.sql") +
                           ReadTestScript("specialstudy/special-studies.sql"));
    }
    void SetUp() override
    {
        // The harness comes up first here and goes down last in TearDown, so the recorders live
        // within its lifetime.
        StepControllerHarness::SetUp();
        m_pHelp = std::make_unique<MeasRecorder>(16781326);
        m_pManager = std::make_unique<MeasRecorder>(2471);
        // The jump message belongs in the second list. Its notes keep the WParam and a copy of the
        // list sent along, which the cycle test reads as nWParam and vecList.
        m_pJumps = std::make_unique<MeasListSubscriber>(std::initializer_list<int>{},
                                                        std::initializer_list<int>{kMsgJump});
    }
    void TearDown() override
    {
        // The parent goes before the recorders, so whatever is sent while it is being destroyed
        // still meets live receivers.
        m_pParent.reset();
        m_pJumps.reset();
        m_pManager.reset();
        m_pHelp.reset();
        StepControllerHarness::TearDown();
    }

    // A study with a menu of which only the first three entries are enabled.
    CycleStudy* NewStudyWithThreeEnabled(std::vector<int32_t>& vec_enabled)
    {
        auto* p_study = new CycleStudy(m_pParent.get(), kStudyAbdomen);
        // The menu description has to be prepared before GetMenuDesc is asked for it.
        p_study->PrepareMenuDesc(true);
        UMeasStudyDesc* p_desc = p_study->GetMenuDesc();
        EXPECT_NE(p_desc, nullptr);
        // A fatal assertion cannot be used in a function that returns a value, so a missing menu
        // is reported above and the study is returned as it is. The callers notice it because
        // vec_enabled is then empty and their check for three entries stops the test.
        if (p_desc == nullptr)
            return p_study;
        std::vector<UMeasItemInfo>& vec_items = *p_desc->GetMenuItemList();
        // Three entries would fill the cycle, so a fourth is needed to have at least one disabled
        // entry that the cycle must not wait for.
        EXPECT_GE(vec_items.size(), 4u);
        for (size_t i = 0; i < vec_items.size(); ++i)
        {
            // Entries 0, 1 and 2 are enabled and the rest are disabled. The ids of the enabled
            // ones are collected in menu order, so vec_enabled[0] is the default entry checked
            // below.
            vec_items[i].m_bEnabled = i < 3;
            if (i < 3)
                vec_enabled.push_back(vec_items[i].m_nItemId);
        }
        EXPECT_EQ(p_desc->GetDefaultIndex(), 0);
        return p_study;
    }

    std::unique_ptr<MeasRecorder> m_pHelp;
    std::unique_ptr<MeasRecorder> m_pManager;
    std::unique_ptr<MeasListSubscriber> m_pJumps;
};

TEST_F(GroupedStudyTest, FactoryChoosesTheStudyClassByTheOp)
{
    struct Case
    {
        int32_t nOp;
        bool bIntegrate;
        bool bCycles;
        bool bVolFlow;
    };
    // The series op gives a class that passes both casts, so an integrating study is also a
    // cycling one. kStudyCycles passes the second cast alone, which shows that cycling does not
    // imply integrating.
    const Case cases[] = {
        {kStudyAbdomen, false, false, false}, {kStudySeries, true, true, false},   {kStudyCycles, false, true, false},
        {kStudyVolFlow, false, false, true},  {kStudyMyVolFlow, false, false, true},
    };
    for (const Case& c : cases)
    {
        UMeasStudy* p_study = UMeasStudyFactory::CreateStudy(m_pParent.get(), c.nOp, MEAS_VIEW_B);
        ASSERT_NE(p_study, nullptr) << c.nOp;
        // The class is told by casts because GetClassName gives "MeasStudy" for each of the five
        // ops, as the last check of the loop shows.
        EXPECT_EQ(dynamic_cast<UMeasIntegrateStudy*>(p_study) != nullptr, c.bIntegrate) << c.nOp;
        EXPECT_EQ(dynamic_cast<UMeasNextSubStudy*>(p_study) != nullptr, c.bCycles) << c.nOp;
        EXPECT_EQ(p_study->IsVolFlowStudy(), c.bVolFlow) << c.nOp;
        EXPECT_STREQ(p_study->GetClassName(), "MeasStudy");
    }
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

// With three enabled entries, the first two finished ops are collected in m_setFinishedOps and the
// third one closes the cycle. Closing raises m_nCurGroup from 0 to 1, empties the set and, with
// automatic return on, sends one jump note for the study.
TEST_F(GroupedStudyTest, CycleEndsWhenEveryEnabledEntryIsMeasuredAndReturnsUp)
{
    std::vector<int32_t> vec_enabled;
    CycleStudy* p_study = NewStudyWithThreeEnabled(vec_enabled);
    ASSERT_EQ(vec_enabled.size(), 3u);
    p_study->Finish({vec_enabled[0]}, false);
    p_study->Finish({vec_enabled[1]}, false);
    EXPECT_EQ(p_study->m_nCurGroup, 0);
    EXPECT_TRUE(m_pJumps->vecNotes.empty());
    EXPECT_EQ(p_study->m_setFinishedOps, (std::set<int32_t>{vec_enabled[0], vec_enabled[1]}));

    // The disabled entries are not waited for.
    p_study->Finish({vec_enabled[2]}, false);
    EXPECT_EQ(p_study->m_nCurGroup, 1);
    EXPECT_TRUE(p_study->m_setFinishedOps.empty());
    ASSERT_EQ(m_pJumps->vecNotes.size(), 1u);
    EXPECT_EQ(m_pJumps->vecNotes[0].nWParam, 1);
    EXPECT_EQ(m_pJumps->vecNotes[0].vecList, std::vector<int32_t>{kStudyAbdomen});
    EXPECT_EQ(m_pParent->Count(26576), 1u);
    // No menu entry is current or next after the return, so both indexes are -1 and do not point
    // back at entry 0.
    EXPECT_EQ(p_study->GetMenuDesc()->GetCurrentIndex(), -1);
    EXPECT_EQ(p_study->GetMenuDesc()->GetNextIndex(), -1);

    // Without automatic return the next cycle ends in place.
    p_study->m_bAutoReturn = false;
    for (int32_t n_op : vec_enabled)
        p_study->Finish({n_op}, false);
    // The group number goes up here too, from 1 to 2, but no second jump is sent and the finished
    // set keeps its three ops, where the automatic return had emptied it.
    EXPECT_EQ(p_study->m_nCurGroup, 2);
    EXPECT_EQ(m_pJumps->vecNotes.size(), 1u);
    EXPECT_EQ(p_study->m_setFinishedOps.size(), 3u);
}

TEST_F(GroupedStudyTest, ReMeasuringAnEarlierCycleGoesBackToTheCycleBeforeIt)
{
    std::vector<int32_t> vec_enabled;
    CycleStudy* p_study = NewStudyWithThreeEnabled(vec_enabled);
    ASSERT_EQ(vec_enabled.size(), 3u);
    // The last argument is the controller group, the number under which the op is registered in
    // the next line. The registration has to come before the three finished ops: the map takes the
    // cycle that is current at that moment, and group 41 must land in cycle 0.
    auto* p_old = new StudyProbeController(p_study, step_ids::kDistOp, 1, 41);
    p_study->RegisterController(step_ids::kDistOp, 41);
    for (int32_t n_op : vec_enabled)
        p_study->Finish({n_op}, false);
    ASSERT_EQ(p_study->m_nCurGroup, 1);
    // Cycle 1 now has one finished op. This unfinished state is what the detour through the old
    // cycle has to bring back unchanged.
    p_study->Finish({vec_enabled[0]}, false);
    const std::set<int32_t> set_before = p_study->m_setFinishedOps;

    // The old group starts again: the study works in its cycle meanwhile.
    p_study->Announce(p_old);
    EXPECT_EQ(p_study->m_nCurGroup, 0);
    EXPECT_TRUE(p_study->BelongCurGroup(41));
    p_study->Finish({vec_enabled[1]}, true);
    // The op finished during the detour belongs to cycle 0. It must not count for cycle 1, so the
    // set still holds vec_enabled[0] and has not gained vec_enabled[1].
    EXPECT_EQ(p_study->m_nCurGroup, 1);
    EXPECT_EQ(p_study->m_setFinishedOps, set_before);
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

// No controller objects are made in this test. The map that RegisterController fills and the value
// of m_nCurGroup are enough to answer these questions.
TEST_F(GroupedStudyTest, ControllerGroupsBelongToTheCycleTheyMeasuredIn)
{
    auto* p_study = new CycleStudy(m_pParent.get(), kStudyAbdomen);
    // A cycle with no registered controller counts as finished. The same rule gives true again for
    // cycle 2 at the end, while group 7 alone keeps cycle 1 unfinished.
    EXPECT_TRUE(p_study->CurGroupFinished());
    p_study->RegisterController(step_ids::kDistOp, 5);
    p_study->RegisterController(step_ids::kCrossOp, 6);
    p_study->m_nCurGroup = 1;
    p_study->RegisterController(step_ids::kPwOp, 7);
    // A second registration keeps the first cycle.
    p_study->RegisterController(step_ids::kDistOp, 5);
    struct Case
    {
        int32_t nA;
        int32_t nB;
        bool bOne;
    };
    // Groups 5 and 6 are in cycle 0 and group 7 is in cycle 1. The order of the two does not
    // matter, a group is not its own partner, and unknown groups match nothing, not even each
    // other. Had the second registration moved group 5 to cycle 1, the pair of 5 and 7 would be
    // true.
    const Case cases[] = {{5, 6, true}, {6, 5, true}, {5, 5, false}, {5, 7, false}, {5, 99, false}, {99, 98, false}};
    for (const Case& c : cases)
        EXPECT_EQ(p_study->BelongOneGroup(c.nA, c.nB), c.bOne) << c.nA << " " << c.nB;
    EXPECT_TRUE(p_study->BelongCurGroup(7));
    EXPECT_FALSE(p_study->BelongCurGroup(5));
    EXPECT_FALSE(p_study->CurGroupFinished());
    p_study->m_nCurGroup = 2;
    EXPECT_TRUE(p_study->CurGroupFinished());
}

// Use is remembered for each calculation separately. The sum takes D1 and D2 and is then refused
// both, while the doubled value, which needs D1 alone, still gets it. PrepareRelativeCalcData
// replaces the contents of m_vecSubMeasResult on each of these calls, so an empty list means that
// nothing new was found.
TEST_F(GroupedStudyTest, RelativeCalculationUsesEachInputOnce)
{
    auto* p_study = new CycleStudy(m_pParent.get(), kStudyAbdomen);
    p_study->Register(3, {Record(step_ids::kCrossD1, step_ids::kCrossOp, 2.0F),
                          Record(step_ids::kCrossD2, step_ids::kCrossOp, 5.0F)});
    EXPECT_TRUE(p_study->m_bSubResultChanged);

    p_study->PrepareRelativeCalcData(step_ids::kCrossSum, true);
    ASSERT_EQ(p_study->m_vecSubMeasResult.size(), 2u);
    EXPECT_EQ(p_study->m_vecSubMeasResult[0].m_nItemId, step_ids::kCrossD1);
    EXPECT_EQ(p_study->m_vecSubMeasResult[1].m_nItemId, step_ids::kCrossD2);
    // HasData follows the prepared inputs, not the saved results: the same question is true here
    // and false after the next preparation has come out empty, although D2 is still saved.
    UMeasDataInfo info;
    info.m_nItemId = step_ids::kCrossD2;
    EXPECT_TRUE(p_study->HasData(&info));

    // Both inputs were used by the sum: nothing is prepared again.
    p_study->PrepareRelativeCalcData(step_ids::kCrossSum, true);
    EXPECT_TRUE(p_study->m_vecSubMeasResult.empty());
    EXPECT_FALSE(p_study->HasData(&info));
    // Another calculation has not used them.
    p_study->PrepareRelativeCalcData(step_ids::kCrossTwice, false);
    ASSERT_EQ(p_study->m_vecSubMeasResult.size(), 1u);

    // A new result of one input makes it available; the input list is
    // incomplete, so nothing is marked.
    p_study->Register(3, {Record(step_ids::kCrossD1, step_ids::kCrossOp, 3.0F)});
    p_study->PrepareRelativeCalcData(step_ids::kCrossSum, true);
    ASSERT_EQ(p_study->m_vecSubMeasResult.size(), 1u);
    // The new D1 of 3.0 has replaced the saved 2.0. D2 is still marked as used by the sum, so D1
    // comes alone.
    EXPECT_FLOAT_EQ(p_study->m_vecSubMeasResult[0].m_vecData.at(0).m_value.fValue, 3.0F);
    p_study->PrepareRelativeCalcData(step_ids::kCrossSum, true);
    // Because one of two inputs is not enough to compute the sum, D1 was not marked by the call
    // before and is offered again.
    EXPECT_EQ(p_study->m_vecSubMeasResult.size(), 1u);

    // An invalid result of the current cycle takes the saved one away.
    p_study->RegisterController(step_ids::kCrossOp, 3);
    // Group 3 was not in the map until the line above, which places it in cycle 0, the current
    // one. The record is the same item and op as before and differs in being invalid.
    p_study->Register(3, {Record(step_ids::kCrossD1, step_ids::kCrossOp, 0.0F, false)});
    p_study->PrepareRelativeCalcData(step_ids::kCrossTwice, false);
    // The same request found D1 earlier in this test; now there is no saved D1 left to offer.
    EXPECT_TRUE(p_study->m_vecSubMeasResult.empty());
    // A plain measured item is no calculation.
    p_study->PrepareRelativeCalcData(step_ids::kCrossD2, true);
    EXPECT_TRUE(p_study->m_vecSubMeasResult.empty());
}

TEST_F(GroupedStudyTest, ResultsAreServedFromThePreparedInputs)
{
    auto* p_study = new CycleStudy(m_pParent.get(), kStudyAbdomen);
    p_study->Register(3, {Record(step_ids::kCrossD1, step_ids::kCrossOp, 2.5F, true, "Loc:1")});
    p_study->PrepareRelativeCalcData(step_ids::kCrossTwice, false);
    ASSERT_EQ(p_study->m_vecSubMeasResult.size(), 1u);

    // The request row says which item and qualifier are wanted. GetResult takes it out of the list
    // and puts in rows of its own when it finds a match, so a caller who needs the request again
    // has to keep its own pointer to it.
    UMeasDBData request;
    request.SetItemId(step_ids::kCrossD1);
    request.SetQualifier("Loc:1");
    std::vector<UMeasDBData*> vec_rows{&request};
    // Fatal, like the next check, because front() on an empty list is undefined.
    ASSERT_TRUE(p_study->GetResult(vec_rows, false));
    ASSERT_FALSE(vec_rows.empty());
    EXPECT_NE(vec_rows.front(), &request);
    EXPECT_EQ(vec_rows.front()->GetItemId(), step_ids::kCrossD1);

    // One character of the qualifier differs: the request row is put back.
    request.SetQualifier("Loc:2");
    // The list has to be filled again, as the successful call above replaced its contents.
    vec_rows = {&request};
    EXPECT_FALSE(p_study->GetResult(vec_rows, false));
    // This compares addresses: the very same request row must be back in the list, and nothing
    // else with it.
    EXPECT_EQ(vec_rows, std::vector<UMeasDBData*>{&request});

    // The study's own data strategy reads through the same path.
    UChildMessage ask{0, kReqStrategy, 0, 0, 0};
    p_study->HandleChildRequest(&ask);
    auto* p_strategy = reinterpret_cast<UStudyDataStrategy*>(static_cast<intptr_t>(ask.Result));
    ASSERT_NE(p_strategy, nullptr);
    EXPECT_EQ(p_strategy->GetDataSource(), p_study);
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

TEST_F(GroupedStudyTest, MissingRequestsAnswerFalseAndReadNothing)
{
    auto* p_study = new CycleStudy(m_pParent.get(), kStudyAbdomen);
    // A result is saved and prepared first, so the false answers below come from the missing
    // requests and not from a lack of data.
    p_study->Register(3, {Record(step_ids::kCrossD1, step_ids::kCrossOp, 2.5F)});
    p_study->PrepareRelativeCalcData(step_ids::kCrossTwice, false);

    std::vector<UMeasDBData*> vec_empty;
    EXPECT_FALSE(p_study->GetResult(vec_empty, false));
    EXPECT_TRUE(vec_empty.empty());
    std::vector<UMeasDBData*> vec_null{nullptr};
    EXPECT_FALSE(p_study->GetResult(vec_null, true));
    // The null entry is left in the list as it was.
    EXPECT_EQ(vec_null.size(), 1u);
    EXPECT_FALSE(p_study->HasData(nullptr));
    // One report for each of the three calls: the empty list, the null row and the null data info.
    ASSERT_EQ(m_pAsserts->Count(), 3u);
    EXPECT_EQ(m_pAsserts->Reported()[0], "p_result && p_result->size() > 0");
    EXPECT_EQ(m_pAsserts->Reported()[2], "p_data_info");
    // A missing record to save is no error.
    EXPECT_TRUE(p_study->SaveData(nullptr));
}

TEST_F(GroupedStudyTest, StartingControllerGathersTheResultsOfItsCycle)
{
    auto* p_study = new CycleStudy(m_pParent.get(), kStudyAbdomen);
    auto* p_first = new StudyProbeController(p_study, step_ids::kCrossOp, 1, 11);
    // This result is placed in the controller and never uploaded with Register. The value 4.0 can
    // therefore reach the calculation only if the announcement below gathers it.
    p_first->GetResult().push_back(Record(step_ids::kCrossD1, step_ids::kCrossOp, 4.0F));
    auto* p_second = new StudyProbeController(p_study, step_ids::kDistOp, 2, 12);
    auto* p_later = new StudyProbeController(p_study, step_ids::kDistOp, 3, 13);
    p_study->RegisterController(step_ids::kCrossOp, 11);
    p_study->RegisterController(step_ids::kDistOp, 12);
    // Group 13 has to be registered after this line, so that it falls into cycle 1 while 11 and 12
    // are in cycle 0.
    p_study->m_nCurGroup = 1;
    p_study->RegisterController(step_ids::kDistOp, 13);

    // The second controller of cycle 0 starts again: the first one's results
    // are offered to the calculations.
    p_study->Announce(p_second);
    // Announcing a controller of cycle 0 moves the study back from cycle 1.
    EXPECT_EQ(p_study->m_nCurGroup, 0);
    p_study->PrepareRelativeCalcData(step_ids::kCrossTwice, false);
    ASSERT_EQ(p_study->m_vecSubMeasResult.size(), 1u);
    EXPECT_FLOAT_EQ(p_study->m_vecSubMeasResult[0].m_vecData.at(0).m_value.fValue, 4.0F);

    UChildMessage retain{0, kReqRetain, 0, Param(static_cast<UStepController*>(p_first)), 0};
    p_study->HandleChildRequest(&retain);
    // The study is in cycle 0 now, so the answer is 1 for a controller of that cycle and 0 for the
    // one of cycle 1.
    EXPECT_EQ(retain.Result, 1);
    UChildMessage retain_later{0, kReqRetain, 0, Param(static_cast<UStepController*>(p_later)), 0};
    p_study->HandleChildRequest(&retain_later);
    EXPECT_EQ(retain_later.Result, 0);

    // Rulerless controllers of the cycle are hidden, others deleted.
    p_first->bNoRuler = true;
    p_later->bNoRuler = true;
    p_study->ClearNoRulerResult();
    EXPECT_TRUE(p_first->IsResultIsHidden());
    EXPECT_EQ(p_first->nWindowCleared, 1);
    // From here on p_later is an address to compare and must not be dereferenced.
    EXPECT_FALSE(p_study->IsSubControllerExist(p_later));
    EXPECT_TRUE(p_study->IsSubControllerExist(p_second));
}

TEST_F(GroupedStudyTest, MenuItemStopsEveryStudyAndStartsHere)
{
    auto* p_study = new CycleStudy(m_pParent.get(), kStudyAbdomen);
    // The tests in which the study makes the controller itself set this mask first.
    m_pLayer->nViewMask = 0xFFFF;
    MeasSubscriber chosen_studies({5461});
    UMessage chosen{};
    chosen.Message = 26135;
    // The op of the menu item travels in LParam.
    chosen.WParam = -1;
    chosen.LParam = step_ids::kDistOp;
    p_study->OnMessage(&chosen);
    // Once before the item starts, once as it starts; no study is chosen.
    EXPECT_EQ(m_pManager->Of(26161).size(), 2u);
    EXPECT_TRUE(chosen_studies.vecMessages.empty());
    // Fatal because the next line reads the controller.
    ASSERT_NE(p_study->GetCurController(), nullptr);
    EXPECT_EQ(p_study->GetCurController()->GetMeasId(), step_ids::kDistOp);
    EXPECT_TRUE(p_study->m_bAutoReturn);
    // The item was started in this study itself, not in a child study.
    EXPECT_EQ(p_study->GetCurrrentChild(), nullptr);
}

TEST_F(GroupedStudyTest, CalculationResultShowsTheHiddenResultsOfItsCycle)
{
    auto* p_study = new CycleStudy(m_pParent.get(), kStudyAbdomen);
    auto* p_hidden = new StudyProbeController(p_study, step_ids::kCrossOp, 1, 21);
    p_hidden->SetResultIsHidden(true);
    auto* p_shown = new StudyProbeController(p_study, step_ids::kPwOp, 2, 22);
    auto* p_calc = new StudyProbeController(p_study, step_ids::kCalcsOp, 3, 23);
    p_study->RegisterController(step_ids::kCrossOp, 21);
    p_study->RegisterController(step_ids::kPwOp, 22);
    p_study->RegisterController(step_ids::kCalcsOp, 23);
    // The record belongs to a calculated item. That is what brings the results of the cycle back
    // on finishing; the distance record further down does not.
    p_calc->GetResult().push_back(Record(step_ids::kCrossSum, step_ids::kCalcsOp, 7.0F));
    p_study->Announce(p_calc);
    p_study->Finish({step_ids::kCalcsOp}, false);
    EXPECT_FALSE(p_hidden->IsResultIsHidden());
    // Results that were already visible are refreshed as well: one window clearing and one notice
    // for each of p_shown and p_calc.
    EXPECT_EQ(p_shown->nWindowCleared, 1);
    EXPECT_EQ(p_shown->nNotified, 1);
    EXPECT_EQ(p_calc->nWindowCleared, 1);
    EXPECT_EQ(p_calc->nNotified, 1);

    // A measured result alone shows nothing again.
    auto* p_plain = new StudyProbeController(p_study, step_ids::kDistOp, 4, 24);
    p_study->RegisterController(step_ids::kDistOp, 24);
    p_plain->GetResult().push_back(Record(step_ids::kDist, step_ids::kDistOp, 1.0F));
    p_study->Announce(p_plain);
    p_study->Finish({step_ids::kDistOp}, false);
    // Still 1 from the calculation above, although group 24 was registered after p_shown and
    // finished in the same way.
    EXPECT_EQ(p_shown->nNotified, 1);
}

TEST_F(GroupedStudyTest, PassiveDeletionKeepsTheCurrentCycle)
{
    auto* p_study = new CycleStudy(m_pParent.get(), kStudyAbdomen);
    auto* p_kept = new StudyProbeController(p_study, step_ids::kCrossOp, 1, 31);
    auto* p_partner = new StudyProbeController(p_study, step_ids::kPwOp, 2, 32);
    // Both partners are without a ruler and so share the fate of the controller named in the
    // message: this one is hidden with p_kept, the other is deleted with p_old.
    p_partner->bNoRuler = true;
    auto* p_old = new StudyProbeController(p_study, step_ids::kDistOp, 3, 33);
    auto* p_old_partner = new StudyProbeController(p_study, step_ids::kCalcsOp, 4, 34);
    p_old_partner->bNoRuler = true;
    p_study->RegisterController(step_ids::kDistOp, 33);
    p_study->RegisterController(step_ids::kCalcsOp, 34);
    // Groups 33 and 34 are already registered and stay in cycle 0. Those registered after this
    // line belong to cycle 1.
    p_study->m_nCurGroup = 1;
    p_study->RegisterController(step_ids::kCrossOp, 31);
    p_study->RegisterController(step_ids::kPwOp, 32);

    // In the current cycle a full deletion only hides the results.
    UChildMessage full{0, 26555, 0, reinterpret_cast<intptr_t>(static_cast<UStepController*>(p_kept)), 0};
    p_study->HandleChildMessage(&full);
    EXPECT_TRUE(p_study->IsSubControllerExist(p_kept));
    EXPECT_EQ(p_kept->nStartedRulerDeleted, 1);
    EXPECT_TRUE(p_kept->IsResultIsHidden());
    EXPECT_TRUE(p_partner->IsResultIsHidden());

    // An older cycle goes, with its rulerless partner.
    UChildMessage old{0, 26555, 0, reinterpret_cast<intptr_t>(static_cast<UStepController*>(p_old)), 0};
    p_study->HandleChildMessage(&old);
    EXPECT_FALSE(p_study->IsSubControllerExist(p_old));
    EXPECT_FALSE(p_study->IsSubControllerExist(p_old_partner));
    // The deletion in cycle 0 did not reach the rulerless controller of cycle 1.
    EXPECT_TRUE(p_study->IsSubControllerExist(p_partner));
}
TEST_F(GroupedStudyTest, RelativeStrainIsTheOtherStrainHalfOfTheSameCycle)
{
    ASSERT_TRUE(UMeasDefFacade::IsStrainRatioSubOp(kStrainRatioA));
    ASSERT_TRUE(UMeasDefFacade::IsStrainRatioSubOp(kStrainRatioB));
    ASSERT_FALSE(UMeasDefFacade::IsStrainRatioSubOp(step_ids::kDistOp));
    auto* p_study = new CycleStudy(m_pParent.get(), kStudyAbdomen);
    // Cycle 0: a distance (first in the map's order), both halves and a
    // second measurement of the first half.
    auto* p_dist = new StudyProbeController(p_study, step_ids::kDistOp, 1, 50);
    auto* p_half_a = new StudyProbeController(p_study, kStrainRatioA, 2, 51);
    auto* p_half_b = new StudyProbeController(p_study, kStrainRatioB, 3, 52);
    auto* p_again_a = new StudyProbeController(p_study, kStrainRatioA, 4, 54);
    p_study->RegisterController(step_ids::kDistOp, 50);
    p_study->RegisterController(kStrainRatioA, 51);
    p_study->RegisterController(kStrainRatioB, 52);
    p_study->RegisterController(kStrainRatioA, 54);
    // Cycle 1: one half alone.
    p_study->m_nCurGroup = 1;
    auto* p_lonely_b = new StudyProbeController(p_study, kStrainRatioB, 5, 61);
    p_study->RegisterController(kStrainRatioB, 61);
    // Not registered at all.
    auto* p_stranger = new StudyProbeController(p_study, kStrainRatioA, 6, 70);

    struct Case
    {
        const char* szWhat;
        UStepController* pAsking;
        UStepController* pAnswer;
    };
    // Where several controllers could answer, the earliest one does: the second half and the
    // distance both get p_half_a of group 51, not its repetition of group 54.
    const Case cases[] = {
        {"first half finds the second, past the distance", p_half_a, p_half_b},
        {"second half finds the first", p_half_b, p_half_a},
        {"a repeated first half finds the second", p_again_a, p_half_b},
        {"a half alone in its cycle", p_lonely_b, nullptr},
        {"an unregistered controller", p_stranger, nullptr},
        {"a distance of the cycle finds a half", p_dist, p_half_a},
        {"no controller", nullptr, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p_study->RelativeStrain(c.pAsking), c.pAnswer) << c.szWhat;

    // The second half is gone: the entries of its group find no controller,
    // and the other measurement of the same op is never the answer.
    delete p_half_b;
    EXPECT_EQ(p_study->RelativeStrain(p_half_a), nullptr);
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

TEST_F(GroupedStudyTest, HeartRateRecordIsReportedAndEmpty)
{
    // A default-built record is the measure of empty, so the test does not depend on what the
    // default ids and modes are.
    const UUnivMeasData empty;
    const UUnivMeasData record = UMeasIntegrateStudyTestAccess::HRData();
    // Merely asking for the record is reported, once, and a usable empty record is returned all
    // the same.
    ASSERT_EQ(m_pAsserts->Count(), 1u);
    EXPECT_EQ(m_pAsserts->Reported()[0], "false");
    EXPECT_EQ(record.m_nItemId, empty.m_nItemId);
    EXPECT_EQ(record.m_nOpId, empty.m_nOpId);
    EXPECT_EQ(record.m_nItemParam, empty.m_nItemParam);
    EXPECT_EQ(record.m_nMeasSequence, empty.m_nMeasSequence);
    EXPECT_EQ(record.m_nScanMode, empty.m_nScanMode);
    EXPECT_EQ(record.m_bValid, empty.m_bValid);
    EXPECT_TRUE(record.m_strQualifier.empty());
    EXPECT_TRUE(record.m_vecData.empty());
    EXPECT_TRUE(record.m_vecSubUID.empty());
}
} // namespace meas_test
