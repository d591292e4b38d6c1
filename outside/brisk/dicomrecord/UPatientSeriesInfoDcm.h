#pragma once

#include "BriskExport.h"
#include "UDateTime.h"

#include <cstdint>
#include <string>

// The series a DICOM file belongs to, with the character set its texts were
// written in.
class BRISK_EXPORT UPatientSeriesInfoDcm
{
public:
    UPatientSeriesInfoDcm();

    void Reset();
    // The code-page name of the file's texts ("UTF-8" until set). A null or
    // empty name is refused and the old one kept.
    void SetCharCode(const char* code);
    const char* GetCharCode() const { return m_strCharCode.c_str(); }
    // Converts every text from one code page into another; a text that does
    // not convert keeps its bytes. True when all converted. The character
    // set keeps naming the file's own encoding: the archive keeps it with
    // the series.
    bool ConvertCharCodeTo(const char* from, const char* to);

    std::string m_strSeriesInstanceUID;
    // The archive's own key of the series; the reader gives it the series
    // instance UID.
    std::string m_strSeriesID;
    std::string m_strSeriesNumber;
    std::string m_strSeriesDescription;
    std::string m_strModality;
    std::string m_strComments;
    std::string m_strBodyPart;
    // The first of the Operators' Names as shown (its name parts joined by
    // blanks).
    std::string m_strOperatorsName;
    // Series Date and Series Time; the empty date at time 0 when not recorded.
    UDateTime m_SeriesDateTime;
    // The exam type code of the patient toolkit.
    std::int32_t m_nExamType;

private:
    std::string m_strCharCode;
};
