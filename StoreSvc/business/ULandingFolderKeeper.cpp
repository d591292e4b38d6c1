#include "ULandingFolderKeeper.h"

#include "UArchiveToolLog.h"
#include "UFolderNames.h"
#include "ULandingFolderHold.h"
#include "UReceivedFileKeeper.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace
{
#ifdef VELMORA_LAUNCHER_BUILD
constexpr const char* kProgram = "the launcher";
#else
constexpr const char* kProgram = "the service";
#endif
// Names tried for a waiting file whose name the new folder has already.
constexpr int kNameAttempts = 1000;

std::string Joined(const std::string& folder, const std::string& name)
{
    return (!folder.empty() && folder.back() == '/') ? folder + name : folder + "/" + name;
}

bool IsAt(int folder, const std::string& name, mode_t kind)
{
    struct stat st = {};
    return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && (st.st_mode & S_IFMT) == kind;
}

// The names in the folder open as `fd` (".", ".." left out), in order. A
// folder that cannot be listed whole is said with the system's words: what
// it holds stays there, never taken for nothing.
std::vector<std::string> NamesIn(int fd)
{
    std::vector<std::string> names;
    UCallFailure why;
    if (!UFolderNames::Read(fd, names, &why, "/proc/self/fd/" + std::to_string(fd)))
        UArchiveToolLog::FolderNotListed(why.Text().c_str());
    std::sort(names.begin(), names.end());
    return names;
}

// A received file that waits in a landing folder: a regular file whose name
// does not begin with "." (the folder's own subfolders and files do).
bool IsWaiting(int folder, const std::string& name)
{
    return !name.empty() && name[0] != '.' && IsAt(folder, name, S_IFREG);
}

// The regular files of the subfolder `name` of the folder open as `fd`.
std::vector<std::string> FilesOfSubfolder(int fd, const char* name)
{
    std::vector<std::string> files;
    const int sub = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0)
        return files;
    for (const std::string& file : NamesIn(sub))
        if (IsAt(sub, file, S_IFREG))
            files.push_back(file);
    ::close(sub);
    return files;
}

// Moves `name` of the folder `from` to `target` in the folder `to` unless
// that exists; errno tells why not.
bool MoveAt(int from, const std::string& name, int to, const std::string& target)
{
    if (::renameat2(from, name.c_str(), to, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a hard link fails on an existing name
    // just as well (and on a folder, which then moves file by file).
    if (::linkat(from, name.c_str(), to, target.c_str(), 0) != 0)
        return false;
    ::unlinkat(from, name.c_str(), 0);
    return true;
}

// Moves the file into the folder `to` under its own name, or under the name
// with "-<n>" before its extension when that is taken; the name it got, ""
// when it could not be moved.
std::string MoveFileAt(int from, const std::string& name, int to)
{
    const std::string::size_type dot = name.rfind('.');
    const std::string stem = (dot == std::string::npos || dot == 0) ? name : name.substr(0, dot);
    const std::string extension = (dot == std::string::npos || dot == 0) ? std::string() : name.substr(dot);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt)
    {
        const std::string target = attempt == 0 ? name : stem + "-" + std::to_string(attempt) + extension;
        if (MoveAt(from, name, to, target))
            return target;
        if (errno != EEXIST)
            return std::string();
    }
    return std::string();
}

// The received files a folder holds: waiting, and in its filing folders.
int ReceivedFilesIn(int fd)
{
    int count = 0;
    for (const std::string& name : NamesIn(fd))
        if (IsWaiting(fd, name))
            ++count;
    for (const char* sub : {UReceivedFileKeeper::kFilingFolder, UReceivedFileKeeper::kFilingAgainFolder})
        count += static_cast<int>(FilesOfSubfolder(fd, sub).size());
    return count;
}

// Where the folder open as `fd` lies now; "" when it was removed or cannot
// be told.
std::string PathOf(int fd)
{
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
    if (length <= 0)
        return std::string();
    const std::string where(path, static_cast<std::size_t>(length));
    const std::string removed = " (deleted)";
    if (where.size() > removed.size() && where.compare(where.size() - removed.size(), removed.size(), removed) == 0)
        return std::string();
    return where;
}
} // namespace

ULandingFolderKeeper::ULandingFolderKeeper(std::unique_ptr<ULandingFolderHold> hold)
    : m_strFolder(hold != nullptr ? hold->Folder() : std::string()), m_pHold(std::move(hold))
{
    if (m_pHold == nullptr)
        m_pHold = std::make_unique<ULandingFolderHold>();
}

ULandingFolderKeeper::~ULandingFolderKeeper()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The folders held before, and the one held now when its name leads
    // elsewhere (renamed, and no object landed since). Only said: memory
    // not had for the saying leaves it unsaid, and ends nothing.
    try
    {
        std::vector<const ULandingFolderHold*> renamed;
        for (const std::unique_ptr<ULandingFolderHold>& former : m_Former)
            renamed.push_back(former.get());
        if (!m_pHold->Held())
            renamed.push_back(m_pHold.get());
        for (const ULandingFolderHold* folder : renamed)
        {
            const int left = ReceivedFilesIn(folder->Descriptor());
            const std::string where = PathOf(folder->Descriptor());
            if (left > 0 && !where.empty())
                UArchiveToolLog::ReceivedFilesLeftIn(where.c_str(), left, m_strFolder.c_str());
        }
    }
    catch (const std::bad_alloc&)
    {
    }
}

bool ULandingFolderKeeper::Holds(const std::string& folder) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_pHold->Holds(folder);
}

std::unique_ptr<ULandingFolderHold> ULandingFolderKeeper::GiveUpFormer(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (auto it = m_Former.begin(); it != m_Former.end(); ++it)
        if ((*it)->Holds(folder))
        {
            std::unique_ptr<ULandingFolderHold> former = std::move(*it);
            m_Former.erase(it);
            return former;
        }
    return nullptr;
}

void ULandingFolderKeeper::RemoveIfEmpty()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_pHold->Held())
        ::rmdir(m_strFolder.c_str());
}

DcmFrmDataStruct::DcmLandingFolder::Place ULandingFolderKeeper::Now()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_pHold->Held())
    {
        Place place;
        place.fd = m_pHold->Descriptor();
        return place;
    }
    return Renew();
}

DcmFrmDataStruct::DcmLandingFolder::Place ULandingFolderKeeper::Renew()
{
    Place place;
    if (m_strFolder.empty())
    {
        place.refusal = kUnusableComment;
        return place;
    }
    // A folder held before that is back under the name (renamed back) is
    // held as it is.
    std::unique_ptr<ULandingFolderHold> next;
    for (auto it = m_Former.begin(); it != m_Former.end() && next == nullptr; ++it)
        if ((*it)->Held())
        {
            next = std::move(*it);
            m_Former.erase(it);
            break;
        }
    bool found = false;
    if (next == nullptr)
    {
        struct stat there = {};
        found = ::stat(m_strFolder.c_str(), &there) == 0;
        next = std::make_unique<ULandingFolderHold>();
        const ULandingFolderHold::Outcome outcome = next->Take(m_strFolder);
        if (outcome != ULandingFolderHold::Outcome::kHeld)
        {
            const bool elsewhere = outcome == ULandingFolderHold::Outcome::kHeldElsewhere;
            place.refusal = elsewhere ? kHeldElsewhereComment : kUnusableComment;
            // Said once each time it begins; each refused object has its
            // line in the DICOM log.
            if (m_strRefusing != place.refusal)
            {
                std::string why = next->Why();
                const std::string holder = elsewhere ? ULandingFolderHold::HolderOf(m_strFolder) : std::string();
                if (!holder.empty())
                    why += " (" + holder + ")";
                const std::string consequence = std::string("objects sent to ") + kProgram +
                                                " are refused (0xA700), to be sent again, until " +
                                                (elsewhere ? "it is free" : "it can be made");
                UArchiveToolLog::LandingFolderNotHeld(m_strFolder.c_str(), why.c_str(), consequence.c_str());
                m_strRefusing = place.refusal;
            }
            return place;
        }
    }
    const int from = m_pHold->Descriptor();
    const int to = next->Descriptor();
    struct stat held = {};
    const bool renamed = from >= 0 && ::fstat(from, &held) == 0 && held.st_nlink > 0;
    UArchiveToolLog::LandingFolderGone(m_strFolder.c_str(), renamed ? "renamed" : "removed", kProgram,
                                       found ? "the folder now under its name is held, and the received files it "
                                               "holds are filed"
                                             : "it is made again and held");
    if (found)
    {
        // Left by a service or launcher that ended (nobody held it): taken
        // over as a start takes it over. Files whose filing was cut short
        // come first, to be filed again; those filed again already and cut
        // short once more are set aside.
        for (const std::string& name : FilesOfSubfolder(to, UReceivedFileKeeper::kFilingFolder))
            place.arrived.push_back(Joined(Joined(m_strFolder, UReceivedFileKeeper::kFilingFolder), name));
        for (const std::string& name : NamesIn(to))
            if (IsWaiting(to, name))
                place.arrived.push_back(Joined(m_strFolder, name));
        UReceivedFileKeeper::SetAsideInterrupted(m_strFolder);
    }
    if (renamed)
    {
        // What the folder held comes along. Its waiting files are announced
        // again (the worker may have looked for them while the name led
        // nowhere); the filing folders move whole where the new folder has
        // none, so that the files the worker has in hand lie where it put
        // them again.
        for (const std::string& name : NamesIn(from))
            if (IsWaiting(from, name))
            {
                const std::string moved = MoveFileAt(from, name, to);
                if (!moved.empty())
                    place.arrived.push_back(Joined(m_strFolder, moved));
            }
        for (const char* sub : {UReceivedFileKeeper::kFilingFolder, UReceivedFileKeeper::kFilingAgainFolder})
        {
            if (!IsAt(from, sub, S_IFDIR) || MoveAt(from, sub, to, sub))
                continue;
            if (::mkdirat(to, sub, 0700) != 0 && errno != EEXIST)
                continue;
            const int source = ::openat(from, sub, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            const int target = ::openat(to, sub, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (source >= 0 && target >= 0)
            {
                // Under their own names only: the worker finds them by those.
                for (const std::string& name : FilesOfSubfolder(from, sub))
                    MoveAt(source, name, target, name);
                ::fsync(target);
            }
            if (source >= 0)
                ::close(source);
            if (target >= 0)
                ::close(target);
            ::unlinkat(from, sub, AT_REMOVEDIR);
        }
        ::fsync(to);
        ::fsync(from);
    }
    // A removed folder can hold nothing more, nor come back: its hold goes.
    if (renamed)
        m_Former.push_back(std::move(m_pHold));
    m_pHold = std::move(next);
    m_strRefusing.clear();
    place.fd = m_pHold->Descriptor();
    return place;
}
