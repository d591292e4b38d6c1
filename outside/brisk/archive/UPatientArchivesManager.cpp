/*
 * Hands out open patient archives and closes each one when its last holder gives it back. One map
 * counts the holders of both kinds: an archive opened for a single caller starts at 1, while the
 * shared host archive gains one per request. Callers return either kind through ReleaseArchive and
 * must not delete it themselves.
 */
#include "UPatientArchivesManager.h"

#include "UException.h"
#include "UPatientArchives.h"
#include "UPatientArchivesConfigure.h"

#include <memory>

UPatientArchivesManager* UPatientArchivesManager::GetInstance()
{
    // Never destroyed: an archive still held when the process ends would
    // otherwise be closed after the log and the database layer it uses.
    static UPatientArchivesManager* instance = new UPatientArchivesManager();
    return instance;
}

UPatientArchivesManager::UPatientArchivesManager() : m_pHostArchive(nullptr) {}

UPatientArchivesManager::~UPatientArchivesManager()
{
    for (auto& held : m_mapHolders)
        delete held.first;
}

UPatientArchives* UPatientArchivesManager::OpenPatientArchive(const char* db_folder, UPatientArchivesCreator* creator,
                                                              bool create, UInfoHandlerStrategy* strategy,
                                                              UCallFailure* why)
{
    if (why != nullptr)
        *why = UCallFailure();
    if (creator != nullptr) {
        ZUF_ASSERT_MSG(creator == nullptr, "archives of another class are not made");
        return nullptr;
    }
    // Only null selects the configured folder; an empty string is passed on as given.
    const char* folder =
        db_folder != nullptr ? db_folder : UPatientArchivesConfigure::GetInstance()->GetPatientDBPath();
    auto archive = std::make_unique<UPatientArchives>(folder, create, strategy);
    if (!archive->IsOpen()) {
        if (why != nullptr)
            *why = archive->OpenFailure();
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(m_Lock);
    // Counted while the unique_ptr still owns it, so a throwing insertion closes the archive
    // instead of leaking it.
    m_mapHolders[archive.get()] = 1;
    return archive.release();
}

UPatientArchives* UPatientArchivesManager::GetHostArchive(UInfoHandlerStrategy* strategy)
{
    // Held during the opening too, so that two first callers cannot each open a host archive. The
    // strategy counts only for the call that opens it.
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_pHostArchive == nullptr) {
        auto archive = std::make_unique<UPatientArchives>(UPatientArchivesConfigure::GetInstance()->GetPatientDBPath(),
                                                          true, strategy);
        if (!archive->IsOpen())
            return nullptr;
        m_pHostArchive = archive.release();
        m_mapHolders[m_pHostArchive] = 0;
    }
    ++m_mapHolders[m_pHostArchive];
    return m_pHostArchive;
}

void UPatientArchivesManager::ReleaseArchive(UPatientArchives* archive)
{
    std::unique_ptr<UPatientArchives> closing;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        auto held = m_mapHolders.find(archive);
        if (held == m_mapHolders.end()) {
            ZUF_ASSERT_MSG(archive == nullptr, "an archive that was not handed out");
            return;
        }
        // With two holders the first release leaves 1 and returns; the second reaches 0 and goes
        // on to close.
        if (--held->second > 0)
            return;
        m_mapHolders.erase(held);
        // Forgotten under the same lock, so the next GetHostArchive opens a new archive rather
        // than handing out the closing one.
        if (archive == m_pHostArchive)
            m_pHostArchive = nullptr;
        closing.reset(archive);
    }
    // Closed outside the lock: a closing connection may wait for its files.
}
