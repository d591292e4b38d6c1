// The handler generator's choices and the prompt controller that computes
// one calculation item at once.

#include "ControllerTestSupport.h"
#include "FollicleMethodAccessor.h"
#include "MeasRecorder.h"
#include "RecordingStrategy.h"
#include "UBaseMeasController.h"
#include "UCalcConditionVerifier.h"
#include "UControllerDataStrategy.h"
#include "UDBMeasManage.h"
#include "UDataBaseDataStrategy.h"
#include "UDataCalcHandlerGenerator.h"
#include "UEFWPercentCalcVerifier.h"
#include "UKeenPlanesEFWCalcVerifier.h"
#include "UMeasAvgCalculator.h"
#include "UMeasCommCalculator.h"
#include "UMeasControllerDataHandler.h"
#include "UMeasHipTypeCalculator.h"
#include "UMeasXDistVolCalculator.h"
#include "UPromptlyController.h"
#include "URarPsCalcVerifier.h"
#include "UVasRatioCalcVerifierV2.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

using controller_test::ControllerFloatEntry;
using controller_test::ControllerQualifierText;
using controller_test::ControllerRecord;
using controller_test::RecordingStrategy;

namespace
{
// Tests the way from a calculation item to one saved value. The generator chooses a calculator and
// its verifier by item, and a data handler by operation, and builds the controller from them. On
// HandleResult the controller reads its inputs through the default strategy, or the candidate
// strategy for those missing there, computes, keeps the record and passes it to the save strategy.
// The fixture supplies a source controller for the inputs and a recording strategy that shows what
// was saved.
class PromptControllerTest : public controller_test::ControllerDefFixture
{
protected:
    void SetUp() override
    {
        controller_test::ControllerDefFixture::SetUp();
        m_pSource = std::make_unique<UBaseMeasController>(nullptr, 3001, 4, int16_t{1}, nullptr, nullptr, nullptr);
        m_strategy.SetDataSource(m_pSource.get());
    }
    void TearDown() override
    {
        // The source goes before the base fixture drops its recorder and clears the shared state,
        // the reverse of SetUp.
        m_pSource.reset();
        controller_test::ControllerDefFixture::TearDown();
    }

    // Describes a controller of operation 3001 and group 4 that reads from m_pSource and saves to
    // m_save. No candidate strategy is set, so a test that wants the fallback adds it to the
    // returned info.
    UPromptlyControllerCreateInfo Info(int32_t n_item_id, const std::string& str_qualifier = "")
    {
        UPromptlyControllerCreateInfo info;
        info.m_nMeasId = 3001;
        info.m_nCalcItemId = n_item_id;
        info.m_nGroupId = 4;
        info.m_strQualifier = str_qualifier;
        info.m_pDefaultStrategy = &m_strategy;
        info.m_pSaveStrategy = &m_save;
        return info;
    }

    std::unique_ptr<UBaseMeasController> m_pSource;
    UControllerDataStrategy m_strategy;
    RecordingStrategy m_save;
};
} // namespace

TEST_F(PromptControllerTest, CalculatorsFollowTheItemTable)
{
    struct Case
    {
        int32_t item;
        // type_info objects cannot be copied, so the rows hold references; what typeid refers to
        // lives until the program ends.
        const std::type_info& calculator;
        const std::type_info& verifier;
    };
    // The calculator and the verifier are chosen independently of each other: 112437 changes only
    // the verifier, 113420 only the calculator. 7001, an item of the test's own definitions, gets
    // the common one of both.
    const Case cases[] = {
        {112740, typeid(UMeasAvgCalculator), typeid(UCalcConditionVerifier)},
        {112753, typeid(UMeasCommCalculator), typeid(UCalcConditionVerifier)},
        {113420, typeid(UMeasXDistVolCalculator), typeid(UCalcConditionVerifier)},
        {112436, typeid(UMeasCommCalculator), typeid(UCalcConditionVerifier)},
        {112437, typeid(UMeasCommCalculator), typeid(UEFWPercentCalcVerifier)},
        {-112434, typeid(UMeasCommCalculator), typeid(UEFWPercentCalcVerifier)},
        {112358, typeid(UMeasCommCalculator), typeid(UVasRatioCalcVerifierV2)},
        {118176, typeid(UMeasCommCalculator), typeid(UVasRatioCalcVerifierV2)},
        {115046, typeid(UMeasCommCalculator), typeid(URarPsCalcVerifier)},
        {100039, typeid(UMeasHipTypeCalculator), typeid(UCalcConditionVerifier)},
        {100034, typeid(UMeasCommCalculator), typeid(UCalcConditionVerifier)},
        {7001, typeid(UMeasCommCalculator), typeid(UCalcConditionVerifier)},
    };
    UDataCalcHandlerGenerator generator;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.item);
        std::unique_ptr<UMeasCalcCalculator> p_calc(generator.CreateCalculator(c.item));
        ASSERT_NE(p_calc, nullptr);
        // typeid on a reference to a polymorphic object gives the type that was really made; on
        // the pointer it would give only the declared pointer type.
        const UMeasCalcCalculator& calculator = *p_calc;
        EXPECT_EQ(typeid(calculator), c.calculator);
        ASSERT_NE(p_calc->GetVerifier(), nullptr);
        const auto& verifier = *p_calc->GetVerifier();
        EXPECT_EQ(typeid(verifier), c.verifier);
    }
    // Where object 2485 answers, the planes verifier takes the fetal weights.
    meas_test::MeasRecorder planes(UDataCalcHandlerGenerator::s_nPlanesObjectId, 1);
    // While the recorder lives it answers 1 to the generator's question, and that answer changes
    // the verifier. The recorder has to exist before this call, because the choice is made while
    // the calculator is built.
    std::unique_ptr<UMeasCalcCalculator> p_calc(generator.CreateCalculator(112434));
    ASSERT_NE(p_calc, nullptr);
    ASSERT_NE(p_calc->GetVerifier(), nullptr);
    const auto& verifier = *p_calc->GetVerifier();
    EXPECT_EQ(typeid(verifier), typeid(UKeenPlanesEFWCalcVerifier));
    // The single recorded question shows that the choice went through the message.
    ASSERT_EQ(planes.Of(UDataCalcHandlerGenerator::s_nMsgPlanesEnabled).size(), 1u);
}

TEST_F(PromptControllerTest, HandlersFollowTheOperation)
{
    struct Case
    {
        int32_t meas_id;
        int type;
    };
    // The first two operations have handler types of their own; the other two get type 0, not
    // null, so callers still have a handler to work with.
    const Case cases[] = {{150200, 1}, {150201, 2}, {3001, 0}, {4242, 0}};
    UDataCalcHandlerGenerator generator;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.meas_id);
        std::unique_ptr<UMeasControllerDataHandler> p_handler(generator.CreateDataHandler(c.meas_id));
        ASSERT_NE(p_handler, nullptr);
        EXPECT_EQ(static_cast<int>(p_handler->GetType()), c.type);
    }
}

TEST_F(PromptControllerTest, PromptControllersNeedACalculationItemAndItsQualifier)
{
    UDataCalcHandlerGenerator generator;
    // The three refusals differ: 6001 is not a calculation item, 4242 has no calculation
    // definition, and 7001 is asked for with a qualifier that does not belong to it. A refusal is
    // a null result, which callers must check for.
    EXPECT_EQ(generator.CreatePromptlyController(nullptr, Info(6001)), nullptr);
    EXPECT_EQ(generator.CreatePromptlyController(nullptr, Info(4242)), nullptr);
    EXPECT_EQ(generator.CreatePromptlyController(nullptr, Info(7001, ControllerQualifierText(QUAL_LOC, 1))), nullptr);
    std::unique_ptr<UPromptlyController> p(generator.CreatePromptlyController(nullptr, Info(7001)));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetMeasId(), 3001);
    EXPECT_EQ(p->GetGroupId(), 4);
    EXPECT_EQ(p->GetChannel(), -1);
    EXPECT_EQ(p->GetCalcItemId(), 7001);
    EXPECT_NE(p->GetCalculator(), nullptr);
    EXPECT_EQ(static_cast<int>(p->GetDataHandlerType()), 0);
    EXPECT_EQ(p->GetDefaultStrategy(), &m_strategy);
    // The controller saves through another object than the one passed in, yet what it saves shows
    // up in m_save.Saved() in the tests below. The default strategy, by contrast, is kept as the
    // very pointer given.
    EXPECT_NE(p->GetSaveStrategy(), &m_save);

    // A parent owns the controllers made under it.
    auto* p_parent = new UObject(nullptr, 0);
    UPromptlyController* p_child = generator.CreatePromptlyController(p_parent, Info(7001));
    ASSERT_NE(p_child, nullptr);
    // This frees p_child as well, which is why it is held in a bare pointer: a unique_ptr would
    // delete it a second time.
    delete p_parent;
}

TEST_F(PromptControllerTest, HandleResultComputesKeepsAndSavesTheValue)
{
    // 7001 divides 6001 by 6002, so 6.0 and 3.0 give 2.0, which lies within the limits and gets
    // flag 2.
    m_pSource->SetResult(ControllerRecord(6001, {ControllerFloatEntry(6.0f, 3001)}));
    m_pSource->SetResult(ControllerRecord(6002, {ControllerFloatEntry(3.0f, 3001)}));
    UDataCalcHandlerGenerator generator;
    std::unique_ptr<UPromptlyController> p(generator.CreatePromptlyController(nullptr, Info(7001)));
    ASSERT_NE(p, nullptr);
    p->HandleResult();
    ASSERT_EQ(p->GetResult().size(), 1u);
    const UUnivMeasData& data = p->GetResult()[0];
    EXPECT_TRUE(data.m_bValid);
    EXPECT_EQ(data.m_nItemId, 7001);
    EXPECT_EQ(data.m_nOpId, 3001);
    // The record carries the controller's own identifier, which ties the saved value to the
    // controller that computed it.
    EXPECT_EQ(data.m_uid, p->GetUID());
    EXPECT_EQ(data.m_nMeasSequence, -2);
    ASSERT_EQ(data.m_vecData.size(), 1u);
    EXPECT_FLOAT_EQ(data.m_vecData[0].m_value.fValue, 2.0f);
    EXPECT_EQ(data.m_vecData[0].m_nDataFlag, 2);
    // The inputs have unit 3001, so the unit of the result is not taken over from them.
    EXPECT_EQ(data.m_vecData[0].m_nUnit, 13000);
    ASSERT_EQ(m_save.Saved().size(), 1u);
    EXPECT_FLOAT_EQ(m_save.Saved()[0].m_vecData[0].m_value.fValue, 2.0f);

    // Outside the item's limits (0 to 10): flag 1.
    m_pSource->SetResult(ControllerRecord(6002, {ControllerFloatEntry(0.5f, 3001)}));
    // The new 6002 replaced the old one, so this run computes 6.0 / 0.5 = 12.0. The reference data
    // points into the result list of the first run and must not be read from here on.
    p->HandleResult();
    EXPECT_FLOAT_EQ(p->GetResult()[0].m_vecData[0].m_value.fValue, 12.0f);
    // A value beyond the limits is still computed and kept; only its flag tells it apart from one
    // within them.
    EXPECT_EQ(p->GetResult()[0].m_vecData[0].m_nDataFlag, 1);
}

TEST_F(PromptControllerTest, TheFollicleMethodDecidesWhichDistanceComputesAVolumeItem)
{
    // Of definition/controller-items.sql: the follicle calculation, its
    // ".L", ".W" and ".H" distances, and the follicle volume item 112737
    // (a mean of 6001 and 6002; which of them the method uses is the
    // calculator's business).
    constexpr int32_t kFollicle = 150300;
    constexpr int32_t kDistL = 150301;
    constexpr int32_t kDistW = 150302;
    constexpr int32_t kDistH = 150303;
    constexpr int32_t kVolumeItem = 112737;
    int32_t n_method = 0;
    // The accessor gets the address of n_method, so the loop below changes the method by setting
    // the variable, without registering anything again.
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new meas_test::FollicleMethodAccessor(&n_method));
    m_pSource->SetResult(ControllerRecord(6001, {ControllerFloatEntry(6.0f, 3001)}));
    m_pSource->SetResult(ControllerRecord(6002, {ControllerFloatEntry(3.0f, 3001)}));
    // A row gives the method, the operation that asks, the item to compute, and whether a value is
    // expected. The rule needs all three: method 1 with the ".W" distance skips 112737 but still
    // computes 7001.
    const struct
    {
        int32_t method, meas_id, item;
        bool computed;
    } cases[] = {
        // Method 2 leaves the volume alone for the ".H" distance only.
        {2, kDistH, kVolumeItem, false}, {2, kDistL, kVolumeItem, true}, {2, kDistW, kVolumeItem, true},
        // Method 1 computes it from the ".L" distance only.
        {1, kDistL, kVolumeItem, true}, {1, kDistW, kVolumeItem, false}, {1, kDistH, kVolumeItem, false},
        // Method 3 (every distance), the follicle calculation itself and
        // other items are always computed.
        {3, kDistH, kVolumeItem, true}, {3, kDistW, kVolumeItem, true}, {1, kFollicle, kVolumeItem, true},
        {2, kFollicle, kVolumeItem, true}, {1, kDistW, 7001, true}, {2, kDistH, 7001, true},
    };
    UDataCalcHandlerGenerator generator;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " op " << c.meas_id << " item " << c.item);
        // Set before HandleResult, so that the method of this row is the one in force when the
        // value is computed.
        n_method = c.method;
        UPromptlyControllerCreateInfo info = Info(c.item);
        // Info fills in operation 3001; here the operation is part of the case and has to be
        // replaced.
        info.m_nMeasId = c.meas_id;
        std::unique_ptr<UPromptlyController> p(generator.CreatePromptlyController(nullptr, info));
        ASSERT_NE(p, nullptr);
        // m_save gathers records over the whole loop, so each case compares with the count before
        // it: unchanged when skipped, one more when computed.
        const size_t n_saved = m_save.Saved().size();
        p->HandleResult();
        if (!c.computed)
        {
            // A skipped item leaves no record at all, unlike a failed computation, which keeps one
            // marked invalid.
            EXPECT_TRUE(p->GetResult().empty());
            EXPECT_EQ(m_save.Saved().size(), n_saved);
            continue;
        }
        ASSERT_EQ(p->GetResult().size(), 1u);
        const UUnivMeasData& data = p->GetResult()[0];
        EXPECT_TRUE(data.m_bValid);
        EXPECT_EQ(data.m_nOpId, c.meas_id);
        EXPECT_EQ(data.m_nItemId, c.item);
        EXPECT_EQ(data.m_vecData.size(), 1u);
        EXPECT_EQ(m_save.Saved().size(), n_saved + 1);
    }
    // Leaving a volume alone is a normal outcome and must not raise an assertion.
    EXPECT_TRUE(m_pAsserts->Reported().empty());
}

TEST_F(PromptControllerTest, AnInvalidValueIsKeptAsInvalidWithFlagZero)
{
    // Only the dividend is stored; without 6002 there is nothing to divide by.
    m_pSource->SetResult(ControllerRecord(6001, {ControllerFloatEntry(6.0f, 3001)}));
    UDataCalcHandlerGenerator generator;
    std::unique_ptr<UPromptlyController> p(generator.CreatePromptlyController(nullptr, Info(7001)));
    p->HandleResult();
    ASSERT_EQ(p->GetResult().size(), 1u);
    EXPECT_FALSE(p->GetResult()[0].m_bValid);
    // The invalid record still has an entry, so a reader must look at m_bValid or the flag before
    // using the value. The flags seen in these tests are 0 for invalid, 1 for outside the limits
    // and 2 for within them.
    EXPECT_EQ(p->GetResult()[0].m_vecData[0].m_nDataFlag, 0);
}

TEST_F(PromptControllerTest, CalculatorsAreOwnedAndReplaced)
{
    // Built directly and not by the generator, so it has no calculator yet. HandleResult then
    // reports an assertion and leaves the result list empty.
    UPromptlyController controller(nullptr, Info(7001));
    controller.HandleResult();
    EXPECT_TRUE(controller.GetResult().empty());
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"m_pCalculator"}));
    auto* p_calc = new UMeasCommCalculator;
    controller.SetCalculator(p_calc);
    // Handing in the calculator already held is reported and leaves it in place. Treating it as a
    // replacement would free the very object being set.
    controller.SetCalculator(p_calc);
    EXPECT_EQ(m_pAsserts->Reported().back(), "p_calculator!= m_pCalculator");
    EXPECT_EQ(controller.GetCalculator(), p_calc);
    // The controller owns its calculator and frees the old one here, so p_calc must not be used
    // after this line.
    controller.SetCalculator(new UMeasCommCalculator);
    controller.SetQualifier("x");
    EXPECT_EQ(controller.GetQualifier(), "x");

    // A calculator alone is not enough: 4242 has no calculation definition, and HandleResult
    // reports that as its own assertion.
    UPromptlyController missing(nullptr, Info(4242));
    missing.SetCalculator(new UMeasCommCalculator);
    missing.HandleResult();
    EXPECT_EQ(m_pAsserts->Reported().back(), "p_calc_item");
}

TEST_F(PromptControllerTest, ValuesMissingFromTheControllerComeFromTheWorkingDatabase)
{
    UDBMeasManage store{UMeasPatientInfoDataDef()};
    const std::string str_left = ControllerQualifierText(QUAL_LOC, QUAL_LOC_LEFT);
    // Stores 2, 3 and 4 under the indices 0, 1 and 2, all with the left qualifier, so that the
    // latest value is also the one with the highest index.
    for (int n_index = 0; n_index < 3; ++n_index)
    {
        UUnivMeasData data = ControllerRecord(6001, {ControllerFloatEntry(2.0f + n_index, 3001)}, true, str_left);
        data.m_nMeasSequence = n_index;
        ASSERT_TRUE(store.SaveData(&data, false, nullptr));
    }
    UDataBaseDataStrategy candidate;
    candidate.SetDataSource(&store);
    UPromptlyControllerCreateInfo info = Info(150012, str_left);
    // The source controller is still empty, so the input of the calculation can come only from
    // this strategy.
    info.m_pCandidateStrategy = &candidate;
    UDataCalcHandlerGenerator generator;
    std::unique_ptr<UPromptlyController> p(generator.CreatePromptlyController(nullptr, info));
    ASSERT_NE(p, nullptr);
    p->HandleResult();
    ASSERT_EQ(p->GetResult().size(), 1u);
    EXPECT_TRUE(p->GetResult()[0].m_bValid);
    // The latest stored value, 4 cm, times three.
    EXPECT_FLOAT_EQ(p->GetResult()[0].m_vecData[0].m_value.fValue, 12.0f);
    // The result takes the qualifier of the request, so it stands for the same side as the values
    // it was computed from.
    EXPECT_EQ(p->GetResult()[0].m_strQualifier, str_left);

    // A value the controller holds comes first.
    m_pSource->SetResult(ControllerRecord(6001, {ControllerFloatEntry(1.5f, 3001)}, true, str_left));
    // The same controller looks its inputs up afresh on each run. It now finds 1.5 in the source
    // and gives 1.5 * 3 = 4.5, although the store still holds 4.
    p->HandleResult();
    EXPECT_FLOAT_EQ(p->GetResult()[0].m_vecData[0].m_value.fValue, 4.5f);
}

TEST_F(PromptControllerTest, TheLatestStoredValueIsTheLastOneSaved)
{
    UDBMeasManage store{UMeasPatientInfoDataDef()};
    const std::string str_left = ControllerQualifierText(QUAL_LOC, QUAL_LOC_LEFT);
    UDataBaseDataStrategy strategy;
    strategy.SetDataSource(&store);
    UMeasQualifier left(str_left);
    left.ParseQualifierString();
    UMeasDBData row;
    // An empty store answers false, so a caller cannot take an unfilled row for a value of zero.
    EXPECT_FALSE(strategy.GetDataByMethod(row, 6001, &left, MEAN_USE_LATEST));

    // Indices 0, 1, 2, then index 1 saved again: it was saved last.
    const float values[] = {2.0f, 3.0f, 4.0f, 7.0f};
    // Saving order and index part ways at the repeated 1: going by the highest index would give
    // 4.0, going by the last save gives 7.0.
    const int indices[] = {0, 1, 2, 1};
    for (int n = 0; n < 4; ++n)
    {
        UUnivMeasData data = ControllerRecord(6001, {ControllerFloatEntry(values[n], 3001)}, true, str_left);
        data.m_nMeasSequence = indices[n];
        ASSERT_TRUE(store.SaveData(&data, false, nullptr));
    }
    ASSERT_TRUE(strategy.GetDataByMethod(row, 6001, &left, MEAN_USE_LATEST));
    EXPECT_FLOAT_EQ(row.GetFloatValue(), 7.0f);
    EXPECT_EQ(row.GetIndex(), 1);
    // The latest value rests on a single row, so the list of contributing rows holds just that
    // row's own identifier.
    EXPECT_EQ(row.GetSubGUID(), std::vector<UGUID>{row.GetGUID()});
    std::vector<UMeasDBData> rows;
    ASSERT_TRUE(strategy.GetDataList(rows, 6001, &left));
    // Saving index 1 again put its row at the end of the list, so the list runs in saving order
    // and its last row is the latest.
    EXPECT_EQ(rows.back().GetGUID(), row.GetGUID());

    // Another qualifier has no value.
    UMeasQualifier right(ControllerQualifierText(QUAL_LOC, QUAL_LOC_RIGHT));
    right.ParseQualifierString();
    // The row still holds the left value from before, so the result, not the row, tells whether
    // something was found.
    EXPECT_FALSE(strategy.GetDataByMethod(row, 6001, &right, MEAN_USE_LATEST));

    // Texts take the row the last index names.
    for (int n = 0; n < 3; ++n)
    {
        // Value type 2 marks a text: the content goes into m_strText and the number is left at 0.
        UResultDataItem text = controller_test::ControllerIntEntry(0, 0, 2, 0);
        text.m_strText = "t" + std::to_string(n);
        UUnivMeasData data = ControllerRecord(6002, {text}, true, "");
        // The indices run 0, 1, 0, so the third text, "t2", is saved under an index that was
        // already used.
        data.m_nMeasSequence = n == 2 ? 0 : n;
        ASSERT_TRUE(store.SaveData(&data, false, nullptr));
    }
    UMeasQualifier none;
    std::vector<UMeasDBData> texts;
    ASSERT_TRUE(strategy.GetDataList(texts, 6002, &none));
    ASSERT_TRUE(strategy.GetDataByMethod(row, 6002, &none, MEAN_USE_LATEST));
    // The index of the last row is used as a position in the list. Were the list "t1" (index 1)
    // followed by "t2" (index 0), the position would be 0 and the expected text "t1".
    const size_t n_position = static_cast<size_t>(texts.back().GetIndex());
    // A position past the end falls back to the last row. So does a negative index, which becomes
    // a very large number when cast to size_t.
    EXPECT_EQ(row.GetValueStr(), texts[n_position < texts.size() ? n_position : texts.size() - 1].GetValueStr());
}
