#pragma once

// The test archive holding one patient "P1" whose exam has the panels' loop
// as its only source item, as the launcher's archive holds an opened exam.

#include "ArchiveTestSupport.h"

#include <string>

// Answers the exam's series index, or -1 when the archive refused the
// patient or the item.
inline int FileLoopExam(UPatientArchives& archive, const std::string& item_name)
{
    UPatientInfo patient = MakePatientInfo("P1", "1.2.3", "1.2.3.1");
    if (!archive.SavePatientInfo(patient, nullptr, nullptr))
        return -1;
    UExamFilesInfo loop = MakeExamFile(patient.m_SeriesInfo.m_nSeriesIndex, "source");
    loop.m_strFileName = item_name;
    if (!archive.SaveExamFile(loop))
        return -1;
    return patient.m_SeriesInfo.m_nSeriesIndex;
}
