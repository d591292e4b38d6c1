/*
 * Passes a job's news to the registered notifies, one round at a time. m_TellLock is held through
 * the calls and m_ListLock only while the list is touched, so a notify may register another from
 * within its own call.
 */
#include "DcmNotifyList.h"

#include "DcmInfoNotify.h"
#include "DcmJobInfo.h"

void DcmNotifyList::Register(DcmFrmDataStruct::DcmInfoNotify* notify, int interest)
{
    std::lock_guard<std::mutex> lock(m_ListLock);
    for (auto& entry : m_Notifies)
    {
        if (entry.first == notify)
        {
            entry.second = interest;
            return;
        }
    }
    m_Notifies.emplace_back(notify, interest);
}

void DcmNotifyList::Tell(DcmFrmDataStruct::DcmJobInfo& info)
{
    std::lock_guard<std::mutex> tell(m_TellLock);
    if (m_bClosed)
        return;
    // Works on a copy: a registration made during the round counts from the next one.
    std::vector<std::pair<DcmFrmDataStruct::DcmInfoNotify*, int>> notifies;
    {
        std::lock_guard<std::mutex> lock(m_ListLock);
        notifies = m_Notifies;
    }
    for (const auto& entry : notifies)
    {
        if (entry.second == DcmFrmDataStruct::DcmJobInfo::kInterestAll || entry.second == info.GetNotifyInfoInterest())
            entry.first->Notify(&info);
    }
}

// Must not be called from a notify of this list, whose own round holds m_TellLock: it would wait
// for itself.
void DcmNotifyList::Close()
{
    std::lock_guard<std::mutex> tell(m_TellLock);
    m_bClosed = true;
}
