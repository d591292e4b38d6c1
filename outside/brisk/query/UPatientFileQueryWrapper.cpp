#include "UPatientFileQueryWrapper.h"

#include "UExamFileFilter.h"
#include "UExamFilesInfo.h"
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
    if (path.size() <= prefix.size() + 1 || path.compare(0, prefix.size(), prefix) != 0 ||
        (path[prefix.size()] != '/' && path[prefix.size()] != '\\'))
        return false;
    const std::string name = path.substr(prefix.size() + 1);
    if (name.find_first_of("/\\") != std::string::npos)
        return false;
    UExamFileFilter filter(series_index);
    filter.SetFileName(name.c_str());
    std::vector<UExamFilesInfo> files;
    if (!m_pArchive->GetExamFileInfoList(filter, files) || files.empty())
        return false;
    info = files.front();
    return true;
}
