/*
 * Decides whether a microphone may be used, through one object shared by the process. The
 * configuration is asked afresh on every presence check, while volume calls go straight to the
 * installed monitor.
 */
#include "UMicDetector.h"

#include "UEnvironmentConfigParser.h"
#include "UMicMonitor.h"
#include "UZufBaseConfigManager.h"

#include <cstdlib>

UMicDetector* UMicDetector::Instance()
{
    // Never destroyed: a monitor may still be installed at process exit.
    static UMicDetector* instance = new UMicDetector();
    return instance;
}

void UMicDetector::ResetForTesting()
{
    Instance()->m_pMonitor = nullptr;
}

bool UMicDetector::IsMicPresent()
{
    UEnvironmentConfigParser* config = UZufBaseConfigManager::GetEnvironmentConfig();
    const char* limited = config ? config->GetLocation("MIC_LIMITED", true) : nullptr;
    // atoi gives 0 for text without a leading number, so "0" and "abc" both go on to the monitor,
    // while "1" returns here.
    if (!limited || std::atoi(limited) != 0)
        return true;
    return m_pMonitor && m_pMonitor->IsMicPresent();
}

bool UMicDetector::GetMicVolume(float& volume)
{
    return m_pMonitor && m_pMonitor->GetMicVolume(volume);
}

bool UMicDetector::SetMicVolume(float volume)
{
    return m_pMonitor && m_pMonitor->SetMicVolume(volume);
}
