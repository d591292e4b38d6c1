#pragma once

// The definition graph of the elastography and application-set tests
// (measdef.sql plus definition/elasto-items.sql), made once per suite into a
// definition file the definition manager loads, and a fresh working database
// (":memory:") for every test. The test's thread is the main task; the
// process-wide state the definitions, packages and store touch is put back
// after each test and suite.

#include "ScriptedDefinitionSuite.h"
#include "ScopedAssertRecorder.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UElasSpcMeasGroupData.h"
#include "UMeasConfig.h"
#include "UMeasQualifier.h"
#include "UMeasZuvavirAccessor.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace elasto_test
{
// Answers every package as available except the ones switched off.
class ElastoPackSwitch : public UMeasZuvavirAccessor
{
public:
    explicit ElastoPackSwitch(std::vector<std::string> vec_off) : m_vOff(std::move(vec_off)) {}
    bool IsMeasPackAvailable(int32_t n_number) override
    {
        return std::none_of(m_vOff.begin(), m_vOff.end(),
                            [&](const std::string& name) { return UMeasConfig::GetPackNumber(name.c_str()) == n_number; });
    }

private:
    std::vector<std::string> m_vOff;
};

// One shear-wave sample as the image side hands it: depth 35 mm, size
// 12 x 8 mm, E (mean m: m, m + 4, m - 2, 0.5), Cs (m / 10, 2, 1, 0.25), G
// (g, 4, 2, 0.5); HQE on odd data numbers.
inline UElasSpcMeasGroupData ElastoSample(int32_t n_type, int32_t n_mode, int32_t n_lesion, int32_t n_data_no,
                                          float f_e_mean, bool b_calc, float f_g_mean = 3.0f, bool b_cs = true,
                                          bool b_g = true)
{
    UElasSpcMeasGroupData g;
    g.m_nCategory = n_type;
    g.m_nModeType = n_mode;
    g.m_nLesion = n_lesion;
    g.m_nDataNo = n_data_no;
    g.m_bHasCsBlock = b_cs;
    g.m_bHasGBlock = b_g;
    g.m_fValue = 35.0f;
    g.m_aSize[0] = 12.0f;
    g.m_aSize[1] = 8.0f;
    const float e[4] = {f_e_mean, f_e_mean + 4.0f, f_e_mean - 2.0f, 0.5f};
    const float cs[4] = {f_e_mean / 10.0f, 2.0f, 1.0f, 0.25f};
    const float gv[4] = {f_g_mean, 4.0f, 2.0f, 0.5f};
    std::copy(e, e + 4, g.m_aE);
    std::copy(cs, cs + 4, g.m_aCs);
    std::copy(gv, gv + 4, g.m_aG);
    g.m_bHQE = n_data_no % 2 == 1;
    g.m_bCalc = b_calc;
    return g;
}

class ElastoFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        meas_test::ScriptedDefinitionSuite::Start(kElastoScript);
        ASSERT_NE(UMeasDefManagerEx::GetInstance()->GetItemById(116329), nullptr);
    }
    static void TearDownTestSuite() { meas_test::ScriptedDefinitionSuite::Stop(); }

    // (Re)makes the definition file from the fixture scripts plus the
    // extra rows and points the definition manager at it.
    static bool MakeDefinitions(const std::string& str_extra)
    {
        return meas_test::ScriptedDefinitionSuite::Make(kElastoScript, str_extra) &&
               UMeasDefManagerEx::GetInstance()->GetItemById(116329) != nullptr;
    }

    void SetUp() override
    {
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pDb = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
        m_pAsserts->Clear();
    }
    void TearDown() override
    {
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
        m_pDb.reset();
        m_pAsserts.reset();
    }

    // Switches the named packages off for the rest of the test (the
    // accessor holder owns the switch).
    static void PackagesOff(std::vector<std::string> vec_off)
    {
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new ElastoPackSwitch(std::move(vec_off)));
    }

    // Stores one float value as a controller would.
    bool Store(int32_t n_item, const std::string& str_qualifier, int32_t n_index, float f_value,
               int32_t n_unit = 13000)
    {
        UUnivMeasData data;
        data.m_nItemId = n_item;
        data.m_strQualifier = str_qualifier;
        data.m_nMeasSequence = n_index;
        data.m_bValid = true;
        data.m_uid = UGUID();
        UResultDataItem value;
        value.m_nKind = 0;
        value.m_nUnit = n_unit;
        value.m_nValueType = 0;
        value.m_nDataFlag = 2;
        value.m_value.fValue = f_value;
        data.m_vecData.push_back(value);
        return m_pDb->SaveData(&data, false, nullptr);
    }
    // Stores one entry of the elastography table as it is.
    bool StoreEntry(int32_t n_id, int32_t n_category, int32_t n_mode, int32_t n_lesion, int32_t n_metric,
                    int32_t n_data_no, const std::string& str_value, int32_t n_unit = 13000)
    {
        UElasSpcMeasItemData entry;
        entry.Id = n_id;
        entry.Category = n_category;
        entry.ModeType = n_mode;
        entry.Lesion = n_lesion;
        entry.Metric = n_metric;
        entry.DataNo = n_data_no;
        entry.Value = str_value;
        entry.Unit = n_unit;
        entry.IsValid = true;
        return m_pDb->SaveSTQItemData(entry);
    }
    std::vector<UElasSpcMeasItemData> Entries(int32_t n_category, int32_t n_id, int32_t n_mode = -1,
                                              int32_t n_lesion = -1, int32_t n_metric = -1)
    {
        std::vector<UElasSpcMeasItemData> vec_rows;
        m_pDb->GetElasSpcRptDataById(static_cast<ElasReportDataType>(n_category), n_id, n_mode, n_lesion, n_metric,
                                     vec_rows);
        return vec_rows;
    }
    // Every stored row of the store, as "item|qualifier|index|value|unit".
    std::vector<std::string> Snapshot()
    {
        std::vector<UMeasDBData> vec_rows;
        m_pDb->GetAllMeasData(&vec_rows);
        std::vector<std::string> vec_text;
        for (const UMeasDBData& row : vec_rows)
            vec_text.push_back(std::to_string(row.GetItemId()) + "|" + row.GetQualifier() + "|" +
                               std::to_string(row.GetIndex()) + "|" + row.GetValueStr() + "|" +
                               std::to_string(row.GetUnit()));
        std::sort(vec_text.begin(), vec_text.end());
        return vec_text;
    }
    int CountReported(const std::string& str_condition) const
    {
        return static_cast<int>(
            std::count(m_pAsserts->Reported().begin(), m_pAsserts->Reported().end(), str_condition));
    }
    static std::string MetricText(int32_t n_metric)
    {
        UMeasQualifier qualifier;
        qualifier.SetValueByCategory(QUAL_METRIC, n_metric);
        return qualifier.GetQualifier();
    }

    static constexpr const char* kElastoScript = "definition/elasto-items.sql";
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<UDBMeasManage> m_pDb;
};
} // namespace elasto_test
