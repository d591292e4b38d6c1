#include "UReceivedFolder.h"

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

// The names in `folder` (a path), sorted; none when it cannot be opened.
std::vector<std::string> NamesIn(const std::string& folder, int& fd)
{
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::vector<std::string> names = UFolderNames::Of(fd);
    std::sort(names.begin(), names.end());
    return names;
}

// The regular files of `folder` whose names do not begin with "." (the
// received files), as paths, sorted.
std::vector<std::string> ReceivedFilesOf(const std::string& folder)
{
    int fd = -1;
    std::vector<std::string> files;
    for (const std::string& name : NamesIn(folder, fd))
        if (name[0] != '.' && IsAt(fd, name, S_IFREG))
            files.push_back(Joined(folder, name));
    if (fd >= 0)
        ::close(fd);
    return files;
}

// Every regular file of `folder`, as paths, sorted.
std::vector<std::string> FilesOf(const std::string& folder)
{
    int fd = -1;
    std::vector<std::string> files;
    for (const std::string& name : NamesIn(folder, fd))
        if (IsAt(fd, name, S_IFREG))
            files.push_back(Joined(folder, name));
    if (fd >= 0)
        ::close(fd);
    return files;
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

std::string UReceivedFolder::LandingFolderOf(const std::string& receivedFolder)
{
    if (receivedFolder.empty())
        return std::string();
    std::ifstream in(Joined(receivedFolder, kNoteName), std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line))
        return std::string();
    return line;
}

bool UReceivedFolder::Note(const std::string& receivedFolder, const std::string& landingFolder)
{
    const std::string spelled = Spelled(landingFolder);
    if (LandingFolderOf(receivedFolder) == spelled)
        return true;
    return UAtomicFileReplace::Replace(Joined(receivedFolder, kNoteName).c_str(), spelled + "\n",
                                       UAtomicFileReplace::kOwnerOnly);
}

UReceivedFolder::TakenIn UReceivedFolder::TakeIn(const std::string& landingFolder, const std::string& receivedFolder)
{
    TakenIn taken;
    std::error_code error;
    if (landingFolder.empty() || receivedFolder.empty() || !std::filesystem::is_directory(landingFolder, error) ||
        std::filesystem::equivalent(landingFolder, receivedFolder, error))
        return taken;
    if (!UOwnerOnlyFiles::MakeFolders(receivedFolder))
        return taken;
    // Never answered: a reception the end of its program cut short.
    const std::string incoming = Joined(landingFolder, kIncomingFolder);
    for (const std::string& partial : FilesOf(incoming))
        ::unlink(partial.c_str());
    ::rmdir(incoming.c_str());
    // Filed twice already and cut short again: set aside, beside the landing
    // folder, as a start sets them aside.
    taken.setAside = UReceivedFileKeeper::SetAsideInterrupted(landingFolder);
    const std::string filing = Joined(landingFolder, UReceivedFileKeeper::kFilingFolder);
    const std::vector<std::string> cut = FilesOf(filing);
    if (!cut.empty())
    {
        const std::string into = Joined(receivedFolder, UReceivedFileKeeper::kFilingFolder);
        if (::mkdir(into.c_str(), 0700) == 0 || errno == EEXIST)
            for (const std::string& path : cut)
            {
                const std::string moved = UReceivedFileKeeper::MoveIntoFolder(path, into);
                if (!moved.empty())
                    taken.filedAgain.push_back(moved);
            }
    }
    ::rmdir(filing.c_str());
    for (const std::string& path : ReceivedFilesOf(landingFolder))
    {
        const std::string moved = UReceivedFileKeeper::MoveIntoFolder(path, receivedFolder);
        if (!moved.empty())
            taken.waiting.push_back(moved);
    }
    const int count = static_cast<int>(taken.filedAgain.size() + taken.waiting.size());
    if (count > 0)
    {
        SyncFolder(receivedFolder);
        UArchiveToolLog::MovedLeftFiles(landingFolder.c_str(), receivedFolder.c_str(), count);
    }
    return taken;
}

int UReceivedFolder::ReceivedFilesIn(const std::string& folder)
{
    return static_cast<int>(ReceivedFilesOf(folder).size() +
                            FilesOf(Joined(folder, UReceivedFileKeeper::kFilingFolder)).size() +
                            FilesOf(Joined(folder, UReceivedFileKeeper::kFilingAgainFolder)).size());
}

bool UReceivedFolder::RemoveIfEmpty(const std::string& receivedFolder)
{
    if (receivedFolder.empty())
        return false;
    for (const char* sub : {kIncomingFolder, UReceivedFileKeeper::kFilingFolder, UReceivedFileKeeper::kFilingAgainFolder})
        ::rmdir(Joined(receivedFolder, sub).c_str());
    int fd = -1;
    const std::vector<std::string> names = NamesIn(receivedFolder, fd);
    if (fd >= 0)
        ::close(fd);
    if (fd < 0)
        return errno == ENOENT;
    if (names.size() > 1 || (names.size() == 1 && names[0] != kNoteName))
        return false;
    ::unlink(Joined(receivedFolder, kNoteName).c_str());
    return ::rmdir(receivedFolder.c_str()) == 0 || errno == ENOENT;
}
