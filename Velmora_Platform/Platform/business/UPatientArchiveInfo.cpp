#include "UPatientArchiveInfo.h"

#include "UExamFileFilter.h"
#include "UExamFilesInfo.h"
#include "UFileInfoPair.h"
#include "UOwnerOnlyFiles.h"
#include "UPathTool.h"
#include "UPatientArchives.h"
#include "UPatientAttributeDef.h"

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

UPatientArchiveInfo* UPatientArchiveInfo::m_pInstance = nullptr;

UPatientArchiveInfo* UPatientArchiveInfo::GetInstance()
{
    // The import worker and the query threads may ask first.
    static std::once_flag s_Once;
    std::call_once(s_Once, [] { m_pInstance = new UPatientArchiveInfo; });
    return m_pInstance;
}

std::string UPatientArchiveInfo::GetExamFileNameForDcmBasicInfo() const
{
    return "BasicInfo.txt";
}

std::string UPatientArchiveInfo::GetExamFileNameForDcmRegionPara() const
{
    return "DcmRegionPara.xml";
}

std::string UPatientArchiveInfo::GetExamFileNameForThumbnail() const
{
    return "0.jpg";
}

std::string UPatientArchiveInfo::GetExamFileThumbnailName(const UFileInfoPair& file) const
{
    return UPatientAttributeDef::isUnknown(file.m_nLabels) ? "0.bmp" : "0.jpg";
}

int UPatientArchiveInfo::GetFreeResultIndex(const std::string& stem, const std::string& extension, int counter,
                                            UPatientArchives* archive) const
{
    enum class Use
    {
        Free,
        Taken,
        Unknown,
    };
    // Any entry counts, a dangling link too; an entry that cannot be looked
    // at (a name too long) leaves the number unknown.
    auto entry = [](const std::string& path)
    {
        std::error_code error;
        const std::filesystem::file_type type = std::filesystem::symlink_status(path, error).type();
        if (type == std::filesystem::file_type::not_found)
            return Use::Free;
        return type == std::filesystem::file_type::none ? Use::Unknown : Use::Taken;
    };
    const std::size_t slash = stem.find_last_of("/\\");
    const std::string stemName = stem.substr(slash == std::string::npos ? 0 : slash + 1);
    for (int n = counter > 0 ? counter : 1; n < INT_MAX; ++n)
    {
        const std::string suffix = s_szResultMarker + std::to_string(n);
        const Use folder = entry(stem + suffix);
        const Use file = entry(stem + suffix + extension);
        if (folder == Use::Unknown || file == Use::Unknown)
            return 0;
        if (folder == Use::Taken || file == Use::Taken)
            continue;
        if (archive != nullptr)
        {
            UExamFileFilter filter;
            filter.SetFileName((stemName + suffix + extension).c_str());
            std::vector<UExamFilesInfo> files;
            archive->GetExamFileInfoList(filter, files);
            if (!files.empty())
                continue;
        }
        return n;
    }
    return 0;
}

int UPatientArchiveInfo::ClaimResultFolder(const std::string& stem, const std::string& extension, int counter,
                                           UPatientArchives* archive) const
{
    for (int from = counter;;)
    {
        const int n = GetFreeResultIndex(stem, extension, from, archive);
        if (n <= 0)
            return 0;
        const std::string folder = stem + s_szResultMarker + std::to_string(n);
        if (::mkdir(folder.c_str(), UOwnerOnlyFiles::s_nFolderMode) == 0)
        {
            // The umask may have taken the owner's own rights.
            if (::chmod(folder.c_str(), UOwnerOnlyFiles::s_nFolderMode) == 0)
                return n;
            ::rmdir(folder.c_str());
            return 0;
        }
        // Only a folder made by someone else since the look is passed over.
        if (errno != EEXIST)
            return 0;
        from = n + 1;
    }
}

std::string::size_type UPatientArchiveInfo::FindResultMarker(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of("/\\");
    return path.find(s_szResultMarker, slash == std::string::npos ? 0 : slash + 1);
}

std::string UPatientArchiveInfo::GetSRVaveTempFolderStem(const std::string& dicomPath)
{
    std::string name;
    if (!UPathTool::GetLastItemFromPath(dicomPath, name))
        name = dicomPath;
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : dicomPath)
    {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    char text[17] = {};
    std::snprintf(text, sizeof(text), "%016" PRIx64, hash);
    return name + "_" + text;
}
