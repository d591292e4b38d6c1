#pragma once

// The launcher's settings for its filing tests: an archive, the import's
// temporary folder, the landing folder (with its received folder, made as
// the launcher's start makes it) and a folder for sources, each in a folder
// of its own under one temporary root, the process's configuration bound to
// them for the object's life.

#include "FileTestSupport.h"
#include "ReceivedFolderSupport.h"
#include "UEnvironmentConfig.h"
#include "UPatientArchivesConfigure.h"

#include <filesystem>
#include <string>

class LauncherFilingFolders
{
public:
    LauncherFilingFolders()
    {
        for (const char* folder : {"db", "temp", "landing", "sources"})
            std::filesystem::create_directories(m_Root / folder);
        WriteWholeFile(m_Root / "envconfig.ini", "[CONFIG]\nPatientDBPath=" + Db() + "\nDcmPatTempDir=" + Temp() +
                                                     "\nDICOMStorageSCPPath=" + Landing() + "\n");
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile((m_Root / "envconfig.ini").c_str());
        UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
        m_strReceived = received_folder::Made(Landing(), Db());
    }
    ~LauncherFilingFolders()
    {
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
    }
    LauncherFilingFolders(const LauncherFilingFolders&) = delete;
    LauncherFilingFolders& operator=(const LauncherFilingFolders&) = delete;

    std::string Db() const { return m_Root / "db"; }
    std::string Temp() const { return m_Root / "temp"; }
    std::string Landing() const { return m_Root / "landing"; }
    // Where the launcher's received files wait for their filing.
    const std::string& Received() const { return m_strReceived; }
    std::string Sources() const { return m_Root / "sources"; }

private:
    ScopedTempDir m_Root;
    std::string m_strReceived;
};
