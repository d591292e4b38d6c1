// More cells of the measurement data handler: assigned results, the
// emergency-medicine values, vessel-ratio positions, follicle swaps and
// the cells whose source holds nothing.

#include "ReportHandlerFixture.h"
#include "ScopedAssertRecorder.h"
#include "UAssignedDataRptProvider.h"
#include "UMeasDBAssignData.h"
#include "UMeasDataHandler.h"
#include "UMeasDataHandlerFactory.h"
#include "UMeasQualifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using handler_test::FetusQualifier;
using handler_test::kPlainItem;

class HandlerCellsTest : public handler_test::CellsFixture
{
};
} // namespace

TEST_F(HandlerCellsTest, AssignedResultsTakeTheTypedNumberInTheirUnitsDigits)
{
    for (const char* sz_name : {"first", "second"})
    {
        UMeasDBAssignData::Data data;
        data.mItemId = UGUID();
        data.m_strName = sz_name;
        data.m_strValue = "1.00";
        data.m_nUnit = 3001;
        data.m_strRptName = "GEN";
        UMeasDBAssignData record(data);
        ASSERT_TRUE(m_pLive->SaveAssignedData(record));
    }
    OpenCells();
    const struct
    {
        int nItem;
        const char* szTyped;
        const char* szShown;
    } cases[] = {{-5000, "12.345", "12.35"}, {-4999, "", ""}, {-5000, "100000", "?"}, {-4999, "7*", "7.00"}};
    for (const auto& c : cases)
    {
        m_pCells->SaveMeasValue(c.nItem, 1, "", c.szTyped);
        bool b_edited = false;
        EXPECT_EQ(CellText(c.nItem, 52, "", &b_edited), c.szShown) << c.szTyped;
        EXPECT_TRUE(b_edited) << c.szTyped;
    }
    // Stored in the exam's store as well.
    EXPECT_EQ(Dump("SELECT Value, Edit FROM AssignData WHERE RptName='GEN' ORDER BY rowid;"), "?|1\n7.00|1\n");
    // An entry the provider does not hold: nothing, not edited.
    bool b_edited = true;
    EXPECT_EQ(CellText(-4000, 52, "", &b_edited), "untouched");
    EXPECT_FALSE(b_edited);
}

TEST_F(HandlerCellsTest, EmergencyValuesLiveUnderTheirTemplatesNumbers)
{
    m_service.templates.push_back(reportmgr_test::MakeTemplate("EM_OB", 7, 7, handler_test::kHandlerStudy));
    OpenCells(2);
    int n_value = -1;
    m_pCells->SaveEMData(3, 5, 0);
    m_pCells->GetEMData(3, n_value, 0);
    EXPECT_EQ(n_value, 0) << "not an EM template";
    m_pReport->SetCurReportTemplate("EM_OB");
    m_pCells->SaveEMData(3, 5, 99);
    m_pCells->SaveEMData(20, 8, 0);
    m_pCells->GetEMData(3, n_value, 0);
    EXPECT_EQ(n_value, 5);
    m_pCells->GetEMData(20, n_value, 0);
    EXPECT_EQ(n_value, 8);
    // Item 3 of "EM_OB" is number 2102, kept per fetus; 20 is 2119.
    EXPECT_EQ(Dump("SELECT ItemId, Qualifier, StrValue FROM MeasAnalysis ORDER BY ItemId;"),
              "2102|" + FetusQualifier(2) + "|5\n2119||8\n");
}

TEST_F(HandlerCellsTest, VesselRatioPositionsByCaption)
{
    OpenCells();
    ScopedAssertRecorder asserts;
    const struct
    {
        int nTag;
        const char* szCaption;
        const char* szShown;
    } cases[] = {{107, "Renal", "Renal"}, {108, "Mid", "Mid"}, {107, "Far#1", "Far#1"}, {108, "nowhere", ""}};
    for (const auto& c : cases)
    {
        m_pCells->SaveMeasValue(kPlainItem, c.nTag, "", c.szCaption);
        EXPECT_EQ(CellText(kPlainItem, c.nTag), c.szShown) << c.szCaption;
    }
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
}

TEST_F(HandlerCellsTest, CellsWhoseSourceHoldsNothing)
{
    OpenCells();
    // No IMT mean: the text stays as handed in.
    EXPECT_EQ(CellText(-2003, 52), "untouched");
    // Tags that address no value give empty text.
    for (int n_tag : {1000, 1001, 7, 0})
        EXPECT_EQ(CellText(kPlainItem, n_tag), "") << n_tag;
    // A compound tag on an item that is no compound reads nothing.
    EXPECT_EQ(CellText(kPlainItem, 105), "");
}

TEST_F(HandlerCellsTest, FollicleSwapExchangesTheFirstValues)
{
    const std::string str_a = FetusQualifier(1);
    const std::string str_b = FetusQualifier(2);
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    OpenCells();
    for (int n_item : {131853, 131854})
        m_pCells->SaveMeasValue(n_item, 1, str_a, n_item == 131853 ? "3.5" : "1.25");
    std::string a = str_a;
    std::string b = str_b;
    m_pCells->SwapFLCMeasValue(a, b);
    EXPECT_EQ(Dump("SELECT ItemId, Qualifier, Value FROM MeasData WHERE ItemId IN (131853, 131854) "
                   "ORDER BY ItemId, Qualifier;"),
              "131853|" + str_a + "|0.0000000\n131853|" + str_b + "|3.5000000\n131854|" + str_a +
                  "|0.0000000\n131854|" + str_b + "|1.2500000\n");
}

TEST_F(HandlerCellsTest, ElastographySubReportCellsByModule)
{
    OpenCells();
    for (int n_module : {7, 8})
    {
        m_pReport->SetCurDisplayReport(n_module);
        // No statistics stored: the statistics cells stay as handed in.
        EXPECT_EQ(CellText(-2011, 0), "untouched") << n_module;
        EXPECT_EQ(CellText(-2016, 1), "untouched") << n_module;
        m_pCells->SaveMeasValue(-2018, 1, "", "Max#1");
        EXPECT_EQ(CellText(-2018, 1), "Max#1") << n_module;
        m_pCells->SaveMeasValue(-2018, 1, "", "SD");
        EXPECT_EQ(CellText(-2018, 1), "SD") << n_module;
    }
    // The lesion cell belongs to the quantitative modules.
    m_pReport->SetCurDisplayReport(10);
    m_pCells->SaveMeasValue(-2019, 1, "", "4");
    EXPECT_EQ(m_pReport->GetCurSTQRptLesion(), 4);
    EXPECT_EQ(CellText(-2019, 1), "4");
    m_pReport->SetCurDisplayReport(11);
    m_pCells->SaveMeasValue(-2019, 1, "", "6");
    EXPECT_EQ(m_pReport->GetCurSTEQRptLesion(), 6);
    EXPECT_EQ(CellText(-2019, 1), "6");
    // The lesion is the manager's, not a stored value: no edit either.
    EXPECT_TRUE(m_pCells->GetEditList().empty());
}

TEST_F(HandlerCellsTest, RowDeletedInTheIMTReportClearsThatRowOfEveryResult)
{
    ASSERT_TRUE(Save(kPlainItem, 1.0F, "", 0));
    ASSERT_TRUE(Save(kPlainItem, 2.0F, "", 1));
    ASSERT_TRUE(Save(handler_test::kSTEItem, 3.0F, "", 0));
    OpenCells();
    m_pReport->SetCurDisplayReport(2);
    m_pCells->HandleRowDatDeleted(97000, "", 1);
    EXPECT_EQ(Dump("SELECT ItemId, MeasSequence FROM MeasData ORDER BY ItemId, MeasSequence;"), "97001|1\n");
    ASSERT_FALSE(m_pCells->GetEditList().empty());
    for (const UEditMeasDataInfo& edit : m_pCells->GetEditList())
    {
        EXPECT_EQ(edit.m_MeasData.m_nMeasSequence, 0);
        EXPECT_EQ(edit.m_MeasData.m_nEdited, 1);
        EXPECT_FALSE(edit.m_MeasData.m_bValid);
    }
    const size_t n_edits = m_pCells->GetEditList().size();
    // The same row again adds no second entry per value.
    m_pCells->HandleRowDatDeleted(97000, "", 1);
    EXPECT_EQ(m_pCells->GetEditList().size(), n_edits);
}

TEST_F(HandlerCellsTest, TheIMTCompositeMeanWithItsUnit)
{
    m_service.templates.push_back(reportmgr_test::MakeTemplate("IMTReportTemplate", 8, 8, 97340));
    // One position (angle 90) with a mean on the near and on the far wall:
    // the composite is the position's mean.
    for (const auto& [n_wall, f_value] : {std::pair<int32_t, float>{1, 0.5F}, {2, 0.7F}})
    {
        UMeasQualifier qualifier;
        qualifier.SetValueByCategory(QUAL_ANGLE, 2);
        qualifier.SetValueByCategory(QUAL_WALL, n_wall);
        ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, 97342, 0, 3002, f_value, 2, qualifier.GetQualifier()));
    }
    OpenCells();
    ASSERT_NEAR(m_pReport->GetDBInterface()->GetIMTCompositeMean(), 0.6F, 1e-6);
    for (int n_module : {1, 2})
    {
        m_pReport->SetCurDisplayReport(n_module);
        bool b_edited = true;
        EXPECT_EQ(CellText(-2003, 52, "", &b_edited), "0.60mm") << n_module;
        EXPECT_FALSE(b_edited) << n_module;
    }
}

TEST_F(HandlerCellsTest, ATypedSystolicPressureIsKeptAsAWholeNumber)
{
    OpenCells();
    const struct
    {
        int32_t nItem;
        const char* szText;
        const char* szStored;
    } cases[] = {
        // The pressure typed with the key-in ruler of systolic pressures.
        {97321, "120.5", "120.0000000"},
        {97321, "99.75*", "99.0000000"},
        // A value of another key-in ruler keeps its decimals.
        {97323, "120.5", "120.5000000"},
    };
    for (const auto& c : cases)
    {
        m_pCells->SaveMeasValue(c.nItem, 1, "", c.szText);
        EXPECT_EQ(Dump("SELECT Value FROM MeasData WHERE ItemId = " + std::to_string(c.nItem) + ";"),
                  std::string(c.szStored) + "\n")
            << c.nItem << " " << c.szText;
    }
}

TEST_F(HandlerCellsTest, ADeletedPelvicFloorAngleTakesItsSourceValueWithIt)
{
    constexpr int32_t kUTAResult = 115788;
    constexpr int32_t kUTAUnlisted = 97331;
    for (int32_t n_item : {kUTAResult, 118174, kUTAUnlisted})
    {
        ASSERT_TRUE(Save(n_item, 12.0F));
    }
    OpenCells();
    const auto row_of = [this](int32_t n_item) {
        return Dump("SELECT Valid, Value, Edit FROM MeasData WHERE ItemId = " + std::to_string(n_item) + ";");
    };
    const std::string str_source = row_of(118174);
    ASSERT_FALSE(str_source.empty());
    ScopedAssertRecorder asserts;
    // A typed value leaves the source alone.
    m_pCells->SaveMeasValue(kUTAResult, 1, "", "15");
    EXPECT_EQ(row_of(118174), str_source);
    // A deleted value is deleted from the source as well.
    m_pCells->SaveMeasValue(kUTAResult, 1, "", "");
    EXPECT_NE(row_of(kUTAResult), row_of(kUTAUnlisted));
    EXPECT_EQ(row_of(118174), row_of(kUTAResult));
    EXPECT_TRUE(asserts.Reported().empty());
    // A result the source table does not list: reported, its own value
    // deleted, and no row of no item is written.
    const std::string str_deleted = row_of(118174);
    m_pCells->SaveMeasValue(kUTAUnlisted, 1, "", "");
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    EXPECT_EQ(row_of(kUTAUnlisted), str_deleted);
    EXPECT_EQ(Dump("SELECT COUNT(*) FROM MeasData WHERE ItemId < 0;"), "0\n");
}
