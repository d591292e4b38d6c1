#include "UPatientArchiveInfo.h"

#include "UExamFileFilter.h"
#include "UExamFilesInfo.h"
#include "UFileInfoPair.h"
#include "UOwnerOnlyFiles.h"
#include "UPathTool.h"
#include "UPatientArchives.h"
#include "UPatientAttributeDef.h"
#include "UResultClaim.h"

#include "UAtomicFileReplace.h"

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

namespace
{
// Any entry counts, a dangling link too; an entry that cannot be looked at
// (a name too long) leaves the number unknown.
enum class EntryUse
{
    Free,
    Taken,
    Unknown,
};

EntryUse EntryAt(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::symlink_status(path, error).type();
    if (type == std::filesystem::file_type::not_found)
        return EntryUse::Free;
    return type == std::filesystem::file_type::none ? EntryUse::Unknown : EntryUse::Taken;
}

// Whether the archive files an exam file of that name.
bool ArchiveFiles(UPatientArchives* archive, const std::string& fileName)
{
    if (archive == nullptr)
        return false;
    UExamFileFilter filter;
    filter.SetFileName(fileName.c_str());
    std::vector<UExamFilesInfo> files;
    archive->GetExamFileInfoList(filter, files);
    return !files.empty();
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return path.substr(slash == std::string::npos ? 0 : slash + 1);
}

// What a save cut off after its claim may have left of result `folder`:
// the folder with whatever it had copied or written, the result file
// beside it and that file's temporary files. False when some of it stays.
bool RemoveAbandonedResult(const std::string& folder, const std::string& extension)
{
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (error)
        return false;
    std::filesystem::remove_all(folder + extension, error);
    if (error)
        return false;
    UAtomicFileReplace::RemoveLeftovers((folder + extension).c_str());
    return true;
}
} // namespace

UPatientArchiveInfo::ResultNumberUse UPatientArchiveInfo::LookAtResultNumber(const std::string& stem,
                                                                              const std::string& extension, int n,
                                                                              UPatientArchives* archive)
{
    const std::string folder = stem + s_szResultMarker + std::to_string(n);
    const std::string fileName = NameOf(folder) + extension;
    switch (UResultClaim::Look(folder))
    {
    case UResultClaim::State::Unknown:
        return ResultNumberUse::Unknown;
    case UResultClaim::State::Live:
    case UResultClaim::State::Foreign:
        return ResultNumberUse::Taken;
    case UResultClaim::State::Abandoned:
        // A save stopped after it registered its result: the result stands.
        return ArchiveFiles(archive, fileName) ? ResultNumberUse::FinishedWithClaim : ResultNumberUse::Abandoned;
    case UResultClaim::State::None:
        break;
    }
    const EntryUse inFolder = EntryAt(folder);
    const EntryUse inFile = EntryAt(folder + extension);
    if (inFolder == EntryUse::Unknown || inFile == EntryUse::Unknown)
        return ResultNumberUse::Unknown;
    if (inFolder == EntryUse::Taken || inFile == EntryUse::Taken || ArchiveFiles(archive, fileName))
        return ResultNumberUse::Taken;
    return ResultNumberUse::Free;
}

int UPatientArchiveInfo::GetFreeResultIndex(const std::string& stem, const std::string& extension, int counter,
                                            UPatientArchives* archive) const
{
    for (int n = counter > 0 ? counter : 1; n < INT_MAX; ++n)
    {
        switch (LookAtResultNumber(stem, extension, n, archive))
        {
        case ResultNumberUse::Unknown:
            return 0;
        case ResultNumberUse::Free:
        case ResultNumberUse::Abandoned:
            return n;
        case ResultNumberUse::Taken:
        case ResultNumberUse::FinishedWithClaim:
            break;
        }
    }
    return 0;
}

int UPatientArchiveInfo::ClaimResultFolder(const std::string& stem, const std::string& extension, int counter,
                                           UPatientArchives* archive, UResultClaim& claim) const
{
    claim.Release();
    // A claim file that changes under a taker's hands (made, taken over or
    // removed by another save meanwhile) is looked at again, a few times.
    constexpr int kTriesPerNumber = 16;
    for (int n = counter > 0 ? counter : 1; n < INT_MAX; ++n)
    {
        const std::string folder = stem + s_szResultMarker + std::to_string(n);
        for (int attempt = 0; attempt < kTriesPerNumber; ++attempt)
        {
            const ResultNumberUse use = LookAtResultNumber(stem, extension, n, archive);
            if (use == ResultNumberUse::Unknown)
                return 0;
            if (use == ResultNumberUse::Taken)
                break;
            UResultClaim taking;
            const UResultClaim::Taking taken = taking.Take(folder, n);
            if (taken == UResultClaim::Taking::Failed)
                return 0;
            if (taken == UResultClaim::Taking::Live)
                break;
            if (taken == UResultClaim::Taking::Again)
                continue;
            if (taken == UResultClaim::Taking::TakenOver)
            {
                // Registered since the look: the result stands, and its
                // claim file goes.
                if (ArchiveFiles(archive, NameOf(folder) + extension))
                {
                    taking.Complete();
                    break;
                }
                // What the stopped save left goes; its claim file stays, now
                // this save's, until this save's result is whole.
                if (!RemoveAbandonedResult(folder, extension))
                    break;
            }
            else
            {
                // A result finished since the look is left alone, and so is
                // anything else of its name.
                if (EntryAt(folder) != EntryUse::Free || EntryAt(folder + extension) != EntryUse::Free ||
                    ArchiveFiles(archive, NameOf(folder) + extension))
                {
                    taking.Complete();
                    break;
                }
                if (!taking.Mark())
                {
                    taking.Complete();
                    return 0;
                }
            }
            if (::mkdir(folder.c_str(), UOwnerOnlyFiles::s_nFolderMode) != 0)
            {
                const bool clash = errno == EEXIST;
                // Nothing of this save is in the folder made by someone else.
                taking.Complete();
                if (clash)
                    break;
                return 0;
            }
            // The umask may have taken the owner's own rights.
            if (::chmod(folder.c_str(), UOwnerOnlyFiles::s_nFolderMode) != 0)
            {
                ::rmdir(folder.c_str());
                taking.Complete();
                return 0;
            }
            claim = std::move(taking);
            return n;
        }
    }
    return 0;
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
