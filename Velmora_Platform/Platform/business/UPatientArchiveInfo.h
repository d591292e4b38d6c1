#pragma once

#include "VelmoraPlatformExport.h"

#include <string>

class UFileInfoPair;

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

    UPatientArchiveInfo(const UPatientArchiveInfo&) = delete;
    UPatientArchiveInfo& operator=(const UPatientArchiveInfo&) = delete;

private:
    UPatientArchiveInfo() = default;

    static UPatientArchiveInfo* m_pInstance;
};
