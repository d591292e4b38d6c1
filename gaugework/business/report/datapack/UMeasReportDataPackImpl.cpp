// The report data pack: the copy of the store, the worksheet thread and
// the choice of what a build sends.

#include "UMeasReportDataPackImpl.h"

#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UMeasDBTransfer.h"
#include "UMeasModuleObserverBase.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasReportData.h"
#include "UMessage.h"
#include "UObserverWarehouse.h"
#include "UParseReportTemplate.h"
#include "UReportDataManagerV2.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UWorksheetDataCollectThread.h"

#include <string>

namespace
{
constexpr const char* kPackLogger = "application.meas.report.template.parse";
constexpr const char* kCopyPathKey = "MeasDBTempCopyPath";

bool IsWorksheetModule(int32_t n_module)
{
    return n_module == 1 || n_module == 5 || n_module == 6;
}

void LogCopyFailure(const char* sz_reason, const char* sz_path)
{
    USysLog::Instance()->Error(kPackLogger,
                               UStrLogItem("report store copy failed (%s): %s", sz_reason, sz_path ? sz_path : ""));
}

// A marker node with its one property, sent the way the walk sends nodes.
void NotifyMarker(const char* sz_key)
{
    UMeasModuleObserverBase* p_observer = UObserverWarehouse::GetInstance()->GetMeasModuleObserver();
    if (p_observer == nullptr)
        return;
    UMeasReportData marker;
    marker.AddProperty(sz_key, "yes");
    UMessage msg{};
    msg.LParam = reinterpret_cast<int64_t>(&marker);
    p_observer->NotifyOuterApp(&msg);
}
} // namespace

UMeasReportDataPackImpl::~UMeasReportDataPackImpl()
{
    // The worksheet thread waits for its walk before it deletes the parser,
    // which reads the backup store: the store goes after the thread.
    delete m_pWorksheetThread;
    m_pWorksheetThread = nullptr;
    delete m_pBackupDBInterface;
    delete m_pBackupDBMeasManage;
    for (UWorksheetDataCollectThread* p_thread : m_vtHistThreads)
        delete p_thread;
    m_vtHistThreads.clear();
    delete m_pHistDBInterface;
    delete m_pHistDBMeasManage;
}

void UMeasReportDataPackImpl::StopDataCollect()
{
    if (m_pRptDataMng != nullptr)
        m_pRptDataMng->SetDataThreadStopFlag(true);
}

void UMeasReportDataPackImpl::NotifyStartNode()
{
    NotifyMarker("StartNode");
}

void UMeasReportDataPackImpl::NotifyEndNode()
{
    NotifyMarker("EndNode");
}

void UMeasReportDataPackImpl::NotifyEmptyParse()
{
    NotifyStartNode();
    NotifyEndNode();
}

void UMeasReportDataPackImpl::BuildReportData()
{
    if (m_pRptDataMng == nullptr)
    {
        UException::Assert("m_pRptDataMng", "", __FILE__, __LINE__);
        return;
    }
    const int32_t n_module = m_pRptDataMng->GetCurDisplayReportModule();
    if (IsWorksheetModule(n_module))
    {
        StartWorksheetThread();
        return;
    }
    UDBInterface* p_live = m_pRptDataMng->GetDBInterface();
    if (p_live == nullptr)
    {
        UException::Assert("p_db_interface", "", __FILE__, __LINE__);
        NotifyEndNode();
        return;
    }
    UParseReportTemplate notifier(m_pRptDataMng, p_live);
    BuildSpecialData(notifier, n_module);
    notifier.NotifyDiagnosis(m_pRptDataMng->GetCurReportTemplate(), p_live);
    NotifyEndNode();
}

bool UMeasReportDataPackImpl::CreateBackupStore()
{
    if (m_pBackupDBMeasManage != nullptr || m_pBackupDBInterface != nullptr)
    {
        UException::Assert("!m_pBackupDBMeasManage && !m_pBackupDBInterface", "", __FILE__, __LINE__);
        return false;
    }
    const char* sz_path = UEnvironmentConfig::GetInstance()->GetLocation(kCopyPathKey, true);
    if (sz_path == nullptr || *sz_path == '\0')
    {
        UException::Assert("p_temp_db_meas_file", "", __FILE__, __LINE__);
        LogCopyFailure("no MeasDBTempCopyPath", sz_path);
        return false;
    }
    UDBInterface* p_live = m_pRptDataMng->GetDBInterface();
    UDBMeasManage* p_live_store = m_pRptDataMng->GetDBMeasManage();
    if (p_live == nullptr || p_live_store == nullptr)
    {
        LogCopyFailure("no live store", sz_path);
        return false;
    }
    if (!UMeasDBTransfer::SaveMeasData(p_live_store, sz_path))
    {
        LogCopyFailure("save", sz_path);
        return false;
    }
    UMeasPatientInfoDataDef info;
    p_live->GetPatientBasicData(info);
    auto* p_copy = new UDBMeasManage(info);
    // The copy was just written from the live store: no checks on loading.
    if (!UMeasDBTransfer::LoadMeasData(p_copy, sz_path, false))
    {
        delete p_copy;
        LogCopyFailure("load", sz_path);
        return false;
    }
    m_pBackupDBMeasManage = p_copy;
    m_pBackupDBInterface = new UDBInterface(m_pBackupDBMeasManage);
    return true;
}

void UMeasReportDataPackImpl::StartWorksheetThread()
{
    if (!CreateBackupStore())
    {
        NotifyEmptyParse();
        return;
    }
    delete m_pWorksheetThread;
    m_pWorksheetThread = new UWorksheetDataCollectThread();
    m_pWorksheetThread->m_pRptDataMng = m_pRptDataMng;
    m_pRptDataMng->SetDataThreadStopFlag(false);
    delete m_pWorksheetThread->m_pParser;
    m_pWorksheetThread->m_pParser = new UParseReportTemplate(m_pRptDataMng, m_pBackupDBInterface);
    if (!m_pWorksheetThread->Start("UParseReportTemplate", 0))
    {
        USysLog::Instance()->Error(kPackLogger, UStrLogItem("report walk thread not started"));
        NotifyEmptyParse();
    }
}
