#pragma once

// The definition fixture plus this area's items (definition/calc-items.sql),
// written once per suite, and a working database over ":memory:" filled
// through its save, read through a database data strategy as the
// controllers read it.

#include "MeasDefFixture.h"
#include "UAvgGACalcManager.h"
#include "UBaseMeasItemDefEx.h"
#include "UDBMeasManage.h"
#include "UDataBaseDataStrategy.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UUnivMeasData.h"
#include "UVarTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>
#include <string>

namespace calc_test
{
// Measured items of the fixture (centimetres unless noted).
constexpr int32_t kD1 = 6401;
constexpr int32_t kD2 = 6402;
constexpr int32_t kD3 = 6403;
constexpr int32_t kD4 = 6404;
constexpr int32_t kVelocity = 6405; // m/s
constexpr int32_t kTrace = 6406;    // an array
constexpr int32_t kIca = 110638;    // m/s
constexpr int32_t kCca = 110619;    // m/s

constexpr int32_t kCm = 3001;
constexpr int32_t kMs = 5000;
constexpr float kNoValue = 1e16f;

class CalcTest : public ::testing::Test
{
protected:
    // The definition file is made once per suite, in one transaction; each
    // test loads it anew.
    static void SetUpTestSuite()
    {
        s_pFolder = new TempFolder();
        const std::string str_script = "BEGIN;\n" + meas_test::ReadDefinitionFixture() +
                                       meas_test::ReadTestScript("definition/calc-items.sql") + "COMMIT;\n";
        meas_test::WriteDefinitionFile(*s_pFolder, str_script, s_strDb, s_strIni);
    }
    static void TearDownTestSuite()
    {
        delete s_pFolder;
        s_pFolder = nullptr;
    }

    void SetUp() override
    {
        m_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        UMail::TheMailBox.Clear();
        meas_test::PutBackDefinitionState();
        UEnvironmentConfig::GetInstance()->BindProfileFile(s_strIni.c_str());
        ASSERT_NE(UMeasDefManagerEx::GetInstance(), nullptr);
        OpenExam(UMeasPatientInfoDataDef());
    }
    void TearDown() override
    {
        m_strategy.SetDataSource(nullptr);
        m_pDb.reset();
        // The ultrasound age of the fetal-weight verifiers makes the
        // process-wide age manager.
        UAvgGACalcManager::ReleaseInstance();
        meas_test::PutBackDefinitionState();
        UMail::TheMailBox.Clear();
        RudevUrudev::SetMainTaskThreadID(m_nSavedMainTask);
    }

    // A new empty working database of an exam with this patient.
    void OpenExam(const UMeasPatientInfoDataDef& info)
    {
        m_strategy.SetDataSource(nullptr);
        m_pDb = std::make_unique<UDBMeasManage>(info);
        m_strategy.SetDataSource(m_pDb.get());
    }

    // Saves one value of an item through the store's save; answers the
    // controller identifier the row is filed under.
    UGUID Store(int32_t n_item, float f_value, int32_t n_unit, int32_t n_index = 0,
                const UMeasQualifier& qualifier = UMeasQualifier(), int32_t n_flag = 2, int32_t n_scan_mode = 0)
    {
        return StoreIn(*m_pDb, n_item, f_value, n_unit, n_index, qualifier, n_flag, n_scan_mode);
    }
    static UGUID StoreIn(UDBMeasManage& db, int32_t n_item, float f_value, int32_t n_unit, int32_t n_index = 0,
                         const UMeasQualifier& qualifier = UMeasQualifier(), int32_t n_flag = 2,
                         int32_t n_scan_mode = 0)
    {
        UResultDataItem value;
        value.m_nKind = 0;
        value.m_nUnit = n_unit;
        value.m_nValueType = 0;
        value.m_nDataFlag = n_flag;
        value.m_value.fValue = f_value;
        UUnivMeasData data = MakeRecord(n_item, value, n_index, qualifier, n_scan_mode);
        EXPECT_TRUE(db.SaveData(&data, false, nullptr));
        return data.m_uid;
    }
    // Saves a list of numbers in its stored text form.
    UGUID StoreArray(int32_t n_item, const std::string& str_text, int32_t n_unit, int32_t n_flag = 2)
    {
        UResultDataItem value;
        value.m_nKind = 0;
        value.m_nUnit = n_unit;
        value.m_nValueType = 3;
        value.m_nDataFlag = n_flag;
        value.m_strText = str_text;
        UUnivMeasData data = MakeRecord(n_item, value, 0, UMeasQualifier(), 0);
        EXPECT_TRUE(m_pDb->SaveData(&data, false, nullptr));
        return data.m_uid;
    }
    // A save record of one value under a new controller identifier.
    static UUnivMeasData MakeRecord(int32_t n_item, const UResultDataItem& value, int32_t n_index,
                                    const UMeasQualifier& qualifier, int32_t n_scan_mode)
    {
        UUnivMeasData data;
        data.m_uid = UGUID();
        data.m_nItemId = n_item;
        data.m_strQualifier = qualifier.GetQualifier();
        data.m_nMeasSequence = n_index;
        data.m_nScanMode = n_scan_mode;
        data.m_bValid = value.m_nDataFlag != 0;
        data.m_vecData.push_back(value);
        return data;
    }

    static UCalcItemDefEx* CalcItem(int32_t n_id)
    {
        return dynamic_cast<UCalcItemDefEx*>(UMeasDefManagerEx::GetInstance()->GetItemById(n_id));
    }

    static UMeasQualifier Qualifier(int32_t n_loc, int32_t n_dist)
    {
        UMeasQualifier qualifier;
        if (n_loc != -1)
            qualifier.SetValueByCategory(QUAL_LOC, n_loc);
        if (n_dist != -1)
            qualifier.SetValueByCategory(QUAL_DIST, n_dist);
        return qualifier;
    }

    std::unique_ptr<UDBMeasManage> m_pDb;
    UDataBaseDataStrategy m_strategy;
    uint32_t m_nSavedMainTask = 0;

    static inline TempFolder* s_pFolder = nullptr;
    static inline std::string s_strDb;
    static inline std::string s_strIni;

};

// The scalar value of a variable, or NaN when the table lacks it.
inline float VarValue(const UVarTable& vars, const char* sz_name)
{
    ValueItem item;
    if (!vars.GetVarValue(sz_name, item) || item.type != VALUE_SCALAR)
        return std::numeric_limits<float>::quiet_NaN();
    return item.fValue;
}
} // namespace calc_test
