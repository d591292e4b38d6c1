// The gestational-age cells of the report value texts over the test GA
// tables: weeks and days and the expected date of delivery, expected texts
// from tests/data/reportmgr/value_texts.py (ga-texts.tsv).

#include "../query/ObQueryTestSupport.h"
#include "MeasValueSaver.h"
#include "TextTableRows.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasQualifier.h"
#include "UMeasRptDataConvertor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct GACellCase
{
    float fCm = 0.0F;
    std::string strGA;
    std::string strEDD;
};

std::vector<GACellCase> ReadGACellTable()
{
    std::vector<GACellCase> cases;
    for (const text_table::Row& row : text_table::ReadRows(std::string(TEST_DATA_DIR) + "/reportmgr/ga-texts.tsv", 3))
        cases.push_back({std::stof(row.vecFields[0]), row.vecFields[1], row.vecFields[2]});
    return cases;
}

class ValueTextGATest : public query_test::ObQueryTest
{
};
} // namespace

TEST_F(ValueTextGATest, AgeAsWeeksAndDaysAndTheDeliveryDate)
{
    InstallCalculator();
    const std::vector<GACellCase> cases = ReadGACellTable();
    ASSERT_EQ(cases.size(), 4U);
    for (const GACellCase& c : cases)
    {
        UMeasPatientInfoDataDef info;
        info.m_ExamDateTime = UDateTime(UDate(2026, 3, 15), UTime(9, 30, 0, 0));
        UDBMeasManage store(info);
        ASSERT_TRUE(meas_value_saver::SaveOneValue(store, query_test::kBPD, 0, 3001, c.fCm));
        UMeasQualifier none;
        UDBInterface db(&store);
        UMeasRptDataConvertor convertor(&db, &none, 0);
        std::string str_text = "x";
        convertor.GetItemStringValue(57, query_test::kBPD, str_text);
        EXPECT_EQ(str_text, "") << "no GA formula stored, " << c.fCm;
        ASSERT_TRUE(store.SaveFormula("OB.BPD_Hadlock", query_test::kBPD, nullptr, 1));
        convertor.GetItemStringValue(57, query_test::kBPD, str_text);
        EXPECT_EQ(str_text, c.strGA) << c.fCm;
        convertor.GetItemStringValue(61, query_test::kBPD, str_text);
        EXPECT_EQ(str_text, c.strEDD) << c.fCm;
    }
}
