#include "UTaskInfoChangeListMng.h"

#include "UException.h"
#include "UTaskInfo.h"
#include "UTaskItemInfoTool.h"
#include "UTaskXMLParser.h"

#include <algorithm>

namespace
{
class Hold
{
public:
    explicit Hold(ULock& lock) : m_Lock(lock) { m_Lock.Lock(); }
    ~Hold() { m_Lock.Unlock(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    ULock& m_Lock;
};

bool OnShowLayer(UTaskInfo* info)
{
    return UTaskXMLParser::GetInstance()->GetShowLayerByTaskType(info->GetInfoType()) == info->GetLayerInfo();
}

void Toggle(std::vector<int>& list, int id, bool present)
{
    auto it = std::find(list.begin(), list.end(), id);
    if (present && it == list.end())
        list.push_back(id);
    else if (!present && it != list.end())
        list.erase(it);
}
} // namespace

UTaskInfoChangeListMng* UTaskInfoChangeListMng::m_pTaskInfoChangeListMng = nullptr;

ULock& UTaskInfoChangeListMng::m_InfoListLock()
{
    static ULock lock;
    return lock;
}

UTaskInfoChangeListMng* UTaskInfoChangeListMng::GetInstance()
{
    if (!m_pTaskInfoChangeListMng)
        m_pTaskInfoChangeListMng = new UTaskInfoChangeListMng();
    return m_pTaskInfoChangeListMng;
}

void UTaskInfoChangeListMng::ReleaseInstance()
{
    delete m_pTaskInfoChangeListMng;
    m_pTaskInfoChangeListMng = nullptr;
}

UTaskInfoChangeListMng::~UTaskInfoChangeListMng()
{
    Hold hold(m_InfoListLock());
    for (auto& entry : m_mapDetail)
        delete entry.second;
    m_mapDetail.clear();
}

void UTaskInfoChangeListMng::UpdateTree(UTaskObject*) {}
void UTaskInfoChangeListMng::UpdateList(ENUM_UTASKMNG_STATE) {}

void UTaskInfoChangeListMng::Update(int taskId, std::vector<TASK_COLUMN_INFO>& columns)
{
    Hold hold(m_InfoListLock());
    InsertTaskInfoChange(taskId, columns);
}

void UTaskInfoChangeListMng::Update(UTaskInfo* info)
{
    if (!info || !OnShowLayer(info))
        return;
    Hold hold(m_InfoListLock());
    const long long id = info->GetTaskID();
    std::vector<TASK_COLUMN_INFO> columns;
    auto stored = m_mapDetail.find(id);
    if (stored == m_mapDetail.end())
        UTaskItemInfoTool::GetTaskInfoForUpdate(info, columns);
    else
        UTaskItemInfoTool::GetTaskInfoChangeForUpdate(info, stored->second, columns);
    InsertTaskInfoChange(id, columns);
    UpdateTaskDetailInfoList(info);
    UpdateTaskProp(info);
}

void UTaskInfoChangeListMng::InsertTaskInfoChange(long long taskId, std::vector<TASK_COLUMN_INFO>& columns)
{
    Hold hold(m_InfoListLock());
    auto entry = m_mapChange.find(taskId);
    if (entry == m_mapChange.end())
    {
        m_mapChange[taskId] = columns;
        return;
    }
    for (const TASK_COLUMN_INFO& c : columns)
    {
        auto same = std::find_if(entry->second.begin(), entry->second.end(),
                                 [&c](const TASK_COLUMN_INFO& s) { return s.m_eItemID == c.m_eItemID; });
        if (same != entry->second.end())
        {
            same->m_strText = c.m_strText;
            same->m_nValue = c.m_nValue;
        }
        else
        {
            entry->second.push_back(c);
        }
    }
}

void UTaskInfoChangeListMng::UpdateTaskDetailInfoList(UTaskInfo* info)
{
    Hold hold(m_InfoListLock());
    const long long id = info->GetTaskID();
    auto stored = m_mapDetail.find(id);
    if (stored != m_mapDetail.end())
    {
        delete stored->second;
        m_mapDetail.erase(stored);
    }
    if (info->GetTaskState() != UTASK_CANCELED)
        m_mapDetail[id] = info->Clone();
}

void UTaskInfoChangeListMng::UpdateTaskProp(UTaskInfo* info)
{
    Hold hold(m_InfoListLock());
    const int id = info->GetTaskID();
    Toggle(m_vecUnableCancel, id, !info->GetCanCancel());
    Toggle(m_vecUnableRetry, id, !(info->GetCanRetry() && info->GetTaskState() == UTASK_FAILED));
}

void UTaskInfoChangeListMng::UpdateTaskProp(int taskId, bool, bool)
{
    Hold hold(m_InfoListLock());
    auto stored = m_mapDetail.find(taskId);
    if (stored == m_mapDetail.end() || !OnShowLayer(stored->second))
        return;
    m_mapProp[taskId] = TASK_PROP_INFO{CanCancel(taskId), CanRetry(taskId)};
}

bool UTaskInfoChangeListMng::CanCancel(int taskId)
{
    Hold hold(m_InfoListLock());
    auto stored = m_mapDetail.find(taskId);
    return stored != m_mapDetail.end() && stored->second->GetCanCancel();
}

bool UTaskInfoChangeListMng::CanRetry(int taskId)
{
    Hold hold(m_InfoListLock());
    auto stored = m_mapDetail.find(taskId);
    return stored != m_mapDetail.end() && stored->second->GetTaskState() == UTASK_FAILED &&
           stored->second->GetCanRetry();
}

void UTaskInfoChangeListMng::ClearTaskInfo(long long taskId)
{
    Hold hold(m_InfoListLock());
    m_mapChange.erase(taskId);
}

void UTaskInfoChangeListMng::ClearTaskInfoChangeList()
{
    Hold hold(m_InfoListLock());
    m_mapChange.clear();
}

void UTaskInfoChangeListMng::CloneTaskInfoForShow(std::vector<UTaskInfo*>& out)
{
    out.clear();
    {
        Hold hold(m_InfoListLock());
        for (auto& entry : m_mapDetail)
        {
            UTaskInfo* p_info = entry.second;
            ZUF_ASSERT(p_info);
            if (p_info && OnShowLayer(p_info))
                out.push_back(p_info->Clone());
        }
    }
    std::sort(out.begin(), out.end(), ComboTaskInfoThan());
}

std::vector<UTaskInfo*> UTaskInfoChangeListMng::CloneTaskInfoForUpdate(const std::vector<int>& ids)
{
    std::vector<UTaskInfo*> out;
    for (int id : ids)
        out.push_back(CloneTaskInfoForUpdate(id));
    return out;
}

UTaskInfo* UTaskInfoChangeListMng::CloneTaskInfoForUpdate(int taskId)
{
    Hold hold(m_InfoListLock());
    auto stored = m_mapDetail.find(taskId);
    return stored == m_mapDetail.end() ? nullptr : stored->second->Clone();
}

void UTaskInfoChangeListMng::GetChangeTaskInfo(std::map<long long, std::vector<TASK_COLUMN_INFO>>& out)
{
    Hold hold(m_InfoListLock());
    out = m_mapChange;
    m_mapChange.clear();
}

void UTaskInfoChangeListMng::GetChangeTaskPropInfo(std::map<long long, TASK_PROP_INFO>& out)
{
    Hold hold(m_InfoListLock());
    out = m_mapProp;
    m_mapProp.clear();
}

bool UTaskInfoChangeListMng::GetTaskType(int taskId, std::string& type)
{
    Hold hold(m_InfoListLock());
    auto stored = m_mapDetail.find(taskId);
    if (stored == m_mapDetail.end())
        return false;
    type = stored->second->GetInfoType();
    return true;
}

void UTaskInfoChangeListMng::GetUnableCancelList(std::vector<int>& out)
{
    Hold hold(m_InfoListLock());
    out = m_vecUnableCancel;
}

void UTaskInfoChangeListMng::GetUnableRetryList(std::vector<int>& out)
{
    Hold hold(m_InfoListLock());
    out = m_vecUnableRetry;
}
