#pragma once

#include <cstdint>
#include <string>

#include "BriskExport.h"
#include "UDateTime.h"
#include "UPatientAttributeDef.h"

// One file stored in an exam folder. Its file name is unique within its
// series; the owner indexes always name the series it lies in.
class BRISK_EXPORT UExamFilesInfo {
public:
    std::int32_t m_nExamFileIndex = 0;
    std::int32_t m_nPatientIndex = 0;
    std::int32_t m_nStudyIndex = 0;
    std::int32_t m_nSeriesIndex = 0;
    // The file's own folder of side files inside the exam folder.
    std::string m_strFolderName;
    // The name of the stored file inside the exam folder.
    std::string m_strFileName;
    // The name a user gave the file; empty until one is given.
    std::string m_strCustomName;
    std::string m_strImageType;
    // What the file holds (16 one image, 17 a loop, 63 a structured report, ...).
    std::int32_t m_nFileType = 0;
    std::int32_t m_nInstanceNumber = 0;
    std::int32_t m_nStatus = 0;
    std::int64_t m_nFileSize = 0;
    UDateTime m_CreationDateTime;
    std::int64_t m_nCreationDateTime = 0;
    UPatientAttributeDef::Labels m_nLabels = 0;
    // The name of the analysis result the file holds (a saved result's
    // name as its program gave it); empty for a file that holds none.
    std::string m_strResultName;

    void Reset();
    void ConvertTimeToInt();
    void ConvertIntToTime();
};
