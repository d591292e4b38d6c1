#pragma once

// Patient databases in temporary folders for the archive tests: the
// process's configured patient database folder for the scope, records with
// recognisable values, the sqlite3 program reading the file back, and a
// deletion's progress that stops a kill test's child. The archive's files are
// searched byte by byte through LockSafeReads.h, which leaves the locks of
// the process's open connections alone.

#include "LockSafeReads.h"
#include "SqliteFileTestSupport.h"
#include "UEnvironmentConfig.h"
#include "UExamFilesInfo.h"
#include "UFileUtilProgressNotify.h"
#include "UPatientArchives.h"
#include "UPatientArchivesConfigure.h"
#include "UPatientInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include <unistd.h>

// Binds the process's environment configuration to a file whose location
// "PatientDBPath" is `folder` (none when null), and forgets it at the end.
class ScopedPatientDBConfig {
public:
    explicit ScopedPatientDBConfig(const char* folder)
    {
        const std::string ini = m_Folder.File("envconfig.ini");
        {
            std::ofstream out(ini);
            out << "[CONFIG]\n";
            if (folder != nullptr)
                out << "PatientDBPath=" << folder << "\n";
        }
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
    }
    ~ScopedPatientDBConfig()
    {
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
    }
    ScopedPatientDBConfig(const ScopedPatientDBConfig&) = delete;
    ScopedPatientDBConfig& operator=(const ScopedPatientDBConfig&) = delete;

private:
    TempFolder m_Folder;
};

// The rows of a query as sqlite3 prints them ("a|b" lines); the test fails
// when the program does.
inline std::string Sql(const std::string& db_file, const std::string& query)
{
    const CliResult result = RunSqliteCli(db_file, query);
    EXPECT_EQ(result.status, 0) << query << "\n" << result.output;
    return result.output;
}

inline UPatientInfo MakePatientInfo(const std::string& patient_id, const std::string& study_uid,
                                    const std::string& series_uid, const std::string& name = "Doe^Jane")
{
    UPatientInfo info;
    info.m_BasicInfo.m_strPatientID = patient_id;
    info.m_BasicInfo.m_strName = name;
    info.m_BasicInfo.m_strFirstName = "Jane";
    info.m_BasicInfo.m_strLastName = "Doe";
    info.m_BasicInfo.m_nGender = 1;
    info.m_BasicInfo.m_nBirthday = UPatientBasicInfo::PackBirthday(1980, 2, 29);
    info.m_StudyInfo.m_strStudyUID = study_uid;
    info.m_StudyInfo.m_strStudyDescription = "Liver";
    info.m_StudyInfo.m_StudyDateTime = UDateTime(UDate(2024, 5, 6), UTime(7, 8, 9, 0));
    info.m_StudyInfo.m_fHeight = 170.0f;
    info.m_StudyInfo.m_nHeightUnit = 3002;
    info.m_SeriesInfo.m_strSeriesUID = series_uid;
    info.m_SeriesInfo.m_strSeriesID = series_uid;
    info.m_SeriesInfo.m_strModality = "US";
    info.m_SeriesInfo.m_SeriesDateTime = UDateTime(UDate(2024, 5, 6), UTime(7, 9, 0, 0));
    info.ConvertTimeToInt();
    return info;
}

inline UExamFilesInfo MakeExamFile(int series_index, const std::string& sop_uid)
{
    UExamFilesInfo file;
    file.m_nSeriesIndex = series_index;
    file.m_strFolderName = sop_uid;
    file.m_strFileName = sop_uid + ".DCM";
    file.m_nFileType = 17;
    file.m_nInstanceNumber = 3;
    file.m_nFileSize = 5000000000LL;
    file.m_CreationDateTime = UDateTime(UDate(2024, 5, 6), UTime(7, 9, 30, 250));
    file.ConvertTimeToInt();
    file.m_nLabels = 2 | 32;
    return file;
}

// Hears of each image or exam folder a deletion removes; once `halt` of them
// are gone it writes a byte to `out` and waits to be killed.
class HaltingProgress : public UFileUtilProgressNotify {
public:
    explicit HaltingProgress(int out, int halt = 1) : m_Out(out), m_Halt(halt) {}
    int NoticeProgess(int64_t, int64_t done) override
    {
        if (done < m_Halt)
            return 0;
        const char step = 'f';
        (void)!write(m_Out, &step, 1);
        for (;;)
            pause();
    }

private:
    int m_Out;
    int m_Halt;
};
