#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "BriskExport.h"

// How this process configures the patient archive: the patient database
// folder, which is the location "PatientDBPath" of the process's environment
// configuration, read when the configuration object is made and again by
// InitConfigInfo, the machine's MAC address and whether the archive works
// in a Chinese environment.
class BRISK_EXPORT UPatientArchivesConfigure {
public:
    static constexpr const char* s_szPatientDBPathKey = "PatientDBPath";

    // The process-wide configuration, made on first use.
    static UPatientArchivesConfigure* GetInstance();

    UPatientArchivesConfigure();
    UPatientArchivesConfigure(const UPatientArchivesConfigure&) = delete;
    UPatientArchivesConfigure& operator=(const UPatientArchivesConfigure&) = delete;

    // Reads the patient database folder from the environment configuration
    // again.
    void InitConfigInfo();
    // The patient database folder as configured ("" when the location is
    // missing). The text belongs to the configuration and stays valid as long
    // as the configuration lives, also after the folder changed.
    const char* GetPatientDBPath();

    void SetMacAddr(const char* mac_addr);
    std::string GetMacAddr();
    void SetChineseEnv(bool chinese);
    bool IsChineseEnv();

private:
    std::mutex m_Lock;
    // Every folder read so far, the current one last: handed-out texts
    // never dangle.
    std::deque<std::string> m_vPatientDBPaths;
    std::string m_strMacAddr;
    bool m_bChineseEnv;
};
