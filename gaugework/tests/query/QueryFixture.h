#pragma once

// The definition graph of the query tests (measdef.sql plus the obstetric,
// cardiac, vascular and elastography items of definition/query-items.sql),
// made once per test suite into a definition file that the definition
// manager loads, and a fresh working database (":memory:") for every test.
// The test's thread is the main task; the process-wide state the
// definitions and the store touch is put back after each suite.

#include "ScriptedDefinitionSuite.h"
#include "ScopedAssertRecorder.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasDataManager.h"
#include "UMeasQualifier.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace query_test
{
class QueryFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        meas_test::ScriptedDefinitionSuite::Start("definition/query-items.sql");
        ASSERT_NE(UMeasDefManagerEx::GetInstance()->GetItemById(6301), nullptr);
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
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
        m_pDb.reset();
        m_pAsserts.reset();
    }

    // Stores one value through the working database's save, as a
    // controller would.
    bool Store(int32_t n_item, const std::string& str_qualifier, int32_t n_index, float f_value, int32_t n_state = 2,
               int32_t n_unit = 3001, int32_t n_scan_mode = 0, int32_t n_edited = 0)
    {
        UUnivMeasData data;
        data.m_nItemId = n_item;
        data.m_strQualifier = str_qualifier;
        data.m_nMeasSequence = n_index;
        data.m_nScanMode = n_scan_mode;
        data.m_nEdited = n_edited;
        data.m_bValid = n_state != 0;
        data.m_uid = UGUID();
        UResultDataItem value;
        value.m_nKind = 0;
        value.m_nUnit = n_unit;
        value.m_nValueType = 0;
        value.m_nDataFlag = n_state;
        value.m_value.fValue = f_value;
        data.m_vecData.push_back(value);
        return m_pDb->SaveData(&data, false, nullptr);
    }
    int CountReported(const std::string& str_condition) const
    {
        return static_cast<int>(
            std::count(m_pAsserts->Reported().begin(), m_pAsserts->Reported().end(), str_condition));
    }

    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<UDBMeasManage> m_pDb;
};
} // namespace query_test
