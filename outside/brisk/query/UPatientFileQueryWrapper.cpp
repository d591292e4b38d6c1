/*
 * Answers questions about an exam's files by joining two archive answers: the exam's folder and
 * the file records a filter selects. One lookup goes from a full path to its record, the other
 * from a filter to a list of full paths. Both fill the caller's output only on success, so a false
 * return leaves it as it was.
 */
#include "UPatientFileQueryWrapper.h"

#include "UExamFileFilter.h"
#include "UExamFilesInfo.h"
#include "UFileInfoPair.h"
#include "UPatientArchives.h"

#include <string>
#include <vector>

UPatientFileQueryWrapper::UPatientFileQueryWrapper(UPatientArchives* archive) : m_pArchive(archive) {}

bool UPatientFileQueryWrapper::GetExamFileInfoByFullPath(std::int32_t series_index, const char* full_path,
                                                         UExamFilesInfo& info)
{
    if (m_pArchive == nullptr || full_path == nullptr)
        return false;
    char folder[UPatientArchives::s_nExamPathBufferSize];
    if (!m_pArchive->GetExamFullPath(series_index, folder, sizeof(folder)))
        return false;
    const std::string path = full_path;
    const std::string prefix = folder;
    // Requires the folder, one separator and at least one more character. With folder "/a/12",
    // "/a/12/x" passes, "/a/123/x" fails the separator test and "/a/12/" is too short.
    if (path.size() <= prefix.size() + 1 || path.compare(0, prefix.size(), prefix) != 0 ||
        (path[prefix.size()] != '/' && path[prefix.size()] != '\\'))
        return false;
    const std::string name = path.substr(prefix.size() + 1);
    // Only files directly in the folder qualify: "/a/12/sub/x" leaves "sub/x" and is turned down.
    if (name.find_first_of("/\\") != std::string::npos)
        return false;
    UExamFileFilter filter(series_index);
    filter.SetFileName(name.c_str());
    std::vector<UExamFilesInfo> files;
    // No matching record counts as failure here, while the list lookup returns true with an empty
    // list.
    if (!m_pArchive->GetExamFileInfoList(filter, files) || files.empty())
        return false;
    info = files.front();
    return true;
}

bool UPatientFileQueryWrapper::GetExamFilePathList(std::int32_t series_index, std::vector<UFileInfoPair>& files)
{
    return GetExamFilePathList(UExamFileFilter(series_index), files);
}

bool UPatientFileQueryWrapper::GetExamFilePathList(const UExamFileFilter& filter, std::vector<UFileInfoPair>& files)
{
    if (m_pArchive == nullptr)
        return false;
    char folder[UPatientArchives::s_nExamPathBufferSize];
    if (!m_pArchive->GetExamFullPath(filter.GetSeriesIndex(), folder, sizeof(folder)))
        return false;
    std::vector<UExamFilesInfo> stored;
    if (!m_pArchive->GetExamFileInfoList(filter, stored))
        return false;
    std::vector<UFileInfoPair> listed;
    listed.reserve(stored.size());
    for (const UExamFilesInfo& file : stored) {
        UFileInfoPair pair;
        pair.m_strFullPath = std::string(folder) + "/" + file.m_strFileName;
        pair.m_nLabels = file.m_nLabels;
        pair.m_strCustomName = file.m_strCustomName;
        listed.push_back(std::move(pair));
    }
    // Replaces whatever the caller's list held instead of appending to it.
    files = std::move(listed);
    return true;
}
