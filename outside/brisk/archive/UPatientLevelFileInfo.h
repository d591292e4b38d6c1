#pragma once

#include <cstdint>
#include <string>

#include "BriskExport.h"
#include "UDateTime.h"

// One file the archive keeps for a patient as a whole rather than for one
// exam (a follow-up comparison, kind 68). Its file name is unique among the
// patient's files.
class BRISK_EXPORT UPatientLevelFileInfo {
public:
    static constexpr std::int32_t s_nKindFollowUp = 68;

    std::int32_t m_nPatientIndex = 0;
    // The record number the archive gave the file; 0 for a record not stored.
    std::int32_t m_nFileIndex = 0;
    // An identifier of the file's own (a GUID's text form).
    std::string m_strFileID;
    std::string m_strFileName;
    std::int32_t m_nFileKind = 0;
    UDateTime m_CreationDateTime;
    // The creation date and time as one number (ConvertTimeToInt), which is
    // what the archive stores.
    std::int64_t m_nCreationDateTime = 0;
    std::int64_t m_nFileSize = 0;
    std::int32_t m_nStatus = 0;
    // The label a user gave the file; empty until one is given.
    std::string m_strCustomName;

    void Reset();
    void ConvertTimeToInt();
    void ConvertIntToTime();
};
