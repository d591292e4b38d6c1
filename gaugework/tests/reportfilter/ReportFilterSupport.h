#pragma once

// The report data filter over a real definition file and a live
// measurement store made by the test: templates from a fake preset
// service, values saved through the store's own interface, and a filter
// whose organising steps the tests may call directly.

#include "MeasDefFixture.h"
#include "MeasValueSaver.h"
#include "ReportMgrSupport.h"
#include "ReportTreeDump.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasDBAssignData.h"
#include "UMeasDataManager.h"
#include "UMeasParamMng.h"
#include "UReportDataFilterV2.h"
#include "UReportDataManagerV2.h"

#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace reportfilter_test
{
// The filter with its organising steps open to the tests.
class ProbeFilter : public UReportDataFilterV2
{
public:
    using UReportDataFilterV2::UReportDataFilterV2;
    using UReportDataFilterBase::AddAssignedDataModule;
    using UReportDataFilterBase::AddBaseItem;
    using UReportDataFilterBase::AddElasRptOldStudy2Group;
    using UReportDataFilterBase::AddElastDataItem;
    using UReportDataFilterBase::AddElastStudyItem;
    using UReportDataFilterBase::AddMeasLeafItem;
    using UReportDataFilterBase::AddQualifierToItemCaption;
    using UReportDataFilterBase::AddStudyItem;
    using UReportDataFilterBase::AnalyseReportOpItem;
    using UReportDataFilterBase::AddSubItems4Group;
    using UReportDataFilterBase::AppendEMINCAStudyValue;
    using UReportDataFilterBase::BuildCMPRStudy;
    using UReportDataFilterBase::FindRptGroupById;
    using UReportDataFilterBase::GetMaxSaveTimesById;
    using UReportDataFilterBase::GetMeasData;
    using UReportDataFilterBase::GetMeasItemName;
    using UReportDataFilterBase::GetQualifierCaption;
    using UReportDataFilterBase::GetVasRatioResultCaption;
    using UReportDataFilterBase::InsertAllItems;
    using UReportDataFilterBase::InsertDeputyItem;
    using UReportDataFilterBase::InsertFetusDeputyItem;
    using UReportDataFilterBase::RefactorElastShellItems;
    using UReportDataFilterBase::RefactorFLCHeaderData;
    using UReportDataFilterBase::RefactorIVCHeaderData;
    using UReportDataFilterBase::RefactorVTIHeaderData;
    using UReportDataFilterBase::SortReportItems;

    void SetValidShells(std::set<int32_t> set_shells) { m_setValidShell = std::move(set_shells); }
};

// A leaf item with an id, a caption and a qualifier text.
inline UReportMeasItem* MakeLeaf(int32_t n_id, const std::string& str_qualifier = "", const std::string& str_caption = "")
{
    auto* p_item = new UReportMeasItem(n_id);
    p_item->SetCaption(str_caption.empty() ? "item" + std::to_string(n_id) : str_caption);
    auto* p_qualifier = new UMeasQualifier(str_qualifier);
    p_qualifier->ParseQualifierString();
    p_item->SetMeasQualifier(p_qualifier);
    return p_item;
}

inline UReportGrpItems* MakeGroup(int32_t n_type, int32_t n_id, const std::string& str_qualifier = "")
{
    auto* p_group = new UReportGrpItems(n_type, n_id);
    p_group->SetCaption("group" + std::to_string(n_id));
    if (!str_qualifier.empty())
    {
        auto* p_qualifier = new UMeasQualifier(str_qualifier);
        p_qualifier->ParseQualifierString();
        p_group->SetMeasQualifier(p_qualifier);
    }
    return p_group;
}

class ReportFilterFixture : public meas_test::MeasDefFixture
{
protected:
    static void SetUpTestSuite() { MakeSuiteDefinitions({"definition/reportfilter-items.sql"}); }

    void SetUp() override
    {
        MeasDefFixture::SetUp();
        WriteConfig();
        ASSERT_NE(UMeasDefManagerEx::GetInstance(), nullptr);
        m_pHost = new reportmgr_test::FakeReportHost();
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(m_pHost);
        UMeasParamMng::GetInstance()->Reset();
        m_pLive = new UDBMeasManage(UMeasPatientInfoDataDef());
        UMeasDataManager::Instance()->RegisterMeasDB(m_pLive);
    }
    void TearDown() override
    {
        m_pManager.reset();
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        UMeasParamMng::GetInstance()->Reset();
        MeasDefFixture::TearDown();
    }

    // The definition database and the folder of the report icons.
    void WriteConfig()
    {
        const std::string str_ini = m_folder.File("envconfig.ini");
        std::ofstream out(str_ini);
        out << "[CONFIG]\nMeasDefinitionDB=" << m_strDb << "\nCAPSULE=" << m_folder.File("capsule") << "\n";
        out.close();
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
    }

    // Opens the report of the live exam on the template.
    UReportDataManagerV2* Open(const UReportTemplate& report_template, int32_t n_fetus_count = 1)
    {
        m_pManager.reset();
        // Rows of a first value are written with the next one: the display
        // switches go on once everything is saved.
        for (int32_t n_item : m_setShown)
            m_pLive->UpdateItemDisplayState(n_item);
        m_service.templates = {report_template};
        UMeasPatientInfoDataDef info;
        info.m_nExamIndex = 5;
        info.m_nGestation = n_fetus_count;
        m_pManager = std::make_unique<UReportDataManagerV2>(nullptr, UGUID(0), 1, 2, 5, 5, 1, "", info);
        return m_pManager.get();
    }

    // Saves a value (unit cm, valid) and shows its item in reports.
    void Save(int32_t n_item, float f_value, int32_t n_index = 0, const std::string& str_qualifier = "")
    {
        ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, n_item, n_index, 3001, f_value, 2, str_qualifier));
        m_setShown.insert(n_item);
    }

    void Assign(const std::string& str_report, const std::string& str_name, const std::string& str_value,
                int32_t n_unit = UMeasDBAssignData::s_nDefaultUnit)
    {
        UMeasDBAssignData::Data data;
        data.m_strName = str_name;
        data.m_strValue = str_value;
        data.m_nUnit = n_unit;
        data.m_strRptName = str_report;
        ASSERT_TRUE(m_pLive->SaveAssignedData(UMeasDBAssignData(data)));
    }

    reportmgr_test::FakeReportPresetService m_service;
    reportmgr_test::FakeReportHost* m_pHost = nullptr;
    UDBMeasManage* m_pLive = nullptr;
    std::unique_ptr<UReportDataManagerV2> m_pManager;
    std::set<int32_t> m_setShown;
};
} // namespace reportfilter_test
