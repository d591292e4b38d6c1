#include "UPatientArchiveInfo.h"

#include "UFileInfoPair.h"
#include "UPatientAttributeDef.h"

#include <mutex>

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
