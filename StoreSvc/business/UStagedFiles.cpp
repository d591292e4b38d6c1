#include "UStagedFiles.h"

#include "FileBytes.h"
#include "UImageFilingLock.h"
#include "UArchiveToolLog.h"
#include "UThreadStarts.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>

namespace
{
// Added to a target's path to make its temporary file's: mkostemp fills in
// the X's.
constexpr char kTemporarySuffix[] = "~XXXXXX";
constexpr std::size_t kTemporarySuffixLength = sizeof kTemporarySuffix - 1;

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string ParentOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Writes all of `data`; false with errno set (ENOSPC for a write that took
// nothing) and `why` naming the write.
bool WriteAll(int fd, const char* data, std::size_t count, UCallFailure* why, const std::string& path)
{
    while (count > 0)
    {
        const ssize_t n = ::write(fd, data, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            const int error = n < 0 ? errno : ENOSPC;
            if (why != nullptr)
                *why = UCallFailure::OfSystem("write", path, error);
            errno = error;
            return false;
        }
        data += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

// Runs work(0) ... work(count - 1) on a few threads at once. Syncs issued
// together share the device's cache flushes; one after the other, each
// waits for a flush of its own. Where no more threads can be had the work
// runs on those there are, the calling one at least.
void ForEachAtOnce(std::size_t count, const std::function<void(std::size_t)>& work)
{
    constexpr std::size_t kSyncThreads = 16;
    std::atomic<std::size_t> next{0};
    const auto run = [&]() {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    const std::size_t wanted = std::min(count, kSyncThreads);
    std::vector<std::thread> helpers;
    try
    {
        // Room for every helper first: one that started is never dropped.
        helpers.reserve(wanted);
        for (std::size_t t = 1; t < wanted; ++t)
            helpers.push_back(UThreadStarts::Start(UStagedFiles::kSyncThreadPlace, run));
    }
    catch (const std::exception& error)
    {
        UArchiveToolLog::NoThreadFor("syncing filed files", error.what());
    }
    run();
    for (std::thread& helper : helpers)
        helper.join();
}

// Links `source` under a free temporary name of `target` (the form
// mkostemp makes), found by trying: link refuses a name that is taken, so
// no placeholder file has to be made and removed first. False when no name
// was found or the link failed otherwise.
bool LinkUnderTemporaryName(const std::string& source, const std::string& target, std::string& temp)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        unsigned char random[kTemporarySuffixLength - 1];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            return false;
        temp = target + "~";
        for (const unsigned char r : random)
            temp.push_back(kLetters[r % (sizeof kLetters - 1)]);
        if (::link(source.c_str(), temp.c_str()) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Syncs the file or folder at `path`; the failure of the call that failed
// (its open, fsync or close), empty when it was synced.
UCallFailure SyncPath(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return UCallFailure::OfSystem("open", path, errno);
    UCallFailure failure;
    if (::fsync(fd) != 0)
        failure = UCallFailure::OfSystem("fsync", path, errno);
    if (::close(fd) != 0 && !failure.Failed())
        failure = UCallFailure::OfSystem("close", path, errno);
    return failure;
}

// What failed for a set, with the system's words of `error`.
std::string Failed(const std::string& what, int error)
{
    return what + ": " + std::strerror(error);
}
} // namespace

UStagedFiles::UStagedFiles() = default;

UStagedFiles::~UStagedFiles()
{
    Discard();
    m_pLock.reset();
}

void UStagedFiles::Hold(std::unique_ptr<UImageFilingLock> lock)
{
    m_pLock = std::move(lock);
}

void UStagedFiles::AlsoSync(const std::string& path)
{
    if (std::find(m_AlsoSynced.begin(), m_AlsoSynced.end(), path) == m_AlsoSynced.end())
        m_AlsoSynced.push_back(path);
}

void UStagedFiles::MadeFolder(const std::string& folder)
{
    m_MadeFolders.push_back(folder);
}

void UStagedFiles::Keep()
{
    m_Placed.clear();
    m_MadeFolders.clear();
    if (m_pLock != nullptr)
        m_pLock->Settle();
}

bool UStagedFiles::Undo()
{
    Discard();
    bool gone = true;
    for (const std::string& target : m_Placed)
        if (::unlink(target.c_str()) != 0 && errno != ENOENT)
            gone = false;
    m_Placed.clear();
    for (auto folder = m_MadeFolders.rbegin(); folder != m_MadeFolders.rend(); ++folder)
        if (::rmdir(folder->c_str()) != 0 && errno != ENOENT)
            gone = false;
    m_MadeFolders.clear();
    if (gone && m_pLock != nullptr)
        m_pLock->Settle();
    return gone;
}

int UStagedFiles::MakeTemporary(const std::string& target, UCallFailure* why)
{
    std::string temp = target + kTemporarySuffix;
    // mkostemp makes the file 0600: owner-only before its first byte.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd >= 0)
        m_Entries.push_back({target, temp});
    else if (why != nullptr)
    {
        const int error = errno;
        *why = UCallFailure::OfSystem("mkostemp", target + kTemporarySuffix, error);
        errno = error;
    }
    return fd;
}

bool UStagedFiles::Finish(int fd, bool written, UCallFailure* why)
{
    // Why the write failed is the caller's to tell: the removal below keeps
    // the failing call's errno.
    int error = written ? 0 : errno;
    // Write-back starts now, while the next files are made: the sync in
    // PutInPlace then mostly waits for what is on its way already.
    if (written)
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (::close(fd) != 0 && written)
    {
        written = false;
        error = errno;
        if (why != nullptr)
            *why = UCallFailure::OfSystem("close", m_Entries.back().temp, error);
    }
    if (!written)
    {
        ::unlink(m_Entries.back().temp.c_str());
        m_Entries.pop_back();
        errno = error;
    }
    return written;
}

bool UStagedFiles::Add(const std::string& target, std::string_view content, UCallFailure* why)
{
    const int fd = MakeTemporary(target, why);
    return fd >= 0 && Finish(fd, WriteAll(fd, content.data(), content.size(), why, m_Entries.back().temp), why);
}

bool UStagedFiles::AddLinkOrCopy(const std::string& target, const std::string& source, UCallFailure* why)
{
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
    {
        const int error = errno;
        if (why != nullptr)
            *why = UCallFailure::OfSystem("open", source, error);
        errno = error;
        return false;
    }
    // The source linked under a free temporary name; another file system
    // (or a link refused otherwise) makes it a copy.
    std::string temp;
    if (LinkUnderTemporaryName(source, target, temp))
    {
        if (::fchmod(in, 0600) == 0)
        {
            m_Entries.push_back({target, temp});
            // The source need not be synced yet: its write-back starts now
            // as a written file's does.
            ::sync_file_range(in, 0, 0, SYNC_FILE_RANGE_WRITE);
            ::close(in);
            return true;
        }
        ::unlink(temp.c_str());
    }
    const int fd = MakeTemporary(target, why);
    const bool staged =
        fd >= 0 && Finish(fd, CopyDescriptorBytes(in, fd, why, source, m_Entries.back().temp), why);
    const int error = errno;
    ::close(in);
    errno = error;
    return staged;
}

std::string UStagedFiles::TargetNameOf(const std::string& name)
{
    if (name.size() <= kTemporarySuffixLength)
        return {};
    const std::size_t tilde = name.size() - kTemporarySuffixLength;
    if (name[tilde] != '~' || !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(tilde) + 1, name.end(),
                                           IsAsciiLetterOrDigit))
        return {};
    return name.substr(0, tilde);
}

void UStagedFiles::Discard()
{
    for (const Entry& entry : m_Entries)
        ::unlink(entry.temp.c_str());
    m_Entries.clear();
}

std::vector<bool> UStagedFiles::PutInPlace(const std::vector<UStagedFiles*>& sets,
                                            const std::vector<std::string>& moreFolders)
{
    std::vector<bool> placed(sets.size(), true);
    for (UStagedFiles* set : sets)
    {
        set->m_strWhyNotPlaced.clear();
        set->m_FailureNotPlaced = UCallFailure();
    }
    // The first step of a set that failed says why it was not placed.
    const auto fail = [&](std::size_t i, const std::string& what, const UCallFailure& failure) {
        if (placed[i])
        {
            sets[i]->m_strWhyNotPlaced = Failed(what, failure.error);
            sets[i]->m_FailureNotPlaced = failure;
        }
        placed[i] = false;
    };
    // Every file's data first, with what the sets sync beside their files
    // (the notes of their locks, which the sets share a folder of: each path
    // is synced once): a name is only ever given to synced data.
    std::vector<std::pair<std::string, std::vector<std::size_t>>> files;
    std::map<std::string, std::size_t> shared;
    for (std::size_t i = 0; i < sets.size(); ++i)
    {
        for (const Entry& entry : sets[i]->m_Entries)
            files.push_back({entry.temp, {i}});
        for (const std::string& path : sets[i]->m_AlsoSynced)
        {
            const auto [at, added] = shared.emplace(path, files.size());
            if (added)
                files.push_back({path, {}});
            files[at->second].second.push_back(i);
        }
    }
    std::vector<UCallFailure> unsynced(files.size());
    ForEachAtOnce(files.size(), [&](std::size_t f) { unsynced[f] = SyncPath(files[f].first, O_RDONLY); });
    for (std::size_t f = 0; f < files.size(); ++f)
        if (unsynced[f].Failed())
            for (const std::size_t i : files[f].second)
                fail(i, files[f].first + " could not be synced", unsynced[f]);
    // The folders each set's files went into, and their parents.
    std::vector<std::set<std::string>> folders(sets.size());
    std::set<std::string> all(moreFolders.begin(), moreFolders.end());
    for (std::size_t i = 0; i < sets.size(); ++i)
    {
        std::vector<Entry>& entries = sets[i]->m_Entries;
        // Only what was renamed counts as placed: the entry whose rename
        // failed keeps its temporary file for the removal below, and its
        // target (someone else's, or nothing) is left alone.
        std::size_t named = 0;
        for (; placed[i] && named < entries.size(); ++named)
            if (::rename(entries[named].temp.c_str(), entries[named].target.c_str()) != 0)
            {
                fail(i, entries[named].temp + " could not be renamed to " + entries[named].target,
                     UCallFailure::OfSystem("rename", entries[named].target, errno));
                break;
            }
        for (std::size_t e = 0; e < named; ++e)
        {
            const std::string folder = ParentOf(entries[e].target);
            folders[i].insert(folder);
            folders[i].insert(ParentOf(folder));
            sets[i]->m_Placed.push_back(entries[e].target);
        }
        all.insert(folders[i].begin(), folders[i].end());
        // What was renamed is no longer a temporary file to remove.
        entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(named));
        if (!placed[i])
            sets[i]->Discard();
    }
    const std::vector<std::string> allFolders(all.begin(), all.end());
    std::vector<UCallFailure> folderUnsynced(allFolders.size());
    ForEachAtOnce(allFolders.size(),
                  [&](std::size_t f) { folderUnsynced[f] = SyncPath(allFolders[f], O_RDONLY | O_DIRECTORY); });
    std::map<std::string, UCallFailure> unsyncedFolders;
    for (std::size_t f = 0; f < allFolders.size(); ++f)
        if (folderUnsynced[f].Failed())
            unsyncedFolders.emplace(allFolders[f], folderUnsynced[f]);
    for (std::size_t i = 0; i < sets.size(); ++i)
        for (const std::string& folder : folders[i])
            if (const auto at = unsyncedFolders.find(folder); at != unsyncedFolders.end())
                fail(i, "the folder " + folder + " could not be synced", at->second);
    return placed;
}
