#pragma once

// A fresh exam data manager for a test, whose temporary folder root is a
// folder of the test (the location ExamFileTempDir of a bound envconfig.ini),
// with the DICOM library started. At the end the manager waits for its
// conversion and is made fresh again, and the configuration is forgotten.

#include "DicomFixture.h"
#include "FileTestSupport.h"
#include "ScopedLargeBufPools.h"
#include "UEnvironmentConfig.h"
#include "UVaveExamDataMng.h"

#include <filesystem>
#include <fstream>
#include <string>

class ScopedVaveExam
{
public:
    // root: the temporary folder root; empty for an envconfig.ini without it.
    explicit ScopedVaveExam(const std::string& root)
    {
        const std::string ini = m_Config.Path() + "/envconfig.ini";
        {
            std::ofstream out(ini);
            out << "[CONFIG]\n";
            if (!root.empty())
                out << "ExamFileTempDir=" << root << "\n";
        }
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        UVaveExamDataMng::GetInstance()->ResetForTesting();
    }
    ~ScopedVaveExam()
    {
        UVaveExamDataMng::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->ResetForTesting();
    }
    ScopedVaveExam(const ScopedVaveExam&) = delete;
    ScopedVaveExam& operator=(const ScopedVaveExam&) = delete;

    UVaveExamDataMng* operator->() const { return UVaveExamDataMng::GetInstance(); }

private:
    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    ScopedTempDir m_Config;
};
