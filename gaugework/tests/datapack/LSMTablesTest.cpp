// The STE-LSM and STE-TSM tables of the report data pack: the display-type
// choice, the sample table with the Cs and G columns only when shown, the
// marks of values not available, and the overall statistics.

#include "DataPackSupport.h"
#include "UMeasConfig.h"
#include "UMeasQualifier.h"
#include "UMeasZuvavirAccessor.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using reportmgr_test::MakeTemplate;

constexpr int32_t kLSMBase = 116329;
constexpr int32_t kTSMModule = 8;
constexpr int32_t kLSMModule = 7;

// The host with the Cs package of the shear-wave elastography switched off.
class NoCsHost : public reportmgr_test::FakeReportHost
{
public:
    bool IsMeasPackAvailable(int32_t n_number) override
    {
        return n_number != UMeasConfig::GetPackNumber("SW STE CS");
    }
};

std::string MetricText(int32_t n_metric)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_METRIC, n_metric);
    return qualifier.GetQualifier();
}

class LSMTablesTest : public datapack_test::DataPackFixture
{
protected:
    static void SetUpTestSuite()
    {
        MakeSuiteDefinitions({"definition/reportfilter-items.sql", "definition/reportwalk-items.sql",
                              "definition/elasto-items.sql"});
    }

    void Store(int32_t n_item, const std::string& str_qualifier, int32_t n_index, float f_value,
               int32_t n_unit = 13000)
    {
        UUnivMeasData data;
        data.m_nItemId = n_item;
        data.m_strQualifier = str_qualifier;
        data.m_nMeasSequence = n_index;
        data.m_bValid = true;
        UResultDataItem value;
        value.m_nKind = 0;
        value.m_nUnit = n_unit;
        value.m_nValueType = 0;
        value.m_nDataFlag = 2;
        value.m_value.fValue = f_value;
        data.m_vecData.push_back(value);
        ASSERT_TRUE(m_pLive->SaveData(&data, false, nullptr));
    }

    // One sample with its four values per metric (E, Cs = E / 10, and G
    // when given); depth in mm, diameter in cm.
    void StoreSample(int32_t i, float f_e, float f_depth_mm, float f_rlb, bool b_calc, float f_g)
    {
        Store(kLSMBase + 6, "", i, f_depth_mm, 3002);
        Store(kLSMBase + 5, "", i, 0.55F, 3001);
        Store(kLSMBase + 4, "", i, f_rlb);
        Store(kLSMBase + 8, "", i, i % 2 == 0 ? 0.99F : 0.0F);
        Store(kLSMBase + 7, "", i, b_calc ? 1.0F : 0.0F);
        const int32_t kinds[4] = {kLSMBase + 2, kLSMBase, kLSMBase + 1, kLSMBase + 3};
        for (int32_t k = 0; k < 4; ++k)
        {
            const float f_offset = static_cast<float>(k);
            Store(kinds[k], MetricText(0), i, f_e + f_offset, 4004);
            Store(kinds[k], MetricText(1), i, f_e / 10.0F + f_offset, 5000);
            if (f_g > -0.5F)
                Store(kinds[k], MetricText(2), i, f_g + f_offset, 4004);
        }
    }

    std::string BuildModule(int32_t n_module)
    {
        Open(MakeTemplate("WALK", 1, 1, report_walk_test::kWalkRoot));
        m_pManager->SetCurDisplayReport(n_module);
        m_pObserver->Clear();
        return Build();
    }
};
} // namespace

// With Cs and G: nine columns; a sample without G shows "---" there, an
// RLB index of -1 "Off"; then the statistics. The TSM report has no data.
TEST_F(LSMTablesTest, LSMTableWithCsAndG)
{
    StoreSample(0, 5.0F, 40.0F, 0.25F, true, 2.0F);
    StoreSample(1, 7.25F, 45.0F, -1.0F, true, -1.0F);
    StoreSample(2, 6.5F, 38.0F, 0.5F, false, 3.5F);
    report_dump::ExpectGolden(BuildModule(kLSMModule), "report/datapack/lsm-cs-g.txt");
    report_dump::ExpectGolden(BuildModule(kTSMModule), "report/datapack/no-data-module.txt");
}

// Without the Cs package and without any G value the table has seven
// columns and its rows seven cells.
TEST_F(LSMTablesTest, LSMTableWithoutCsAndG)
{
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new NoCsHost());
    StoreSample(0, 5.0F, 40.0F, 0.25F, true, -1.0F);
    StoreSample(1, 7.25F, 45.0F, 0.5F, true, -1.0F);
    report_dump::ExpectGolden(BuildModule(kLSMModule), "report/datapack/lsm-seven-columns.txt");
}
