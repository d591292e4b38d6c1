// Obstetric and z-score cells of the measurement data handler over the
// test OB tables: gestational age, its spread, the delivery date and the
// growth percentile of a biparietal diameter (expected texts from
// tests/data/reportmgr/value_texts.py, ob-cell-texts.tsv), the fetal
// z-scores against (ln v - (ln ref x b + a)) / c, the paediatric cardiac
// z-score read without the cell's qualifier, and the tags no cell serves.

#include "../query/ObQueryTestSupport.h"
#include "ReportHandlerFixture.h"
#include "TextTableRows.h"
#include "UCardiacPedZScoreCalculator.h"
#include "UCardiacPedZScoreParam.h"
#include "UBSACalculator.h"
#include "UDBInterface.h"
#include "UMeasDataHandler.h"
#include "UMeasDataHandlerFactory.h"
#include "UObExamSDTypeSource.h"
#include "UOBTableManager.h"
#include "UZScoreParamHolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kCellBPD = query_test::kBPD;
constexpr int32_t kCellFL = query_test::kFL;
constexpr int32_t kCellAo = query_test::kAoZ;
constexpr int32_t kCellAV = query_test::kFirstPed;

struct ObCellCase
{
    float fCm = 0.0F;
    int32_t nPatientGA = -1;
    int nTag = 0;
    std::string strText;
};

// The rows of ob-cell-texts.tsv: BPD in cm, the patient's GA by the last
// menstrual period (-1 none), the tag and the expected text.
std::vector<ObCellCase> ReadObCellTable()
{
    std::vector<ObCellCase> cases;
    for (const text_table::Row& row :
         text_table::ReadRows(std::string(TEST_DATA_DIR) + "/reportmgr/ob-cell-texts.tsv", 4))
    {
        const std::vector<std::string>& fields = row.vecFields;
        cases.push_back({std::stof(fields[0]), std::stoi(fields[1]), std::stoi(fields[2]), fields[3]});
    }
    return cases;
}

// A z-score text: a number with two decimals.
void ExpectZScoreText(const std::string& str_text, double d_expected)
{
    ASSERT_TRUE(std::regex_match(str_text, std::regex("-?[0-9]+\\.[0-9]{2}"))) << '"' << str_text << '"';
    EXPECT_NEAR(std::strtod(str_text.c_str(), nullptr), d_expected, 0.005 + 1e-4) << str_text;
}

class HandlerObCellsTest : public handler_test::ReportHandlerFixture
{
protected:
    std::vector<std::string> ExtraRows() const override { return {"reporthandler/ob-cell-items.sql"}; }

    void SetUp() override
    {
        ReportHandlerFixture::SetUp();
        UZScoreParamHolder::ReleaseInstance();
        query_test::PutBackObState();
        m_pBlock = query_test::MakeTestObBlock();
        m_pCalc = std::make_unique<UGACalculator>(nullptr, m_pBlock->Address(), 0);
        UGACalculatorMng::GetInstance()->SetCalculator(m_pCalc.get());
        UDBInterface::RegisterObExamSDTypeSource();
        m_strSavedGrowthTable = UOBTableManager::m_obGpMap[0].strAuthorId;
        // The growth table of the biparietal diameter (item 110514).
        UOBTableManager::m_obGpMap[0].strAuthorId = "OB.BPD_Hadlock";
        UCardiacPedZScoreParam::Instance()->Init();
    }
    void TearDown() override
    {
        m_pCells.reset();
        UOBTableManager::m_obGpMap[0].strAuthorId = m_strSavedGrowthTable;
        UObExamSDTypeSourceMng::Instance()->RegisterAccessor(nullptr);
        UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
        m_pCalc.reset();
        m_pBlock.reset();
        query_test::PutBackObState();
        UZScoreParamHolder::ReleaseInstance();
        ReportHandlerFixture::TearDown();
    }

    // The live store holds only the given values (cm) and the exam.
    void Fill(const std::vector<std::pair<int32_t, float>>& vec_values, const UMeasPatientInfoDataDef& info)
    {
        m_pCells.reset();
        m_pLive->ClearAllData();
        m_pLive->SavePatientInfo(info);
        for (const auto& value : vec_values)
        {
            ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, value.first, 0, 3001, value.second, 2));
        }
        ASSERT_TRUE(m_pLive->SaveFormula("OB.BPD_Hadlock", kCellBPD, nullptr, 1));
        OpenReport(1);
        m_pCells.reset(static_cast<UMeasDataHandler*>(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(2)));
    }
    std::string Cell(int n_item, int n_tag, const std::string& str_qualifier = "")
    {
        std::string str_text = "untouched";
        EXPECT_FALSE(m_pCells->GetMeasValueStr(n_item, n_tag, str_qualifier, str_text)) << n_item << "/" << n_tag;
        return str_text;
    }

    std::unique_ptr<ob_test::BlockWriter> m_pBlock;
    std::unique_ptr<UGACalculator> m_pCalc;
    std::unique_ptr<UMeasDataHandler> m_pCells;
    std::string m_strSavedGrowthTable;
};
} // namespace

TEST_F(HandlerObCellsTest, AgeSpreadDeliveryDateAndPercentileOfTheTable)
{
    const std::vector<ObCellCase> cases = ReadObCellTable();
    ASSERT_GE(cases.size(), 8U);
    for (const ObCellCase& c : cases)
    {
        Fill({{kCellBPD, c.fCm}}, query_test::ExamWithGA(c.nPatientGA));
        EXPECT_EQ(Cell(kCellBPD, c.nTag), c.strText) << c.fCm << " cm, GA " << c.nPatientGA << ", tag " << c.nTag;
    }
}

TEST_F(HandlerObCellsTest, FetalZScoresByTheirThreeReferences)
{
    UZScoreParamHolder* p_holder = UZScoreParamHolder::Instance();
    const UZScoreCoeff* p_bpd = p_holder->GetBPDCoeff(kCellAo);
    const UZScoreCoeff* p_fl = p_holder->GetFLCoeff(kCellAo);
    const UZScoreCoeff* p_ga = p_holder->GetGACoeff(kCellAo);
    ASSERT_TRUE(p_bpd != nullptr && p_fl != nullptr && p_ga != nullptr);
    auto z = [](double d_value, double d_ref, const UZScoreCoeff* p_coeff) {
        return (std::log(d_value) - (std::log(d_ref) * p_coeff->b + p_coeff->a)) / p_coeff->c;
    };
    const int32_t n_ga = 25 * 7;
    Fill({{kCellAo, 0.42F}, {kCellBPD, 6.2F}, {kCellFL, 4.5F}}, query_test::ExamWithGA(n_ga));
    ExpectZScoreText(Cell(kCellAo, 93), z(0.42, 6.2, p_bpd));
    ExpectZScoreText(Cell(kCellAo, 94), z(0.42, 4.5, p_fl));
    ExpectZScoreText(Cell(kCellAo, 95), z(0.42, n_ga / 7.0, p_ga));
    // The value is kept without a side: a cell asking for the left one
    // finds none.
    EXPECT_EQ(Cell(kCellAo, 93, handler_test::SideQualifier(QUAL_LOC_LEFT)), "");
    // Without a patient GA there is no GA reference; outside 15 to 39
    // weeks there is no z-score at all.
    Fill({{kCellAo, 0.42F}, {kCellBPD, 6.2F}}, query_test::ExamWithGA(-1));
    EXPECT_EQ(Cell(kCellAo, 95), "");
    ExpectZScoreText(Cell(kCellAo, 93), z(0.42, 6.2, p_bpd));
    Fill({{kCellAo, 0.42F}, {kCellBPD, 6.2F}}, query_test::ExamWithGA(40 * 7));
    EXPECT_EQ(Cell(kCellAo, 93), "");
}

TEST_F(HandlerObCellsTest, PaediatricCardiacZScoreIsReadWithoutTheCellsQualifier)
{
    UMeasPatientInfoDataDef info = query_test::ExamWithGA(-1);
    info.m_nBirthday = 2023 * 65536 + 3 * 256 + 15;
    info.m_fHeight = 110.0F;
    info.m_eHeightUnit = 3001;
    info.m_fWeight = 19.0F;
    info.m_eWeightUnit = 8000;
    Fill({{kCellAV, 1.65F}}, info);
    const float f_bsa = UBSACalculator::CalculateCardiPedBSA(110.0F, 3001, 19.0F, 8000);
    const double d_expected = UCardiacPedZScoreCalculator().CalcCardiPedZScore(kCellAV, 16.5F, f_bsa);
    for (int n_tag : {96, 97})
    {
        SCOPED_TRACE(n_tag);
        ExpectZScoreText(Cell(kCellAV, n_tag), d_expected);
        // Whatever qualifier the cell names, the score is that of the
        // value kept without one.
        ExpectZScoreText(Cell(kCellAV, n_tag, handler_test::SideQualifier(QUAL_LOC_RIGHT)), d_expected);
    }
    // An adult has none.
    info.m_nBirthday = 1990 * 65536 + 3 * 256 + 15;
    Fill({{kCellAV, 1.65F}}, info);
    EXPECT_EQ(Cell(kCellAV, 96), "");
}

TEST_F(HandlerObCellsTest, TagsNoCellServesGiveEmptyText)
{
    Fill({{kCellBPD, 6.0F}}, query_test::ExamWithGA(150));
    for (int n_tag : {53, 60, 63, 66, 1000, 1001})
    {
        EXPECT_EQ(Cell(kCellBPD, n_tag), "") << n_tag;
    }
}
