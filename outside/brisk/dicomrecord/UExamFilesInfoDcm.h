#pragma once

#include "BriskExport.h"

#include <cstdint>
#include <string>

// One DICOM file as an exam file of the archive: where it lies, its size,
// when it was made and what kind of file it is.
class BRISK_EXPORT UExamFilesInfoDcm
{
public:
    // Kinds of exam file.
    static constexpr std::int32_t FILE_KIND_SINGLE_FRAME = 16;
    static constexpr std::int32_t FILE_KIND_MULTI_FRAME = 17;
    static constexpr std::int32_t FILE_KIND_STRUCTURED_REPORT = 63;

    static constexpr std::int64_t MSECONDS_PER_DAY = 86400000;

    UExamFilesInfoDcm();

    void Reset();
    // The creation date and time as one number: the Julian day times the
    // milliseconds of a day, plus the milliseconds of the day.
    void ConvertTimeToInt();

    std::string m_strFileName;
    std::int64_t m_nFileSize;
    // Julian day number; 0 when not recorded.
    std::int32_t m_nCreateDate;
    // Milliseconds of the day.
    std::int32_t m_nCreateTime;
    // Set by ConvertTimeToInt.
    std::int64_t m_nCreateDateTime;
    std::int32_t m_nInstanceNumber;
    std::string m_strSOPInstanceUID;
    std::int32_t m_nFileKind;
    std::string m_strImageType;
};
