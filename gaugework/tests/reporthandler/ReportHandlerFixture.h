#pragma once

// The report data handler tests: the definition graph with the handler
// items, the host and preset service fakes, a live measurement store
// registered as the exam's, and a report data manager over it made the
// handlers' current one (deleted, and the pointer cleared, after the
// test).

#include "CurrentReport.h"
#include "FileTestSupport.h"
#include "MeasDefFixture.h"
#include "UMeasBasicUtils.h"
#include "MeasValueSaver.h"
#include "ReportMgrSupport.h"
#include "SqliteFileTestSupport.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UElasSpecialRptData.h"
#include "UMeasDBTransfer.h"
#include "UMeasDataHandler.h"
#include "UMeasDataHandlerFactory.h"
#include "UMeasDataManager.h"
#include "UMeasParamMng.h"
#include "UMeasQualifier.h"
#include "UReportDataManagerV2.h"
#include "URptDataHandlerBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace handler_test
{
constexpr int32_t kPlainItem = 97001;
constexpr int32_t kFetusItem = 97002;
constexpr int32_t kRAPItem = 97003;
constexpr int32_t kSTEItem = 97004;
constexpr int32_t kStrainItem = 97005;
constexpr int32_t kHandlerStudy = 97100;

inline std::string SideQualifier(int32_t n_side)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    return qualifier.CreateQualifierString();
}

inline std::string FetusQualifier(int32_t n_fetus)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
    return qualifier.CreateQualifierString();
}

class ReportHandlerFixture : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        AddRows("reporthandler/handler-items.sql");
        AddRows("report/report-items.sql");
        AddRows("reportmgr/value-items.sql");
        for (const std::string& str_rows : ExtraRows())
            AddRows(str_rows);
        ASSERT_NE(Manager(), nullptr);
        m_pHost = new reportmgr_test::FakeReportHost();
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(m_pHost);
        UMeasParamMng::GetInstance()->Reset();
        m_pLive = new UDBMeasManage(UMeasPatientInfoDataDef());
        UMeasDataManager::Instance()->RegisterMeasDB(m_pLive);
        m_service.templates = {reportmgr_test::MakeTemplate("GEN", 1, 1, kHandlerStudy),
                               reportmgr_test::MakeTemplate("OB", 7, 7, kHandlerStudy)};
        m_service.examTemplates[UGUID(0)] = "GEN";
    }
    void TearDown() override
    {
        CloseReport();
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        UMeasParamMng::GetInstance()->Reset();
        MeasDefFixture::TearDown();
    }

    // Scripts of the test data folder a suite adds to the definitions.
    virtual std::vector<std::string> ExtraRows() const { return {}; }

    // A report of the open exam over the live store, made current.
    UReportDataManagerV2* OpenReport(int32_t n_fetus = 1)
    {
        m_pReport = m_current.Open(n_fetus, meas_test::CurrentReport::ExamRecord());
        return m_pReport;
    }
    void CloseReport()
    {
        m_current.Close();
        m_pReport = nullptr;
    }

    bool Save(int32_t n_item, float f_value, const std::string& str_qualifier = "", int32_t n_index = 0)
    {
        return meas_value_saver::SaveOneValue(*m_pLive, n_item, n_index, 3001, f_value, 2, str_qualifier);
    }
    // An array value as the image side stores it: one row at index 0.
    bool SaveArray(int32_t n_item, const std::string& str_qualifier, const std::vector<float>& vec_values,
                   int32_t n_unit)
    {
        UUnivMeasData data;
        data.m_nItemId = n_item;
        data.m_strQualifier = str_qualifier;
        data.m_nMeasSequence = 0;
        data.m_bValid = true;
        UResultDataItem value = UResultDataItem::Make(0, n_unit, 3, 2);
        UMeasBasicUtils::ConvertFloatArrToString(vec_values, value.m_strText);
        data.m_vecData.push_back(value);
        return m_pLive->SaveData(&data, false, nullptr);
    }
    // A whole quantitative set (array, mean, SD 0.625, ROI length 12.25 mm)
    // under a qualifier; the set's items follow the array's id.
    bool SaveArraySet(int32_t n_array, const std::string& str_qualifier, const std::vector<float>& vec_values,
                      float f_mean, int32_t n_unit)
    {
        return SaveArray(n_array, str_qualifier, vec_values, n_unit) &&
               meas_value_saver::SaveOneValue(*m_pLive, n_array + 1, 0, n_unit, f_mean, 2, str_qualifier) &&
               meas_value_saver::SaveOneValue(*m_pLive, n_array + 2, 0, n_unit, 0.625F, 2, str_qualifier) &&
               meas_value_saver::SaveOneValue(*m_pLive, n_array + 3, 0, 3002, 12.25F, 2, str_qualifier);
    }
    // One row of a quantified elastography lesion (STQ or STEQ).
    bool SaveQuantifiedRow(int32_t n_category, int32_t n_mode, int32_t n_lesion, int32_t n_data_no = 0)
    {
        UElasSpcMeasItemData sample;
        sample.Id = 1;
        sample.Category = n_category;
        sample.ModeType = n_mode;
        sample.Lesion = n_lesion;
        sample.DataNo = n_data_no;
        sample.Value = "2.0000000";
        sample.Unit = 3001;
        sample.IsValid = true;
        return m_pLive->SaveSTQItemData(sample);
    }
    // The live store written to a file and read back by sqlite3.
    std::string Dump(const std::string& str_sql)
    {
        const std::string str_file = m_folder.File("dump-" + std::to_string(++m_nDumps) + ".db");
        EXPECT_TRUE(UMeasDBTransfer::SaveMeasData(m_pLive, str_file.c_str()));
        const CliResult result = RunSqliteCli(str_file, str_sql);
        EXPECT_EQ(result.status, 0) << result.output;
        return result.output;
    }

    reportmgr_test::FakeReportPresetService m_service;
    reportmgr_test::FakeReportHost* m_pHost = nullptr;
    UDBMeasManage* m_pLive = nullptr;
    meas_test::CurrentReport m_current;
    UReportDataManagerV2* m_pReport = nullptr;
    int m_nDumps = 0;
};
// The report's cell handler (the data handler of kind 2) over the open
// report, freed before the report goes.
class CellsFixture : public ReportHandlerFixture
{
protected:
    void TearDown() override
    {
        m_pCells.reset();
        ReportHandlerFixture::TearDown();
    }
    UMeasDataHandler* OpenCells(int n_fetus = 1)
    {
        OpenReport(n_fetus);
        m_pCells.reset(static_cast<UMeasDataHandler*>(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(2)));
        return m_pCells.get();
    }
    // A cell's text ("untouched" when the handler leaves it), with whether
    // the handler calls it edited.
    std::string CellText(int n_item, int n_tag, const std::string& str_qualifier = "", bool* p_edited = nullptr)
    {
        std::string str_text = "untouched";
        const bool b_edited = m_pCells->GetMeasValueStr(n_item, n_tag, str_qualifier, str_text);
        if (p_edited != nullptr)
            *p_edited = b_edited;
        return str_text;
    }
    std::unique_ptr<UMeasDataHandler> m_pCells;
};
} // namespace handler_test
