/*
 * Finds the names in a folder that may be temporary and hands them to a visitor, with recent
 * listings kept in a list shared by all threads. ForEach opens the folder, compares its identity
 * and times with the kept listing and reads the entries again only when they differ. The lock
 * covers just the shared list: it is free while a folder is read and while the visitor runs.
 */
#include "UFolderTemporaries.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
// How many folders keep their listing.
constexpr std::size_t kKeptFolders = 16;

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool MayBeTemporary(const char* name)
{
    // Tested by itself because a marked name may be shorter than the "~" form below: "zuf~1a" has
    // two digits only.
    if (UFolderTemporaries::IsMarkedName(name))
        return true;
    const std::size_t length = std::strlen(name);
    if (length >= 4 && std::strcmp(name + length - 4, ".tmp") == 0)
        return true;
    // Nine characters are "~" and 8 digits, so "a.xml~0012abcd" goes on to the digit check and
    // "a~12" stops here.
    if (length < 9 || name[length - 9] != '~')
        return false;
    for (std::size_t i = length - 8; i < length; ++i)
        if (!IsHex(name[i]))
            return false;
    return true;
}

long long Ns(const struct timespec& t)
{
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

struct Listing
{
    std::string folder;
    dev_t dev = 0;
    ino_t ino = 0;
    long long mtime = 0;
    long long ctime = 0;
    std::vector<std::string> names;
};

bool SameFolder(const Listing& l, const struct stat& st)
{
    // The path alone is not enough, since another folder may have taken it; device and inode tell
    // the two apart.
    return l.dev == st.st_dev && l.ino == st.st_ino && l.mtime == Ns(st.st_mtim) && l.ctime == Ns(st.st_ctim);
}

// Held for every access to s_listings.
std::mutex s_guard;
std::vector<Listing> s_listings; // most recently used first

// The names of the folder open at dirFd; false when it cannot be read. The
// descriptor stays open.
bool Read(int dirFd, std::vector<std::string>& names)
{
    // closedir also closes the descriptor its stream was made from, so the stream gets a duplicate
    // and dirFd stays usable for the visitor.
    const int copy = ::dup(dirFd);
    if (copy < 0)
        return false;
    DIR* dir = ::fdopendir(copy);
    if (dir == nullptr)
    {
        ::close(copy);
        return false;
    }
    while (struct dirent* entry = ::readdir(dir))
        if (MayBeTemporary(entry->d_name))
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    return true;
}
} // namespace

bool UFolderTemporaries::IsMarkedName(const char* name)
{
    constexpr std::size_t kMarkLength = sizeof(kFolderMark) - 1;
    if (std::strncmp(name, kFolderMark, kMarkLength) != 0)
        return false;
    // Cannot wrap: the comparison above has shown that the name is at least as long as the mark.
    const std::size_t digits = std::strlen(name) - kMarkLength;
    return digits >= 1 && digits <= kMaxMarkedDigits &&
           std::all_of(name + kMarkLength, name + kMarkLength + digits, IsHex);
}

bool UFolderTemporaries::ForEach(const std::string& folder,
                                 const std::function<void(int dirFd, const char* name)>& visit)
{
    // The time the look begins, on the clock the file system stamps its
    // changes with, taken before the folder's times: a change from now on
    // gets a stamp of this time or later.
    struct timespec begun;
    ::clock_gettime(CLOCK_REALTIME_COARSE, &begun);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return false;
    struct stat st;
    if (::fstat(dirFd, &st) != 0)
    {
        ::close(dirFd);
        return false;
    }
    std::vector<std::string> names;
    bool known = false;
    {
        std::lock_guard<std::mutex> lock(s_guard);
        const auto kept = std::find_if(s_listings.begin(), s_listings.end(),
                                       [&](const Listing& l) { return l.folder == folder; });
        if (kept != s_listings.end() && SameFolder(*kept, st))
        {
            // Moves the hit to the front and keeps the order of the rest, so that the last listing
            // is the least recently used.
            std::rotate(s_listings.begin(), kept, kept + 1);
            // A copy, so the visitor runs without the lock and may call ForEach itself.
            names = s_listings.front().names;
            known = true;
        }
        else if (kept != s_listings.end())
        {
            s_listings.erase(kept);
        }
    }
    if (!known)
    {
        if (!Read(dirFd, names))
        {
            ::close(dirFd);
            return false;
        }
        // Decides only whether the listing is kept; the names just read are visited either way.
        if (Ns(st.st_mtim) < Ns(begun))
        {
            std::lock_guard<std::mutex> lock(s_guard);
            // Searched again because the lock was free during the read: another thread may have
            // added this folder, which would then be listed twice.
            const auto kept = std::find_if(s_listings.begin(), s_listings.end(),
                                           [&](const Listing& l) { return l.folder == folder; });
            if (kept != s_listings.end())
                s_listings.erase(kept);
            // Making room before the insertion holds the list at kKeptFolders entries.
            if (s_listings.size() >= kKeptFolders)
                s_listings.pop_back();
            s_listings.insert(s_listings.begin(),
                              Listing{folder, st.st_dev, st.st_ino, Ns(st.st_mtim), Ns(st.st_ctim), names});
        }
    }
    for (const std::string& name : names)
        visit(dirFd, name.c_str());
    ::close(dirFd);
    return true;
}
