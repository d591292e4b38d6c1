// Obstetric data of item nodes over test GA tables: the GA, its normal
// range and deviation (expected texts from
// tests/data/report/walk/walk_oracles.py, ob.tsv), an item without a valid
// GA, and the EFW extras for each growth-percentile type.

#include "../obstetric/ObTestSupport.h"
#include "ReportWalkSupport.h"
#include "TextTableRows.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using reportmgr_test::MakeTemplate;

constexpr int32_t kObRoot = 9790006;
constexpr int32_t kObBPD = 110514;
constexpr int32_t kObFL = 110517;
constexpr int32_t kObEFW = 100034;
constexpr int32_t kObTableRows = 10;

class ObItemTest : public report_walk_test::ReportWalkFixture
{
protected:
    void SetUp() override
    {
        ReportWalkFixture::SetUp();
        // The biparietal diameter spreads 3 days each way, the femur length
        // 2 below and 3 above; a row every 10 mm from 10 to 100 mm.
        m_pBlock = std::make_unique<ob_test::BlockWriter>();
        m_pBlock->Int32(4, 2);
        const struct
        {
            const char* szItem;
            int16_t nBelow;
            int16_t nAbove;
        } tables[] = {{"OB.BPD", 3, 3}, {"OB.FL", 2, 3}};
        for (int32_t i = 0; i < 2; ++i)
        {
            std::vector<UGATableItem> rows;
            for (int32_t k = 1; k <= kObTableRows; ++k)
                rows.push_back({10.0F * static_cast<float>(k), tables[i].nBelow, static_cast<uint16_t>(30 + 20 * k),
                                tables[i].nAbove});
            m_pBlock->SingleAuthor(i, tables[i].szItem, "Hadlock", -1, 1000 * (i + 1));
            m_pBlock->GARecord(1000 * (i + 1), 10, 100, "mm", SD_TYPE_2SD, rows, kObTableRows);
        }
        m_pCalc = new UGACalculator(nullptr, m_pBlock->Address(), 0);
        UGACalculatorMng::GetInstance()->SetCalculator(m_pCalc);
        UMeasPatientInfoDataDef info;
        info.m_ExamDateTime = UDateTime(UDate(2026, 3, 15), UTime(10, 0, 0, 0));
        const UDate lmp = UDate(2026, 3, 15).AddDays(-100);
        info.m_eGAInputType = OBEDD_LMP;
        info.m_nGAInputDate = lmp.Year() * 65536 + lmp.Month() * 256 + lmp.Day();
        m_pLive->SavePatientInfo(info);
    }
    void TearDown() override
    {
        UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
        delete m_pCalc;
        m_pCalc = nullptr;
        m_pBlock.reset();
        ReportWalkFixture::TearDown();
    }

    // Saves an OB value in millimetres for fetus A with its GA formula.
    void SaveOb(int32_t n_item, const char* sz_formula, float f_mm)
    {
        SaveIn(n_item, 3002, f_mm, 0, "Fetus=A");
        UMeasQualifier fetus("Fetus=A");
        fetus.ParseQualifierString();
        ASSERT_TRUE(m_pLive->SaveFormula(sz_formula, n_item, &fetus, 1));
    }

    std::string LineOf(int32_t n_id)
    {
        for (const std::string& str_node : m_pObserver->Nodes())
        {
            if (str_node.rfind("id=" + std::to_string(n_id) + " ", 0) == 0)
                return str_node;
        }
        return std::string();
    }

    std::unique_ptr<ob_test::BlockWriter> m_pBlock;
    UGACalculator* m_pCalc = nullptr;
};

std::string Property(const std::string& str_line, const std::string& str_key)
{
    const std::string str_start = " " + str_key + "=\"";
    const size_t n_at = str_line.find(str_start);
    if (n_at == std::string::npos)
        return "(absent)";
    const size_t n_from = n_at + str_start.size();
    return str_line.substr(n_from, str_line.find('"', n_from) - n_from);
}
} // namespace

TEST_F(ObItemTest, GAAndItsNormalRange)
{
    const std::vector<text_table::Row> rows =
        text_table::ReadRows(std::string(TEST_DATA_DIR) + "/report/walk/ob.tsv", 7);
    ASSERT_EQ(rows.size(), 3U);
    for (const text_table::Row& row : rows)
    {
        SCOPED_TRACE(row.strLine);
        m_pObserver->Clear();
        const int32_t n_item = std::stoi(row.vecFields[0]);
        SaveOb(n_item, n_item == kObBPD ? "OB.BPD_Hadlock" : "OB.FL_Hadlock", std::stof(row.vecFields[1]));
        Walk(MakeTemplate("OBW", 7, 7, kObRoot));
        const std::string str_line = LineOf(n_item);
        ASSERT_FALSE(str_line.empty());
        EXPECT_NE(str_line.find(" kind=5 "), std::string::npos) << str_line;
        EXPECT_NE(str_line.find(" saved=3"), std::string::npos) << str_line;
        EXPECT_EQ(Property(str_line, "GAValue"), row.vecFields[4]);
        EXPECT_EQ(Property(str_line, "ObSD"), row.vecFields[5]);
        std::string str_deviation = row.vecFields[6];
        if (str_deviation.rfind("\\x06", 0) == 0)
            str_deviation = std::string(1, '\x06') + str_deviation.substr(4);
        EXPECT_EQ(Property(str_line, "UpperLowerSD"), str_deviation);
        EXPECT_NE(Property(str_line, "CurrentFormula"), "(absent)");
        EXPECT_NE(Property(str_line, "FormulaList"), "(absent)");
        EXPECT_NE(Property(str_line, "ObPercent"), "(absent)");
    }
}

// Outside the table there is no GA: an empty GA, no range, no deviation,
// and the percentile still set.
TEST_F(ObItemTest, ItemWithoutValidGA)
{
    SaveOb(kObBPD, "OB.BPD_Hadlock", 150.0F);
    Walk(MakeTemplate("OBW", 7, 7, kObRoot));
    const std::string str_line = LineOf(kObBPD);
    EXPECT_EQ(Property(str_line, "GAValue"), "");
    EXPECT_EQ(Property(str_line, "ObSD"), "(absent)");
    EXPECT_EQ(Property(str_line, "UpperLowerSD"), "");
    EXPECT_NE(Property(str_line, "ObPercent"), "(absent)");
}

// The EFW node and the percentile nodes that follow it for each
// growth-percentile type: 0 the percentile, 1 the growth percentile, 2
// both, the percentile first.
TEST_F(ObItemTest, EFWExtrasPerGrowthPercentileType)
{
    struct Case
    {
        int nType;
        std::vector<int32_t> vecAfterEFW;
    };
    const Case cases[] = {{0, {112435}}, {1, {112437}}, {2, {112435, 112437}}};
    SaveIn(kObEFW, 8001, 1500.0F, 0, "Fetus=A");
    SaveIn(112435, 13000, 40.0F, 0, "Fetus=A");
    SaveIn(112437, 13000, 55.0F, 0, "Fetus=A");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nType);
        m_pObserver->Clear();
        UOBPresetInfoQuery::SetFWGPType(c.nType);
        Walk(MakeTemplate("OBW", 7, 7, kObRoot));
        std::vector<int32_t> vec_ids;
        bool b_after = false;
        for (const std::string& str_node : m_pObserver->Nodes())
        {
            const int32_t n_id = std::stoi(str_node.substr(3));
            if (b_after && str_node.find(" kind=7 ") != std::string::npos)
                vec_ids.push_back(n_id);
            if (n_id == kObEFW)
            {
                b_after = true;
                EXPECT_NE(str_node.find(" kind=6 "), std::string::npos) << str_node;
                EXPECT_NE(str_node.find(" saved=0"), std::string::npos) << str_node;
                EXPECT_NE(Property(str_node, "FormulaList"), "") << str_node;
            }
        }
        EXPECT_EQ(vec_ids, c.vecAfterEFW);
    }
}

// A side OB item with a formula on both sides and a value on the left: the
// right node is marked invalid and carries no OB data; the side labels give
// way to the OB data and the item's group is hidden.
TEST_F(ObItemTest, SideWithoutDataIsMarkedInvalid)
{
    SaveIn(9690405, 3002, 30.0F, 0, "Fetus=A;Loc=Left");
    for (const char* sz_side : {"Fetus=A;Loc=Left", "Fetus=A;Loc=Right"})
    {
        UMeasQualifier qualifier(sz_side);
        qualifier.ParseQualifierString();
        ASSERT_TRUE(m_pLive->SaveFormula("OB.BPD_Hadlock", 9690405, &qualifier, 1));
    }
    report_dump::ExpectGolden(Walk(MakeTemplate("OBW", 7, 7, kObRoot)), "report/walk/ob-side-invalid.txt");
}
