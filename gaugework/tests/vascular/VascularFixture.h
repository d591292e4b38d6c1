#pragma once

// The definition graph of the vascular-set tests (measdef.sql plus the
// QIMT, QAS, brain and LSM/TSM items of definition/vascular-items.sql), made
// once per test suite, and a fresh working database (":memory:") for every
// test. The test's thread is the main task; the process-wide state the
// definitions and the store touch is put back after each suite.

#include "ScriptedDefinitionSuite.h"
#include "ScopedAssertRecorder.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasBasicUtils.h"
#include "UMeasQualifier.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vascular_test
{
constexpr int32_t kQIMTArray = 116101;
constexpr int32_t kQIMTMean = 116102;
constexpr int32_t kQIMTStd = 116103;
constexpr int32_t kQIMTROI = 116104;
constexpr int32_t kDispArray = 115993;
constexpr int32_t kDispMean = 115994;
constexpr int32_t kDispStd = 115995;
constexpr int32_t kDispROI = 115996;
constexpr int32_t kDiamArray = 115997;
constexpr int32_t kDiamMean = 115998;
constexpr int32_t kDiamStd = 115999;
constexpr int32_t kDiamROI = 116000;

inline UMeasQualifier Side(int32_t n_side)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    return qualifier;
}

class VascularFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        meas_test::ScriptedDefinitionSuite::Start("definition/vascular-items.sql");
        ASSERT_EQ(UMeasDefManagerEx::GetInstance()->GetIdByUniqueName("B.GEN.QIMT.Mean"), kQIMTMean);
    }
    static void TearDownTestSuite() { meas_test::ScriptedDefinitionSuite::Stop(); }

    void SetUp() override
    {
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pDb = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
        m_pAsserts->Clear();
    }
    void TearDown() override
    {
        m_pDb.reset();
        m_pAsserts.reset();
    }

    // Stores one value as the image side or a controller would: a float, or
    // an array text when `p_array` is given.
    bool Store(int32_t n_item, const std::string& str_qualifier, int32_t n_index, float f_value, int32_t n_unit,
               const std::vector<float>* p_array = nullptr, int32_t n_edited = 0, int32_t n_state = 2)
    {
        UUnivMeasData data;
        data.m_nItemId = n_item;
        data.m_strQualifier = str_qualifier;
        data.m_nMeasSequence = n_index;
        data.m_nEdited = n_edited;
        data.m_bValid = n_state != 0;
        UResultDataItem value;
        value.m_nKind = 0;
        value.m_nUnit = n_unit;
        value.m_nValueType = p_array != nullptr ? 3 : 0;
        value.m_nDataFlag = n_state;
        value.m_value.fValue = f_value;
        if (p_array != nullptr)
            UMeasBasicUtils::ConvertFloatArrToString(*p_array, value.m_strText);
        data.m_vecData.push_back(value);
        return m_pDb->SaveData(&data, false, nullptr);
    }
    // A whole set (array, mean, SD, ROI length) at index 0 of a qualifier.
    void StoreSet(int32_t n_array, const std::string& str_qualifier, const std::vector<float>& vec_values,
                  float f_mean, float f_sd, float f_roi, int32_t n_unit = 3002, int32_t n_edit = 0)
    {
        ASSERT_TRUE(Store(n_array, str_qualifier, 0, 0.0f, n_unit, &vec_values, n_edit));
        ASSERT_TRUE(Store(n_array + 1, str_qualifier, 0, f_mean, n_unit));
        ASSERT_TRUE(Store(n_array + 2, str_qualifier, 0, f_sd, n_unit));
        ASSERT_TRUE(Store(n_array + 3, str_qualifier, 0, f_roi, 3002));
    }
    std::vector<UMeasDBData> AllRows()
    {
        std::vector<UMeasDBData> vec_rows;
        m_pDb->GetAllMeasData(&vec_rows);
        return vec_rows;
    }
    int CountReported(const std::string& str_condition) const
    {
        return static_cast<int>(
            std::count(m_pAsserts->Reported().begin(), m_pAsserts->Reported().end(), str_condition));
    }

    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<UDBMeasManage> m_pDb;
};

// Rows compare by what is stored in them.
inline std::vector<std::string> RowTexts(const std::vector<UMeasDBData>& vec_rows)
{
    std::vector<std::string> vec_texts;
    for (const UMeasDBData& row : vec_rows)
        vec_texts.push_back(std::to_string(row.GetItemId()) + "|" + row.GetQualifier() + "|" +
                            std::to_string(row.GetIndex()) + "|" + row.GetValueStr() + "|" +
                            std::to_string(row.GetUnit()) + "|" + std::to_string(row.GetEdited()));
    std::sort(vec_texts.begin(), vec_texts.end());
    return vec_texts;
}
} // namespace vascular_test
