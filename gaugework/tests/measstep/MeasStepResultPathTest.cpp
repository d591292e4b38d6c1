// The result path of one measurement: ruler outputs reach the measurement
// step controller, become result records, the calculation items that
// depend on them are computed again, the result group is published, and on
// the ruler's last step the rows are saved in the working database; they
// are read back through the query interface and, from the file the store's
// transfer writes, with sqlite3.

#include "MeasStepTestSupport.h"
#include "SqliteFileTestSupport.h"
#include "UCalculator.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UDataBaseDataStrategy.h"
#include "UMeasDBData.h"
#include "UMeasDBTransfer.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UMeasStepController.h"
#include "UPromptlyController.h"
#include "UVarTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using measstep_test::MeasStepValueOf;
using measstep_test::RulerOutput;
using measstep_test::StepParentFake;

namespace
{
// Drives a UMeasStepController with requests sent from a plain UObject child that takes the
// ruler's place. Outputs go in as one array, and the results are checked as records in the
// controller, as requests seen by the StepParentFake, as groups caught by a ResultGroupSink and as
// rows in a UDBMeasManage store. The store, the strategy over it and the parent are shared through
// the fixture. The order matters: a sink has to exist before the outputs are sent, and rows reach
// the store with the ruler's done request, not with the outputs.
constexpr int32_t kPathOp = 165000;
constexpr int32_t kPathGroup = 7;
// Output item n, counted from 1, is expected as record 165000 + n, so output 2 becomes 165002.
constexpr int32_t kPathFirstItem = 165001;
// Formula i in kPathFormulas belongs to item 165101 + i. For example a/b has index 2 and is
// checked as 165103, so reordering the formulas breaks the match.
constexpr int32_t kPathFirstCalc = 165101;
constexpr int kPathCalcCount = 5;
// The five formulas of the dependent items, for the calculator oracle.
constexpr const char* kPathFormulas[kPathCalcCount] = {"a+b", "a*b", "a/b", "c-d", "a+b+c+d"};

class MeasStepResultPathTest : public measstep_test::MeasStepDefFixture
{
protected:
    void SetUp() override
    {
        // The base part runs first because it checks that the definitions are loaded and starts
        // recording asserts, and the controller is built on both.
        measstep_test::MeasStepDefFixture::SetUp();
        m_pStore = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
        // The strategy gets a raw pointer and the fixture keeps ownership, so the store has to
        // stay alive while a controller can still save through the strategy.
        m_strategy.SetDataSource(m_pStore.get());
        m_pParent = std::make_unique<StepParentFake>();
        m_pController = new UMeasStepController(m_pParent.get(), kPathGroup, kPathOp, "Dist4", 1, nullptr,
                                                &m_strategy, true, SKIP_DONE_MEAS_ITEM);
        // A bare child is enough to act as the ruler, since its requests go to its parent, which
        // is the controller under test.
        m_pRuler = new UObject(m_pController, 0);
    }
    void TearDown() override
    {
        // The controller and its ruler stand-in are children of the parent.
        m_pParent.reset();
        // The store goes after the parent, so no controller outlives the data it writes to. The
        // base TearDown comes last and keeps the assert recorder active during both deletions.
        m_pStore.reset();
        measstep_test::MeasStepDefFixture::TearDown();
    }

    // Hands all outputs over in one request: the count travels in the word parameter and the
    // address of the first element in the long one. The vector must therefore outlive the call,
    // and its size must fit a short.
    int64_t SendOutputs(std::vector<UMeasControllerResult>& outputs)
    {
        return m_pRuler->RequestToParent(UMeasStepController::s_nReqRulerResult, static_cast<short>(outputs.size()),
                                         reinterpret_cast<intptr_t>(outputs.data()));
    }

    std::unique_ptr<UDBMeasManage> m_pStore;
    UDataBaseDataStrategy m_strategy;
    std::unique_ptr<StepParentFake> m_pParent;
    UMeasStepController* m_pController = nullptr;
    UObject* m_pRuler = nullptr;
};
} // namespace

TEST_F(MeasStepResultPathTest, OutputsBecomeRecordsDependentItemsPublishedAndSavedRows)
{
    // Subscribes in its constructor, so it has to be created before the outputs are sent or the
    // published group would be missed.
    measstep_test::ResultGroupSink sink;
    // The values give five different results: 3+4=7, 3*4=12, 3/4=0.75, 5-6.5=-1.5 and
    // 3+4+5+6.5=18.5. A mixed-up formula or operand therefore shows.
    const float values[4] = {3.0f, 4.0f, 5.0f, 6.5f};
    std::vector<UMeasControllerResult> outputs;
    for (int i = 0; i < 4; ++i)
        outputs.push_back(RulerOutput(static_cast<int16_t>(i + 1), values[i]));
    SendOutputs(outputs);

    // The four measured records.
    const std::vector<UUnivMeasData>& results = m_pController->GetResult();
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const UUnivMeasData* p = measstep_test::MeasStepRecordOf(results, kPathFirstItem + i);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->m_bValid);
        EXPECT_EQ(p->m_nOpId, kPathOp);
        EXPECT_EQ(p->m_nScanMode, 0);
        EXPECT_EQ(p->m_nMeasSequence, 0);
        EXPECT_NE(p->m_uid, UGUID(0));
        ASSERT_FALSE(p->m_vecData.empty());
        EXPECT_EQ(p->m_vecData[0].m_nKind, 0);
        EXPECT_EQ(p->m_vecData[0].m_nUnit, 3001);
        EXPECT_FLOAT_EQ(p->m_vecData[0].m_value.fValue, values[i]);
    }

    // The five dependent items, against the calculator over the same values.
    ASSERT_EQ(m_pController->GetRelativeControllers().size(), static_cast<size_t>(kPathCalcCount));
    UVarTable vars;
    vars.SetVarValue("a", values[0]);
    vars.SetVarValue("b", values[1]);
    vars.SetVarValue("c", values[2]);
    vars.SetVarValue("d", values[3]);
    UCalculator calculator;
    for (int i = 0; i < kPathCalcCount; ++i)
    {
        SCOPED_TRACE(kPathFormulas[i]);
        const float f_expected = calculator.Calc(kPathFormulas[i], vars);
        // MeasStepValueOf returns NAN for a missing record, and NAN equals nothing, so an item
        // that was not computed fails here as well.
        EXPECT_FLOAT_EQ(MeasStepValueOf(results, kPathFirstCalc + i), f_expected);
    }

    // Results changed upwards, the group published with the measured values.
    EXPECT_EQ(m_pParent->Of(UMeasStepController::s_nReqResultsChanged).size(), 1u);
    ASSERT_FALSE(sink.vecGroups.empty());
    // The last group is taken, so the check does not depend on how many were published on the way.
    UMeasResultGroup& group = sink.vecGroups.back();
    EXPECT_EQ(group.m_nGroupId, kPathGroup);
    EXPECT_EQ(group.m_nMeasId, kPathOp);
    // Item 165002 is the second output, so the value shown must be 4.0.
    UMeasResultItem* p_item = group.GetItemByDataId(kPathFirstItem + 1);
    ASSERT_NE(p_item, nullptr);
    float f_shown = 0.0f;
    ASSERT_NE(p_item->m_pValue, nullptr);
    ASSERT_TRUE(p_item->m_pValue->GetFloatValue(f_shown));
    EXPECT_FLOAT_EQ(f_shown, values[1]);
    // Nothing saved before the ruler's last step.
    UDBInterface db(m_pStore.get());
    std::vector<UMeasDBData> rows;
    db.GetDataListById(kPathFirstItem, &rows);
    EXPECT_TRUE(rows.empty());

    // The ruler's last step (ruler type 1): finished, reported, saved.
    m_pRuler->RequestToParent(UMeasStepController::s_nReqRulerDone, 1, 0);
    EXPECT_EQ(m_pController->GetCurState(), UStepController::DONE_STATE);
    // The parent fake copies the op list while the request is running, so it can still be compared
    // after the call has returned.
    const std::vector<measstep_test::StepRequest> finished = m_pParent->Of(StepParentFake::s_nReqFinished);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].nWParam, 0x100);
    EXPECT_EQ(finished[0].vecOps, std::vector<int32_t>{kPathOp});

    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // Emptied before each query, so the size check counts the rows of this item alone.
        rows.clear();
        db.GetDataListById(kPathFirstItem + i, &rows);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_FLOAT_EQ(rows[0].GetFloatValue(), values[i]);
        EXPECT_EQ(rows[0].GetIndex(), 0);
        EXPECT_EQ(rows[0].GetUnit(), 3001);
    }
    for (int i = 0; i < kPathCalcCount; ++i)
    {
        SCOPED_TRACE(kPathFormulas[i]);
        // Calculated items are stored at the latest-value selector.
        UDBFloatData stored;
        const UMeasQualifier no_qualifier;
        db.GetMeasValueByIndex(stored, kPathFirstCalc + i, -2, &no_qualifier);
        ASSERT_TRUE(stored.HasValue());
        EXPECT_FLOAT_EQ(stored.GetValue(), calculator.Calc(kPathFormulas[i], vars));
    }

    // The file the transfer writes, read by sqlite3.
    const std::string str_file = MeasStepTempFile("path-" + std::to_string(reinterpret_cast<intptr_t>(this)) + ".db");
    ASSERT_TRUE(UMeasDBTransfer::SaveMeasData(m_pStore.get(), str_file.c_str()));
    // The expected text is written out as literals, so the file is checked independently of the
    // classes that wrote it. Measured rows carry sequence 0, and the cast to REAL makes 3 print as
    // 3.0.
    EXPECT_EQ(SqliteCli(str_file, "SELECT ItemId, MeasSequence, CAST(Value AS REAL), Unit FROM MeasData "
                                  "WHERE ItemId BETWEEN 165001 AND 165004 ORDER BY ItemId;"),
              "165001|0|3.0|3001\n165002|0|4.0|3001\n165003|0|5.0|3001\n165004|0|6.5|3001\n");
    // Calculated rows carry -2 in the sequence column, the same selector used for the query above.
    // Four fixed decimals keep the text stable, for example 3/4 as 0.7500.
    EXPECT_EQ(SqliteCli(str_file, "SELECT ItemId, MeasSequence, printf('%.4f', CAST(Value AS REAL)), Unit FROM "
                                  "MeasData WHERE ItemId BETWEEN 165101 AND 165105 ORDER BY ItemId;"),
              "165101|-2|7.0000|13000\n165102|-2|12.0000|13000\n165103|-2|0.7500|13000\n"
              "165104|-2|-1.5000|13000\n165105|-2|18.5000|13000\n");
    std::remove(str_file.c_str());
}

TEST_F(MeasStepResultPathTest, ASecondMeasurementOfTheItemTakesTheNextSequence)
{
    std::vector<UMeasControllerResult> first = {RulerOutput(1, 2.0f)};
    SendOutputs(first);
    // The done request saves the first row. Without it the store would hold no sequence for the
    // second controller to continue from.
    m_pRuler->RequestToParent(UMeasStepController::s_nReqRulerDone, 1, 0);

    // A new controller of the same op: the store now holds sequence 0.
    auto* p_second = new UMeasStepController(m_pParent.get(), kPathGroup + 1, kPathOp, "Dist4", 1, nullptr,
                                             &m_strategy, true, SKIP_DONE_MEAS_ITEM);
    UObject* p_ruler = new UObject(p_second, 0);
    std::vector<UMeasControllerResult> second = {RulerOutput(1, 2.5f)};
    // Sent directly because SendOutputs speaks for the first controller's ruler.
    p_ruler->RequestToParent(UMeasStepController::s_nReqRulerResult, 1, reinterpret_cast<intptr_t>(second.data()));
    const UUnivMeasData* p = measstep_test::MeasStepRecordOf(p_second->GetResult(), kPathFirstItem);
    ASSERT_NE(p, nullptr);
    // The sequence is already 1 on the record before this measurement is saved.
    EXPECT_EQ(p->m_nMeasSequence, 1);
    p_ruler->RequestToParent(UMeasStepController::s_nReqRulerDone, 1, 0);

    UDBInterface db(m_pStore.get());
    std::vector<UMeasDBData> rows;
    db.GetDataListById(kPathFirstItem, &rows);
    ASSERT_EQ(rows.size(), 2u);
    // Comparing the sum 2.0 + 2.5 = 4.5 leaves the order of the two rows open.
    EXPECT_FLOAT_EQ(rows[0].GetFloatValue() + rows[1].GetFloatValue(), 4.5f);
}

TEST_F(MeasStepResultPathTest, ClearedRulerResultInvalidatesPublishesAndDropsTheRecords)
{
    std::vector<UMeasControllerResult> outputs = {RulerOutput(1, 2.0f), RulerOutput(2, 3.0f)};
    SendOutputs(outputs);
    ASSERT_FALSE(m_pController->GetResult().empty());
    // Created after the outputs were sent, and the parent's list is emptied as well, so the counts
    // below cover the clearing alone.
    measstep_test::ResultGroupSink sink;
    m_pParent->vecRequests.clear();

    m_pRuler->RequestToParent(UMeasStepController::s_nReqRulerResultCleared, 0, 0);
    EXPECT_TRUE(m_pController->GetResult().empty());
    EXPECT_EQ(m_pParent->Of(UMeasStepController::s_nReqResultsChanged).size(), 1u);
    // The controller's own list is already empty at this point, so the invalid records can be seen
    // only in the copy the sink took during publishing.
    ASSERT_EQ(sink.vecGroups.size(), 1u);
    // What was published were the records marked not valid.
    for (const UMeasResultItem& item : sink.vecGroups[0].m_vecItem)
        EXPECT_FALSE(item.m_bValid) << item.GetItemId();
}
