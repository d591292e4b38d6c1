#include "UReceivedFolder.h"

#include "FileBytes.h"
#include "UArchiveToolLog.h"
#include "UAtomicFileReplace.h"
#include "UEnvironmentConfig.h"
#include "UFolderNames.h"
#include "UOwnerOnlyFiles.h"
#include "UPatientArchives.h"
#include "UPatientArchivesConfigure.h"
#include "UReceivedFileKeeper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace
{
// The most of the landing folder's last name the received folder's name
// keeps: the hash tells folders apart, the name only helps a reader.
constexpr std::size_t kNameLength = 32;

std::string Joined(const std::string& folder, const std::string& name)
{
    return (!folder.empty() && folder.back() == '/') ? folder + name : folder + "/" + name;
}

// The landing folder's absolute path, in one spelling: "." and ".." and
// doubled or trailing separators go; links are not followed (the name is
// what counts, not where it leads).
std::string Spelled(const std::string& folder)
{
    std::error_code error;
    std::filesystem::path path(folder);
    if (path.is_relative())
    {
        const std::filesystem::path absolute = std::filesystem::absolute(path, error);
        if (!error)
            path = absolute;
    }
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// FNV-1a, 64 bits: stable across builds and machines.
std::uint64_t HashOf(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char c : text)
    {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

bool IsAt(int folder, const std::string& name, mode_t kind)
{
    struct stat st = {};
    return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && (st.st_mode & S_IFMT) == kind;
}

// Keeps the first failure of several steps.
void KeepFirst(UCallFailure* why, const UCallFailure& failure)
{
    if (why != nullptr && !why->Failed() && failure.Failed())
        *why = failure;
}

// The regular files of `folder` (a path), as paths, sorted: with `received`
// only those whose names do not begin with "." (the received files). A
// folder that is not there holds none; false, with `why`, when it is there
// and cannot be opened or listed whole: a listing that fails is no empty
// folder.
bool FilesOf(const std::string& folder, std::vector<std::string>& files, UCallFailure& why, bool received = false)
{
    files.clear();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
    {
        if (errno == ENOENT)
            return true;
        why = UCallFailure::OfSystem("open", folder, errno);
        return false;
    }
    std::vector<std::string> names;
    const bool listed = UFolderNames::Read(fd, names, &why, folder);
    if (listed)
        for (const std::string& name : names)
            if ((!received || name[0] != '.') && IsAt(fd, name, S_IFREG))
                files.push_back(Joined(folder, name));
    ::close(fd);
    std::sort(files.begin(), files.end());
    return listed;
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

std::string UReceivedFolder::For(const std::string& landingFolder, const std::string& archiveFolder)
{
    if (landingFolder.empty() || archiveFolder.empty())
        return std::string();
    const std::string spelled = Spelled(landingFolder);
    std::string name = std::filesystem::path(spelled).filename().string();
    for (char& c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            c = '_';
    if (name.size() > kNameLength)
        name.resize(kNameLength);
    if (name.empty())
        name = "root";
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(HashOf(spelled)));
    return Joined(Joined(UPatientArchives::FolderAsUsed(archiveFolder.c_str()), kParentFolder), name + "-" + hash);
}

std::string UReceivedFolder::ConfiguredArchiveFolder()
{
    const char* folder =
        UEnvironmentConfig::GetInstance()->GetLocation(UPatientArchivesConfigure::s_szPatientDBPathKey, true);
    return UPatientArchives::FolderAsUsed(folder);
}

std::string UReceivedFolder::OfConfigured(const std::string& landingFolder)
{
    return For(landingFolder, ConfiguredArchiveFolder());
}

std::string UReceivedFolder::LandingFolderOf(const std::string& receivedFolder, UCallFailure* why)
{
    if (why != nullptr)
        *why = UCallFailure();
    if (receivedFolder.empty())
        return std::string();
    std::string bytes;
    UCallFailure failure;
    if (!ReadFileBytes(Joined(receivedFolder, kNoteName).c_str(), bytes, &failure))
    {
        if (failure.error != ENOENT && failure.error != ENOTDIR && why != nullptr)
            *why = failure;
        return std::string();
    }
    return bytes.substr(0, bytes.find('\n'));
}

bool UReceivedFolder::Note(const std::string& receivedFolder, const std::string& landingFolder)
{
    const std::string spelled = Spelled(landingFolder);
    if (LandingFolderOf(receivedFolder) == spelled)
        return true;
    return UAtomicFileReplace::Replace(Joined(receivedFolder, kNoteName).c_str(), spelled + "\n",
                                       UAtomicFileReplace::kOwnerOnly);
}

UReceivedFolder::TakenIn UReceivedFolder::TakeIn(const std::string& landingFolder, const std::string& receivedFolder,
                                                 UCallFailure* why)
{
    TakenIn taken;
    if (why != nullptr)
        *why = UCallFailure();
    if (landingFolder.empty() || receivedFolder.empty())
        return taken;
    // A landing folder that is not there holds nothing; one that cannot be
    // looked at may.
    struct stat st = {};
    if (::stat(landingFolder.c_str(), &st) != 0)
    {
        if (errno != ENOENT && errno != ENOTDIR)
            KeepFirst(why, UCallFailure::OfSystem("stat", landingFolder, errno));
        return taken;
    }
    std::error_code error;
    if (!S_ISDIR(st.st_mode) || std::filesystem::equivalent(landingFolder, receivedFolder, error))
        return taken;
    if (!UOwnerOnlyFiles::MakeFolders(receivedFolder))
    {
        KeepFirst(why, UCallFailure::OfSystem("mkdir", receivedFolder, errno != 0 ? errno : EIO));
        return taken;
    }
    const auto moveInto = [&](const std::string& path, const std::string& into, std::vector<std::string>& to) {
        const std::string moved = UReceivedFileKeeper::MoveIntoFolder(path, into);
        if (!moved.empty())
            to.push_back(moved);
        else
            KeepFirst(why, UCallFailure::OfSystem("rename", path, errno != 0 ? errno : EIO));
    };
    // Never answered: a reception the end of its program cut short.
    const std::string incoming = Joined(landingFolder, kIncomingFolder);
    std::vector<std::string> files;
    UCallFailure listing;
    if (!FilesOf(incoming, files, listing))
        KeepFirst(why, listing);
    for (const std::string& partial : files)
        ::unlink(partial.c_str());
    ::rmdir(incoming.c_str());
    // Filed twice already and cut short again: set aside, beside the landing
    // folder, as a start sets them aside.
    UCallFailure setAside;
    taken.setAside = UReceivedFileKeeper::SetAsideInterrupted(landingFolder, &setAside);
    KeepFirst(why, setAside);
    const std::string filing = Joined(landingFolder, UReceivedFileKeeper::kFilingFolder);
    if (!FilesOf(filing, files, listing))
        KeepFirst(why, listing);
    if (!files.empty())
    {
        const std::string into = Joined(receivedFolder, UReceivedFileKeeper::kFilingFolder);
        if (::mkdir(into.c_str(), 0700) == 0 || errno == EEXIST)
            for (const std::string& path : files)
                moveInto(path, into, taken.filedAgain);
        else
            KeepFirst(why, UCallFailure::OfSystem("mkdir", into, errno));
    }
    ::rmdir(filing.c_str());
    if (!FilesOf(landingFolder, files, listing, true))
        KeepFirst(why, listing);
    for (const std::string& path : files)
        moveInto(path, receivedFolder, taken.waiting);
    const int count = static_cast<int>(taken.filedAgain.size() + taken.waiting.size());
    if (count > 0)
    {
        SyncFolder(receivedFolder);
        UArchiveToolLog::MovedLeftFiles(landingFolder.c_str(), receivedFolder.c_str(), count);
    }
    return taken;
}

int UReceivedFolder::ReceivedFilesIn(const std::string& folder, UCallFailure* why)
{
    if (why != nullptr)
        *why = UCallFailure();
    int count = 0;
    std::vector<std::string> files;
    UCallFailure listing;
    if (!FilesOf(folder, files, listing, true))
        KeepFirst(why, listing);
    count += static_cast<int>(files.size());
    for (const char* sub : {UReceivedFileKeeper::kFilingFolder, UReceivedFileKeeper::kFilingAgainFolder})
    {
        if (!FilesOf(Joined(folder, sub), files, listing))
            KeepFirst(why, listing);
        count += static_cast<int>(files.size());
    }
    return count;
}

bool UReceivedFolder::RemoveIfEmpty(const std::string& receivedFolder)
{
    if (receivedFolder.empty())
        return false;
    for (const char* sub : {kIncomingFolder, UReceivedFileKeeper::kFilingFolder, UReceivedFileKeeper::kFilingAgainFolder})
        ::rmdir(Joined(receivedFolder, sub).c_str());
    std::vector<std::string> names;
    UCallFailure listing;
    if (!UFolderNames::Read(receivedFolder, names, &listing))
        // Gone already, or not to be told from one that holds files.
        return listing.error == ENOENT;
    if (names.size() > 1 || (names.size() == 1 && names[0] != kNoteName))
        return false;
    ::unlink(Joined(receivedFolder, kNoteName).c_str());
    return ::rmdir(receivedFolder.c_str()) == 0 || errno == ENOENT;
}
