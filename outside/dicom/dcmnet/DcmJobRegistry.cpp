/*
 * Keeps the transactions by ID and takes each through creation, configuration, start and end.
 * Configuring stores the settings and any accepted socket, starting builds the job for the
 * configured kind, and ending removes the entry before it stops the job. m_Lock guards the map and
 * what the entries hold, but jobs are ended and general jobs told outside it, since their threads
 * or notifies may call back into the registry. Entries and jobs are shared, so one still in use
 * outlives its removal from the map.
 */
#include "DcmJobRegistry.h"

#include "DcmAcceptedSocket.h"
#include "DcmAssociationJob.h"
#include "DcmGeneralJob.h"
#include "DcmID.h"
#include "DcmLocalConfig.h"
#include "DcmNotifyList.h"
#include "DcmStorageJob.h"

#include <vector>

// One transaction. The job is set only after its Start succeeded, so a non-null job means a
// started transaction.
struct DcmJobRegistry::Entry
{
    DcmFrmDataStruct::DcmID id;
    std::shared_ptr<DcmNotifyList> notifies = std::make_shared<DcmNotifyList>();
    bool configured = false;
    DcmFrmDataStruct::DcmLocalConfig config;
    std::unique_ptr<DcmAcceptedSocket> socket;
    std::shared_ptr<DcmJob> job;
};

namespace
{
// The accepted socket of a config, taken over; null for any other socket,
// which stays with the caller.
std::unique_ptr<DcmAcceptedSocket> TakeSocket(const DcmFrmDataStruct::DcmLocalConfig& config)
{
    return std::unique_ptr<DcmAcceptedSocket>(dynamic_cast<DcmAcceptedSocket*>(config.pSocket));
}
} // namespace

DcmJobRegistry::DcmJobRegistry() = default;

DcmJobRegistry::~DcmJobRegistry()
{
    // Jobs still running at exit: their threads end before the process does.
    std::map<uint64_t, std::shared_ptr<Entry>> entries;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Swapped out so that the jobs' threads can still take the lock while End waits for them.
        entries.swap(m_Entries);
    }
    for (auto& [value, entry] : entries)
    {
        if (entry->job)
            entry->job->End();
        entry->notifies->Close();
    }
}

DcmJobRegistry& DcmJobRegistry::Instance()
{
    static DcmJobRegistry registry;
    return registry;
}

bool DcmJobRegistry::CreateTransaction(DcmFrmDataStruct::DcmID& id)
{
    auto entry = std::make_shared<Entry>();
    std::lock_guard<std::mutex> lock(m_Lock);
    // IDs count up from 1 and are not reused, so the ID of an ended transaction finds nothing.
    entry->id = DcmFrmDataStruct::DcmID(m_nNextID++);
    m_Entries.emplace(entry->id.GetValue(), entry);
    id = entry->id;
    return true;
}

bool DcmJobRegistry::ConfigTransaction(const DcmFrmDataStruct::DcmID& id, const DcmFrmDataStruct::DcmLocalConfig& config)
{
    // Taken before the checks: an accepted socket is deleted even when the call returns false, so
    // the caller must not use it afterwards. Declared ahead of the lock, it is then deleted after
    // the lock is released.
    std::unique_ptr<DcmAcceptedSocket> socket = TakeSocket(config);
    std::lock_guard<std::mutex> lock(m_Lock);
    auto found = m_Entries.find(id.GetValue());
    if (!id.IsValid() || found == m_Entries.end() || found->second->job)
        return false;
    Entry& entry = *found->second;
    // Only an association job is given the socket; for any other kind it is deleted here.
    if (config.nJobKind != DcmFrmDataStruct::DcmLocalConfig::kJobAssociation)
        socket.reset();
    entry.config = config;
    // The entry owns an accepted socket through its own pointer, so the stored settings keep no
    // raw one that could dangle.
    entry.config.pSocket = nullptr;
    entry.socket = std::move(socket);
    entry.configured = true;
    return true;
}

bool DcmJobRegistry::StartTransaction(const DcmFrmDataStruct::DcmID& id)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    auto found = m_Entries.find(id.GetValue());
    if (!id.IsValid() || found == m_Entries.end() || !found->second->configured || found->second->job)
        return false;
    Entry& entry = *found->second;
    std::shared_ptr<DcmJob> job;
    switch (entry.config.nJobKind)
    {
    case DcmFrmDataStruct::DcmLocalConfig::kJobGeneral:
        job = std::make_shared<DcmGeneralJob>(entry.id, entry.config, entry.notifies);
        break;
    case DcmFrmDataStruct::DcmLocalConfig::kJobStorageSCP:
        // One storage job at a time, which lets RunningStorage return the first it finds. One
        // being ended no longer counts, as its entry has already left the map.
        for (const auto& [value, other] : m_Entries)
            if (other->job && other->job->GetKind() == DcmFrmDataStruct::DcmLocalConfig::kJobStorageSCP)
                return false;
        job = std::make_shared<DcmStorageJob>(entry.id, entry.config, entry.notifies);
        break;
    case DcmFrmDataStruct::DcmLocalConfig::kJobAssociation:
        if (!entry.socket)
            return false;
        job = std::make_shared<DcmAssociationJob>(entry.id, entry.config, entry.notifies, std::move(entry.socket));
        break;
    default:
        return false;
    }
    // Runs under m_Lock, so a job's Start must not call the registry on this thread or it would
    // deadlock. A job that fails to start is dropped and the transaction stays unstarted.
    if (!job->Start())
        return false;
    entry.job = std::move(job);
    return true;
}

bool DcmJobRegistry::EndTransaction(const DcmFrmDataStruct::DcmID& id)
{
    std::shared_ptr<Entry> entry;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        auto found = m_Entries.find(id.GetValue());
        if (!id.IsValid() || found == m_Entries.end())
            return false;
        entry = found->second;
        // Removed before the job is stopped, so of two calls with the same ID only one ends it and
        // the other returns false.
        m_Entries.erase(found);
    }
    // Outside the lock: a job's threads use the registry until they end.
    if (entry->job)
        entry->job->End();
    // Closed once the job has ended; after this the caller may delete its notifies.
    entry->notifies->Close();
    entry->socket.reset();
    return true;
}

bool DcmJobRegistry::RegisterNotify(const DcmFrmDataStruct::DcmID& id, DcmFrmDataStruct::DcmInfoNotify* notify,
                                    int interest)
{
    if (notify == nullptr)
        return false;
    // The shared pointer keeps the list alive should the transaction end between the lookup and
    // the registration.
    std::shared_ptr<DcmNotifyList> notifies;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        auto found = m_Entries.find(id.GetValue());
        if (!id.IsValid() || found == m_Entries.end())
            return false;
        notifies = found->second->notifies;
    }
    notifies->Register(notify, interest);
    return true;
}

std::shared_ptr<DcmStorageJob> DcmJobRegistry::RunningStorage()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    for (const auto& [value, entry] : m_Entries)
        if (entry->job && entry->job->GetKind() == DcmFrmDataStruct::DcmLocalConfig::kJobStorageSCP)
            return std::static_pointer_cast<DcmStorageJob>(entry->job);
    // The cast above relies on StartTransaction, which makes a DcmStorageJob for this kind only.
    return nullptr;
}

void DcmJobRegistry::TellAccepted()
{
    // Collected under the lock and told outside it, so that a notify can create and start
    // transactions from its call. A job ended in between has a closed list, and its news is
    // dropped.
    std::vector<std::shared_ptr<DcmJob>> general;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        for (const auto& [value, entry] : m_Entries)
            if (entry->job && entry->job->GetKind() == DcmFrmDataStruct::DcmLocalConfig::kJobGeneral)
                general.push_back(entry->job);
    }
    for (const auto& job : general)
        static_cast<DcmGeneralJob*>(job.get())->TellAccepted();
}

size_t DcmJobRegistry::GetTransactionCount()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Entries.size();
}
