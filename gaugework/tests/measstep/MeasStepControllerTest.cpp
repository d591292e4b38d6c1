// The measurement step controller's own rules: ruler outputs to records,
// the PW sign rule, the PS/ED placeholder limit, the sample-gate outputs,
// edits of stored results, ruler command requests, its child requests and
// what it answers without a ruler controller.

#include "FakeMeasImgInterface.h"
#include "MeasRecorder.h"
#include "MeasStepTestSupport.h"
#include "UDBMeasManage.h"
#include "UDataBaseDataStrategy.h"
#include "UDoShellParam.h"
#include "UMeasAutoTestTable.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualifier.h"
#include "UMeasResultSet.h"
#include "UMeasStepController.h"
#include "UMeasZuvavirAccessor.h"
#include "URulerController.h"
#include "URulerLineLocate.h"
#include "URulerLinesLocate.h"
#include "URulerPointLocate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using measstep_test::RulerOutput;
using measstep_test::StepParentFake;

namespace
{
// Items are numbered from their op: the first item of 165000 is 165001, the next 165002. The PW
// and PS/ED tests rely on this when they look a record up by op + 1.
constexpr int32_t kStepDistOp = 165000;
constexpr int32_t kStepPwOp = 165200;
constexpr int32_t kStepPwCardiacOp = 165210;
constexpr int32_t kStepPsEdOp = 165300;
constexpr int32_t kStepSimpsonOp = 165600;
constexpr int32_t kStepSimpsonItem = 165601;

// Exposes the protected hooks the tests judge.
class ExposedMeasStep : public UMeasStepController
{
public:
    // The seventh argument is the data strategy. It is null here, so records made through this
    // class keep the sequence -1 unless a test sets one by hand. The last test needs a strategy
    // and therefore builds UMeasStepController directly.
    ExposedMeasStep(UObject* p_parent, int32_t n_meas_id)
        : UMeasStepController(p_parent, 3, n_meas_id, "step", 1, nullptr, nullptr, true, SKIP_DONE_MEAS_ITEM)
    {
    }
    using UMeasStepController::IsNeedBackupResultWhenLoad;
};

class StepRegionAccessor : public UMeasPresetInfoAccessor
{
public:
    // One region for whatever UID is asked about, so a test case can fix the region without
    // setting up a preset.
    explicit StepRegionAccessor(int32_t n_region) : m_nRegion(n_region) {}
    int32_t GetAppRegion(const UGUID&) override { return m_nRegion; }

private:
    int32_t m_nRegion;
};

class StepEngineerAccessor : public UMeasZuvavirAccessor
{
public:
    // The auto-test command requests depend on this role. The tests that expect a command register
    // this accessor first; with a null accessor registered the same request answers 0.
    std::string GetCurrenUserRole() override { return "Engineer"; }
};

class MeasStepControllerTest : public measstep_test::MeasStepDefFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown, so the parent object is created
        // and destroyed while the base set-up is in force.
        measstep_test::MeasStepDefFixture::SetUp();
        m_pParent = std::make_unique<StepParentFake>();
    }
    void TearDown() override
    {
        m_pParent.reset();
        measstep_test::MeasStepDefFixture::TearDown();
    }

    // Returns a raw pointer to a controller whose parent is m_pParent. Tests that loop over cases
    // delete it at the end of each pass, so that state such as the temporary flag or the ruler
    // types already answered cannot carry over.
    ExposedMeasStep* Make(int32_t n_meas_id) { return new ExposedMeasStep(m_pParent.get(), n_meas_id); }

    std::unique_ptr<StepParentFake> m_pParent;
};
} // namespace

TEST_F(MeasStepControllerTest, DealRulerOutputEdges)
{
    ExposedMeasStep* p = Make(kStepDistOp);
    // Drops whatever was reported before this point, because the check below compares the whole
    // list of reported asserts and not just the last one.
    m_pAsserts->Clear();
    EXPECT_FALSE(p->DealRulerOutput(1, nullptr));
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"result"});
    // A real output is passed along with the counts 0 and -1. The calls answer true and the
    // results stay empty, so the count alone decides whether the array is read.
    UMeasControllerResult unused = RulerOutput(1, 1.0f);
    EXPECT_TRUE(p->DealRulerOutput(0, &unused));
    EXPECT_TRUE(p->DealRulerOutput(-1, &unused));
    EXPECT_TRUE(p->GetResult().empty());

    // Output 1 has two edges: the first (165001) is kept. Output 77 and
    // 255 match nothing.
    std::vector<UMeasControllerResult> outputs = {RulerOutput(77, 1.0f), RulerOutput(255, 2.0f),
                                                  RulerOutput(1, 2.5f), RulerOutput(2, 0.0f, 3002, false)};
    // Four outputs go in and two records come out: 77 and 255 are dropped, output 1 becomes 165001
    // and output 2 becomes 165002. An unmatched output neither stops the loop nor turns the answer
    // to false.
    EXPECT_TRUE(p->DealRulerOutput(static_cast<int>(outputs.size()), outputs.data()));
    ASSERT_EQ(p->GetResult().size(), 2u);
    const UUnivMeasData& first = p->GetResult()[0];
    EXPECT_EQ(first.m_nItemId, 165001);
    EXPECT_TRUE(first.m_bValid);
    EXPECT_EQ(first.m_nItemParam, 9);
    // Without a save strategy the sequence is -1.
    EXPECT_EQ(first.m_nMeasSequence, -1);
    // Has-value set but no value object, or no value: not valid, one
    // kind-0 entry of 0.0 in the output's unit.
    const UUnivMeasData& second = p->GetResult()[1];
    // Output 2 was built with its has-value argument false. The item still gets a record, marked
    // not valid, so a missing value differs from an item that was never delivered.
    EXPECT_EQ(second.m_nItemId, 165002);
    EXPECT_FALSE(second.m_bValid);
    ASSERT_EQ(second.m_vecData.size(), 1u);
    EXPECT_EQ(second.m_vecData[0].m_nKind, 0);
    EXPECT_EQ(second.m_vecData[0].m_nUnit, 3002);
    EXPECT_EQ(second.m_vecData[0].m_nValueType, 0);
    EXPECT_EQ(second.m_vecData[0].m_nDataFlag, 0);
    EXPECT_FLOAT_EQ(second.m_vecData[0].m_value.fValue, 0.0f);

    UMeasControllerResult no_object = RulerOutput(3, 1.0f);
    delete no_object.m_pValue;
    // The pointer is cleared after the delete so that the controller meets an output that still
    // claims a value but has no object, rather than a dangling pointer.
    no_object.m_pValue = nullptr;
    EXPECT_TRUE(p->DealRulerOutput(1, &no_object));
    const UUnivMeasData* p_third = measstep_test::MeasStepRecordOf(p->GetResult(), 165003);
    ASSERT_NE(p_third, nullptr);
    EXPECT_FALSE(p_third->m_bValid);
}

TEST_F(MeasStepControllerTest, TemporaryFlagFollowsEveryOutputButOnlyWhenOneIsStored)
{
    // The new flag is the OR over all outputs of the call, written only if at least one was
    // stored. In the first case 255 is skipped but temporary and 1 is stored, giving true. In the
    // last case a stored non-temporary output turns true into false, so the old value is replaced
    // and not merged.
    const struct
    {
        bool before;
        std::vector<std::pair<int16_t, bool>> outputs; // output item, temporary
        bool after;
    } cases[] = {
        // A skipped temporary output still counts once a later one is stored.
        {false, {{255, true}, {1, false}}, true},
        // Nothing stored: the flag is left as it was.
        {false, {{255, true}}, false},
        {true, {{255, false}}, true},
        {true, {{1, false}}, false},
    };
    for (const auto& c : cases)
    {
        ExposedMeasStep* p = Make(kStepDistOp);
        // Seeds the flag with the case's starting value; without it the cases that expect the flag
        // to be left alone could not be told from those that set it.
        p->SetTemporary(c.before);
        std::vector<UMeasControllerResult> outputs;
        for (const auto& [n_item, b_temp] : c.outputs)
            outputs.push_back(RulerOutput(n_item, 1.0f, 3001, true, 0, b_temp));
        p->DealRulerOutput(static_cast<int>(outputs.size()), outputs.data());
        EXPECT_EQ(p->IsTemporary(), c.after) << c.before << " " << outputs.size();
        delete p;
    }
}

TEST_F(MeasStepControllerTest, InModifyStateANewRecordTakesTheFirstResultsQualifier)
{
    UMeasQualifier left;
    left.SetValueByCategory(QUAL_LOC, QUAL_LOC_LEFT);
    const std::string str_left = left.CreateQualifierString();
    for (bool b_modify : {false, true})
    {
        ExposedMeasStep* p = Make(kStepDistOp);
        UUnivMeasData existing;
        // The existing record belongs to another item than output 2 delivers, so dealing the
        // output must add a record for 165002 instead of updating this one. Being the only result,
        // it is also the first, whose qualifier is taken over.
        existing.m_nItemId = 165004;
        existing.m_strQualifier = str_left;
        p->SetResult(existing);
        p->SetModifyState(b_modify);
        std::vector<UMeasControllerResult> outputs = {RulerOutput(2, 1.0f)};
        p->DealRulerOutput(1, outputs.data());
        const UUnivMeasData* p_new = measstep_test::MeasStepRecordOf(p->GetResult(), 165002);
        ASSERT_NE(p_new, nullptr);
        // Outside the modify state the new record starts with an empty qualifier, even though a
        // qualified result is already there.
        EXPECT_EQ(p_new->m_strQualifier, b_modify ? str_left : std::string()) << b_modify;
        delete p;
    }
}

TEST_F(MeasStepControllerTest, PwValuesAreSpeedsInSpectralScanModes)
{
    // A negative value loses its sign in scan modes 4 and 5 and keeps it in modes 3 and 0. For op
    // 165210 the region counts as well: region 2 in mode 4 turns -0.35 into 0.35, while region 9
    // in the same mode leaves -0.35.
    const struct
    {
        int32_t op;
        int32_t region;
        int32_t scan_mode;
        float expected;
    } cases[] = {
        {kStepPwOp, 0, 4, 0.35f},         {kStepPwOp, 0, 3, -0.35f},        {kStepPwOp, 0, 5, 0.35f},
        {kStepPwCardiacOp, 2, 4, 0.35f},  {kStepPwCardiacOp, 2, 5, 0.35f},  {kStepPwCardiacOp, 9, 4, -0.35f},
        {kStepPwCardiacOp, 2, 0, -0.35f},
    };
    meas_test::ScopedImgInterface image;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.op) + " region " + std::to_string(c.region) + " mode " +
                     std::to_string(c.scan_mode));
        // Each case registers its own region before its controller is built, so no case works with
        // the region of the one before.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new StepRegionAccessor(c.region));
        ExposedMeasStep* p = Make(c.op);
        std::vector<UMeasControllerResult> outputs = {RulerOutput(32, -0.35f, 5001, true, c.scan_mode)};
        p->DealRulerOutput(1, outputs.data());
        EXPECT_FLOAT_EQ(measstep_test::MeasStepValueOf(p->GetResult(), c.op + 1), c.expected);
        // The same rule for an edited value.
        UUnivMeasData edited = p->GetResult()[0];
        // The edit is a copy of the stored record, whose value may already be positive. It is set
        // to a negative number again so that the sign rule has something to act on when the change
        // is reported.
        edited.m_vecData[0].m_value.fValue = -1.25f;
        p->ReportDataChange(edited);
        // The sign of the expected value tells whether the rule applies to the case: where -0.35
        // became 0.35, the edit of -1.25 must become 1.25, otherwise it stays as typed.
        EXPECT_FLOAT_EQ(measstep_test::MeasStepValueOf(p->GetResult(), c.op + 1), c.expected > 0 ? 1.25f : -1.25f);
        delete p;
    }
}

TEST_F(MeasStepControllerTest, PsEdPlaceholdersBecomeNotValidAtTheFinish)
{
    // The limit is 1e15 and includes the limit itself: 1e15 and 3e15 end as not valid, 9.99e14
    // stays valid. It holds for ruler types 24 and 43; type 1 keeps 1e15 as a valid value.
    const struct
    {
        int32_t ruler_type;
        float value;
        bool valid;
    } cases[] = {
        {24, 1e15f, false}, {24, 9.99e14f, true}, {24, 3e15f, false}, {43, 1e15f, false},
        {43, 9.99e14f, true}, {1, 1e15f, true},   {24, 12.5f, true},
    };
    const UMeasResult::VALUE_MEANING outputs_of_ruler[] = {static_cast<UMeasResult::VALUE_MEANING>(1)};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.ruler_type) + " " + std::to_string(c.value));
        ExposedMeasStep* p = Make(kStepPsEdOp);
        // The second argument is the ruler id, the fourth the ruler type, and the fifth the length
        // of the output array that follows it. The count must match the array, as in the
        // sample-gate test, which passes 2 with two entries.
        auto* p_ruler = new URulerController(p, 1, 1, static_cast<RULER_TYPE>(c.ruler_type), 1, outputs_of_ruler, 0);
        p->SetRulerController(p_ruler);
        std::vector<UMeasControllerResult> outputs = {RulerOutput(1, c.value, 5001)};
        // The output count travels in the first parameter and the array address, cast to an
        // integer, in the second. The request is handled before it returns, so the local vector
        // lives long enough.
        p_ruler->RequestToParent(UMeasStepController::s_nReqRulerResult, 1, reinterpret_cast<intptr_t>(outputs.data()));
        // Directly after the output the record is still valid, even with 1e15 in it. Only
        // OnRulerDone below applies the limit, along with the move to DONE_STATE.
        ASSERT_TRUE(p->GetResult()[0].m_bValid);
        p_ruler->OnRulerDone();
        EXPECT_EQ(p->GetCurState(), UStepController::DONE_STATE);
        const UUnivMeasData* p_record = measstep_test::MeasStepRecordOf(p->GetResult(), kStepPsEdOp + 1);
        ASSERT_NE(p_record, nullptr);
        EXPECT_EQ(p_record->m_bValid, c.valid);
        delete p;
    }
}

TEST_F(MeasStepControllerTest, SampleGateOutputsReachTheRecords)
{
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    p_params->SetSampleGateIsOn(true);
    p_params->SetSampleGateValue(2.0f);
    ExposedMeasStep* p = Make(kStepPwOp);
    const UMeasResult::VALUE_MEANING outputs_of_ruler[] = {static_cast<UMeasResult::VALUE_MEANING>(10),
                                                           static_cast<UMeasResult::VALUE_MEANING>(15)};
    auto* p_ruler = new URulerController(p, 1, 1, static_cast<RULER_TYPE>(3), 2, outputs_of_ruler, 0);
    p->SetRulerController(p_ruler);
    // The result set is left empty on purpose: the two values checked below come from the sample
    // gate settings in the parameter manager, not from a drawn ruler.
    UMeasResultSet empty;
    p_ruler->HandleRulerResult(empty);
    // The parameter manager is shared by the whole process. The gate is reset before the first
    // ASSERT, because a failing ASSERT leaves the test at once and would otherwise leave the gate
    // on for later tests.
    p_params->SetSampleGateIsOn(false);
    p_params->SetSampleGateValue(0.0f);

    const UUnivMeasData* p_area = measstep_test::MeasStepRecordOf(p->GetResult(), 165202);
    ASSERT_NE(p_area, nullptr);
    EXPECT_TRUE(p_area->m_bValid);
    ASSERT_FALSE(p_area->m_vecData.empty());
    // An exact comparison that pins the constant used: 2.0 * 3.1415925 = 6.283185. The float
    // nearest to pi is one step higher, and the tolerant EXPECT_FLOAT_EQ below would accept both.
    EXPECT_EQ(p_area->m_vecData[0].m_value.fValue, 2.0f * 3.1415925f);
    EXPECT_FLOAT_EQ(p_area->m_vecData[0].m_value.fValue, 6.283185f);
    EXPECT_EQ(p_area->m_vecData[0].m_nUnit, 2002);
    const UUnivMeasData* p_gate = measstep_test::MeasStepRecordOf(p->GetResult(), 165203);
    ASSERT_NE(p_gate, nullptr);
    EXPECT_FLOAT_EQ(p_gate->m_vecData[0].m_value.fValue, 2.0f);
    EXPECT_EQ(p_gate->m_vecData[0].m_nUnit, 3001);
}

TEST_F(MeasStepControllerTest, DataChangeMatchesByUidAndHandlesSequenceOnlyEdits)
{
    // Listens under the measurement layer's id, so that the last check can show that no delete
    // message was sent there.
    meas_test::MeasRecorder layer(UMeasStepController::s_nMeasLayerId);
    ExposedMeasStep* p = Make(kStepDistOp);
    std::vector<UMeasControllerResult> outputs = {RulerOutput(1, 3.0f)};
    p->DealRulerOutput(1, outputs.data());
    // Set by hand, since without a strategy the sequence would already be -1 and giving it up
    // would not show. The copy taken next keeps the 2 and the UID and is the base for every
    // variant below.
    p->GetResult()[0].m_nMeasSequence = 2;
    const UUnivMeasData own = p->GetResult()[0];

    // Another UID: nothing changes.
    UUnivMeasData other = own;
    other.m_uid = UGUID();
    other.m_vecData[0].m_value.fValue = 8.0f;
    EXPECT_FALSE(p->DataChange(other, false));
    EXPECT_FLOAT_EQ(p->GetResult()[0].m_vecData[0].m_value.fValue, 3.0f);
    // An item the controller does not hold.
    UUnivMeasData foreign = own;
    foreign.m_nItemId = 165004;
    // This record has the right UID but another item id. Together with the case above it shows
    // that both must match before a record is changed.
    EXPECT_FALSE(p->DataChange(foreign, false));

    // Only the sequence given up: -1, answered false.
    EXPECT_FALSE(p->DataChange(own, true));
    EXPECT_EQ(p->GetResult()[0].m_nMeasSequence, -1);
    EXPECT_FLOAT_EQ(p->GetResult()[0].m_vecData[0].m_value.fValue, 3.0f);

    // An edit: entries, valid and edited flags are taken, results uploaded.
    UUnivMeasData edit = own;
    edit.m_vecData[0].m_value.fValue = 9.0f;
    edit.m_nEdited = 1;
    // Forgets the requests sent so far, so that the single 26561 request counted below belongs to
    // this edit.
    m_pParent->vecRequests.clear();
    EXPECT_TRUE(p->DataChange(edit, false));
    EXPECT_FLOAT_EQ(p->GetResult()[0].m_vecData[0].m_value.fValue, 9.0f);
    EXPECT_EQ(p->GetResult()[0].m_nEdited, 1);
    EXPECT_EQ(p->GetResult()[0].m_uid, own.m_uid);
    EXPECT_EQ(m_pParent->Of(26561).size(), 1u);
    // A root controller reports no results change of its own, and without
    // a live ruler nothing is deleted on the layer.
    EXPECT_TRUE(m_pParent->Of(UMeasStepController::s_nReqResultsChanged).empty());
    EXPECT_TRUE(layer.Of(UMeasStepController::s_nMsgDeleteRuler).empty());
}

TEST_F(MeasStepControllerTest, SimpsonRecordsMatchThroughTheirFirstSubUid)
{
    ExposedMeasStep* p = Make(kStepSimpsonOp);
    std::vector<UMeasControllerResult> outputs = {RulerOutput(1, 40.0f)};
    p->DealRulerOutput(1, outputs.data());
    ASSERT_EQ(p->GetResult().size(), 1u);
    const UUnivMeasData own = p->GetResult()[0];
    ASSERT_EQ(own.m_nItemId, kStepSimpsonItem);

    UUnivMeasData record = own;
    // The new UID rules out a match by the record's own UID, so what is accepted below can only
    // have been found through the sub UIDs.
    record.m_uid = UGUID();
    record.m_vecData[0].m_value.fValue = 41.0f;
    // A first sub UID that is none of the own records: false.
    record.m_vecSubUID = {UGUID(), own.m_uid};
    // The own UID is in the list, but in second place. Matching looks at the first entry only, so
    // the order of m_vecSubUID matters to whoever fills it.
    EXPECT_FALSE(p->DataChange(record, false));
    EXPECT_FLOAT_EQ(p->GetResult()[0].m_vecData[0].m_value.fValue, 40.0f);
    // The first sub UID is the own record's: accepted.
    record.m_vecSubUID = {own.m_uid};
    EXPECT_TRUE(p->DataChange(record, false));
    EXPECT_FLOAT_EQ(p->GetResult()[0].m_vecData[0].m_value.fValue, 41.0f);
}

TEST_F(MeasStepControllerTest, RulerCommandsOncePerRulerTypeExceptTheRepeatedTypes)
{
    constexpr int32_t kDistanceTest = 100010;
    UMeasAutoTestTable* p_table = UMeasAutoTestTable::GetMeasAutoTestTable();
    p_table->SetItemPoints(kDistanceTest, {UPoint(10, 20), UPoint(30, 40)});
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new StepEngineerAccessor());
    // Types 20 and 1 get one command per controller and null after that; the other listed types
    // get a new command for each request.
    const struct
    {
        int16_t ruler_type;
        bool second_made;
    } cases[] = {{20, false}, {1, false}, {154, true}, {130, true}, {143, true}, {155, true}, {158, true}, {165, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ruler_type);
        ExposedMeasStep* p = Make(kDistanceTest);
        // A plain child object is enough to play the ruler controller, because RequestToParent
        // only needs a parent to hand the request to.
        UObject* p_ruler = new UObject(p, 0);
        const UGUID image;
        // The answer is the command's address as an integer, and the receiver has to delete it.
        // Each answer goes straight into a unique_ptr; a null answer simply leaves it empty.
        std::unique_ptr<URulerCmd> first(reinterpret_cast<URulerCmd*>(static_cast<intptr_t>(p_ruler->RequestToParent(
            UMeasStepController::s_nReqRulerCmd, c.ruler_type, reinterpret_cast<intptr_t>(&image)))));
        std::unique_ptr<URulerCmd> second(reinterpret_cast<URulerCmd*>(static_cast<intptr_t>(p_ruler->RequestToParent(
            UMeasStepController::s_nReqRulerCmd, c.ruler_type, reinterpret_cast<intptr_t>(&image)))));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(second != nullptr, c.second_made);
        // Another ruler type of the same controller has its own entry.
        std::unique_ptr<URulerCmd> other(reinterpret_cast<URulerCmd*>(static_cast<intptr_t>(p_ruler->RequestToParent(
            UMeasStepController::s_nReqRulerCmd, static_cast<int16_t>(c.ruler_type + 1),
            reinterpret_cast<intptr_t>(&image)))));
        EXPECT_NE(other, nullptr);
        delete p;
    }
    // The table is shared between tests, so the points are taken out again; left in place they
    // would let later requests for this item get a command.
    p_table->SetItemPoints(kDistanceTest, {});
}

TEST_F(MeasStepControllerTest, RulerCommandsFollowTheAutoTestKind)
{
    const std::vector<UPoint> four = {UPoint(1, 2), UPoint(3, 4), UPoint(5, 6), UPoint(7, 8)};
    // The measurement id picks the kind of command, and the table must hold enough points for it:
    // two for a line, four for the pair of lines, one for a point. With fewer there is no command.
    // 100066 and the distance op get none even with four points.
    const struct
    {
        int32_t meas_id;
        size_t points;
        const char* command; // null: no command
    } cases[] = {
        {100010, 2, typeid(URulerLineLocate).name()},  {100010, 1, nullptr},
        {100047, 4, typeid(URulerLinesLocate).name()}, {100047, 3, nullptr},
        {100064, 1, typeid(URulerPointLocate).name()}, {100063, 2, typeid(URulerLineLocate).name()},
        {100063, 1, nullptr},                          {100054, 1, typeid(URulerPointLocate).name()},
        {100066, 4, nullptr},                          {100055, 1, typeid(URulerPointLocate).name()},
        {100055, 0, nullptr},                          {kStepDistOp, 4, nullptr},
    };
    UMeasAutoTestTable* p_table = UMeasAutoTestTable::GetMeasAutoTestTable();
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new StepEngineerAccessor());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.meas_id) + " with " + std::to_string(c.points));
        p_table->SetItemPoints(c.meas_id, std::vector<UPoint>(four.begin(), four.begin() + c.points));
        ExposedMeasStep* p = Make(c.meas_id);
        const UGUID image;
        // The request is handed to the controller directly, without a child object. Result starts
        // at 0, so a request that is not answered reads as a null command.
        UChildMessage request{0, UMeasStepController::s_nReqRulerCmd, 7, reinterpret_cast<intptr_t>(&image), 0};
        p->HandleChildRequest(&request);
        std::unique_ptr<URulerCmd> cmd(reinterpret_cast<URulerCmd*>(static_cast<intptr_t>(request.Result)));
        // The table entry and the controller are cleaned up before any check, since the continue
        // and the ASSERT below leave early. The command remains usable because the unique_ptr owns
        // it independently of the controller.
        p_table->SetItemPoints(c.meas_id, {});
        delete p;
        if (c.command == nullptr)
        {
            EXPECT_EQ(cmd, nullptr);
            continue;
        }
        ASSERT_NE(cmd, nullptr);
        // Through a reference to a polymorphic object typeid gives the class actually created,
        // which is what is compared with the expected command; the static type would read
        // URulerCmd in every case.
        const URulerCmd& made = *cmd;
        EXPECT_STREQ(typeid(made).name(), c.command);
        if (auto* p_line = dynamic_cast<URulerLineLocate*>(cmd.get()))
        {
            EXPECT_EQ(p_line->GetFirstPoint(), four[0]);
            EXPECT_EQ(p_line->GetSecondPoint(), four[1]);
        }
        if (auto* p_lines = dynamic_cast<URulerLinesLocate*>(cmd.get()))
        {
            // Four points make two lines, taken in pairs: (1,2) to (3,4) and (5,6) to (7,8).
            // Checking the second line shows that points are not shared between neighbours.
            ASSERT_EQ(p_lines->GetLineCount(), 2);
            EXPECT_EQ(p_lines->GetLines()[1].GetStart(), four[2]);
            EXPECT_EQ(p_lines->GetLines()[1].GetEnd(), four[3]);
        }
        if (auto* p_point = dynamic_cast<URulerPointLocate*>(cmd.get())) {
            EXPECT_EQ(p_point->GetPoint(), four[0]);
        }
    }
    // Not the engineer: no command.
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
    // Four points are more than this line measurement needs, so the missing command can only be
    // due to the role.
    p_table->SetItemPoints(100010, four);
    ExposedMeasStep* p = Make(100010);
    const UGUID image;
    UChildMessage request{0, UMeasStepController::s_nReqRulerCmd, 7, reinterpret_cast<intptr_t>(&image), 0};
    p->HandleChildRequest(&request);
    EXPECT_EQ(request.Result, 0);
    p_table->SetItemPoints(100010, {});
}

TEST_F(MeasStepControllerTest, ChildRequestsOfTheRulerController)
{
    ExposedMeasStep* p = Make(kStepDistOp);
    UObject* p_ruler = new UObject(p, 0);
    // Starts at -1 so that the 0.0 expected below must have been written by the controller.
    float f_width = -1.0f;
    p_ruler->RequestToParent(UMeasStepController::s_nReqROIWidth, 0, reinterpret_cast<intptr_t>(&f_width));
    EXPECT_FLOAT_EQ(f_width, 0.0f);

    // The answer follows the controller's state: 0 at first, 1 once it is in DOING_STATE. The
    // removal request then takes it from there back to WAIT_STATE.
    EXPECT_EQ(p_ruler->RequestToParent(UMeasStepController::s_nReqIsMeasuring, 0, 0), 0);
    p->SetState(UStepController::DOING_STATE);
    EXPECT_EQ(p_ruler->RequestToParent(UMeasStepController::s_nReqIsMeasuring, 0, 0), 1);
    p_ruler->RequestToParent(UMeasStepController::s_nReqRulerRemoved, 0, 0);
    EXPECT_EQ(p->GetCurState(), UStepController::WAIT_STATE);
    EXPECT_EQ(p_ruler->RequestToParent(UMeasStepController::s_nReqViewReliability, 3, 0), 0);

    // The ruler is about to be deleted: every sequenced record gives its
    // sequence up and the result window hears of it.
    meas_test::MeasRecorder window(UMeasStepController::s_nResultWindowId);
    std::vector<UMeasControllerResult> outputs = {RulerOutput(1, 1.0f), RulerOutput(2, 2.0f)};
    p->DealRulerOutput(2, outputs.data());
    // Only the first of the two records gets a sequence; the second stays at -1. One message to
    // the result window is expected for the whole pre-delete request.
    p->GetResult()[0].m_nMeasSequence = 3;
    p_ruler->RequestToParent(UMeasStepController::s_nReqRulerPreDeleted, 0, 0);
    EXPECT_EQ(p->GetResult()[0].m_nMeasSequence, -1);
    EXPECT_EQ(window.Of(UMeasStepController::s_nMsgResultIndexReset).size(), 1u);
    // Help requests and the like go on to the parent.
    p_ruler->RequestToParent(26526, 0, 0);
    EXPECT_EQ(m_pParent->Of(26526).size(), 1u);
}

TEST_F(MeasStepControllerTest, WithoutARulerControllerEverythingAnswersNo)
{
    ExposedMeasStep* p = Make(kStepDistOp);
    EXPECT_TRUE(p->IsMeasController());
    EXPECT_FALSE(p->HasSubMeasControllers());
    EXPECT_FALSE(p->HasRulerController());
    EXPECT_FALSE(p->Start());
    EXPECT_FALSE(p->DelayStart());
    EXPECT_FALSE(p->IsNoRelativeRuler());
    EXPECT_FALSE(p->HasStartedRuler());
    EXPECT_FALSE(p->HasFinishedRuler());
    EXPECT_FALSE(p->IsValidMeas());
    EXPECT_FALSE(p->IsCompleted());
    EXPECT_FALSE(p->IsVisibleMeas());
    EXPECT_FALSE(p->IsTempMeas());
    EXPECT_FALSE(p->HasValidValue());
    EXPECT_FALSE(p->IsNeedBackupResultWhenLoad());
    EXPECT_EQ(p->GetRulerId(), 0);
    m_pAsserts->Clear();
    p->ClearUnfinishedMeasResult();
    EXPECT_EQ(m_pAsserts->Count(), 1u);
    p->SetState(UStepController::DOING_STATE);
    // BackStart fails without a ruler but still has an effect: the controller leaves DOING_STATE
    // for WAIT_STATE. A false answer must not be read as an unchanged state.
    EXPECT_FALSE(p->BackStart());
    EXPECT_EQ(p->GetCurState(), UStepController::WAIT_STATE);
    p->SetState(UStepController::DONE_STATE);
    // Without a ruler the answer rests on the state: it was false above and becomes true in
    // DONE_STATE, although no result was ever stored.
    EXPECT_TRUE(p->HasValidValue());
    m_pAsserts->Clear();
    // Starting a finished controller reports the broken precondition and then still returns false,
    // so the caller gets an answer after the assert.
    EXPECT_FALSE(p->Start());
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"DONE_STATE != m_eState"});
    // The channel is kept even without a ruler to move.
    p->ResetChannel(5);
    EXPECT_EQ(p->GetChannel(), 5);
}

TEST_F(MeasStepControllerTest, RulerTypesWhoseLoadedGroupIsKept)
{
    // The kept types are single values and not a range: 1 is kept but 2 is not, and 156 is kept
    // but 157 is not.
    const struct
    {
        int32_t ruler_type;
        bool backup;
    } cases[] = {{1, true}, {5, true}, {83, true}, {156, true}, {2, false}, {24, false}, {157, false}};
    const UMeasResult::VALUE_MEANING outputs_of_ruler[] = {static_cast<UMeasResult::VALUE_MEANING>(1)};
    for (const auto& c : cases)
    {
        ExposedMeasStep* p = Make(kStepDistOp);
        p->SetRulerController(
            new URulerController(p, 1, 1, static_cast<RULER_TYPE>(c.ruler_type), 1, outputs_of_ruler, 0));
        // Setting a ruler controller is what turns this answer to true; the same fresh controller
        // without one answers false.
        EXPECT_TRUE(p->HasSubMeasControllers());
        EXPECT_EQ(p->IsNeedBackupResultWhenLoad(), c.backup) << c.ruler_type;
        EXPECT_EQ(p->GetRulerType(), static_cast<RULER_TYPE>(c.ruler_type));
        delete p;
    }
}

namespace
{
// The layer's side of a shell request: a copy of each record.
class StepShellLayer : public UObject
{
public:
    // Registers under the layer's id, which is how the shell messages find this object.
    StepShellLayer() : UObject(nullptr, UMeasStepController::s_nMeasLayerId) {}
    std::vector<UDoShellParam> vecShells;
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // The message carries only the address of the sender's parameter object. It is copied
        // while the message is being handled, since the sender may drop it afterwards; a null
        // address is ignored.
        if (p_msg->Message == UMeasStepController::s_nMsgRulerShell && p_msg->LParam != 0)
            vecShells.push_back(*reinterpret_cast<const UDoShellParam*>(static_cast<intptr_t>(p_msg->LParam)));
    }
};
} // namespace

TEST_F(MeasStepControllerTest, ShellGoesToTheLayerForTheRulersId)
{
    StepShellLayer layer;
    ExposedMeasStep* p = Make(kStepDistOp);
    m_pAsserts->Clear();
    // With no ruler controller there is no ruler id to send, so the layer hears nothing and one
    // assert is reported.
    p->Shell(true, 1.5f, static_cast<SpecialPath>(6));
    EXPECT_TRUE(layer.vecShells.empty());
    EXPECT_EQ(m_pAsserts->Count(), 1u);

    const UMeasResult::VALUE_MEANING outputs_of_ruler[] = {static_cast<UMeasResult::VALUE_MEANING>(1)};
    p->SetRulerController(new URulerController(p, 42, 1, static_cast<RULER_TYPE>(1), 1, outputs_of_ruler, 0));
    p->SetGroupId(9);
    p->Shell(true, 1.5f, static_cast<SpecialPath>(6));
    // Switching the shell off is sent as a message of its own with the flag false, so the layer
    // receives two records in call order.
    p->Shell(false, 0.0f, static_cast<SpecialPath>(0));
    ASSERT_EQ(layer.vecShells.size(), 2u);
    EXPECT_EQ(layer.vecShells[0].m_nRulerId, 42);
    EXPECT_TRUE(layer.vecShells[0].m_bShellOn);
    EXPECT_FLOAT_EQ(layer.vecShells[0].m_fShellThickness, 1.5f);
    EXPECT_FALSE(layer.vecShells[0].m_bHistogram);
    EXPECT_EQ(layer.vecShells[0].m_nGroupId, 9);
    EXPECT_EQ(static_cast<int32_t>(layer.vecShells[0].m_ePath), 6);
    EXPECT_FALSE(layer.vecShells[1].m_bShellOn);
}

TEST_F(MeasStepControllerTest, TheRulerControllerAsksForItsCommandThroughTheStepController)
{
    constexpr int32_t kDistanceTest = 100010;
    UMeasAutoTestTable* p_table = UMeasAutoTestTable::GetMeasAutoTestTable();
    p_table->SetItemPoints(kDistanceTest, {UPoint(10, 20), UPoint(30, 40)});
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new StepEngineerAccessor());
    const UMeasResult::VALUE_MEANING outputs_of_ruler[] = {static_cast<UMeasResult::VALUE_MEANING>(1)};
    // The two types cover both sides of the once-only rule along the full path, from GetCmdParam
    // up to the step controller and back: 20 gets null the second time, 154 gets another command.
    for (const int32_t n_type : {20, 154})
    {
        ExposedMeasStep* p = Make(kDistanceTest);
        auto* p_ruler = new URulerController(p, 1, 1, static_cast<RULER_TYPE>(n_type), 1, outputs_of_ruler, 0);
        p->SetRulerController(p_ruler);
        const UGUID image;
        // The caller owns what GetCmdParam returns, as with the raw request, so both answers are
        // held in a unique_ptr.
        std::unique_ptr<URulerCmd> first(p_ruler->GetCmdParam(&image));
        std::unique_ptr<URulerCmd> second(p_ruler->GetCmdParam(&image));
        ASSERT_NE(first, nullptr) << n_type;
        ASSERT_NE(dynamic_cast<URulerLineLocate*>(first.get()), nullptr);
        EXPECT_EQ(dynamic_cast<URulerLineLocate*>(first.get())->GetSecondPoint(), UPoint(30, 40));
        EXPECT_EQ(second != nullptr, n_type == 154) << n_type;
        delete p;
    }
    p_table->SetItemPoints(kDistanceTest, {});
}

namespace
{
// A working store that notes which ops asked it to refresh their items'
// report display.
class StepDisplayStore : public UDBMeasManage
{
public:
    StepDisplayStore() : UDBMeasManage(UMeasPatientInfoDataDef()) {}
    std::vector<int32_t> vecDisplayOps;
    void UpdateDBDisplayState(int32_t n_op_id) override
    {
        // Notes the op and then runs the base version, so the store still does its own work while
        // being watched.
        vecDisplayOps.push_back(n_op_id);
        UDBMeasManage::UpdateDBDisplayState(n_op_id);
    }
};
} // namespace

TEST_F(MeasStepControllerTest, TheStoreRefreshesTheReportDisplayOfFinishedOpsButNotOfStudies)
{
    StepDisplayStore store;
    UDataBaseDataStrategy strategy;
    // The strategy is given the store's address. The store is declared first and so outlives the
    // strategy, and each controller is deleted within its pass, before either of them goes.
    strategy.SetDataSource(&store);
    const struct
    {
        int32_t meas_id;
        bool refreshed;
    } cases[] = {{kStepDistOp, true}, {kStepPwOp, true}, {2001, false}, {4242, false}};
    for (const auto& c : cases)
    {
        // The store is shared by all cases, so the list is emptied before each; the check below
        // compares it whole.
        store.vecDisplayOps.clear();
        auto* p = new UMeasStepController(m_pParent.get(), 3, c.meas_id, "step", 1, nullptr, &strategy, true,
                                          SKIP_DONE_MEAS_ITEM);
        UObject* p_ruler = new UObject(p, 0);
        // The done request comes from a plain child object, so no ruler has to be drawn to reach
        // the finish.
        p_ruler->RequestToParent(UMeasStepController::s_nReqRulerDone, 1, 0);
        // Comparing the whole list also proves the count: a refreshed op appears exactly once and
        // under its own id, and for 2001 and 4242 the store is not asked at all.
        EXPECT_EQ(store.vecDisplayOps, c.refreshed ? std::vector<int32_t>{c.meas_id} : std::vector<int32_t>{})
            << c.meas_id;
        delete p;
    }
}
