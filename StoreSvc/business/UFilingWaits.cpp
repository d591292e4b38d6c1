/*
 * Keeps the work that cannot be finished yet and says when to try it again: filings waiting for an
 * image's lock or for resources, files still to be removed, and landing folders still to be
 * recovered. Each entry carries a due time on the retry clock, and NextDue gives the earliest, so
 * the caller knows when to come back. The passes pop an entry from the front and either hand it
 * over, drop it or push it to the back again. The lists are touched without locking, so calls must
 * come one at a time.
 */
#include "UFilingWaits.h"

#include "UArchiveToolLog.h"
#include "UImageFilingLock.h"
#include "UProgressNotity.h"
#include "UReceivedFileKeeper.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace
{
// The back-off after `tries` tries that failed: 2, 4, 8 ... 64 s.
std::chrono::milliseconds BackOffAfter(int tries)
{
    // The shift stops at 6 so that a long row of failures cannot overflow it. With a first step of
    // 2 s, 1 try gives 4 s, 5 tries give 64 s, and 6 tries give 128 s, which the cap cuts to 64 s.
    return std::min<std::chrono::milliseconds>(UFilingWaits::kFirstBackOff * (1LL << std::min(tries, 6)),
                                               UFilingWaits::kLongestBackOff);
}
} // namespace

// Stays at TimePoint::max() when nothing waits, so a caller must not add to the result unchecked.
URetryClock::TimePoint UFilingWaits::NextDue() const
{
    URetryClock::TimePoint due = URetryClock::TimePoint::max();
    for (const auto* list : {&m_ForImage, &m_TasksForImage, &m_ForResources})
        for (const Waiting& one : *list)
            due = std::min(due, one.kept.due);
    for (const Recovery& recovery : m_Recoveries)
        due = std::min(due, recovery.due);
    for (const Removal& removal : m_Removals)
        due = std::min(due, removal.due);
    // The lock files this process's filings could not remove go on the same
    // back-off.
    return std::min(due, UImageFilingLock::LeftLocksDue());
}

void UFilingWaits::RemoveLater(const std::string& path)
{
    // lstat looks at the name itself, not at what a symbolic link leads to. A path that cannot be
    // looked at is not queued.
    struct stat st = {};
    if (::lstat(path.c_str(), &st) != 0)
        return;
    Removal removal;
    removal.path = path;
    // Device and inode tell this file from another that later takes the same name; RemoveWhatIsDue
    // gives up the entry when they differ.
    removal.device = static_cast<unsigned long long>(st.st_dev);
    removal.inode = static_cast<unsigned long long>(st.st_ino);
    // The first wait is set here directly, so counting it as one try makes the next wait 4 s, not
    // 2 s again.
    removal.tries = 1;
    removal.due = URetryClock::Now() + kFirstBackOff;
    m_Removals.push_back(std::move(removal));
}

void UFilingWaits::RemoveWhatIsDue()
{
    UImageFilingLock::RemoveLeftLocks();
    const URetryClock::TimePoint now = URetryClock::Now();
    // The count is taken before the loop, so an entry pushed back is not met again in the same
    // pass.
    for (std::size_t n = m_Removals.size(); n > 0; --n)
    {
        Removal removal = std::move(m_Removals.front());
        m_Removals.pop_front();
        if (removal.due > now)
        {
            m_Removals.push_back(std::move(removal));
            continue;
        }
        struct stat st = {};
        const bool same = ::lstat(removal.path.c_str(), &st) == 0 &&
                          static_cast<unsigned long long>(st.st_dev) == removal.device &&
                          static_cast<unsigned long long>(st.st_ino) == removal.inode;
        // The entry ends when the name is gone, leads to another file, or Filed reports success;
        // otherwise it waits for a longer step.
        if (!same || UReceivedFileKeeper::Filed(removal.path))
            continue;
        removal.due = now + BackOffAfter(removal.tries);
        ++removal.tries;
        m_Removals.push_back(std::move(removal));
    }
}

void UFilingWaits::RecoverLater(const std::string& landing, const std::string& why)
{
    // One entry for each landing folder: a second request changes neither the due time nor the
    // tries of the first, and is not logged.
    for (const Recovery& recovery : m_Recoveries)
        if (recovery.landing == landing)
            return;
    Recovery recovery;
    recovery.landing = landing;
    recovery.tries = 1;
    recovery.due = URetryClock::Now() + kFirstBackOff;
    UArchiveToolLog::RecoveryIncomplete(landing.c_str(), why.c_str(),
                                        std::chrono::duration_cast<std::chrono::seconds>(kFirstBackOff).count());
    m_Recoveries.push_back(std::move(recovery));
}

void UFilingWaits::TakeRecoveriesDue(const std::function<bool(const std::string&, std::string&)>& recover)
{
    const URetryClock::TimePoint now = URetryClock::Now();
    for (std::size_t n = m_Recoveries.size(); n > 0; --n)
    {
        Recovery recovery = std::move(m_Recoveries.front());
        m_Recoveries.pop_front();
        if (recovery.due > now)
        {
            m_Recoveries.push_back(std::move(recovery));
            continue;
        }
        std::string why;
        bool whole = false;
        try
        {
            whole = recover(recovery.landing, why);
        }
        catch (...)
        {
            // Not done: it is due again after the back-off's first step.
            recovery.due = now + kFirstBackOff;
            // The entry was already popped, so it has to go back before the exception leaves, or
            // the folder would be forgotten. Entries not yet reached are still in the list.
            m_Recoveries.push_back(std::move(recovery));
            throw;
        }
        if (whole)
        {
            UArchiveToolLog::RecoveredAfterWaiting(recovery.landing.c_str());
            continue;
        }
        recovery.due = now + BackOffAfter(recovery.tries);
        ++recovery.tries;
        m_Recoveries.push_back(std::move(recovery));
    }
}

// Settles whether an entry can wait. A received file is put back first and its source becomes the
// path PutBack returns, while a task keeps its source. On false the notify has been told of the
// end, and the caller must not queue the entry.
bool UFilingWaits::Stays(Waiting& one)
{
    if (!one.kept.task)
        one.source = UReceivedFileKeeper::PutBack(one.source);
    if (!one.source.empty())
        return true;
    if (one.notify != nullptr)
        one.notify->OnFinished(0, 0, 0, 0, true);
    return false;
}

void UFilingWaits::WaitForImage(Waiting one, const std::string& uid)
{
    one.kept.uid = uid;
    if (!Stays(one))
        return;
    one.kept.due = URetryClock::Now() + kImageLookInterval;
    // Comes after Stays, so that the log names the path the file now waits under.
    if (!one.kept.saidImage)
        UArchiveToolLog::WaitsForItsImage(one.source.c_str(), one.kept.uid.c_str());
    one.kept.saidImage = true;
    (one.kept.task ? m_TasksForImage : m_ForImage).push_back(std::move(one));
}

void UFilingWaits::WaitForResources(Waiting one, const std::string& why, bool forRoom)
{
    if (!Stays(one))
        return;
    // Uses the count before raising it: 0 gives 2 s, the next wait 4 s. Both kinds of want share
    // the count, so a change from memory to disk room does not restart the back-off.
    const auto backOff = BackOffAfter(one.kept.shortTries);
    ++one.kept.shortTries;
    one.kept.due = URetryClock::Now() + backOff;
    one.kept.forRoom = forRoom;
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(backOff).count();
    // Said once for each kind of want: a file that waited for memory and
    // then finds the disk full says that too.
    if (forRoom && !one.kept.saidRoom)
        UArchiveToolLog::WaitsForRoom(one.source.c_str(), why.c_str(), seconds);
    else if (!forRoom && !one.kept.saidResources)
        UArchiveToolLog::WaitsForResources(one.source.c_str(), why.c_str(), seconds);
    (forRoom ? one.kept.saidRoom : one.kept.saidResources) = true;
    m_ForResources.push_back(std::move(one));
}

int UFilingWaits::WaitingForRoom() const
{
    int count = 0;
    for (const Waiting& one : m_ForResources)
        count += one.kept.forRoom && !one.kept.task ? 1 : 0;
    return count;
}

bool UFilingWaits::Holds(const std::string& path) const
{
    // Compares file names only, since putting a file back or beginning its filing can change its
    // path: "/a/x" matches a waiting "/b/x".
    const std::string name = std::filesystem::path(path).filename().string();
    for (const auto* list : {&m_ForImage, &m_TasksForImage, &m_ForResources})
        for (const Waiting& one : *list)
            if (!one.kept.task && std::filesystem::path(one.source).filename() == name)
                return true;
    return false;
}

void UFilingWaits::HandOver(Waiting&& one, const std::function<void(Waiting&&)>& file)
{
    try
    {
        file(std::move(one));
    }
    catch (...)
    {
        // Not taken over: a received file waits in ".filing" again.
        if (!one.source.empty() && (one.kept.task || Stays(one)))
        {
            one.kept.due = URetryClock::Now() + kFirstBackOff;
            (one.kept.task ? m_TasksForImage : m_ForResources).push_back(std::move(one));
        }
        throw;
    }
}

void UFilingWaits::TakeReady(const std::string& archiveFolder, bool syncFolders, const std::function<bool()>& room,
                             const std::function<void(Waiting&&)>& file)
{
    RemoveWhatIsDue();
    const URetryClock::TimePoint now = URetryClock::Now();
    const auto tryAgain = [&](Waiting&& one) {
        // Must come before the hand-over, which passes on the path BeginFiling returns.
        if (one.kept.again)
            one.source = UReceivedFileKeeper::BeginFiling(one.source, syncFolders);
        HandOver(std::move(one), file);
    };
    // Each is looked at once: one handed over may wait again, behind them.
    for (std::size_t n = m_ForImage.size(); n > 0 && room(); --n)
    {
        Waiting one = std::move(m_ForImage.front());
        m_ForImage.pop_front();
        // The lock alone decides here; the due time only tells NextDue when to look again.
        if (!UImageFilingLock::IsHeld(archiveFolder, one.kept.uid))
        {
            tryAgain(std::move(one));
            continue;
        }
        one.kept.due = now + kImageLookInterval;
        m_ForImage.push_back(std::move(one));
    }
    // Counted after the first loop, so this includes entries that loop sent here; their due time
    // lies after `now`, and they are just passed to the back.
    for (std::size_t n = m_ForResources.size(); n > 0 && room(); --n)
    {
        Waiting one = std::move(m_ForResources.front());
        m_ForResources.pop_front();
        if (one.kept.due <= now)
            tryAgain(std::move(one));
        else
            m_ForResources.push_back(std::move(one));
    }
}

// Unlike TakeReady, this asks for no room and begins no filing; tasks waiting for resources are
// taken there, not here.
void UFilingWaits::TakeTasksReady(const std::string& archiveFolder, const std::function<void(Waiting&&)>& file)
{
    for (std::size_t n = m_TasksForImage.size(); n > 0; --n)
    {
        Waiting one = std::move(m_TasksForImage.front());
        m_TasksForImage.pop_front();
        if (!UImageFilingLock::IsHeld(archiveFolder, one.kept.uid))
            HandOver(std::move(one), file);
        else
        {
            one.kept.due = URetryClock::Now() + kImageLookInterval;
            m_TasksForImage.push_back(std::move(one));
        }
    }
}

// Only logs: the lists and files stay as they are, received files lying where Stays put them.
void UFilingWaits::LeaveForNextStart() const
{
    for (const auto* list : {&m_ForImage, &m_ForResources})
        for (const Waiting& one : *list)
            UArchiveToolLog::LeftWaiting(one.source.c_str());
}

void UFilingWaits::Filed(const Waiting& one)
{
    // The flags travel with the entry through each wait, so the closing message appears only for a
    // file whose waiting was logged.
    if (one.kept.saidImage || one.kept.saidResources || one.kept.saidRoom)
        UArchiveToolLog::FiledAfterWaiting(one.source.c_str());
}
