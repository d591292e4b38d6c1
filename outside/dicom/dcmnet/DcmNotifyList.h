#pragma once

#include <mutex>
#include <utility>
#include <vector>

namespace DcmFrmDataStruct
{
class DcmInfoNotify;
class DcmJobInfo;
} // namespace DcmFrmDataStruct

// The notifies of one transaction and their interests. Notifications go out
// one at a time; after Close none does, and Close waits for the one in
// progress, so the notifies may be deleted once it returns.
class DcmNotifyList
{
public:
    // A notify already listed gets the new interest.
    void Register(DcmFrmDataStruct::DcmInfoNotify* notify, int interest);
    // Tells every notify whose interest is the news' or -1.
    void Tell(DcmFrmDataStruct::DcmJobInfo& info);
    void Close();

private:
    std::mutex m_TellLock; // held through a notification
    bool m_bClosed = false;
    std::mutex m_ListLock; // registrations, taken briefly
    std::vector<std::pair<DcmFrmDataStruct::DcmInfoNotify*, int>> m_Notifies;
};
