#include "UPatientArchivesConfigure.h"

#include "UEnvironmentConfig.h"

UPatientArchivesConfigure* UPatientArchivesConfigure::GetInstance()
{
    // Never destroyed: other libraries' statics may ask for the folder while
    // the process ends.
    static UPatientArchivesConfigure* instance = new UPatientArchivesConfigure();
    return instance;
}

UPatientArchivesConfigure::UPatientArchivesConfigure() : m_bChineseEnv(false)
{
    InitConfigInfo();
}

void UPatientArchivesConfigure::InitConfigInfo()
{
    // The configuration's text is copied at once: it is only valid while the
    // configuration is unchanged.
    const char* location = UEnvironmentConfig::GetInstance()->GetLocation(s_szPatientDBPathKey, true);
    std::string folder = location != nullptr ? location : "";
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_vPatientDBPaths.empty() || m_vPatientDBPaths.back() != folder)
        m_vPatientDBPaths.push_back(std::move(folder));
}

const char* UPatientArchivesConfigure::GetPatientDBPath()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_vPatientDBPaths.back().c_str();
}

void UPatientArchivesConfigure::SetMacAddr(const char* mac_addr)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_strMacAddr = mac_addr != nullptr ? mac_addr : "";
}

std::string UPatientArchivesConfigure::GetMacAddr()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_strMacAddr;
}

void UPatientArchivesConfigure::SetChineseEnv(bool chinese)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_bChineseEnv = chinese;
}

bool UPatientArchivesConfigure::IsChineseEnv()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_bChineseEnv;
}
