#pragma once

#include <cstdint>
#include <vector>

#include "BriskExport.h"

class UExamFileFilter;
class UExamFilesInfo;
class UFileInfoPair;
class UPatientArchives;

// Questions about stored files put by path, over an archive the caller
// keeps alive.
class BRISK_EXPORT UPatientFileQueryWrapper {
public:
    explicit UPatientFileQueryWrapper(UPatientArchives* archive);

    // The record of the file that lies at `full_path` in the exam folder of
    // the series: the path is the series' exam folder, a separator ("/" or
    // "\") and the stored file name. False, the record unchanged, for a null
    // archive or path, an unknown series, a path outside its folder or a
    // name the series does not hold.
    bool GetExamFileInfoByFullPath(std::int32_t series_index, const char* full_path, UExamFilesInfo& info);

    // The files of the series (or those the filter selects), in index order,
    // each with its full path, label set and custom name. False, the list
    // unchanged, for a null archive, an unknown series or a failed query.
    bool GetExamFilePathList(std::int32_t series_index, std::vector<UFileInfoPair>& files);
    bool GetExamFilePathList(const UExamFileFilter& filter, std::vector<UFileInfoPair>& files);

private:
    UPatientArchives* m_pArchive;
};
