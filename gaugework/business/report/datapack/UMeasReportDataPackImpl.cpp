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
#include "UMeasReportAccessor.h"
#include "UMeasReportData.h"
#include "UMeasReportIndexData.h"
#include "UMeasZuvavirAccessor.h"
#include "UMessage.h"
#include "UObserverWarehouse.h"
#include "UParseHasHistReportTemplate.h"
#include "UParseReportTemplate.h"
#include "UReportDataManagerV2.h"
#include "UReportTemplate.h"
#include "UStrLogItem.h"
#include "UThread.h"
#include "USysLog.h"
#include "UWorksheetDataCollectThread.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr const char* kPackLogger = "application.meas.report.template.parse";
constexpr const char* kCopyPathKey = "MeasDBTempCopyPath";
constexpr const char* kIVFTemplate = "IVFReportTemplate";
constexpr int32_t kHistMergedKind = 28;
constexpr unsigned kPollMilliseconds = 1;

// A copy of the node and everything below it, with its own index data, so
// that a node grafted from one exam's tree into another's has one owner.
// History entries that point at the node's own index data point at the
// copy's; the others point into trees that outlive the merge.
UMeasReportData* CloneTree(UMeasReportData* p_source)
{
    auto* p_copy = new UMeasReportData(*p_source);
    p_copy->SetTableData(p_source->GetTableData());
    p_copy->SetRptVerifierType(p_source->GetRptVerifierType());
    const std::vector<UMeasReportIndexData*> vec_own = p_source->GetMeasReportIndexData();
    for (const UMeasReportIndexData* p_entry : vec_own)
        p_copy->InsertData(new UMeasReportIndexData(*p_entry));
    // Copied entries are matched to the source's by position, so both lists must stay in the same
    // order: an entry found at index 2 of vec_own is replaced by vec_copied[2].
    const std::vector<UMeasReportIndexData*> vec_copied = p_copy->GetMeasReportIndexData();
    for (const auto& [n_key, vec_entries] : p_source->GetHistIndexToRptData())
    {
        std::vector<UMeasReportIndexData*> vec_mapped = vec_entries;
        for (UMeasReportIndexData*& p_entry : vec_mapped)
        {
            const auto it = std::find(vec_own.begin(), vec_own.end(), p_entry);
            if (it != vec_own.end())
                p_entry = vec_copied[static_cast<size_t>(it - vec_own.begin())];
        }
        p_copy->GetHistIndexToRptData().emplace(n_key, vec_mapped);
    }
    for (UMeasReportData* p_child : p_source->GetSubItemList())
    {
        UMeasReportData* p_child_copy = CloneTree(p_child);
        p_child_copy->SetParent(p_copy);
        p_copy->AddSubItem(p_child_copy);
    }
    return p_copy;
}

// Files an exam's values in the node's history under the next key (1 for
// the first exam after the node's own). An exam without values is not
// filed: the node's own values would stand in for it.
void FileHistValues(UMeasReportData* p_node, const std::vector<UMeasReportIndexData*>& vec_values)
{
    if (vec_values.empty())
        return;
    std::map<int32_t, std::vector<UMeasReportIndexData*>>& map_hist = p_node->GetHistIndexToRptData();
    // The entry count serves as the next key, which holds while the keys run from 0 without a gap:
    // with 0 and 1 filed, the size 2 is the next free key.
    const int32_t n_key = map_hist.empty() ? 1 : static_cast<int32_t>(map_hist.size());
    p_node->OrganizeHistIndexToData(n_key, vec_values);
}

// The modules that StartWorksheetThread serves from a backup copy. BuildSpecialData has no case
// for these three numbers, so moving a module between the groups needs a change in both places.
bool IsWorksheetModule(int32_t n_module)
{
    return n_module == 1 || n_module == 5 || n_module == 6;
}

void LogCopyFailure(const char* sz_reason, const char* sz_path)
{
    // The path can be null when its lookup failed, and a null argument for %s is undefined, hence
    // the empty string.
    USysLog::Instance()->Error(kPackLogger,
                               UStrLogItem("report store copy failed (%s): %s", sz_reason, sz_path ? sz_path : ""));
}

// A marker node with its one property, sent the way the walk sends nodes.
void NotifyMarker(const char* sz_key)
{
    UMeasModuleObserverBase* p_observer = UObserverWarehouse::GetInstance()->GetMeasModuleObserver();
    if (p_observer == nullptr)
        return;
    // The marker lives on the stack and LParam carries its address as an integer, so the address
    // is valid only until NotifyOuterApp returns.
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
    // The interface was built on the measurement store, so it is deleted first; the history pair
    // below follows the same order.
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
        // The worksheet path sends its own closing node, from the walk, the merge or
        // NotifyEmptyParse, so nothing is sent after this call.
        StartWorksheetThread();
        return;
    }
    UDBInterface* p_live = m_pRptDataMng->GetDBInterface();
    if (p_live == nullptr)
    {
        UException::Assert("p_db_interface", "", __FILE__, __LINE__);
        // The end node goes out here too, so a missing live store still ends the report for the
        // waiting program.
        NotifyEndNode();
        return;
    }
    // The notifier delivers the nodes and reads the live store on this thread. The order is the
    // tables, then the diagnosis, then the end node.
    UParseReportTemplate notifier(m_pRptDataMng, p_live);
    BuildSpecialData(notifier, n_module);
    notifier.NotifyDiagnosis(m_pRptDataMng->GetCurReportTemplate(), p_live);
    NotifyEndNode();
}

bool UMeasReportDataPackImpl::CreateBackupStore()
{
    // One backup store per pack: the destructor is the one place that frees the pair, so a second
    // call finds it set, returns false, and the caller sends an empty parse.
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
        // The members are set after a successful load and not before, so a failure leaves both
        // null: the pair is either complete or absent.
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
    const UReportTemplate* p_template = m_pRptDataMng->GetCurReportTemplate();
    if (m_pRptDataMng->IsIVFHistReport() && p_template != nullptr &&
        std::string(p_template->GetId()) == kIVFTemplate)
    {
        StartHistoryThreads();
        return;
    }
    m_pWorksheetThread->m_pRptDataMng = m_pRptDataMng;
    // The flag may still be raised from an earlier StopDataCollect, and the walk polls it. It is
    // cleared before Start so that a stop requested after the start is kept.
    m_pRptDataMng->SetDataThreadStopFlag(false);
    delete m_pWorksheetThread->m_pParser;
    m_pWorksheetThread->m_pParser = new UParseReportTemplate(m_pRptDataMng, m_pBackupDBInterface);
    // Without a running thread no walk would send the closing node, so a failed start sends the
    // empty start and end pair itself.
    if (!m_pWorksheetThread->Start("UParseReportTemplate", 0))
    {
        USysLog::Instance()->Error(kPackLogger, UStrLogItem("report walk thread not started"));
        NotifyEmptyParse();
    }
}

// An empty list is a valid result: StartHistoryThreads then starts no walk, and the report ends
// with just the end node.
std::vector<int32_t> UMeasReportDataPackImpl::GetHistExamIndexes()
{
    std::vector<int32_t> vec_exams;
    UMeasReportAccessor* p_accessor = UMeasReportAccessorMng::Instance()->GetAccessor();
    if (p_accessor == nullptr)
    {
        USysLog::Instance()->Error(kPackLogger, UStrLogItem("no report accessor: no history exams"));
        return vec_exams;
    }
    p_accessor->GetPatientExamList(m_pRptDataMng->GetPatientIndex(), vec_exams,
                                   static_cast<UPatientArchives*>(m_pRptDataMng->GetPatientArchives()));
    return vec_exams;
}

UDBInterface* UMeasReportDataPackImpl::OpenHistExamStore(int32_t n_exam)
{
    // The previous exam's walk has finished: its store is no longer read.
    delete m_pHistDBInterface;
    // The pointers are cleared at once, because after an early return below the destructor would
    // otherwise delete them a second time.
    m_pHistDBInterface = nullptr;
    delete m_pHistDBMeasManage;
    m_pHistDBMeasManage = nullptr;
    UMeasReportAccessor* p_accessor = UMeasReportAccessorMng::Instance()->GetAccessor();
    if (p_accessor == nullptr)
        return nullptr;
    auto* p_archives = static_cast<UPatientArchives*>(m_pRptDataMng->GetPatientArchives());
    UMeasPatientInfoDataDef info;
    if (UMeasZuvavirAccessor* p_host = UMeasZuvavirAccessorMng::Instance()->GetAccessor())
        p_host->GetPatientInfo(m_pRptDataMng->GetPatientIndex(), m_pRptDataMng->GetStudyIndex(),
                               m_pRptDataMng->GetSeriesIndex(), &info);
    std::string str_path;
    p_accessor->GetExamMeasFilePath(str_path, n_exam, p_archives);
    if (str_path.empty())
        return nullptr;
    m_pHistDBMeasManage = new UDBMeasManage(info);
    // Checks stay on here, unlike for the backup copy: this file was not written a moment ago by
    // the same method.
    if (!UMeasDBTransfer::LoadMeasData(m_pHistDBMeasManage, str_path.c_str(), true))
    {
        delete m_pHistDBMeasManage;
        m_pHistDBMeasManage = nullptr;
        return nullptr;
    }
    m_pHistDBInterface = new UDBInterface(m_pHistDBMeasManage);
    return m_pHistDBInterface;
}

void UMeasReportDataPackImpl::StartHistoryThreads()
{
    // Cleared once for the whole report: a stop asked for while one exam
    // is walked also stops the exams after it.
    m_pRptDataMng->SetDataThreadStopFlag(false);
    for (int32_t n_exam : GetHistExamIndexes())
    {
        // The series index picks out the exam being reported. Its store is the backup pair, which
        // OpenHistExamStore does not touch, while the other exams take turns in the m_pHist pair.
        UDBInterface* p_store =
            n_exam == m_pRptDataMng->GetSeriesIndex() ? m_pBackupDBInterface : OpenHistExamStore(n_exam);
        if (p_store == nullptr)
            continue;
        auto* p_thread = new UWorksheetDataCollectThread();
        p_thread->m_pRptDataMng = m_pRptDataMng;
        p_thread->m_pParser = new UParseHasHistReportTemplate(m_pRptDataMng, p_store, n_exam);
        // The thread joins the vector before it is started, so the destructor frees it even when
        // Start fails.
        m_vtHistThreads.push_back(p_thread);
        if (!p_thread->Start("UParseHistReportTemplate", 0))
        {
            USysLog::Instance()->Error(kPackLogger, UStrLogItem("history walk thread not started"));
            continue;
        }
        // One exam at a time: the next store replaces this one.
        while (!p_thread->IsFinish())
            UThread::Sleep(kPollMilliseconds);
    }
    UDBInterface* p_live = m_pRptDataMng->GetDBInterface();
    if (p_live == nullptr)
    {
        NotifyEndNode();
        return;
    }
    UParseReportTemplate notifier(m_pRptDataMng, p_live);
    MergeHistoryData(notifier);
}

void UMeasReportDataPackImpl::MergeHistoryData(UParseReportTemplate& notifier)
{
    if (m_vtHistThreads.empty())
    {
        NotifyEndNode();
        return;
    }
    UMeasReportData merged;
    merged.SetNodeType(UMeasReportData::s_nGroupNode);
    for (;;)
    {
        size_t n_finished = 0;
        // Counts the finished threads from the front. A thread whose Start failed is not running
        // and counts too, or the wait would not end. With three threads and the second still
        // walking, the count is 1, so the loop sleeps and counts again.
        while (n_finished < m_vtHistThreads.size() &&
               (m_vtHistThreads[n_finished]->IsFinish() || !m_vtHistThreads[n_finished]->IsRunning()))
            ++n_finished;
        if (n_finished == m_vtHistThreads.size())
            break;
        UThread::Sleep(kPollMilliseconds);
    }
    for (UWorksheetDataCollectThread* p_thread : m_vtHistThreads)
    {
        UMeasReportData* p_root = p_thread->m_pParser != nullptr ? p_thread->m_pParser->GetHistReportData() : nullptr;
        if (p_root == nullptr)
            continue;
        merged.SetMeasItemType(kHistMergedKind);
        for (UMeasReportData* p_hist : p_root->GetSubItemList())
        {
            // The first node with a given id is lent to the merged tree, and later ones are merged
            // against it. If two exams both hold id 7, the first exam's node stays in place and
            // the second's goes through MergeHistNode.
            if (merged.GetSubItemById(p_hist->GetMeasId()) != nullptr)
                MergeHistNode(&merged, p_hist);
            else
                merged.AddSubItem(p_hist);
        }
    }
    notifier.NotifyReportData(&merged);
    notifier.NotifyDiagnosis(m_pRptDataMng->GetCurReportTemplate(), m_pRptDataMng->GetDBInterface());
    NotifyEndNode();
    // The sub-nodes belong to the history walks' trees.
    merged.EmptySubItemList();
}

void UMeasReportDataPackImpl::MergeHistNode(UMeasReportData* p_merged, UMeasReportData* p_hist)
{
    if (p_merged == nullptr || p_hist == nullptr)
    {
        UException::Assert("p_sub_data", "", __FILE__, __LINE__);
        return;
    }
    // The children are placed one at a time under their own qualifier; the search starts at the
    // merged root and follows their parent id.
    for (UMeasReportData* p_child : p_hist->GetSubItemList())
        MergeHistSubData(p_merged, p_child, p_child->GetQualifier());
    // An item without children carries its values itself, so they are filed at the merged node of
    // the same id without comparing qualifiers.
    if (p_hist->GetCountOfSubItems() == 0)
    {
        if (UMeasReportData* p_own = p_merged->GetSubItemById(p_hist->GetMeasId()))
            FileHistValues(p_own, p_hist->GetMeasReportIndexData());
    }
}

// Looks for the leaf that matches the exam's node. Past the null check only a leaf can refuse, by
// its qualifier; a node with children returns true, because either a child accepted or a copy was
// added to it.
bool UMeasReportDataPackImpl::MergeHistSubData(UMeasReportData* p_node, UMeasReportData* p_hist,
                                               const std::string& str_qualifier)
{
    if (p_node == nullptr || p_hist == nullptr)
    {
        UException::Assert("p_subsrc_data", "", __FILE__, __LINE__);
        return false;
    }
    if (p_node->GetCountOfSubItems() == 0)
    {
        // False tells the caller to go on to its next child; if none accepts, the caller attaches
        // a copy instead.
        if (p_node->GetQualifier() != str_qualifier)
            return false;
        FileHistValues(p_node, p_hist->GetMeasReportIndexData());
        return true;
    }
    // Every child the exam's node belongs under is offered its values; the
    // one of the same qualifier takes them.
    bool b_taken = false;
    // A node without values of its own has nothing to file, so it skips the search and is attached
    // as a copy.
    if (!p_hist->GetMeasReportIndexData().empty())
    {
        for (UMeasReportData* p_child : p_node->GetSubItemList())
        {
            if (p_child->GetMeasId() == p_hist->GetParentId())
                b_taken = MergeHistSubData(p_child, p_hist, str_qualifier) || b_taken;
        }
    }
    if (!b_taken)
    {
        // A node only this exam has: a copy joins the tree, so that each
        // walk deletes only its own nodes.
        UMeasReportData* p_copy = CloneTree(p_hist);
        p_copy->SetParent(p_node);
        p_node->AddSubItem(p_copy);
    }
    return true;
}
