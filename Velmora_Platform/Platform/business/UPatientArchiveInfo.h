#pragma once

#include "VelmoraPlatformExport.h"

#include <string>

class UFileInfoPair;
class UPatientArchives;

// The names of the files the DICOM import keeps next to each exam file. The
// launcher, the analysis programs and the storage service all take them from
// here so that they agree.
class VELMORA_PLATFORM_EXPORT UPatientArchiveInfo
{
public:
    // The one object of the process, made on first use and never freed.
    static UPatientArchiveInfo* GetInstance();

    std::string GetExamFileNameForDcmBasicInfo() const;
    std::string GetExamFileNameForDcmRegionPara() const;
    std::string GetExamFileNameForThumbnail() const;
    // The thumbnail of a file of unknown kind is a placeholder bitmap.
    std::string GetExamFileThumbnailName(const UFileInfoPair& file) const;

    // The number of the next result saved from the exam file whose path
    // without extension is `stem`: the first from `counter` on (0 or less
    // counts as 1) that nothing has taken yet: no entry named
    // "<stem>-RESULT_<n>" (the result's folder) or "<stem>-RESULT_<n>"
    // `extension` (its file) exists, and `archive`, when given, holds no
    // exam file of that file name. A save that took a number and was
    // stopped before it raised the counter thus never gives its number out
    // a second time. 0 when every number is taken.
    int GetFreeResultIndex(const std::string& stem, const std::string& extension, int counter,
                           UPatientArchives* archive) const;

    UPatientArchiveInfo(const UPatientArchiveInfo&) = delete;
    UPatientArchiveInfo& operator=(const UPatientArchiveInfo&) = delete;

private:
    UPatientArchiveInfo() = default;

    static UPatientArchiveInfo* m_pInstance;
};
