// The controller data strategy: reads of a controller's own results.

#include "ControllerTestSupport.h"
#include "UBaseMeasController.h"
#include "UControllerDataStrategy.h"
#include "UDBMeasManage.h"
#include "UMeasDBData.h"
#include "UMeasDataManager.h"
#include "UMeasQualifier.h"

#include <gtest/gtest.h>

#include <memory>

using controller_test::ControllerFloatEntry;
using controller_test::ControllerQualifierText;
using controller_test::ControllerRecord;

namespace
{
// Checks a data strategy that reads the results held by a measurement controller and refuses to
// save. The fixture makes a controller and points the strategy at it; the tests store records in
// the controller and read them back by item and qualifier. Patient information takes another path,
// from the database registered with the process-wide data manager.
class ControllerStrategyTest : public controller_test::ControllerDefFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: it loads the definitions and starts the assertion recorder before
        // the controller exists.
        controller_test::ControllerDefFixture::SetUp();
        m_pController = std::make_unique<UBaseMeasController>(nullptr, 3001, 1, int16_t{1}, nullptr, nullptr, nullptr);
        m_strategy.SetDataSource(m_pController.get());
    }
    void TearDown() override
    {
        // The reverse order of SetUp, so the recorder is still in place while the controller is
        // destroyed.
        m_pController.reset();
        controller_test::ControllerDefFixture::TearDown();
    }

    std::unique_ptr<UBaseMeasController> m_pController;
    UControllerDataStrategy m_strategy;
};
} // namespace

TEST_F(ControllerStrategyTest, TypeCloneAndSaveRefusal)
{
    EXPECT_EQ(m_strategy.GetStrategyType(), MEAS_DATA_STRATEGY_CONTROLLER);
    // The caller owns the clone. It points at the same controller as the original, so both see the
    // same results.
    std::unique_ptr<UDataStrategyBase> p_clone(m_strategy.Clone());
    ASSERT_EQ(p_clone->GetStrategyType(), MEAS_DATA_STRATEGY_CONTROLLER);
    EXPECT_EQ(static_cast<UControllerDataStrategy*>(p_clone.get())->GetDataSource(), m_pController.get());
    UUnivMeasData data = ControllerRecord(6001, {ControllerFloatEntry(1.0f)});
    EXPECT_FALSE(m_strategy.SaveData(&data, false, nullptr));
    EXPECT_EQ(m_strategy.GetDataBase(), nullptr);
    EXPECT_EQ(m_strategy.GetDataType(6001), 16);
}

TEST_F(ControllerStrategyTest, ReadsAnswerTheValidValueOfItemAndQualifier)
{
    const std::string str_left = ControllerQualifierText(QUAL_LOC, QUAL_LOC_LEFT);
    m_pController->SetResult(ControllerRecord(6001, {ControllerFloatEntry(4.0f, 3001)}, true, str_left));
    m_pController->SetResult(ControllerRecord(6002, {ControllerFloatEntry(5.0f, 3001)}));
    UMeasQualifier left(str_left);
    left.ParseQualifierString();

    UMeasDBData row;
    ASSERT_TRUE(m_strategy.GetFinalData(row, 6001, &left));
    EXPECT_FLOAT_EQ(row.GetFloatValue(), 4.0f);
    // The controller has one value for this item and qualifier, so the method and the index do not
    // narrow the search: even index 5 finds it.
    EXPECT_TRUE(m_strategy.GetDataByMethod(row, 6001, &left, static_cast<UMeasMeanMethod>(1)));
    EXPECT_TRUE(m_strategy.GetDataByIndex(row, 6001, &left, 5));
    // 6001 was stored with the left qualifier, so a null qualifier does not match it. 6002 was
    // stored without one and is found that way.
    EXPECT_FALSE(m_strategy.GetFinalData(row, 6001, nullptr));
    ASSERT_TRUE(m_strategy.GetFinalData(row, 6002, nullptr));
    EXPECT_FLOAT_EQ(row.GetFloatValue(), 5.0f);

    // Starts with three rows to show that a successful read replaces the list instead of adding to
    // it. A failed read, below, leaves the list at its two rows.
    std::vector<UMeasDBData> list(3);
    ASSERT_TRUE(m_strategy.GetDataList(list, 6001, &left));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].GetFloatValue(), 4.0f);
    std::vector<UMeasDBData> untouched(2);
    EXPECT_FALSE(m_strategy.GetDataList(untouched, 6003, nullptr));
    EXPECT_EQ(untouched.size(), 2u);
    // Finding nothing is a normal answer and reports no assertion; reading without a controller
    // does report one.
    EXPECT_EQ(m_pAsserts->Count(), 0u);

    UControllerDataStrategy none;
    EXPECT_FALSE(none.GetFinalData(row, 6001, nullptr));
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"NULL != m_pController"}));
}

TEST_F(ControllerStrategyTest, ByIdLooksOnlyAtTheFirstResultOfTheItem)
{
    // Pushed straight into the list so that two records of one item stand side by side, the
    // invalid one first.
    m_pController->GetResult().push_back(ControllerRecord(6001, {ControllerFloatEntry(1.0f)}, false));
    m_pController->GetResult().push_back(ControllerRecord(6001, {ControllerFloatEntry(2.0f)}, true));
    m_pController->GetResult().push_back(ControllerRecord(6002, {ControllerFloatEntry(3.0f)}, true));
    std::vector<UMeasDBData> rows;
    // The search stops at the invalid record and does not go on to the valid 2.0 behind it.
    EXPECT_FALSE(m_strategy.GetMeasDataById(6001, &rows));
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(m_strategy.GetMeasDataById(6003, &rows));
    ASSERT_TRUE(m_strategy.GetMeasDataById(6002, &rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FLOAT_EQ(rows[0].GetFloatValue(), 3.0f);
}

TEST_F(ControllerStrategyTest, PatientInformationComesFromTheCurrentWorkingDatabase)
{
    ASSERT_EQ(UMeasDataManager::Instance()->GetCurMeasDB(), nullptr);
    UMeasPatientInfoDataDef untouched;
    untouched.m_nHR = 12;
    m_strategy.GetPatientInfo(untouched);
    EXPECT_EQ(untouched.m_nHR, 12);

    UMeasPatientInfoDataDef info;
    info.m_nHR = 77;
    UMeasDataManager::Instance()->RegisterMeasDB(new UDBMeasManage(info));
    UMeasPatientInfoDataDef read;
    m_strategy.GetPatientInfo(read);
    // The manager is shared by the whole process, so the database is taken out again; this test
    // itself begins by demanding that none is registered.
    UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
    EXPECT_EQ(read.m_nHR, 77);
}
